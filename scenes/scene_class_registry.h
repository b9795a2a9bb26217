#pragma once
// The process-wide list of screen classes and touch callbacks that scene layout files name.
// Lookups return the first record registered under a name; later ones with the same name are kept
// but never found. Records live as long as the process.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/instance_slot.h"
#include "engine/core/ref_ptr.h"
#include "scenes/scene_class.h"

class SceneClassRegistry {
public:
    static SceneClassRegistry* getInstance();  // the current game root's
    static engine::InstanceSlot<SceneClassRegistry>& instanceSlot();

    SceneClassRegistry(const SceneClassRegistry&) = delete;
    SceneClassRegistry& operator=(const SceneClassRegistry&) = delete;

    // A class record; the record keeps its own reference to `instance`.
    void addClass(const std::string& name, SceneLayer* instance);
    // Makes the one instance of `Screen` with its constructor and registers it under `name`.
    template <class Screen>
    Screen* addNewClass(const std::string& name) {
        const engine::RefPtr<Screen> screen = engine::adoptRef(new Screen());
        addClass(name, screen);
        return screen;
    }
    // Takes the record over; nullptr is ignored.
    void addObject(SceneClass* record);

    // A callback record. Selector names are the class name, "::", the method name and ":".
    template <class Screen>
    void addSelector(const std::string& name, void (Screen::*callback)(engine::Ref* sender)) {
        addSelectorRecord(name, engine::menuSelector(callback),
                          [](engine::Ref* target) { return dynamic_cast<Screen*>(target) != nullptr; });
    }

    SceneClass* getSceneClassWithName(const std::string& name) const;
    // The null callback when no record has the name.
    engine::MenuSelector getSelectorWithName(const std::string& name) const;
    // The whole selector record, nullptr when there is none.
    const SceneClass* getSelectorRecordWithName(const std::string& name) const;
    // Class record by position; outside the list logs "ERROR: Index out of bounds".
    SceneClass* objectAtIndex(int index) const;
    std::size_t classCount() const { return classes_.size(); }

    void print() const;

private:
    friend class engine::Installed<SceneClassRegistry>;
    SceneClassRegistry() = default;
    void addSelectorRecord(const std::string& name, engine::MenuSelector selector, SceneClass::TargetCheck check);

    std::vector<std::unique_ptr<SceneClass>> classes_;
    std::vector<std::unique_ptr<SceneClass>> selectors_;
};
