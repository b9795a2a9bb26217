/*
 * Holds screen class records and callback records in two separate lists, each searched by name
 * from the front. Registration only appends, and the lists own their records, so a pointer from a
 * lookup stays valid while the registry lives.
 */
#include "scenes/scene_class_registry.h"

#include "engine/core/log.h"

engine::InstanceSlot<SceneClassRegistry>& SceneClassRegistry::instanceSlot() {
    static engine::InstanceSlot<SceneClassRegistry> slot("SceneClassRegistry");
    return slot;
}

SceneClassRegistry* SceneClassRegistry::getInstance() { return &instanceSlot().get(); }

void SceneClassRegistry::addClass(const std::string& name, SceneLayer* instance) {
    // The raw pointer is owned by nobody until addObject stores it in the list.
    auto* record = new SceneClass();
    record->setClassName(name);
    record->setClassInstance(instance);
    addObject(record);
}

void SceneClassRegistry::addObject(SceneClass* record) {
    if (record != nullptr) classes_.emplace_back(record);
}

void SceneClassRegistry::addSelectorRecord(const std::string& name, engine::MenuSelector selector,
                                           SceneClass::TargetCheck check) {
    auto record = std::make_unique<SceneClass>();
    record->setSelectorName(name);
    // The callback and its class check go in together, because acceptsTarget refuses every target
    // when the check is null.
    record->setSelector(selector, check);
    selectors_.push_back(std::move(record));
}

SceneClass* SceneClassRegistry::getSceneClassWithName(const std::string& name) const {
    for (const auto& record : classes_)
        if (record->getClassName() == name) return record.get();
    return nullptr;
}

const SceneClass* SceneClassRegistry::getSelectorRecordWithName(const std::string& name) const {
    for (const auto& record : selectors_)
        if (record->getSelectorName() == name) return record.get();
    return nullptr;
}

engine::MenuSelector SceneClassRegistry::getSelectorWithName(const std::string& name) const {
    const SceneClass* record = getSelectorRecordWithName(name);
    // The target's class is not tested here; a caller holding a target needs the whole record for
    // acceptsTarget.
    return record != nullptr ? record->getSelector() : nullptr;
}

SceneClass* SceneClassRegistry::objectAtIndex(int index) const {
    // With two class records, 0 and 1 are valid, while -1 and 2 are logged and give nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= classes_.size()) {
        engine::logLine("ERROR: Index out of bounds");
        return nullptr;
    }
    return classes_[static_cast<std::size_t>(index)].get();
}

void SceneClassRegistry::print() const {
    engine::logLine("Print INSTANCE........");
    // Lists class records only; callback records are left out.
    for (const auto& record : classes_) record->print();
    engine::logLine("INSTANCE END..........");
}
