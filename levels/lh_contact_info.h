/*
 * Declares the record handed to a collision callback, with raw pointers into Box2D and lookups
 * from body to level object. It owns none of what it points to.
 */
#pragma once
// One contact event as a collision callback sees it: bodyA carries the registration's first tag.

#include <box2d/box2d.h>

#include "engine/core/ref.h"

namespace levels {

class LHSprite;
class LHBezierNode;

// The solver phases are negative, so a positive value means begin and zero means end.
enum LHContactType { kContactEnd = 0, kContactBegin = 1, kContactPreSolve = -1, kContactPostSolve = -2 };

class LHContactInfo : public engine::Ref {
public:
    static LHContactInfo* create(b2Body* bodyA, b2Body* bodyB, int contactType, b2Contact* contact,
                                 const b2Manifold* oldManifold, const b2ContactImpulse* impulse);
    bool init(b2Body* a, b2Body* b, int type, b2Contact* c, const b2Manifold* manifold, const b2ContactImpulse* imp);

    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    int contactType = 0;
    b2Contact* contact = nullptr;
    // Box2D lends the manifold and the impulse for the length of its callback; copy the values
    // needed later instead of keeping the record.
    const b2Manifold* oldManifold = nullptr;
    const b2ContactImpulse* impulse = nullptr;

    LHSprite* spriteA() const;
    LHSprite* spriteB() const;
    LHBezierNode* bezierA() const;
    LHBezierNode* bezierB() const;
};

}  // namespace levels
