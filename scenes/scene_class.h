#pragma once
// A record of the scene class registry: either a screen class (its name and its one instance) or a
// touch callback (its selector name and the member function to call).

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/core/selectors.h"
#include "scenes/scene_layer.h"

class SceneClass {
public:
    // Whether an object is of the class a callback belongs to; calling a member function on an
    // object of another class would be undefined.
    using TargetCheck = bool (*)(engine::Ref* target);

    SceneClass() = default;
    SceneClass(const SceneClass&) = delete;
    SceneClass& operator=(const SceneClass&) = delete;
    virtual ~SceneClass() = default;

    // The record keeps the instance alive: it is the one object of its class for the process.
    virtual SceneLayer* getClassInstance() const { return classInstance_.get(); }
    virtual void setClassInstance(SceneLayer* instance) { classInstance_ = instance; }
    virtual std::string getClassName() const { return className_; }
    virtual void setClassName(const std::string& name) { className_ = name; }
    // Kept for completeness of the record; nothing in the game sets it.
    virtual std::string getFileName() const { return fileName_; }
    virtual void setFileName(const std::string& name) { fileName_ = name; }
    virtual std::string getSelectorName() const { return selectorName_; }
    virtual void setSelectorName(const std::string& name) { selectorName_ = name; }
    virtual engine::MenuSelector getSelector() const { return selector_; }
    virtual void setSelector(engine::MenuSelector selector, TargetCheck check);

    // True when the callback may be called on `target`.
    bool acceptsTarget(engine::Ref* target) const { return target != nullptr && check_ != nullptr && check_(target); }

    // Writes the record to the log: a header line, the class name, a footer line, an empty line.
    void print() const;

private:
    std::string className_;
    std::string fileName_;
    std::string selectorName_;
    engine::MenuSelector selector_ = nullptr;
    TargetCheck check_ = nullptr;
    engine::RefPtr<SceneLayer> classInstance_;
};
