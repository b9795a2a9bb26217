/*
 * Answers the layout reader's requests by looking names up in SceneClassRegistry and passes the
 * two hooks on to nodes that are screens. It keeps no state, so a name is found only once it has
 * been registered.
 */
#include "scenes/scene_class_factory.h"

#include "engine/core/log.h"
#include "scenes/scene_class_registry.h"
#include "scenes/scene_layer.h"

SceneLayer* SceneClassFactory::createCustomLayerClassWithName(const std::string& name) {
    const SceneClass* record = SceneClassRegistry::getInstance()->getSceneClassWithName(name);
    // Hands out the registered instance itself, not a copy; the record keeps it alive.
    return record != nullptr ? record->getClassInstance() : nullptr;
}

SceneLayer* SceneClassFactory::createCustomLayerColorClassWithName(const std::string&) { return nullptr; }

SceneLayer* SceneClassFactory::createCustomLayerGradientClassWithName(const std::string&) { return nullptr; }

SceneLayer* SceneClassFactory::createCustomNodeClassWithName(const std::string&) { return nullptr; }

engine::MenuSelector SceneClassFactory::createCustomSelectorWithName(const std::string& name, engine::Ref* target) {
    const SceneClass* record = SceneClassRegistry::getInstance()->getSelectorRecordWithName(name);
    if (record == nullptr) return nullptr;
    // Also refuses a null target, which then logs the same warning.
    if (!record->acceptsTarget(target)) {
        engine::log("WARNING! Selector %s does not belong to the class of its target",
                    engine::quotedForLog(name).c_str());
        return nullptr;
    }
    return record->getSelector();
}

void SceneClassFactory::assignIvarToParent(engine::Node* node, engine::Ref* receiver, const std::string& name) {
    // The cast gives nullptr for a null receiver as well as for one that is not a screen, and the
    // node is then not handed on.
    if (auto* screen = dynamic_cast<SceneLayer*>(receiver)) screen->assignVars(node, name);
}

bool SceneClassFactory::respondsToSelectorDidLoadFromSceneFile(engine::Node* node) {
    auto* screen = dynamic_cast<SceneLayer*>(node);
    if (screen == nullptr) return false;
    screen->didLoadFromSceneFile();
    return true;
}
