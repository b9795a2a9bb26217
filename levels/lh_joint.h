#pragma once
// A level joint: a Box2D joint with a name, a tag and custom values. By default the wrapper destroys
// its Box2D joint when it goes, unless Box2D has already destroyed it (with a body or the world).

#include <box2d/box2d.h>

#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/physics/box2d_adapter.h"

namespace levels {

class LHSprite;

enum LH_JOINT_TYPE {
    LH_DISTANCE_JOINT = 0,
    LH_REVOLUTE_JOINT,
    LH_PRISMATIC_JOINT,
    LH_PULLEY_JOINT,
    LH_GEAR_JOINT,
    LH_WHEEL_JOINT,
    LH_WELD_JOINT,
    LH_ROPE_JOINT,
    LH_FRICTION_JOINT,
};

class LHJoint : public engine::Ref, public engine::physics::JointHolder {
public:
    static LHJoint* jointWithUniqueName(const std::string& name, int tag, int type, b2Joint* joint);
    bool init(const std::string& name, int tag, int type, b2Joint* joint);
    ~LHJoint() override;

    const std::string& getUniqueName() const { return uniqueName_; }
    int getTag() const { return tag_; }
    int getType() const { return type_; }
    b2Joint* getJoint() const { return joint_; }
    LHSprite* getSpriteA() const;
    LHSprite* getSpriteB() const;

    void setShouldDestroyJointOnDealloc(bool destroy) { shouldDestroy_ = destroy; }
    bool shouldDestroyJointOnDealloc() const { return shouldDestroy_; }

    void setCustomValueWithKey(void* value, const std::string& key) { customValues_[key] = value; }
    void* customValueWithKey(const std::string& key) const;

    // Destroys the Box2D joint while it still exists; true when it did.
    bool removeJointFromWorld();

    static bool isLHJoint(const engine::Ref* object);
    static LHJoint* jointFromBox2dJoint(const b2Joint* joint);

    void jointDestroyedByWorld(b2Joint* joint) override;

private:
    std::string uniqueName_;
    std::map<std::string, void*> customValues_;
    b2Joint* joint_ = nullptr;
    int tag_ = 0;
    int type_ = 0;
    bool shouldDestroy_ = true;
};

}  // namespace levels
