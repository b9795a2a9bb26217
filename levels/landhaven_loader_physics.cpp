// The physical side of a level: sprite bodies and fixtures, joints and the four walls.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_joint.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"

namespace levels {
namespace {

// Turns the level's dictionaries into Box2D bodies, joints and walls. For a sprite, the body
// definition comes first, then the fixtures from a builder picked by shape kind, then the motion.
// For a joint, both sprites are looked up by name, their anchors worked out in world metres, and a
// table picks the function that makes the type. Joints therefore need the sprites and their bodies
// in place, and a gear also needs its two joints made before it. The walls are hidden sprites with
// static edge bodies. Positions and shapes are divided by ptmRatio, which is shared through
// LHSettings.
constexpr float kDegreesToRadians = 0.017453292f;

// Copies the two numbers without scaling. A position in points must be divided by the metre ratio
// before it comes here, as jointAnchor does.
b2Vec2 vec(engine::Point p) { return {p.x, p.y}; }

engine::Point pointForKey(const LHDictionary* d, const char* key) { return engine::pointFromString(d->stringForKey(key)); }

// Box2D expects a joint axis of unit length, so {3, 4} in the file becomes {0.6, 0.8}. Normalize
// leaves a vector of practically no length as it is.
b2Vec2 normalisedAxis(const LHDictionary* entry) {
    b2Vec2 axis = vec(pointForKey(entry, "Axis"));
    axis.Normalize();
    return axis;
}

// The fallback stands in for an absent key, not for a zero: a "Frequency" of 0 written in the file
// stays 0.
float floatOr(const LHDictionary* d, const char* key, float fallback) {
    return d->objectForKey(key) ? d->floatForKey(key) : fallback;
}

// --- body shapes ------------------------------------------------------------------------------

// What the fixtures of one body are laid out from: the sprite's size and scale and the editor's
// border and offset, in points, with `m` points to the metre.
struct ShapeInput {
    const LHDictionary* physic;
    LHSprite* sprite;
    b2Body* body;
    // One definition serves all fixtures of the body; between two of them just the shape pointer
    // changes.
    b2FixtureDef fixture;
    float m;
    float kx, ky;  // sprite scale times the convert ratio
    engine::Point border, offset, size;
};

// The values index kShapeBuilders without a check, so both lists must keep the same order and
// length.
enum class ShapeKind { CustomPolygons, Box, Circle };

// The editor's own polygons when it wrote any (a list whose first polygon has points), else a
// box, or a circle when "IsCircle" says so.
ShapeKind shapeKindOf(const LHDictionary* physic) {
    const LHArray* custom = physic->objectForKey("ShapeFixtures") ? physic->arrayForKey("ShapeFixtures") : nullptr;
    // A missing or empty list leaves this null, and the choice falls through to circle or box.
    const LHObject* firstPolygon = custom && custom->count() > 0 ? custom->objectAtIndex(0) : nullptr;
    // The first polygon decides for the whole list: if it has no points, later polygons are not
    // looked at and the body gets a box or a circle.
    if (firstPolygon && firstPolygon->kind() == LHObject::Array && firstPolygon->arrayValue()->count() > 0) {
        return ShapeKind::CustomPolygons;
    }
    return physic->boolForKey("IsCircle") ? ShapeKind::Circle : ShapeKind::Box;
}

// CreateFixture clones the shape, so the builders may pass one that lives on their own stack. The
// pointer left in the definition is stale once the builder returns and has to be set anew, as
// here, before the next fixture.
void addFixture(ShapeInput& in, const b2Shape& shape) {
    in.fixture.shape = &shape;
    in.body->CreateFixture(&in.fixture);
}

// One polygon fixture per editor polygon, in file order.
void addCustomPolygons(ShapeInput& in) {
    const LHArray* custom = in.physic->arrayForKey("ShapeFixtures");
    for (int i = 0; i < custom->count(); ++i) {
        const LHObject* polygon = custom->objectAtIndex(i);
        if (!polygon || polygon->kind() != LHObject::Array) continue;
        std::vector<b2Vec2> vertices;
        const LHArray* points = polygon->arrayValue();
        for (int j = 0; j < points->count(); ++j) {
            const LHObject* text = points->objectAtIndex(j);
            // An entry that is not text is left out, and the polygon is made from the remaining
            // points.
            if (!text || text->kind() != LHObject::String) continue;
            const engine::Point p = engine::pointFromString(text->stringValue());
            // Scale applies to the point but not to the offset, which counts half and is
            // subtracted in y. With kx and ky 1, offset {32, 32} and m 32, the point {16, 16}
            // becomes ((16 + 16) / 32, (16 - 16) / 32) = (1, 0).
            vertices.emplace_back((in.kx * p.x + 0.5f * in.offset.x) / in.m, (in.ky * p.y - 0.5f * in.offset.y) / in.m);
        }
        b2PolygonShape shape;
        if (!engine::physics::setPolygon(shape, vertices)) {
            engine::log("Landhaven WARNING: sprite %s has a shape that is no polygon; shape skipped",
                        engine::quotedForLog(in.sprite->getUniqueName()).c_str());
            continue;
        }
        addFixture(in, shape);
    }
}

// The sprite's rectangle less half the border on each side.
void addBox(ShapeInput& in) {
    // The edges lie around the body's origin, shifted by half the offset. With width 100, border
    // 20, kx 1, no offset and m 32, x0 is (10 - 100) * 0.5 / 32 = -1.40625 and x1 is +1.40625, a
    // box 90 points wide. A negative kx swaps the two, so x0 is then the right edge; y0 and y1
    // behave likewise with ky.
    const float x0 = (in.kx * (0.5f * in.border.x - in.size.x) * 0.5f + 0.5f * in.offset.x) / in.m;
    const float x1 = (in.kx * (in.size.x - 0.5f * in.border.x) * 0.5f + 0.5f * in.offset.x) / in.m;
    const float y0 = (in.ky * (0.5f * in.border.y - in.size.y) * 0.5f - 0.5f * in.offset.y) / in.m;
    const float y1 = (in.ky * (in.size.y - 0.5f * in.border.y) * 0.5f - 0.5f * in.offset.y) / in.m;
    // A mirrored sprite lists its corners the other way round so the polygon stays counter-clockwise.
    const std::vector<b2Vec2> corners = in.kx * in.ky >= 0.0f
                                            ? std::vector<b2Vec2>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}
                                            : std::vector<b2Vec2>{{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    b2PolygonShape shape;
    if (!engine::physics::setPolygon(shape, corners)) {
        engine::log("Landhaven WARNING: sprite %s has no size for its box; shape skipped",
                    engine::quotedForLog(in.sprite->getUniqueName()).c_str());
        return;
    }
    addFixture(in, shape);
}

// A circle is round whatever the sprite's scales say, so the sprite takes its x scale for y too.
void addCircle(ShapeInput& in) {
    in.sprite->setScaleY(in.sprite->getScaleX());
    b2CircleShape shape;
    // The width alone gives the radius: 64 points at kx 0.5 with no border and m 32 make 64 * 0.5
    // * 0.5 / 32 = 0.5 metres. The absolute values keep it from going negative for a mirrored
    // sprite or a border more than twice the width.
    shape.m_radius = std::fabs((in.size.x - 0.5f * in.border.x) * std::fabs(in.kx) * 0.5f / in.m);
    shape.m_p.Set(0.5f * in.offset.x / in.m, -0.5f * in.offset.y / in.m);
    addFixture(in, shape);
}

// Indexed by ShapeKind.
void (*const kShapeBuilders[])(ShapeInput&) = {addCustomPolygons, addBox, addCircle};

// The position is read from the sprite, not from the file, so setSpriteProperties must have placed
// the sprite before. The angle does come from the file, in whole degrees.
b2BodyDef bodyDefFor(const LHDictionary* physic, const LHDictionary* general, const LHSprite* sprite, float m) {
    b2BodyDef def;
    // Type 3 is the editor's "no body". A sprite that gets a body all the same (a new sprite made
    // from such a template) gets a dynamic one; anything else out of range is clamped.
    const int type = physic->intForKey("Type");
    // Box2D counts static 0, kinematic 1 and dynamic 2. So 3 and 7 both end as dynamic, and -1 as
    // static.
    def.type = static_cast<b2BodyType>(type == 3 ? 2 : std::clamp(type, 0, 2));
    def.position.Set(sprite->getPosition().x / m, sprite->getPosition().y / m);
    // The editor turns clockwise, Box2D counter-clockwise.
    def.angle = -static_cast<float>(general->intForKey("Angle")) * kDegreesToRadians;
    return def;
}

// Velocities, damping, sleep and bullet flags, after the fixtures; a static body keeps still.
void applyMotion(const LHDictionary* physic, b2Body* body) {
    body->SetGravityScale(physic->floatForKey("GravityScale"));
    body->SetSleepingAllowed(physic->boolForKey("CanSleep"));
    body->SetBullet(physic->boolForKey("IsBullet"));
    if (body->GetType() != b2_staticBody) {
        // Velocities go in as written, without the metre ratio or the convert ratio that positions
        // and shapes get.
        body->SetLinearVelocity(vec(pointForKey(physic, "LinearVelocity")));
        body->SetAngularVelocity(physic->floatForKey("AngularVelocity"));
    }
    body->SetLinearDamping(physic->floatForKey("LinearDamping"));
    body->SetAngularDamping(physic->floatForKey("AngularDamping"));
}

// --- joint kinds ------------------------------------------------------------------------------

// What every joint kind is made from.
struct JointInput {
    const LHDictionary* entry;
    b2World* world;
    b2Body* bodyA;
    b2Body* bodyB;
    // World positions in metres. The distance, pulley and rope joints use both; the revolute,
    // prismatic, wheel, weld and friction joints take anchorA as their common point, and a gear
    // uses neither.
    b2Vec2 anchorA, anchorB;
    const NamedRefs<LHJoint>& joints;  // the joints made so far, for a gear
};

// Last step of every joint maker. The world owns the joint it returns. Box2D does not allow joints
// to be created during a world step, for instance from a contact callback.
template <class Def>
b2Joint* createJoint(const JointInput& in, Def& def) {
    // Set here for all kinds, which also replaces Box2D's own default; for a pulley that default
    // is true.
    def.collideConnected = in.entry->boolForKey("CollideConnected");
    return in.world->CreateJoint(&def);
}

b2Joint* distanceJoint(const JointInput& in) {
    b2DistanceJointDef def;
    // Initialize measures the rest length between the anchors as they are now, so the bodies must
    // already stand at their starting places.
    def.Initialize(in.bodyA, in.bodyB, in.anchorA, in.anchorB);
    engine::physics::setDistanceSpring(def, in.entry->floatForKey("Frequency"), in.entry->floatForKey("Damping"));
    return createJoint(in, def);
}

b2Joint* revoluteJoint(const JointInput& in) {
    b2RevoluteJointDef def;
    // The angle between the bodies at this moment becomes the joint's zero, and the limits below
    // count from it.
    def.Initialize(in.bodyA, in.bodyB, in.anchorA);
    // The limits are degrees in the file: -45 becomes about -0.785 radians. The motor speed is not
    // converted and so counts as radians per second.
    def.lowerAngle = in.entry->floatForKey("LowerAngle") * kDegreesToRadians;
    def.upperAngle = in.entry->floatForKey("UpperAngle") * kDegreesToRadians;
    def.motorSpeed = in.entry->floatForKey("MotorSpeed");
    def.maxMotorTorque = in.entry->floatForKey("MaxTorque");
    def.enableLimit = in.entry->boolForKey("EnableLimit");
    def.enableMotor = in.entry->boolForKey("EnableMotor");
    return createJoint(in, def);
}

b2Joint* prismaticJoint(const JointInput& in) {
    b2PrismaticJointDef def;
    def.Initialize(in.bodyA, in.bodyB, in.anchorA, normalisedAxis(in.entry));
    def.motorSpeed = in.entry->floatForKey("MotorSpeed");
    def.maxMotorForce = in.entry->floatForKey("MaxMotorForce");
    // Translations are scaled like angles, not by the meter ratio: the level files were made
    // against that, so the limits only come out as designed this way.
    def.lowerTranslation = in.entry->floatForKey("LowerTranslation") * kDegreesToRadians;
    // An "UpperTranslation" of 100 gives a limit of about 1.745 metres.
    def.upperTranslation = in.entry->floatForKey("UpperTranslation") * kDegreesToRadians;
    def.enableMotor = in.entry->boolForKey("EnableMotor");
    def.enableLimit = in.entry->boolForKey("EnableLimit");
    return createJoint(in, def);
}

b2Joint* pulleyJoint(const JointInput& in) {
    const float m = LHSettings::sharedInstance()->ptmRatio;
    const engine::Point ratio = LHSettings::sharedInstance()->convertRatio;
    // Ground anchors are written in the editor's y-down pixels.
    const float height = engine::Director::getInstance()->getWinSizeInPixels().height;
    // Scales the point and turns y over against the window height. With height 320, ratio 1 and m
    // 32, {100, 20} becomes (100 / 32, 300 / 32) = (3.125, 9.375).
    auto ground = [&](const char* key) {
        const engine::Point g = pointForKey(in.entry, key);
        return b2Vec2(ratio.x * g.x / m, (height - g.y * ratio.y) / m);
    };
    b2PulleyJointDef def;
    // Initialize takes the two rope lengths from the present distances between anchors and ground
    // anchors. Box2D asserts that the ratio is greater than zero.
    def.Initialize(in.bodyA, in.bodyB, ground("GroundAnchorA"), ground("GroundAnchorB"), in.anchorA, in.anchorB,
                   in.entry->floatForKey("Ratio"));
    return createJoint(in, def);
}

// Gears two joints made earlier in the file; none when either is missing or cannot be geared.
b2Joint* gearJoint(const JointInput& in) {
    // The search covers joints registered so far, so a gear listed ahead of one of its joints does
    // not find it.
    LHJoint* jointA = in.joints.get(in.entry->stringForKey("JointA"));
    LHJoint* jointB = in.joints.get(in.entry->stringForKey("JointB"));
    b2Joint* joint1 = jointA ? jointA->getJoint() : nullptr;
    b2Joint* joint2 = jointB ? jointB->getJoint() : nullptr;
    // Either pointer may be null here, so canGear has to turn down a missing joint as well as an
    // unsuitable one. The null result means that no gear is registered.
    if (!engine::physics::canGear(joint1, joint2)) return nullptr;
    b2GearJointDef def;
    def.joint1 = joint1;
    def.joint2 = joint2;
    // Crossed on purpose: the level format gives a gear object B as its first body. Box2D takes
    // the geared bodies from the two joints, so the pair only decides which contacts
    // "CollideConnected" filters, and that is the same pair either way round.
    def.bodyA = in.bodyB;
    def.bodyB = in.bodyA;
    def.ratio = in.entry->floatForKey("Ratio");
    return createJoint(in, def);
}

b2Joint* wheelJoint(const JointInput& in) {
    b2WheelJointDef def;
    def.Initialize(in.bodyA, in.bodyB, in.anchorA, normalisedAxis(in.entry));
    def.motorSpeed = in.entry->floatForKey("MotorSpeed");
    def.maxMotorTorque = in.entry->floatForKey("MaxTorque");
    def.enableMotor = in.entry->boolForKey("EnableMotor");
    // Files without these keys get a spring of 2 and a damping of 0.7.
    engine::physics::setWheelSpring(def, floatOr(in.entry, "Frequency", 2.0f), floatOr(in.entry, "Damping", 0.7f));
    return createJoint(in, def);
}

b2Joint* weldJoint(const JointInput& in) {
    b2WeldJointDef def;
    // The weld holds the bodies at the relative angle they have now.
    def.Initialize(in.bodyA, in.bodyB, in.anchorA);
    engine::physics::setWeldSpring(def, in.entry->floatForKey("Frequency"), in.entry->floatForKey("Damping"));
    return createJoint(in, def);
}

// Builds the rope as a distance joint whose length is limited by "MaxLength". That number is
// handed over as written, not divided by the metre ratio.
b2Joint* ropeJoint(const JointInput& in) {
    // The editor's anchors, in each body's own frame.
    b2DistanceJointDef def =
        engine::physics::ropeJointDef(in.bodyA, in.bodyB, in.bodyA->GetLocalPoint(in.anchorA),
                                      in.bodyB->GetLocalPoint(in.anchorB), in.entry->floatForKey("MaxLength"));
    return createJoint(in, def);
}

b2Joint* frictionJoint(const JointInput& in) {
    b2FrictionJointDef def;
    // The joint resists sliding and turning up to the two limits set below.
    def.Initialize(in.bodyA, in.bodyB, in.anchorA);
    def.maxForce = in.entry->floatForKey("MaxForce");
    def.maxTorque = in.entry->floatForKey("MaxTorque");
    return createJoint(in, def);
}

struct JointKind {
    int type;
    b2Joint* (*make)(const JointInput&);
};

// Pairs each type number of the level format with its maker. A new kind needs a maker with this
// signature and a row here; the order of rows does not matter while the types differ.
const JointKind kJointKinds[] = {
    {LH_DISTANCE_JOINT, distanceJoint}, {LH_REVOLUTE_JOINT, revoluteJoint}, {LH_PRISMATIC_JOINT, prismaticJoint},
    {LH_PULLEY_JOINT, pulleyJoint},     {LH_GEAR_JOINT, gearJoint},         {LH_WHEEL_JOINT, wheelJoint},
    {LH_WELD_JOINT, weldJoint},         {LH_ROPE_JOINT, ropeJoint},         {LH_FRICTION_JOINT, frictionJoint},
};

// The result points into the constant table and stays valid for the whole run; null stands for a
// type without a row.
const JointKind* jointKindOf(int type) {
    for (const JointKind& kind : kJointKinds) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

}  // namespace

// Shared by sprite fixtures and walls. The shape is left to the caller, and isSensor keeps its
// earlier value when the file has neither spelling of the key.
void LandhavenLoader::setFixtureDefPropertiesFromDictionary(const LHDictionary* d, b2FixtureDef* def) {
    if (!d || !def) return;
    def->density = d->floatForKey("Density");
    def->friction = d->floatForKey("Friction");
    def->restitution = d->floatForKey("Restitution");
    // Box2D's filter fields have sixteen bits, and the cast keeps the low ones: -1 becomes 65535,
    // every bit set, while 65536 becomes 0.
    def->filter.categoryBits = static_cast<uint16>(d->intForKey("Category"));
    def->filter.maskBits = static_cast<uint16>(d->intForKey("Mask"));
    // Between fixtures of the same non-zero group the sign decides, positive for colliding and
    // negative for not; otherwise category and mask do.
    def->filter.groupIndex = static_cast<int16>(d->intForKey("Group"));
    // Older level files spell the key "IsSenzor"; when a file has both, that one decides.
    if (d->objectForKey("IsSensor")) def->isSensor = d->boolForKey("IsSensor");
    if (d->objectForKey("IsSenzor")) def->isSensor = d->boolForKey("IsSenzor");
}

// Returns null when an argument is missing. The body is not stored in the sprite here: the caller
// passes the result to setBody.
b2Body* LandhavenLoader::b2BodyFromDictionary(const LHDictionary* physic, const LHDictionary* general, LHSprite* sprite,
                                              b2World* world) {
    if (!physic || !general || !sprite || !world) return nullptr;
    const float m = LHSettings::sharedInstance()->ptmRatio;
    const engine::Point ratio = LHSettings::sharedInstance()->convertRatio;

    const b2BodyDef bodyDef = bodyDefFor(physic, general, sprite, m);
    b2Body* body = engine::physics::createBody(*world, bodyDef, sprite, sprite);
    // A body with fixed rotation has no rotational inertia, and Box2D keeps to that when the
    // fixtures added below make it work out the mass again.
    body->SetFixedRotation(physic->boolForKey("FixedRot"));
    body->ResetMassData();

    // Read from the file because the sprite's own scale may have been halved for a double-size
    // image, which would halve the shapes too.
    const engine::Point scale = pointForKey(general, "Scale");
    ShapeInput shapes{physic, sprite, body, {}, m, scale.x * ratio.x, scale.y * ratio.y,
                      pointForKey(physic, "ShapeBorder"), pointForKey(physic, "ShapePositionOffset"), pointForKey(general, "Size")};
    // Has to come before the builder runs, since CreateFixture copies these properties and later
    // changes to the definition would not reach the fixture.
    setFixtureDefPropertiesFromDictionary(physic, &shapes.fixture);
    kShapeBuilders[static_cast<int>(shapeKindOf(physic))](shapes);

    setCustomAttributesForPhysics(general, body, sprite);
    // Comes after the fixtures because Box2D adjusts the linear velocity of a spinning body when
    // new mass moves its centre. It also follows the custom attributes, so the file's damping,
    // gravity scale and flags replace what was set on the body there.
    applyMotion(physic, body);
    return body;
}

// --- joints -----------------------------------------------------------------------------------

void LandhavenLoader::createJoints() {
    // File order matters, as each finished joint is registered before the next entry is read and a
    // gear looks its partners up there. Entries that give no joint are passed over.
    for (int i = 0; i < jointsInfo_->count(); ++i) {
        const LHDictionary* entry = jointsInfo_->dictAtIndex(i);
        if (!entry) continue;
        if (LHJoint* joint = jointFromDictionary(entry, world_)) jointsInLevel_.set(entry->stringForKey("UniqueName"), joint);
    }
}

// Turns an anchor, given from the sprite's position with y downwards, into world metres. For a
// sprite at (160, 240) with real scale 1 and m 32, {16, -32} becomes (176 / 32, 272 / 32) = (5.5,
// 8.5). The real scale is used since the drawn scale is halved for double-size images.
engine::Point LandhavenLoader::jointAnchor(LHSprite* sprite, engine::Point anchor) const {
    const float m = LHSettings::sharedInstance()->ptmRatio;
    const engine::Point p = sprite->getPosition();
    const engine::Size real = sprite->getRealScale();
    return {(p.x + real.width * anchor.x) / m, (p.y - real.height * anchor.y) / m};
}

// Gives null, and so no joint, when a sprite or its body is missing, the type is unknown or the
// maker declines.
LHJoint* LandhavenLoader::jointFromDictionary(const LHDictionary* entry, b2World* world) {
    if (!entry || !world) return nullptr;
    LHSprite* spriteA = spritesInLevel_.get(entry->stringForKey("ObjectA"));
    LHSprite* spriteB = spritesInLevel_.get(entry->stringForKey("ObjectB"));
    // Box2D cannot join a body to itself.
    if (!spriteA || !spriteB || !spriteA->getBody() || !spriteB->getBody() || spriteA == spriteB) return nullptr;
    const int type = entry->intForKey("Type");
    const JointKind* kind = jointKindOf(type);
    if (!kind) {
        engine::logLine("Unknown joint type in Landhaven file.");
        return nullptr;
    }

    JointInput in{entry, world, spriteA->getBody(), spriteB->getBody(), {}, {}, jointsInLevel_};
    if (entry->boolForKey("CenterOfMass")) {
        // The centres of mass depend on the fixtures, so these must already be on both bodies.
        in.anchorA = in.bodyA->GetWorldCenter();
        in.anchorB = in.bodyB->GetWorldCenter();
    } else {
        in.anchorA = vec(jointAnchor(spriteA, pointForKey(entry, "AnchorA")));
        in.anchorB = vec(jointAnchor(spriteB, pointForKey(entry, "AnchorB")));
    }
    b2Joint* joint = kind->make(in);
    if (!joint) return nullptr;
    return LHJoint::jointWithUniqueName(entry->stringForKey("UniqueName"), entry->intForKey("Tag"), type, joint);
}

// --- walls ------------------------------------------------------------------------------------

bool LandhavenLoader::hasPhysicBoundaries() const {
    if (!wbInfo_) return false;
    const engine::Rect rect = engine::rectFromString(wbInfo_->stringForKey("WBRect"));
    // A rectangle without width or height counts as no walls at all.
    return rect.size.width != 0.0f && rect.size.height != 0.0f;
}

void LandhavenLoader::createPhysicBoundaries(b2World* world) {
    createPhysicBoundariesHelper(world, LHSettings::sharedInstance()->realConvertRatio, {0, 0});
}

// Uses the convert ratio and half the position offset, where createPhysicBoundaries uses the real
// convert ratio and no offset.
void LandhavenLoader::createPhysicBoundariesNoStretching(b2World* world) {
    const engine::Point offset = LHSettings::sharedInstance()->possitionOffset();
    createPhysicBoundariesHelper(world, LHSettings::sharedInstance()->convertRatio, {offset.x * 0.5f, offset.y * 0.5f});
}

// Here the caller chooses the ratio, and the position offset counts in full.
void LandhavenLoader::createPhysicBoundariesNoStretching(b2World* world, engine::Point ratio) {
    createPhysicBoundariesHelper(world, ratio, LHSettings::sharedInstance()->possitionOffset());
}

// R scales the file's rectangle and O shifts it beforehand. A rectangle at {0, 0} of 480 by 320
// with R 1, O 0, window height 320 and m 32 gives left 0, right 15, top 10 and bottom 0.
void LandhavenLoader::createPhysicBoundariesHelper(b2World* world, engine::Point R, engine::Point O) {
    if (!hasPhysicBoundaries()) {
        engine::logLine("Landhaven WARNING - Please create physic boundaries in Landhaven in order to call method "
                        "\"createPhysicBoundaries\"");
        return;
    }
    if (!world) return;
    const engine::Rect rect = engine::rectFromString(wbInfo_->stringForKey("WBRect"));
    // The offset is added before the scaling, so it is measured in the editor's units: 10 with a
    // ratio of 2 moves the walls by 20 points.
    const float X = rect.origin.x + O.x, Y = rect.origin.y + O.y;
    const float H = engine::Director::getInstance()->getWinSize().height;
    const float m = LHSettings::sharedInstance()->ptmRatio;
    // The file counts y downwards from the top of the window and the world upwards, hence the
    // subtraction from H.
    const float top = (H - Y * R.y) / m;
    const float bottom = (H - (Y + rect.size.height) * R.y) / m;
    const float left = X * R.x / m;
    const float right = (X + rect.size.width) * R.x / m;

    b2FixtureDef fixture;
    setFixtureDefPropertiesFromDictionary(wbInfo_.get(), &fixture);

    struct Wall {
        const char* name;
        const char* tagKey;
        b2Vec2 from, to;
    };
    // Neighbouring walls share their corner points, so the four edges close without a gap.
    const Wall walls[] = {
        {kWallTop, "TagTop", {left, top}, {right, top}},
        {kWallLeft, "TagLeft", {left, top}, {left, bottom}},
        {kWallBottom, "TagBottom", {left, bottom}, {right, bottom}},
        {kWallRight, "TagRight", {right, top}, {right, bottom}},
    };
    for (const Wall& wall : walls) {
        LHSprite* sprite = LHSprite::sprite();
        sprite->setTag(wbInfo_->intForKey(wall.tagKey));
        sprite->setVisible(false);
        sprite->setUniqueName(wall.name);
        b2BodyDef def;
        // The body stays at the default position, the origin, so the edge's end points below are
        // world coordinates.
        def.type = b2_staticBody;
        b2Body* body = engine::physics::createBody(*world, def, sprite, sprite);
        sprite->setBody(body);
        body->SetSleepingAllowed(wbInfo_->boolForKey("CanSleep"));
        engine::physics::createTwoSidedEdge(body, wall.from, wall.to, fixture);
        // The sprite is not added to a parent here; this map is where the accessors below find it
        // by wall name.
        physicBoundaries_.set(wall.name, sprite);
    }
}

// This and the three accessors after it return null when the wall has not been created or was
// removed.
b2Body* LandhavenLoader::leftPhysicBoundary() const {
    LHSprite* s = leftPhysicBoundarySprite();
    return s ? s->getBody() : nullptr;
}
b2Body* LandhavenLoader::rightPhysicBoundary() const {
    LHSprite* s = rightPhysicBoundarySprite();
    return s ? s->getBody() : nullptr;
}
b2Body* LandhavenLoader::topPhysicBoundary() const {
    LHSprite* s = topPhysicBoundarySprite();
    return s ? s->getBody() : nullptr;
}
b2Body* LandhavenLoader::bottomPhysicBoundary() const {
    LHSprite* s = bottomPhysicBoundarySprite();
    return s ? s->getBody() : nullptr;
}

LHSprite* LandhavenLoader::physicBoundarieForKey(const std::string& name) const { return physicBoundaries_.get(name); }

// Worked out from the file, not from the wall bodies, so it answers before the walls exist and
// after they are removed. Without wall data it is an empty rectangle.
engine::Rect LandhavenLoader::physicBoundariesRect() const {
    return wbInfo_ ? scaledRect(engine::rectFromString(wbInfo_->stringForKey("WBRect"))) : engine::Rect{};
}

// Both names do the same: they empty the map, after which the wall accessors find nothing.
void LandhavenLoader::removePhysicBoundaries() { physicBoundaries_.clear(); }
void LandhavenLoader::releasePhysicBoundaries() { physicBoundaries_.clear(); }

}  // namespace levels
