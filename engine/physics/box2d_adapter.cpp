/*
 * Ties Box2D bodies and joints to the objects that use them, and adds gravity per body. A body's
 * user data points to a heap-allocated BodyRecord, while a joint's points straight to its holder.
 * Side tables list the bodies with their own gravity and the watchers of each world, so bodies and
 * worlds have to go through destroyBody and destroyWorld, which keep these tables and records in
 * order. A revision counter lets callers notice that bodies have changed. The remaining functions
 * prepare shapes, springs and joint definitions.
 */
#include "engine/physics/box2d_adapter.h"

#include <algorithm>
#include <cfloat>
#include <unordered_map>

namespace engine::physics {
namespace {

// Reached through the body's user data. The node and holder are not owned, and ownGravity keeps
// its value while useOwnGravity is off.
struct BodyRecord {
    Node* node = nullptr;
    BodyHolder* holder = nullptr;
    b2Vec2 ownGravity{0.0f, 0.0f};
    bool useOwnGravity = false;
};

// The process-wide tables below are never destroyed: worlds owned by other long-lived objects
// may still go away while the process exits.

// The bodies of each world whose own gravity is in use, so a step visits those alone.
std::unordered_map<const b2World*, std::vector<b2Body*>>& ownGravityBodies() {
    static auto* table = new std::unordered_map<const b2World*, std::vector<b2Body*>>;
    return *table;
}

// Drops the world's entry along with its last body, so step finds nothing to visit. The body must
// still be alive, since its world is asked for.
void stopOwnGravity(b2Body* body) {
    auto found = ownGravityBodies().find(body->GetWorld());
    if (found == ownGravityBodies().end()) return;
    std::vector<b2Body*>& bodies = found->second;
    bodies.erase(std::remove(bodies.begin(), bodies.end(), body), bodies.end());
    if (bodies.empty()) ownGravityBodies().erase(found);
}

void forgetRecord(b2Body* body, BodyRecord* record) {
    // A listed body must have a record, because step reads it without a null check.
    if (record && record->useOwnGravity) stopOwnGravity(body);
    delete record;
}

// Any non-zero user data is taken for a BodyRecord, so nothing else may be stored there.
BodyRecord* recordOf(const b2Body* body) {
    if (!body) return nullptr;
    return reinterpret_cast<BodyRecord*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

class DestructionListener : public b2DestructionListener {
public:
    // Box2D calls this for joints that go because one of their bodies is destroyed. The link is
    // cut before the holder is told, so the holder can no longer be reached through the joint.
    void SayGoodbye(b2Joint* joint) override {
        if (JointHolder* holder = jointHolder(joint)) {
            setJointHolder(joint, nullptr);
            holder->jointDestroyedByWorld(joint);
        }
    }
    void SayGoodbye(b2Fixture*) override {}
};

// One listener serves all worlds, as it has no state of its own.
DestructionListener& destructionListener() {
    static auto* listener = new DestructionListener;
    return *listener;
}

// Shared by all worlds: a change in one also shows to callers interested in another.
std::uint64_t revision = 0;

std::unordered_multimap<b2World*, WorldWatcher*>& watchers() {
    static auto* table = new std::unordered_multimap<b2World*, WorldWatcher*>;
    return *table;
}

}  // namespace

void attachToWorld(b2World& world) { world.SetDestructionListener(&destructionListener()); }

void watchWorld(b2World* world, WorldWatcher* watcher) {
    if (!world || !watcher) return;
    auto [begin, end] = watchers().equal_range(world);
    // A pair is registered at most once, so unwatchWorld may stop at the first match.
    for (auto it = begin; it != end; ++it) {
        if (it->second == watcher) return;
    }
    watchers().emplace(world, watcher);
}

void unwatchWorld(b2World* world, WorldWatcher* watcher) {
    auto [begin, end] = watchers().equal_range(world);
    for (auto it = begin; it != end; ++it) {
        if (it->second == watcher) {
            watchers().erase(it);
            // Leaving at once matters, because the erase has invalidated the iterator the loop
            // would advance.
            return;
        }
    }
}

void destroyWorld(b2World* world) {
    if (!world) return;
    // Watchers may unwatch while being told, so take them out first.
    std::vector<WorldWatcher*> told;
    auto [begin, end] = watchers().equal_range(world);
    for (auto it = begin; it != end; ++it) told.push_back(it->second);
    watchers().erase(world);
    // Watchers hear first, while joints and bodies still have their links.
    for (WorldWatcher* watcher : told) watcher->worldWillBeDestroyed(world);
    // Deleting a b2World does not call its destruction listener, so joint holders are told here.
    // They must not destroy the joint themselves, as the loop still reads its next pointer.
    for (b2Joint* joint = world->GetJointList(); joint; joint = joint->GetNext()) {
        if (JointHolder* holder = jointHolder(joint)) {
            setJointHolder(joint, nullptr);
            holder->jointDestroyedByWorld(joint);
        }
    }
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        BodyRecord* record = recordOf(body);
        if (!record) continue;
        // Cleared before the callback, so bodyNode already gives null for this body while its
        // holder is being told.
        body->GetUserData().pointer = 0;
        if (record->holder) record->holder->bodyDestroyedWithWorld(body);
        forgetRecord(body, record);
    }
    // A later world may get the same address and must not inherit a list.
    ownGravityBodies().erase(world);
    ++revision;
    delete world;
}

World::World(b2Vec2 gravity) : world_(new b2World(gravity)) { attachToWorld(*world_); }
// Goes through destroyWorld so that watchers and holders are told before the memory is freed.
World::~World() { destroyWorld(world_); }

void step(b2World& world, float dt, int velocityIterations, int positionIterations) {
    const b2Vec2 worldGravity = world.GetGravity();
    const auto found = ownGravityBodies().find(&world);
    if (found != ownGravityBodies().end()) {
        for (b2Body* body : found->second) {
            // Only awake dynamic bodies feel forces.
            if (body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
            // World gravity still acts, so only the difference is added. With world gravity (0,
            // -10), own gravity (0, -4), mass 2 and gravity scale 1, the force is (0, 12);
            // together with the world's (0, -20) that leaves (0, -8), an acceleration of -4. Box2D
            // clears forces after a step by default, hence the fresh force each time.
            const b2Vec2 change = recordOf(body)->ownGravity - worldGravity;
            body->ApplyForceToCenter(body->GetMass() * body->GetGravityScale() * change, false);
        }
    }
    world.Step(dt, velocityIterations, positionIterations);
}

b2Body* createBody(b2World& world, const b2BodyDef& def, Node* node, BodyHolder* holder) {
    // Covers worlds not made through World, and replaces any destruction listener set earlier.
    attachToWorld(world);
    // Works on a copy: the record takes the place of the caller's user data without changing the
    // caller's definition.
    b2BodyDef withRecord = def;
    auto* record = new BodyRecord{node, holder, {0.0f, 0.0f}, false};
    withRecord.userData.pointer = reinterpret_cast<uintptr_t>(record);
    ++revision;
    return world.CreateBody(&withRecord);
}

void destroyBody(b2Body* body) {
    if (!body) return;
    BodyRecord* record = recordOf(body);
    body->GetUserData().pointer = 0;
    // Has to come before DestroyBody, since leaving the gravity list needs a living body.
    forgetRecord(body, record);
    ++revision;
    body->GetWorld()->DestroyBody(body);
}

Node* bodyNode(const b2Body* body) {
    const BodyRecord* record = recordOf(body);
    return record ? record->node : nullptr;
}

void setBodyNode(b2Body* body, Node* node, BodyHolder* holder) {
    if (!body) return;
    BodyRecord* record = recordOf(body);
    // A body created directly through Box2D gets its record here, and from then on needs
    // destroyBody or destroyWorld to free it.
    if (!record) {
        record = new BodyRecord;
        body->GetUserData().pointer = reinterpret_cast<uintptr_t>(record);
    }
    record->node = node;
    record->holder = holder;
    ++revision;
}

std::uint64_t bodiesRevision() { return revision; }

void setTransform(b2Body* body, const b2Vec2& position, float angle) {
    if (!body) return;
    body->SetTransform(position, angle);
    // Moving bodies are looked at afresh every frame; a body without fixtures is never in the way.
    if (body->GetType() == b2_staticBody && body->GetFixtureList()) ++revision;
}

void setType(b2Body* body, b2BodyType type) {
    if (!body || body->GetType() == type) return;
    body->SetType(type);
    ++revision;
}

void setOwnGravity(b2Body* body, b2Vec2 gravity) {
    // Has no effect on motion until setUseOwnGravity switches it on. Without a record the value is
    // dropped.
    if (BodyRecord* record = recordOf(body)) record->ownGravity = gravity;
}

b2Vec2 getOwnGravity(const b2Body* body) {
    const BodyRecord* record = recordOf(body);
    return record ? record->ownGravity : b2Vec2(0.0f, 0.0f);
}

void setUseOwnGravity(b2Body* body, bool use) {
    BodyRecord* record = recordOf(body);
    // Ignoring an unchanged value keeps a body from being listed twice, which would apply its
    // extra force twice per step.
    if (!record || record->useOwnGravity == use) return;
    record->useOwnGravity = use;
    if (use) {
        ownGravityBodies()[body->GetWorld()].push_back(body);
    } else {
        stopOwnGravity(body);
    }
}

bool isUseOwnGravity(const b2Body* body) {
    const BodyRecord* record = recordOf(body);
    return record && record->useOwnGravity;
}

// Chains in Box2D 2.4 collide on one side only, so the points are laid twice, the second time in
// reverse order. The body then carries two fixtures, of which only the forward one is returned.
b2Fixture* createTwoSidedChain(b2Body* body, const std::vector<b2Vec2>& points, b2FixtureDef def) {
    // Box2D refuses neighbouring points closer than its linear slop.
    std::vector<b2Vec2> usable;
    usable.reserve(points.size());
    for (const b2Vec2& p : points) {
        // Compares with the last point kept, not the previous input point, so a run of tiny steps
        // still yields a point once it has gone far enough.
        if (usable.empty() || b2DistanceSquared(usable.back(), p) > b2_linearSlop * b2_linearSlop) usable.push_back(p);
    }
    if (!body || usable.size() < 2) return nullptr;
    const auto count = static_cast<int32>(usable.size());
    // Ghost vertices continue the ends straight on, so the ends collide like any other point.
    auto ghostBefore = [](b2Vec2 first, b2Vec2 second) { return first + (first - second); };

    b2ChainShape forward;
    // For a chain starting (0, 0), (1, 0) the ghost before it is (-1, 0).
    forward.CreateChain(usable.data(), count, ghostBefore(usable[0], usable[1]),
                        ghostBefore(usable[count - 1], usable[count - 2]));
    def.shape = &forward;
    // CreateFixture clones the shape, so the local one may go out of scope afterwards.
    b2Fixture* fixture = body->CreateFixture(&def);

    std::vector<b2Vec2> reversed(usable.rbegin(), usable.rend());
    b2ChainShape backward;
    backward.CreateChain(reversed.data(), count, ghostBefore(reversed[0], reversed[1]),
                         ghostBefore(reversed[count - 1], reversed[count - 2]));
    def.shape = &backward;
    body->CreateFixture(&def);
    return fixture;
}

b2Fixture* createTwoSidedEdge(b2Body* body, b2Vec2 from, b2Vec2 to, b2FixtureDef def) {
    if (!body) return nullptr;
    b2EdgeShape edge;
    // One fixture is enough here, as an edge set this way collides on both sides.
    edge.SetTwoSided(from, to);
    def.shape = &edge;
    return body->CreateFixture(&def);
}

// Returns false and leaves the shape untouched when the points do not span an area. Points beyond
// b2_maxPolygonVertices distinct ones are ignored.
bool setPolygon(b2PolygonShape& shape, const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> distinct;
    // The same distance within which b2PolygonShape::Set merges points, so the count checked here
    // matches what it will keep.
    const float weld = 0.5f * b2_linearSlop;
    for (std::size_t i = 0; i < points.size() && distinct.size() < b2_maxPolygonVertices; ++i) {
        bool unique = true;
        for (const b2Vec2& kept : distinct) unique = unique && b2DistanceSquared(kept, points[i]) >= weld * weld;
        if (unique) distinct.push_back(points[i]);
    }
    if (distinct.size() < 3) return false;
    // Twice the area of the hull's widest triangle fan is enough to tell a line from a polygon.
    float widest = 0.0f;
    // Tries every pair against the first point, because the input may come in any order. (0, 0),
    // (1, 0), (2, 0) gives 0 and is refused, while (0, 0), (1, 0), (0, 1) gives 1 and passes.
    for (std::size_t i = 1; i + 1 < distinct.size(); ++i) {
        for (std::size_t j = i + 1; j < distinct.size(); ++j) {
            widest = b2Max(widest, b2Abs(b2Cross(distinct[i] - distinct[0], distinct[j] - distinct[0])));
        }
    }
    if (widest <= 4.0f * b2_linearSlop * b2_linearSlop) return false;
    shape.Set(distinct.data(), static_cast<int32>(distinct.size()));
    return true;
}

void setJointHolder(b2Joint* joint, JointHolder* holder) {
    if (joint) joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(holder);
}

JointHolder* jointHolder(const b2Joint* joint) {
    if (!joint) return nullptr;
    return reinterpret_cast<JointHolder*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

void destroyJoint(b2Joint* joint) {
    if (!joint) return;
    // Box2D does not call the listener for a joint destroyed directly, so the holder is not told;
    // the caller has to drop its own pointer.
    setJointHolder(joint, nullptr);
    joint->GetBodyA()->GetWorld()->DestroyJoint(joint);
}

void setDistanceSpring(b2DistanceJointDef& def, float frequencyHz, float dampingRatio) {
    // Without a positive frequency the definition stays as it was, unlike the wheel and weld
    // versions, which reset stiffness and damping to zero.
    if (frequencyHz <= 0.0f) return;
    // A spring needs room to move: Box2D 2.4 springs only between distinct limits.
    def.minLength = 0.0f;
    def.maxLength = FLT_MAX;
    // Reads the masses of both bodies, so bodyA and bodyB must already be set in the definition.
    b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, def.bodyA, def.bodyB);
}

void setWheelSpring(b2WheelJointDef& def, float frequencyHz, float dampingRatio) {
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    if (frequencyHz > 0.0f) b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, def.bodyA, def.bodyB);
}

void setWeldSpring(b2WeldJointDef& def, float frequencyHz, float dampingRatio) {
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    // A weld's spring acts on the angle, so its stiffness comes from rotational inertia instead of
    // mass.
    if (frequencyHz > 0.0f) b2AngularStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, def.bodyA, def.bodyB);
}

b2DistanceJointDef ropeJointDef(b2Body* bodyA, b2Body* bodyB, b2Vec2 localAnchorA, b2Vec2 localAnchorB,
                                float maxLength) {
    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = localAnchorA;
    def.localAnchorB = localAnchorB;
    def.length = maxLength;
    // With no stiffness, only the limits act: for a maxLength of 5 the anchors move freely from 0
    // to 5 apart and are held at 5.
    def.minLength = 0.0f;
    def.maxLength = maxLength;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return def;
}

// Box2D's gear joint accepts only revolute and prismatic joints. A null joint gives false.
bool canGear(const b2Joint* joint1, const b2Joint* joint2) {
    auto gearable = [](const b2Joint* joint) {
        return joint && (joint->GetType() == e_revoluteJoint || joint->GetType() == e_prismaticJoint);
    };
    return gearable(joint1) && gearable(joint2);
}

}  // namespace engine::physics
