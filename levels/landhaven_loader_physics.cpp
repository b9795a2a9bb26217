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

constexpr float kDegreesToRadians = 0.017453292f;

b2Vec2 vec(engine::Point p) { return {p.x, p.y}; }

engine::Point pointForKey(const LHDictionary* d, const char* key) { return engine::pointFromString(d->stringForKey(key)); }

b2Vec2 normalisedAxis(const LHDictionary* entry) {
    b2Vec2 axis = vec(pointForKey(entry, "Axis"));
    axis.Normalize();
    return axis;
}

float floatOr(const LHDictionary* d, const char* key, float fallback) {
    return d->objectForKey(key) ? d->floatForKey(key) : fallback;
}

}  // namespace

void LandhavenLoader::setFixtureDefPropertiesFromDictionary(const LHDictionary* d, b2FixtureDef* def) {
    if (!d || !def) return;
    def->density = d->floatForKey("Density");
    def->friction = d->floatForKey("Friction");
    def->restitution = d->floatForKey("Restitution");
    def->filter.categoryBits = static_cast<uint16>(d->intForKey("Category"));
    def->filter.maskBits = static_cast<uint16>(d->intForKey("Mask"));
    def->filter.groupIndex = static_cast<int16>(d->intForKey("Group"));
    if (d->objectForKey("IsSensor")) def->isSensor = d->boolForKey("IsSensor");
    if (d->objectForKey("IsSenzor")) def->isSensor = d->boolForKey("IsSenzor");
}

