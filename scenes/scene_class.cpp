/*
 * Sets a callback together with its target check, so acceptsTarget judges the stored selector, and
 * logs a record.
 */
#include "scenes/scene_class.h"

#include "engine/core/log.h"

void SceneClass::setSelector(engine::MenuSelector selector, TargetCheck check) {
    selector_ = selector;
    check_ = check;
}

void SceneClass::print() const {
    engine::logLine("Print OBJECT........");
    engine::logLine(className_ + " ");
    engine::logLine("OBJECT END..........");
    engine::logLine("");
}
