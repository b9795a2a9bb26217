/*
 * Builds level sprites and keeps each one in step with what is tied to it: a Box2D body with its
 * joints, a path node and parallax nodes. The makers that take input check it for null and then
 * share one create-and-init step. Moves set the engine sprite first and then the body, converting
 * points to Box2D units. Links run both ways, so teardown also clears the far side, and joints are
 * found through the body, so they must be collected before it is let go.
 */
#include "levels/lh_sprite.h"

#include "engine/core/log.h"
#include "engine/nodes/sprite_batch.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_animation_node.h"
#include "levels/lh_bezier_node.h"
#include "levels/lh_joint.h"
#include "levels/lh_parallax_node.h"
#include "levels/lh_path_node.h"
#include "levels/lh_settings.h"

namespace levels {
namespace {

// A sprite whose init fails is deleted at once and gives null; a good one is autoreleased, so a
// caller that keeps it must retain it.
template <class Init>
LHSprite* makeSprite(Init init) {
    auto* sprite = new LHSprite();
    if (!init(*sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// Needs a texture that is not null; the one caller checks first.
engine::Rect wholeTexture(const engine::Texture2D* texture) {
    return {{0, 0}, texture->getContentSize(engine::Director::getInstance()->getContentScaleFactor())};
}

}  // namespace

// --- makers -----------------------------------------------------------------------------------

LHSprite* LHSprite::spriteWithFile(const std::string& file, const engine::Rect& rect) {
    return spriteWithTexture(engine::TextureCache::getInstance()->addImage(file), rect);
}

LHSprite* LHSprite::spriteWithFile(const std::string& file) {
    return spriteWithTexture(engine::TextureCache::getInstance()->addImage(file));
}

LHSprite* LHSprite::spriteWithBatchNode(engine::SpriteBatch* batch, const engine::Rect& rect) {
    return batch ? spriteWithTexture(batch->getTexture(), rect) : nullptr;
}

LHSprite* LHSprite::spriteWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return makeSprite([&](LHSprite& s) { return s.initWithSpriteFrame(frame); });
}

LHSprite* LHSprite::spriteWithSpriteFrameName(const std::string& name) {
    // A null frame from the cache comes back as a null sprite.
    return spriteWithSpriteFrame(engine::SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

LHSprite* LHSprite::spriteWithTexture(engine::Texture2D* texture) {
    return texture ? spriteWithTexture(texture, wholeTexture(texture)) : nullptr;
}

LHSprite* LHSprite::spriteWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!texture) return nullptr;
    return makeSprite([&](LHSprite& s) { return s.initWithTexture(texture, rect, false); });
}

LHSprite* LHSprite::spriteWithTexture(engine::Texture2D*, const engine::Rect&, engine::Point) { return nullptr; }

LHSprite* LHSprite::sprite() {
    return makeSprite([](LHSprite& s) { return s.init(); });
}

// --- lifetime ---------------------------------------------------------------------------------

LHSprite::~LHSprite() {
    // Must run while loader_ and body_ are still set, since the joints are reached through the
    // body and removed through the loader.
    removeBodyFromWorld();
    // The parallax nodes are held as plain pointers and are told to let go here; otherwise they
    // could go on using a freed sprite.
    if (followedBy_) {
        followedBy_->forgetFollowedSprite();
        followedBy_ = nullptr;
    }
    stopAllActions();
    cancelPathMovement();
    if (parallaxNode_) {
        parallaxNode_->forgetMember(this);
        parallaxNode_ = nullptr;
    }
}

void LHSprite::bodyDestroyedWithWorld(b2Body* body) {
    // Clearing the pointer keeps the destructor from destroying the body a second time. A notice
    // about some other body changes nothing.
    if (body == body_) body_ = nullptr;
}

// --- names, body, custom values ---------------------------------------------------------------

void* LHSprite::getCustomValueWithKey(const std::string& key) const {
    // Null means either no such key or a null stored under it.
    const auto found = customValues_.find(key);
    return found == customValues_.end() ? nullptr : found->second;
}

void LHSprite::transformPosition(engine::Point point) {
    setPosition(point);
    if (!body_) return;
    const float ptm = LHSettings::sharedInstance()->ptmRatio;
    // The call sets position and angle together, so the current rotation is passed along. With a
    // ptmRatio of 32, point (64, 96) becomes (2, 3), and a rotation of 90 degrees becomes about
    // -1.57 radians.
    engine::physics::setTransform(body_, b2Vec2(point.x / ptm, point.y / ptm), getRotation() * kDegreesToBox2d);
}

void LHSprite::transformRotation(float degrees) {
    setRotation(degrees);
    if (!body_) return;
    const float ptm = LHSettings::sharedInstance()->ptmRatio;
    const engine::Point p = getPosition();
    engine::physics::setTransform(body_, b2Vec2(p.x / ptm, p.y / ptm), degrees * kDegreesToBox2d);
}

bool LHSprite::removeBodyFromWorld() {
    if (!body_) return false;
    // The references keep the joints alive while the loader drops them, and the list is complete
    // before any removal changes the body's own list.
    std::vector<engine::RefPtr<LHJoint>> attached;
    for (LHJoint* joint : jointList()) attached.emplace_back(joint);
    for (LHJoint* joint : attached) {
        // Box2D takes the joint along with the body.
        joint->setShouldDestroyJointOnDealloc(false);
        if (loader_) loader_->removeJoint(joint);
    }
    // Lets go of the joint objects before destroyBody, so one freed here goes while its Box2D
    // joint still exists.
    attached.clear();
    b2Body* body = body_;
    // Cleared first, so code called back during the destruction finds a sprite without a body.
    body_ = nullptr;
    // Contacts ending because the body goes must not reach collision callbacks with a sprite that
    // is being destroyed.
    engine::physics::setBodyNode(body, nullptr);
    engine::physics::destroyBody(body);
    return true;
}

std::vector<LHJoint*> LHSprite::jointList() const {
    std::vector<LHJoint*> joints;
    if (!body_) return joints;
    for (b2JointEdge* edge = body_->GetJointList(); edge; edge = edge->next) {
        // Box2D joints that have no LHJoint are left out. The pointers returned are not retained.
        if (LHJoint* joint = LHJoint::jointFromBox2dJoint(edge->joint)) joints.push_back(joint);
    }
    return joints;
}

LHJoint* LHSprite::jointWithUniqueName(const std::string& name) const {
    for (LHJoint* joint : jointList()) {
        if (joint->getUniqueName() == name) return joint;
    }
    return nullptr;
}

bool LHSprite::removeJoint(LHJoint* joint) {
    bool attached = false;
    // Compares pointers only, so a null joint never matches and ends in the warning below.
    for (LHJoint* candidate : jointList()) attached = attached || candidate == joint;
    if (!attached) {
        engine::log("WARNING: Trying to remove joint %s from the sprite %s but the joint does not belong to that sprite. "
                    "Removal of joint was not performed.",
                    engine::quotedForLog(joint ? joint->getUniqueName() : std::string()).c_str(),
                    engine::quotedForLog(uniqueName_).c_str());
        return false;
    }
    b2Joint* box2dJoint = joint->getJoint();
    // Box2D's contact list also holds pairs whose bounding boxes overlap without the shapes
    // touching, so a joint can be marked for removal rather than removed even when nothing visibly
    // collides.
    const bool inContact = box2dJoint && (box2dJoint->GetBodyA()->GetContactList() || box2dJoint->GetBodyB()->GetContactList());
    if (loader_) {
        if (inContact) loader_->markJointForRemoval(joint);
        else loader_->removeJoint(joint);
    } else {
        joint->removeJointFromWorld();
    }
    return true;
}

void LHSprite::removeAllAttachedJoints() {
    // A copy is needed because each removal can change the list being walked. Joints that were
    // only marked may still be attached afterwards.
    std::vector<engine::RefPtr<LHJoint>> attached;
    for (LHJoint* joint : jointList()) attached.emplace_back(joint);
    for (LHJoint* joint : attached) removeJoint(joint);
}

LHSprite* LHSprite::spriteForBody(const b2Body* body) {
    return dynamic_cast<LHSprite*>(engine::physics::bodyNode(body));
}

std::string LHSprite::uniqueNameForBody(const b2Body* body) {
    engine::Node* node = engine::physics::bodyNode(body);
    if (auto* sprite = dynamic_cast<LHSprite*>(node)) return sprite->getUniqueName();
    if (auto* bezier = dynamic_cast<LHBezierNode*>(node)) return bezier->getUniqueName();
    return {};
}

int LHSprite::tagForBody(const b2Body* body) {
    engine::Node* node = engine::physics::bodyNode(body);
    // Unlike the name lookup, this accepts a node of any kind; -1 stands for a body without a
    // node.
    return node ? node->getTag() : -1;
}

bool LHSprite::isLHSprite(const engine::Node* node) { return dynamic_cast<const LHSprite*>(node) != nullptr; }

// --- path movement ----------------------------------------------------------------------------

void LHSprite::moveOnPathWithUniqueName(const std::string& pathName, float speed, bool startAtEndPoint, bool isCyclic,
                                        bool restartOtherEnd, int axisOrientation, bool flipX, bool flipY,
                                        bool deltaMove, engine::Ref* target, engine::CallFuncNSelector selector) {
    if (!loader_) return;
    // The old movement ends before the new path is looked up, so an unknown path name leaves the
    // sprite with no path movement.
    cancelPathMovement();
    LHBezierNode* bezier = loader_->bezierNodeWithUniqueName(pathName);
    if (!bezier) return;
    LHPathNode* node =
        bezier->addSpriteOnPath(this, speed, startAtEndPoint, isCyclic, restartOtherEnd, axisOrientation, flipX, flipY,
                                deltaMove);
    if (node) node->setPathNotifier(target, selector);
}

void LHSprite::cancelPathMovement() {
    if (!pathNode_) return;
    // Keeps the node alive for the two calls below once the sprite's own reference is gone.
    engine::RefPtr<LHPathNode> node = pathNode_;
    pathNode_ = nullptr;
    node->forgetSprite();
    node->removeFromParent(true);
}

void LHSprite::pausePathMovement(bool pause) {
    if (pathNode_) pathNode_->setPaused(pause);
}

void LHSprite::setPathSpeed(float seconds) {
    // Without a path node the speed is dropped, not saved for a later path.
    if (pathNode_) pathNode_->setSpeed(seconds);
}

float LHSprite::getPathSpeed() const { return pathNode_ ? pathNode_->getSpeed() : 0.0f; }

void LHSprite::registerNotifierOnPathEndPoints(engine::Ref* target, engine::CallFuncNSelector selector) {
    if (pathNode_) pathNode_->setPathNotifier(target, selector);
}

// Only swaps the held reference; detaching the old node is the work of cancelPathMovement.
void LHSprite::setPathNode(LHPathNode* node) { pathNode_ = node; }

// --- touch ------------------------------------------------------------------------------------

bool LHSprite::isTouchedAtPoint(engine::Point point) const {
    // With a body, its fixtures alone decide and the drawn quad is ignored.
    if (body_) return bodyContainsPoint(body_, point);
    engine::Vertex corners[4];
    quadCorners(corners);
    const engine::AffineTransform toWorld = nodeToWorldTransform();
    const engine::Point topLeft = toWorld.apply(corners[2].position);
    const engine::Point topRight = toWorld.apply(corners[3].position);
    const engine::Point bottomLeft = toWorld.apply(corners[0].position);
    // Writes the point as topLeft + a*u + b*v, which also works for a rotated or skewed quad. With
    // u (100, 0), v (0, -50) and w (25, -10), det is -5000, a is 0.25 and b is 0.2, so the point
    // is inside.
    const engine::Point u = topRight - topLeft, v = bottomLeft - topLeft, w = point - topLeft;
    const float det = u.x * v.y - u.y * v.x;
    // The edges are parallel or one has no length, as at zero scale: there is no area to touch,
    // and the divisions below would be by zero.
    if (det == 0.0f) return false;
    const float a = (w.x * v.y - w.y * v.x) / det;
    const float b = (u.x * w.y - u.y * w.x) / det;
    return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
}

}  // namespace levels