b2Body* LandhavenLoader::b2BodyFromDictionary(const LHDictionary* physic, const LHDictionary* general, LHSprite* sprite,
                                              b2World* world) {
    if (!physic || !general || !sprite || !world) return nullptr;
    const float m = LHSettings::sharedInstance()->ptmRatio;
    const engine::Point ratio = LHSettings::sharedInstance()->convertRatio;

    b2BodyDef bodyDef;
    const int type = physic->intForKey("Type");
    bodyDef.type = static_cast<b2BodyType>(type == 3 ? 2 : std::clamp(type, 0, 2));
    bodyDef.position.Set(sprite->getPosition().x / m, sprite->getPosition().y / m);
    bodyDef.angle = -static_cast<float>(general->intForKey("Angle")) * kDegreesToRadians;
    b2Body* body = engine::physics::createBody(*world, bodyDef, sprite, sprite);

    body->SetFixedRotation(physic->boolForKey("FixedRot"));
    body->ResetMassData();

    const b2Vec2 linearVelocity = vec(pointForKey(physic, "LinearVelocity"));
    const float linearDamping = physic->floatForKey("LinearDamping");
    const float angularVelocity = physic->floatForKey("AngularVelocity");
    const float angularDamping = physic->floatForKey("AngularDamping");
    const bool isBullet = physic->boolForKey("IsBullet");
    const bool canSleep = physic->boolForKey("CanSleep");
    const float gravityScale = physic->floatForKey("GravityScale");
    const engine::Point border = pointForKey(physic, "ShapeBorder");
    const engine::Point offset = pointForKey(physic, "ShapePositionOffset");
    const engine::Point size = pointForKey(general, "Size");
    const engine::Point scale = pointForKey(general, "Scale");
    const float kx = scale.x * ratio.x, ky = scale.y * ratio.y;

    b2FixtureDef fixture;
    setFixtureDefPropertiesFromDictionary(physic, &fixture);

    const LHArray* custom = physic->objectForKey("ShapeFixtures") ? physic->arrayForKey("ShapeFixtures") : nullptr;
    const LHObject* firstPolygon = custom && custom->count() > 0 ? custom->objectAtIndex(0) : nullptr;
    const bool hasCustom = firstPolygon && firstPolygon->kind() == LHObject::Array && firstPolygon->arrayValue()->count() > 0;

    if (hasCustom) {
        for (int i = 0; i < custom->count(); ++i) {
            const LHObject* polygon = custom->objectAtIndex(i);
            if (!polygon || polygon->kind() != LHObject::Array) continue;
            std::vector<b2Vec2> vertices;
            const LHArray* points = polygon->arrayValue();
            for (int j = 0; j < points->count(); ++j) {
                const LHObject* text = points->objectAtIndex(j);
                if (!text || text->kind() != LHObject::String) continue;
                const engine::Point p = engine::pointFromString(text->stringValue());
                vertices.emplace_back((kx * p.x + 0.5f * offset.x) / m, (ky * p.y - 0.5f * offset.y) / m);
            }
            b2PolygonShape shape;
            if (!engine::physics::setPolygon(shape, vertices)) {
                engine::log("Landhaven WARNING: sprite %s has a shape that is no polygon; shape skipped",
                            sprite->getUniqueName().c_str());
                continue;
            }
            fixture.shape = &shape;
            body->CreateFixture(&fixture);
        }
    } else if (!physic->boolForKey("IsCircle")) {
        const float x0 = (kx * (0.5f * border.x - size.x) * 0.5f + 0.5f * offset.x) / m;
        const float x1 = (kx * (size.x - 0.5f * border.x) * 0.5f + 0.5f * offset.x) / m;
        const float y0 = (ky * (0.5f * border.y - size.y) * 0.5f - 0.5f * offset.y) / m;
        const float y1 = (ky * (size.y - 0.5f * border.y) * 0.5f - 0.5f * offset.y) / m;
        // A mirrored sprite lists its corners the other way round so the polygon stays counter-clockwise.
        const std::vector<b2Vec2> corners = kx * ky >= 0.0f
                                                ? std::vector<b2Vec2>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}
                                                : std::vector<b2Vec2>{{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        b2PolygonShape shape;
        if (engine::physics::setPolygon(shape, corners)) {
            fixture.shape = &shape;
            body->CreateFixture(&fixture);
        } else {
            engine::log("Landhaven WARNING: sprite %s has no size for its box; shape skipped", sprite->getUniqueName().c_str());
        }
    } else {
        sprite->setScaleY(sprite->getScaleX());
        b2CircleShape shape;
        shape.m_radius = std::fabs((size.x - 0.5f * border.x) * std::fabs(kx) * 0.5f / m);
        shape.m_p.Set(0.5f * offset.x / m, -0.5f * offset.y / m);
        fixture.shape = &shape;
        body->CreateFixture(&fixture);
    }

    setCustomAttributesForPhysics(general, body, sprite);

    body->SetGravityScale(gravityScale);
    body->SetSleepingAllowed(canSleep);
    body->SetBullet(isBullet);
    if (body->GetType() != b2_staticBody) {
        body->SetLinearVelocity(linearVelocity);
        body->SetAngularVelocity(angularVelocity);
    }
    body->SetLinearDamping(linearDamping);
    body->SetAngularDamping(angularDamping);
    return body;
}

// --- joints -----------------------------------------------------------------------------------

void LandhavenLoader::createJoints() {
    for (int i = 0; i < jointsInfo_->count(); ++i) {
        const LHDictionary* entry = jointsInfo_->dictAtIndex(i);
        if (!entry) continue;
        if (LHJoint* joint = jointFromDictionary(entry, world_)) jointsInLevel_.set(entry->stringForKey("UniqueName"), joint);
    }
}

engine::Point LandhavenLoader::jointAnchor(LHSprite* sprite, engine::Point anchor) const {
    const float m = LHSettings::sharedInstance()->ptmRatio;
    const engine::Point p = sprite->getPosition();
    const engine::Size real = sprite->getRealScale();
    return {(p.x + real.width * anchor.x) / m, (p.y - real.height * anchor.y) / m};
}

LHJoint* LandhavenLoader::jointFromDictionary(const LHDictionary* entry, b2World* world) {
    if (!entry || !world) return nullptr;
    LHSprite* spriteA = spritesInLevel_.get(entry->stringForKey("ObjectA"));
    LHSprite* spriteB = spritesInLevel_.get(entry->stringForKey("ObjectB"));
    // Box2D cannot join a body to itself.
    if (!spriteA || !spriteB || !spriteA->getBody() || !spriteB->getBody() || spriteA == spriteB) return nullptr;
    b2Body* bodyA = spriteA->getBody();
    b2Body* bodyB = spriteB->getBody();

    b2Vec2 anchorA, anchorB;
    if (entry->boolForKey("CenterOfMass")) {
        anchorA = bodyA->GetWorldCenter();
        anchorB = bodyB->GetWorldCenter();
    } else {
        anchorA = vec(jointAnchor(spriteA, pointForKey(entry, "AnchorA")));
        anchorB = vec(jointAnchor(spriteB, pointForKey(entry, "AnchorB")));
    }
    const bool collideConnected = entry->boolForKey("CollideConnected");
    const int type = entry->intForKey("Type");
    b2Joint* joint = nullptr;

    switch (type) {
        case LH_DISTANCE_JOINT: {
            b2DistanceJointDef def;
            def.Initialize(bodyA, bodyB, anchorA, anchorB);
            engine::physics::setDistanceSpring(def, entry->floatForKey("Frequency"), entry->floatForKey("Damping"));
            def.collideConnected = collideConnected;
            joint = world->CreateJoint(&def);
            break;
        }
        case LH_REVOLUTE_JOINT: {
            b2RevoluteJointDef def;
            def.Initialize(bodyA, bodyB, anchorA);
            def.lowerAngle = entry->floatForKey("LowerAngle") * kDegreesToRadians;
            def.upperAngle = entry->floatForKey("UpperAngle") * kDegreesToRadians;
            def.motorSpeed = entry->floatForKey("MotorSpeed");
            def.maxMotorTorque = entry->floatForKey("MaxTorque");
            def.enableLimit = entry->boolForKey("EnableLimit");
            def.enableMotor = entry->boolForKey("EnableMotor");
            def.collideConnected = collideConnected;
            joint = world->CreateJoint(&def);
            break;
        }
        case LH_PRISMATIC_JOINT: {
            b2PrismaticJointDef def;
            def.Initialize(bodyA, bodyB, anchorA, normalisedAxis(entry));
            def.motorSpeed = entry->floatForKey("MotorSpeed");
            def.maxMotorForce = entry->floatForKey("MaxMotorForce");
            // Translations are scaled like angles in level files.
            def.lowerTranslation = entry->floatForKey("LowerTranslation") * kDegreesToRadians;
            def.upperTranslation = entry->floatForKey("UpperTranslation") * kDegreesToRadians;
            def.enableMotor = entry->boolForKey("EnableMotor");
            def.enableLimit = entry->boolForKey("EnableLimit");
            def.collideConnected = collideConnected;
            joint = world->CreateJoint(&def);
            break;
        }
        case LH_PULLEY_JOINT: {
            const float m = LHSettings::sharedInstance()->ptmRatio;
            const engine::Point ratio = LHSettings::sharedInstance()->convertRatio;
            const float height = engine::Director::getInstance()->getWinSizeInPixels().height;
            auto ground = [&](const char* key) {
                const engine::Point g = pointForKey(entry, key);
                return b2Vec2(ratio.x * g.x / m, (height - g.y * ratio.y) / m);
            };
            b2PulleyJointDef def;
            def.Initialize(bodyA, bodyB, ground("GroundAnchorA"), ground("GroundAnchorB"), anchorA, anchorB,
                           entry->floatForKey("Ratio"));
            def.collideConnected = collideConnected;
            joint = world->CreateJoint(&def);
            break;
        }
        case LH_GEAR_JOINT: {
            LHJoint* jointA = jointsInLevel_.get(entry->stringForKey("JointA"));
            LHJoint* jointB = jointsInLevel_.get(entry->stringForKey("JointB"));
            b2Joint* joint1 = jointA ? jointA->getJoint() : nullptr;
            b2Joint* joint2 = jointB ? jointB->getJoint() : nullptr;
            if (!engine::physics::canGear(joint1, joint2)) return nullptr;
            b2GearJointDef def;
            def.joint1 = joint1;
            def.joint2 = joint2;
            def.bodyA = bodyB;
            def.bodyB = bodyA;
            def.ratio = entry->floatForKey("Ratio");
            def.collideConnected = collideConnected;
            joint = world->CreateJoint(&def);
            break;
        }
        case LH_WHEEL_JOINT: {
            b2WheelJointDef def;
            def.Initialize(bodyA, bodyB, anchorA, normalisedAxis(entry));
            def.motorSpeed = entry->floatForKey("MotorSpeed");
            def.maxMotorTorque = entry->floatForKey("MaxTorque");
            def.enableMotor = entry->boolForKey("EnableMotor");
            engine::physics::setWheelSpring(def, floatOr(entry, "Frequency", 2.0f), floatOr(entry, "Damping", 0.7f));
            def.collideConnected = collideConnected;
            joint = world->CreateJoint(&def);
            break;
        }
        case LH_WELD_JOINT: {
            b2WeldJointDef def;
            def.Initialize(bodyA, bodyB, anchorA);
            engine::physics::setWeldSpring(def, entry->floatForKey("Frequency"), entry->floatForKey("Damping"));
            def.collideConnected = collideConnected;
            joint = world->CreateJoint(&def);
            break;
        }
        case LH_ROPE_JOINT: {
            // The editor's anchors, in each body's own frame.
            b2DistanceJointDef def = engine::physics::ropeJointDef(bodyA, bodyB, bodyA->GetLocalPoint(anchorA),
                                                                   bodyB->GetLocalPoint(anchorB), entry->floatForKey("MaxLength"));
            def.collideConnected = collideConnected;
            joint = world->CreateJoint(&def);
            break;
        }
        case LH_FRICTION_JOINT: {
            b2FrictionJointDef def;
            def.Initialize(bodyA, bodyB, anchorA);
            def.maxForce = entry->floatForKey("MaxForce");
            def.maxTorque = entry->floatForKey("MaxTorque");
            def.collideConnected = collideConnected;
            joint = world->CreateJoint(&def);
            break;
        }
        default:
            engine::logLine("Unknown joint type in Landhaven file.");
            return nullptr;
    }
    return LHJoint::jointWithUniqueName(entry->stringForKey("UniqueName"), entry->intForKey("Tag"), type, joint);
}

// --- walls ------------------------------------------------------------------------------------

bool LandhavenLoader::hasPhysicBoundaries() const {
    if (!wbInfo_) return false;
    const engine::Rect rect = engine::rectFromString(wbInfo_->stringForKey("WBRect"));
    return rect.size.width != 0.0f && rect.size.height != 0.0f;
}

void LandhavenLoader::createPhysicBoundaries(b2World* world) {
    createPhysicBoundariesHelper(world, LHSettings::sharedInstance()->realConvertRatio, {0, 0});
}

void LandhavenLoader::createPhysicBoundariesNoStretching(b2World* world) {
    const engine::Point offset = LHSettings::sharedInstance()->possitionOffset();
    createPhysicBoundariesHelper(world, LHSettings::sharedInstance()->convertRatio, {offset.x * 0.5f, offset.y * 0.5f});
}

void LandhavenLoader::createPhysicBoundariesNoStretching(b2World* world, engine::Point ratio) {
    createPhysicBoundariesHelper(world, ratio, LHSettings::sharedInstance()->possitionOffset());
}

void LandhavenLoader::createPhysicBoundariesHelper(b2World* world, engine::Point R, engine::Point O) {
    if (!hasPhysicBoundaries()) {
        engine::logLine("Landhaven WARNING - Please create physic boundaries in Landhaven in order to call method "
                        "\"createPhysicBoundaries\"");
        return;
    }
    if (!world) return;
    const engine::Rect rect = engine::rectFromString(wbInfo_->stringForKey("WBRect"));
    const float X = rect.origin.x + O.x, Y = rect.origin.y + O.y;
    const float H = engine::Director::getInstance()->getWinSize().height;
    const float m = LHSettings::sharedInstance()->ptmRatio;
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
        def.type = b2_staticBody;
        b2Body* body = engine::physics::createBody(*world, def, sprite, sprite);
        sprite->setBody(body);
        body->SetSleepingAllowed(wbInfo_->boolForKey("CanSleep"));
        engine::physics::createTwoSidedEdge(body, wall.from, wall.to, fixture);
        physicBoundaries_.set(wall.name, sprite);
    }
}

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

engine::Rect LandhavenLoader::physicBoundariesRect() const {
    return wbInfo_ ? scaledRect(engine::rectFromString(wbInfo_->stringForKey("WBRect"))) : engine::Rect{};
}

void LandhavenLoader::removePhysicBoundaries() { physicBoundaries_.clear(); }
void LandhavenLoader::releasePhysicBoundaries() { physicBoundaries_.clear(); }

}  // namespace levels
