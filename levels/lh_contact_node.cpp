/*
 * Receives Box2D's contact events and turns them into calls on registered targets. The listener
 * forwards each event to the node, which picks the table for that phase and lets dispatch look up
 * the tags of the two touching nodes. The registrations are keyed by first tag, then by second.
 * The node owns the listener while the world holds just a raw pointer to it, so the two must be
 * parted before the listener is freed.
 */
#include "levels/lh_contact_node.h"

#include "engine/physics/box2d_adapter.h"
#include "levels/lh_contact_info.h"

namespace levels {

LHContactNodeInfo* LHContactNodeInfo::contactInfoWithTag(int tag, engine::Ref* target, ContactSelector selector) {
    return engine::createAutoreleased<LHContactNodeInfo>(tag, target, selector);
}

bool LHContactNodeInfo::init(int t, engine::Ref* tgt, ContactSelector sel) {
    tag = t;
    target = tgt;
    selector = sel;
    return true;
}

void LHContactListener::BeginContact(b2Contact* contact) { node_->beginOrEndContact(contact, true); }
void LHContactListener::EndContact(b2Contact* contact) { node_->beginOrEndContact(contact, false); }
void LHContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) { node_->preSolve(contact, oldManifold); }
void LHContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    node_->postSolve(contact, impulse);
}

namespace {
// Looks in one order of the tags and uses find rather than operator[], so a contact without a
// registration adds nothing to the table.
const LHContactNodeInfo* findRegistration(const std::map<int, std::map<int, engine::RefPtr<LHContactNodeInfo>>>& table,
                                          int first, int second) {
    const auto inner = table.find(first);
    if (inner == table.end()) return nullptr;
    const auto info = inner->second.find(second);
    return info == inner->second.end() ? nullptr : info->second.get();
}
}  // namespace

LHContactNode* LHContactNode::contactNodeWithWorld(b2World* world) {
    return engine::createAutoreleased<LHContactNode>(world);
}

bool LHContactNode::init(b2World* world) {
    if (!Node::init()) return false;
    world_ = world;
    listener_ = std::make_unique<LHContactListener>(this);
    // A b2World has one contact listener, so this replaces whichever was set before.
    if (world_) world_->SetContactListener(listener_.get());
    return true;
}

// Runs before the members are destroyed, so the world lets go of the listener while it still
// exists.
LHContactNode::~LHContactNode() { detachFromWorld(); }

void LHContactNode::detachFromWorld() {
    // Clears the slot only if it still holds this node's listener; otherwise a node that took over
    // the world later would be silenced. The world must still be alive here.
    if (world_ && world_->GetContactManager().m_contactListener == listener_.get()) world_->SetContactListener(nullptr);
    world_ = nullptr;
}

LHContactNode::Registrations& LHContactNode::tableFor(Table table) {
    switch (table) {
        case Table::PreSolve: return preSolve_;
        case Table::PostSolve: return postSolve_;
        case Table::BeginOrEnd: break;
    }
    return beginOrEnd_;
}

void LHContactNode::registerCallback(Table table, int tagA, int tagB, engine::Ref* target, ContactSelector selector) {
    Inner& inner = tableFor(table)[tagA];
    if (inner.count(tagB)) return;  // the first registration of a pair stays
    inner.emplace(tagB, engine::RefPtr<LHContactNodeInfo>(LHContactNodeInfo::contactInfoWithTag(tagB, target, selector)));
}

// Removes the pair in exactly this order; cancelling (7, 3) leaves a registration of (3, 7) in
// place.
void LHContactNode::cancelCallback(Table table, int tagA, int tagB) {
    Registrations& registrations = tableFor(table);
    const auto inner = registrations.find(tagA);
    if (inner != registrations.end()) inner->second.erase(tagB);
}

void LHContactNode::dispatch(const Registrations& table, b2Contact* contact, int contactType,
                             const b2Manifold* manifold, const b2ContactImpulse* impulse) {
    b2Body* body1 = contact->GetFixtureA()->GetBody();
    b2Body* body2 = contact->GetFixtureB()->GetBody();
    const engine::Node* object1 = engine::physics::bodyNode(body1);
    const engine::Node* object2 = engine::physics::bodyNode(body2);
    // Both bodies need a node, since the tags come from there.
    if (!object1 || !object2) return;

    const LHContactNodeInfo* info = findRegistration(table, object1->getTag(), object2->getTag());
    const bool swapped = info == nullptr;
    // Box2D gives no useful order to the fixtures, so the reverse is tried too. With a
    // registration for (3, 7) and a contact whose tags are 7 and 3, the first lookup fails, this
    // one succeeds, and the bodies are passed on exchanged.
    if (swapped) info = findRegistration(table, object2->getTag(), object1->getTag());
    if (!info || !info->target || !info->selector) return;
    // Read out before the call, so the registration is not touched again even if the callback
    // cancels it.
    engine::Ref* target = info->target;
    const ContactSelector selector = info->selector;
    LHContactInfo* contactInfo = swapped ? LHContactInfo::create(body2, body1, contactType, contact, manifold, impulse)
                                         : LHContactInfo::create(body1, body2, contactType, contact, manifold, impulse);
    (target->*selector)(contactInfo);
}

void LHContactNode::beginOrEndContact(b2Contact* contact, bool begin) {
    // Begin and end share one table; the callback tells them apart by contactType, and gets null
    // for both manifold and impulse.
    dispatch(beginOrEnd_, contact, begin ? kContactBegin : kContactEnd, nullptr, nullptr);
}

void LHContactNode::preSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    dispatch(preSolve_, contact, kContactPreSolve, oldManifold, nullptr);
}

void LHContactNode::postSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    dispatch(postSolve_, contact, kContactPostSolve, nullptr, impulse);
}

}  // namespace levels
