/*
 * Fills an autoreleased record with the details of one contact and finds the level objects behind
 * its two bodies. The bodies are stored as given; sprites and Bezier nodes are looked up afresh on
 * each call.
 */
#include "levels/lh_contact_info.h"

#include "engine/physics/box2d_adapter.h"
#include "levels/lh_bezier_node.h"
#include "levels/lh_sprite.h"

namespace levels {

LHContactInfo* LHContactInfo::create(b2Body* a, b2Body* b, int type, b2Contact* c, const b2Manifold* manifold,
                                     const b2ContactImpulse* imp) {
    return engine::createAutoreleased<LHContactInfo>(a, b, type, c, manifold, imp);
}

bool LHContactInfo::init(b2Body* a, b2Body* b, int type, b2Contact* c, const b2Manifold* manifold,
                         const b2ContactImpulse* imp) {
    bodyA = a;
    bodyB = b;
    contactType = type;
    contact = c;
    oldManifold = manifold;
    impulse = imp;
    return true;
}

LHSprite* LHContactInfo::spriteA() const { return LHSprite::spriteForBody(bodyA); }
LHSprite* LHContactInfo::spriteB() const { return LHSprite::spriteForBody(bodyB); }
// The cast gives null when the body's node is of another class, so a callback can test the result
// to learn what was hit.
LHBezierNode* LHContactInfo::bezierA() const { return dynamic_cast<LHBezierNode*>(engine::physics::bodyNode(bodyA)); }
LHBezierNode* LHContactInfo::bezierB() const { return dynamic_cast<LHBezierNode*>(engine::physics::bodyNode(bodyB)); }

}  // namespace levels
