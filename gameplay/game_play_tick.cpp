// One frame of a run: world steps, sprites following their bodies, the airplane, the distance,
// the camera, the hazard marks, removal of what the collisions marked and the periodic cull of passed objects.
#include <cmath>

#include "app/zd_shared.h"
#include "engine/core/log.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/scene/director.h"
#include "gameplay/game_play.h"
#include "gameplay/zd_course_plan.h"
#include "gameplay/zd_fan_data.h"
#include "gameplay/zd_frame_steps.h"
#include "gameplay/zd_hazard_signals.h"
#include "levels/lh_settings.h"

namespace {

constexpr int kVelocityIterations = 8, kPositionIterations = 8;
constexpr float kRadiansToNodeDegrees = -57.29578f;  // Box2D counter-clockwise to node clockwise
constexpr float kCeilingUnits = 1000;
constexpr float kCeilingPushY = -2;
constexpr int kCullEveryFrames = 300;
constexpr float kCullBehindPoints = 600;
constexpr float kPointsPerDistanceUnit = 100;
constexpr float kMoveForwardPoints = 1000;

// Tags culled once the airplane is far enough past them, in this order.
constexpr int kCulledTags[] = {COIN, WHEATERVANE, FIXED_OBJECT, MAGNET, MISSILE_BOX, TARGET};

}  // namespace

void GamePlay::tick(float dt) {
    if (levels::LHSettings::sharedInstance()->levelPaused) return;
    step(dt);
    syncSpritesWithBodies();
    if (!airplane) return;  // a level without its airplane only runs its world

    keepUnderCeiling();
    flyAirplane();

    showDistance();

    airplaneCheckPosition();
    updateCamera(dt);
    adjustBackground();
    showHazardSignals();
    loader->removeMarkedSprites();

    if (isAirplaneAlive() && flight.frameCounter >= kCullEveryFrames) {
        checkIfHasSpritesToBeRemovedOnScene();
        flight.frameCounter = 0;
    } else {
        flight.frameCounter += 1;
    }
}

void GamePlay::step(float dt) {
    const ZDFrameSteps subSteps(dt);
    for (float subStep : subSteps) {
        engine::physics::step(*world, subStep, kVelocityIterations, kPositionIterations);
    }
    const bool phone = ZDShared::getIsiPhone();
    if (phone) updateFans();
    afterStep();
    // A world step ends by clearing the forces itself, and afterStep only places bodies; what is
    // left to clear is what the fans or an unstepped frame leave.
    if (subSteps.count() == 0 || phone || !world->GetAutoClearForces()) world->ClearForces();
}

void GamePlay::afterStep() {
    // Places bodies only: it applies no force (step leaves the forces to the world's own clearing).
    if (!airplane) return;
    const engine::Point at = airplane->getPosition();
    if (flight.moveForwardOnce) {
        engine::log("hasToMovePlaneForward()");
        flight.moveForwardOnce = false;
        moveAirplaneTo(flight.lastObjectX + kMoveForwardPoints, at.y);
    }
    // Turbo wind lays its coins one by one, as far ahead as the course keeps its cursor.
    const float ahead =
        static_cast<float>(ZDCoursePlan::screenDistance(flight.horizontalUnit) * ZDCoursePlan::kScreensAhead);
    if (run.windBoost().streamsCoins() && flight.lastObjectX <= ahead + airplane->getPosition().x) {
        addCoins(1, flight.lastObjectX, flight.horizontalUnit * ZDCoursePlan::kCoinSpacingUnits,
                 run.windBoost().coinRow());
    }
}

void GamePlay::showDistance() {
    const float csf = engine::Director::getInstance()->getContentScaleFactor();
    run.measureDistance(static_cast<int>(std::floor(csf * airplane->getPosition().x / kPointsPerDistanceUnit)));
}

void GamePlay::syncSpritesWithBodies() {
    const float pointsPerMeter = loader->pointsToMeterRatio();
    for (const BodyWithNode& moving : currentFrameBodies().moving) {
        // Sleeping bodies have not moved in the step, and whatever places static ones by hand
        // places their sprites with them (transformPosition, parallax layers).
        b2Body* body = moving.body;
        if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        moving.node->setRotation(body->GetAngle() * kRadiansToNodeDegrees);
        const b2Vec2 at = body->GetPosition();
        moving.node->setPosition({at.x * pointsPerMeter, at.y * pointsPerMeter});
    }
}

const GamePlay::FrameBodies& GamePlay::currentFrameBodies() {
    if (frameBodies.revision != engine::physics::bodiesRevision()) findFrameBodies();
    return frameBodies;
}

void GamePlay::findFrameBodies() {
    frameBodies.moving.clear();
    frameBodies.coins.clear();
    frameBodies.fans.clear();
    frameBodies.hazards.clear();
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* node = engine::physics::bodyNode(body);
        if (!node) continue;
        if (body->GetType() != b2_staticBody) frameBodies.moving.push_back({body, node});
        if (node->getTag() == COIN) frameBodies.coins.push_back({body, node});
        if (ZDHazardSignals::isHazardTag(node->getTag())) frameBodies.hazards.push_back(body);
        if (node->getTag() != FAN) continue;
        // A fan lifts with the data the run hung on it; a fan without it lifts nothing.
        const levels::LHSprite* fan = levels::LHSprite::spriteForBody(body);
        auto* data = fan ? static_cast<ZDFanData*>(fan->getCustomValueWithKey("data")) : nullptr;
        if (data) frameBodies.fans.push_back({body, node, data});
    }
    frameBodies.revision = engine::physics::bodiesRevision();
}

void GamePlay::keepUnderCeiling() {
    const float ceiling = ZDShared::getScaleYFactor() * kCeilingUnits;
    if (airplane->getPosition().y <= ceiling) return;
    moveAirplaneTo(airplane->getPosition().x, ceiling);
    applyForceToAirplane({0, kCeilingPushY});
}

void GamePlay::flyAirplane() {
    if (!isAirplaneAlive()) {
        increaseAirplaneDistanceFromBorder();
        return;
    }
    updateAutoPilot();
    updateThrust();
    if (!ZDShared::getIsiPhone()) {
        updateFans();
        updateGravity();
    }
}

void GamePlay::checkIfHasSpritesToBeRemovedOnScene() {
    engine::log("checkIfHasSpritesToBeRemovedOnScene()");
    const float limitX = airplane->getPosition().x - kCullBehindPoints;
    for (int tag : kCulledTags) {
        for (levels::LHSprite* sprite : loader->spritesWithTag(tag)) {
            if (sprite->getPosition().x < limitX) loader->markSpriteForRemoval(sprite);
        }
    }
    // A passed fan can no longer lift the airplane; as an obstacle it goes with the next cull.
    for (levels::LHSprite* fan : loader->spritesWithTag(FAN)) {
        if (fan->getPosition().x < limitX) fan->setTag(FIXED_OBJECT);
    }
}
