#pragma once
// The one place where the game meets Box2D 2.4. It gives every body a record of its own (the node
// it belongs to, an own gravity), keeps the objects that hold body and joint pointers informed when
// Box2D destroys them, and maps what the level files describe in older Box2D terms (springs by
// frequency, rope joints, two-sided chains) onto the library.
//
// Rules for callers: create and destroy bodies through createBody/destroyBody, move them by hand
// through setTransform and change their type through setType, step through step(), and destroy a
// world through destroyWorld() or let a World own it.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Node;
}

namespace engine::physics {

// Implemented by whatever keeps a b2Body* or b2Joint* beyond a call: told when the pointer dies
// without its own doing (a joint with its body, anything with its world).
class BodyHolder {
public:
    virtual void bodyDestroyedWithWorld(b2Body* body) = 0;
protected:
    virtual ~BodyHolder() = default;
};

class JointHolder {
public:
    virtual void jointDestroyedByWorld(b2Joint* joint) = 0;
protected:
    virtual ~JointHolder() = default;
};

// Told when a world is destroyed through destroyWorld(), before its bodies go.
class WorldWatcher {
public:
    virtual void worldWillBeDestroyed(b2World* world) = 0;
protected:
    virtual ~WorldWatcher() = default;
};

// --- worlds ---------------------------------------------------------------------------------------
void watchWorld(b2World* world, WorldWatcher* watcher);
void unwatchWorld(b2World* world, WorldWatcher* watcher);
// Installs the adapter's destruction listener, which keeps joint holders informed.
void attachToWorld(b2World& world);
// Tells every holder, frees every body record, then deletes the world.
void destroyWorld(b2World* world);

// Owns a world as a plain pointer member would; destroyWorld() runs on reset and destruction.
struct WorldDeleter {
    void operator()(b2World* world) const { destroyWorld(world); }
};
using WorldPtr = std::unique_ptr<b2World, WorldDeleter>;

// Owns a world; destroyWorld() runs on destruction.
class World {
public:
    explicit World(b2Vec2 gravity);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    b2World* get() const { return world_; }
    b2World* operator->() const { return world_; }

private:
    b2World* world_;
};

// Steps once. Bodies that use their own gravity get, before the step, the force that swaps the
// world's gravity for theirs: mass × gravity scale × (own gravity − world gravity).
void step(b2World& world, float dt, int velocityIterations, int positionIterations);

// --- bodies ---------------------------------------------------------------------------------------
b2Body* createBody(b2World& world, const b2BodyDef& def, Node* node, BodyHolder* holder = nullptr);
void destroyBody(b2Body* body);  // null is ignored
Node* bodyNode(const b2Body* body);  // null for a null body or a body made elsewhere
void setBodyNode(b2Body* body, Node* node, BodyHolder* holder = nullptr);
// Changes whenever a body is created or destroyed through the adapter, a body's node or type
// changes, a static body that can be hit is moved by hand, or a world goes, in any world; lists of
// bodies built from a world, and what was found among its static bodies, stay valid while it
// holds still.
std::uint64_t bodiesRevision();

// b2Body::SetTransform and b2Body::SetType, telling bodiesRevision() what they change.
void setTransform(b2Body* body, const b2Vec2& position, float angle);
void setType(b2Body* body, b2BodyType type);

// Own gravity replaces the world's gravity for one body while its flag is set.
void setOwnGravity(b2Body* body, b2Vec2 gravity);
b2Vec2 getOwnGravity(const b2Body* body);
void setUseOwnGravity(b2Body* body, bool use);
bool isUseOwnGravity(const b2Body* body);

// --- shapes ---------------------------------------------------------------------------------------
// An open chain that collides on both sides, as chains did before Box2D made them one-sided: two
// chain fixtures over the same points in opposite directions. Returns the forward fixture; null
// for fewer than two usable points.
b2Fixture* createTwoSidedChain(b2Body* body, const std::vector<b2Vec2>& points, b2FixtureDef def);
b2Fixture* createTwoSidedEdge(b2Body* body, b2Vec2 from, b2Vec2 to, b2FixtureDef def);

// A convex polygon through the points (at most b2_maxPolygonVertices are used, as Box2D does).
// False, with the shape untouched, when the points make no polygon Box2D can take (fewer than
// three distinct points, or all on one line): Box2D would put a 2 m box in its place.
bool setPolygon(b2PolygonShape& shape, const std::vector<b2Vec2>& points);

// --- joints ---------------------------------------------------------------------------------------
void setJointHolder(b2Joint* joint, JointHolder* holder);
JointHolder* jointHolder(const b2Joint* joint);
void destroyJoint(b2Joint* joint);  // null is ignored

// A spring of `frequencyHz` and `dampingRatio`; frequency 0 keeps the joint rigid.
void setDistanceSpring(b2DistanceJointDef& def, float frequencyHz, float dampingRatio);
void setWheelSpring(b2WheelJointDef& def, float frequencyHz, float dampingRatio);
void setWeldSpring(b2WeldJointDef& def, float frequencyHz, float dampingRatio);
// Box2D 2.4 has no rope joint: a distance joint with no spring, free between 0 and `maxLength`,
// behaves as one (slack when closer, taut at the maximum).
b2DistanceJointDef ropeJointDef(b2Body* bodyA, b2Body* bodyB, b2Vec2 localAnchorA, b2Vec2 localAnchorB,
                                float maxLength);
// A gear joint needs two revolute or prismatic joints; anything else makes Box2D read a joint as
// the wrong kind.
bool canGear(const b2Joint* joint1, const b2Joint* joint2);

}  // namespace engine::physics
