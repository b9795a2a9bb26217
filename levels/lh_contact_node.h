#pragma once
// Collision dispatch by tag pair. Three independent tables (begin-or-end, pre-solve, post-solve)
// map an ordered pair of tags to one callback; a contact runs at most one callback, with the
// objects in the order of the registration that matched.

#include <box2d/box2d.h>

#include <map>
#include <memory>

#include "engine/core/ref_ptr.h"
#include "engine/core/selectors.h"
#include "engine/scene/node.h"

namespace levels {

class LHContactNode;

// The callback form: a target and a member function taking the LHContactInfo.
using ContactSelector = engine::MenuSelector;

class LHContactNodeInfo : public engine::Ref {
public:
    static LHContactNodeInfo* contactInfoWithTag(int tag, engine::Ref* target, ContactSelector selector);
    bool init(int tag, engine::Ref* target, ContactSelector selector);
    int tag = 0;
    engine::Ref* target = nullptr;  // not retained: the gameplay layer outlives its loader
    ContactSelector selector = nullptr;
};

class LHContactListener : public b2ContactListener {
public:
    explicit LHContactListener(LHContactNode* node) : node_(node) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    LHContactNode* node_;
};

class LHContactNode : public engine::Node {
public:
    static LHContactNode* contactNodeWithWorld(b2World* world);
    using engine::Node::init;
    bool init(b2World* world);
    ~LHContactNode() override;
    const char* kindName() const override { return "LHContactNode"; }

    enum class Table { BeginOrEnd, PreSolve, PostSolve };
    void registerCallback(Table table, int tagA, int tagB, engine::Ref* target, ContactSelector selector);
    void cancelCallback(Table table, int tagA, int tagB);

    void beginOrEndContact(b2Contact* contact, bool begin);
    void preSolve(b2Contact* contact, const b2Manifold* oldManifold);
    void postSolve(b2Contact* contact, const b2ContactImpulse* impulse);

    // Takes the listener out of the world; after this the node hears nothing.
    void detachFromWorld();
    b2World* getWorld() const { return world_; }

private:
    using Inner = std::map<int, engine::RefPtr<LHContactNodeInfo>>;
    using Registrations = std::map<int, Inner>;
    Registrations& tableFor(Table table);
    void dispatch(const Registrations& table, b2Contact* contact, int contactType, const b2Manifold* manifold,
                  const b2ContactImpulse* impulse);

    Registrations preSolve_, postSolve_, beginOrEnd_;
    std::unique_ptr<LHContactListener> listener_;
    b2World* world_ = nullptr;
};

}  // namespace levels
