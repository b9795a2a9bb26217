/*
 * Ties a level joint to its Box2D joint with a pointer in each direction. The wrapper registers
 * itself as the joint's holder, and whichever side goes first must clear the other's pointer.
 * After that joint_ is null, and the sprite lookups and removal do nothing.
 */
#include "levels/lh_joint.h"

#include "engine/physics/box2d_adapter.h"
#include "levels/lh_sprite.h"

namespace levels {

LHJoint* LHJoint::jointWithUniqueName(const std::string& name, int tag, int type, b2Joint* joint) {
    return engine::createAutoreleased<LHJoint>(name, tag, type, joint);
}

bool LHJoint::init(const std::string& name, int tag, int type, b2Joint* joint) {
    uniqueName_ = name;
    tag_ = tag;
    type_ = type;
    joint_ = joint;
    // Lets jointFromBox2dJoint find the wrapper again from the bare joint.
    engine::physics::setJointHolder(joint_, this);
    return true;
}

LHJoint::~LHJoint() {
    if (!joint_) return;
    if (shouldDestroy_) {
        engine::physics::destroyJoint(joint_);
    } else {
        // The Box2D joint outlives this wrapper (its body is about to take it along): stop it
        // pointing here.
        engine::physics::setJointHolder(joint_, nullptr);
    }
}

LHSprite* LHJoint::getSpriteA() const { return joint_ ? LHSprite::spriteForBody(joint_->GetBodyA()) : nullptr; }
LHSprite* LHJoint::getSpriteB() const { return joint_ ? LHSprite::spriteForBody(joint_->GetBodyB()) : nullptr; }

// Null means either a missing key or a stored null.
void* LHJoint::customValueWithKey(const std::string& key) const {
    const auto found = customValues_.find(key);
    return found == customValues_.end() ? nullptr : found->second;
}

bool LHJoint::removeJointFromWorld() {
    if (!joint_) return false;
    engine::physics::destroyJoint(joint_);
    // Without this the destructor would destroy the same joint a second time.
    joint_ = nullptr;
    return true;
}

bool LHJoint::isLHJoint(const engine::Ref* object) { return dynamic_cast<const LHJoint*>(object) != nullptr; }

LHJoint* LHJoint::jointFromBox2dJoint(const b2Joint* joint) {
    // Gives null when the holder is of another class.
    return dynamic_cast<LHJoint*>(engine::physics::jointHolder(joint));
}

void LHJoint::jointDestroyedByWorld(b2Joint* joint) {
    // Ignores a joint other than the one held, so the current pointer is not lost.
    if (joint == joint_) joint_ = nullptr;
}

}  // namespace levels
