// The airplane's flight model and the player's controls: set-up, game speed, nose up and down,
// angle limits, thrust and fuel, the autopilot rows and the revival.
#include "app/zd_shared.h"
#include "engine/services/audio.h"
#include "gameplay/game_play.h"
#include "levels/lh_settings.h"
#include "model/zd_airplanes.h"

namespace {

// Both are multiplied by the screen's X scale. At scale 1 the camera keeps the airplane 150 points
// from the view's left edge, and the 5-point drift steps need 70 calls to bring that to 500.
constexpr float kStartBorderUnits = 150, kDeathDriftUnits = 500;
constexpr float kStartHeightFraction = 0.7f;  // of the 640-point default height
// Both nose rates grow with speed: at speed 10 the nose rises at 1.85 rad/s and sinks at 1 rad/s.
constexpr double kNoseUpFactor = 1.85 / 10;
constexpr float kNoseDownDivisor = -10;
// About 17 degrees up and 14 degrees down.
constexpr float kMaxNoseUp = 0.3f, kMaxNoseDown = -0.25f;  // rad
constexpr int kTopRow = 3, kBottomRow = 1;

// Autopilot pushes, per unit of mass where the airplane's mass is 1.
const b2Vec2 kRowReachedPush{0, -50};
const b2Vec2 kRowHoldPush{0, 2};
const b2Vec2 kRowClimbPush{0, 30};
const b2Vec2 kRowStayPush{0, -20};

// Phones and Android fly a little stronger (the wind series adds to it, ZDWindBoost).
constexpr float kPhoneThrust = 1.3f;

}  // namespace

// Needs the level's sprites loaded. Without the airplane sprite or its record it stops early,
// leaving the border distances set but the airplane where the level put it.
void GamePlay::setupAirplane() {
    flight.distanceFromBorder = ZDShared::getScaleXFactor() * kStartBorderUnits;
    flight.targetDistanceFromBorder = ZDShared::getScaleXFactor() * kDeathDriftUnits;

    airplane = levelSprite("airplane");
    if (!airplane) return;
    flight.previousAirplanePosition = airplane->getPosition();

    engine::RefPtr<ZDAirplanes> catalogue = ZDAirplanes::create();
    catalogue->loadDefaultAirplanes();
    // The member reference keeps the record alive after the local catalogue is gone; the sprite's
    // custom value only points at it.
    airplaneRecord = catalogue->getAirplaneByOrderID(ZDShared::getInstance()->getAirplaneID());
    if (!airplaneRecord) return;
    airplaneRecord->live();
    airplane->setCustomValue(airplaneRecord.get(), "data");
    // Boosts overwrite the record's speed through setAirplaneSpeed, so the normal speed is kept
    // apart for liveAirplane to go back to.
    airplaneRecord->setNormalSpeed(airplaneRecord->getSpeed());

    const int colour = ZDShared::getInstance()->selectedColorId;
    flyAnimation = airplaneRecord->getAnimationNameWithColor("fly", colour);
    deadAnimation = airplaneRecord->getAnimationNameWithColor("dead", colour);
    turnAnimation = airplaneRecord->getAnimationNameWithColor("turn360", colour);
    airplane->startAnimationNamed(flyAnimation);

    if (b2Body* body = airplane->getBody()) body->SetGravityScale(airplaneRecord->getGravityForce());
    // At scale 1 this is x = 150 + 500 = 650 and y = 640 * 0.7 = 448.
    moveAirplaneTo(flight.distanceFromBorder + flight.targetDistanceFromBorder,
                   ZDShared::getDefaultResHeight() * ZDShared::getScaleYFactor() * kStartHeightFraction);
    airplaneMovimentDown();
}

// Changes only x and keeps the height. Setting the record's own speed again gives the body its
// forward velocity back and the scenery its scroll speed.
void GamePlay::restoreAirplane(int x) {
    if (!airplane) return;
    airplane->setVisible(true);
    if (frameSprites.shadow) frameSprites.shadow->setVisible(true);
    moveAirplaneTo(static_cast<float>(x), airplane->getPosition().y);
    if (ZDAirplaneData* data = airplaneData()) setGameSpeed(data->getSpeed());
}

// A speed of 0 stops the scenery layers that follow the game speed, while the airplane keeps its
// recorded speed and velocity.
void GamePlay::setGameSpeed(float speed) {
    setAirplaneSpeed(speed);
    setParallaxSpeeds(speed, false);
}

void GamePlay::setAirplaneSpeed(float speed) {
    ZDAirplaneData* data = airplaneData();
    b2Body* body = airplane ? airplane->getBody() : nullptr;
    if (speed == 0 || !data || !body) return;
    data->setSpeed(speed);
    // Only the forward part is replaced, so a climb or fall goes on through a speed change.
    body->SetLinearVelocity({speed, body->GetLinearVelocity().y});
    body->SetAwake(true);
}

void GamePlay::airplaneMovimentUp() {
    b2Body* body = airplane ? airplane->getBody() : nullptr;
    if (!body || !airplaneData() || body->GetType() == b2_staticBody) return;
    body->SetAngularVelocity(static_cast<float>(airplaneData()->getSpeed() * kNoseUpFactor));
    body->SetAwake(true);
}

void GamePlay::airplaneMovimentDown() {
    b2Body* body = airplane ? airplane->getBody() : nullptr;
    if (!body || !airplaneData()) return;
    body->SetAngularVelocity(airplaneData()->getSpeed() / kNoseDownDivisor);
}

// Turning is given as a constant rate, so this check is what ends it at the limits. The rate is
// zeroed along with the angle, or the next step would turn past the limit again. A dead airplane
// is left to tumble freely.
void GamePlay::airplaneCheckPosition() {
    b2Body* body = airplane ? airplane->getBody() : nullptr;
    if (!body || !isAirplaneAlive()) return;
    const float angle = body->GetAngle();
    if (angle > kMaxNoseUp) {
        body->SetAngularVelocity(0);
        engine::physics::setTransform(body, body->GetPosition(), kMaxNoseUp);
    } else if (angle < kMaxNoseDown) {
        body->SetAngularVelocity(0);
        engine::physics::setTransform(body, body->GetPosition(), kMaxNoseDown);
    }
}

void GamePlay::setAutoPilotRow(int row) {
    b2Body* body = airplane ? airplane->getBody() : nullptr;
    if (!body || !airplaneData()) return;
    body->SetLinearVelocity({airplaneData()->getSpeed(), 0});
    // A climb is marked by a current row one below the target, whatever the distance: going from
    // row 1 to row 3 stores 2 and 3. For the same or a lower row both are equal, and the airplane
    // sinks until updateAutoPilot catches it at the row's height.
    if (flight.currentRow < row) {
        flight.targetRow = row;
        flight.currentRow = row - 1;
        applyForceToAirplane(kRowClimbPush);
    } else {
        flight.targetRow = flight.currentRow = row;
        applyForceToAirplane(kRowStayPush);
    }
}

// Expects the airplane sprite to exist once the autopilot is on.
void GamePlay::updateAutoPilot() {
    if (!flight.autoPilot) return;
    const engine::Point at = airplane->getPosition();
    if (flight.currentRow < flight.targetRow) {
        const float rowY = static_cast<float>(flight.targetRow) * flight.rowHeight;
        // The climb ends only when the airplane has passed the row; it is then put back on the
        // line and pushed down against its remaining rise. Holding the row starts with the next
        // call.
        if (at.y > rowY) {
            moveAirplaneTo(at.x, rowY);
            applyForceToAirplane(kRowReachedPush);
            flight.currentRow = flight.targetRow;
        }
        return;
    }
    const float rowY = static_cast<float>(flight.currentRow) * flight.rowHeight;
    // Holding is a small bob: below the line the airplane is lifted back onto it with the nose up,
    // otherwise the nose goes down and it sinks again.
    if (at.y < rowY) {
        airplaneMovimentUp();
        moveAirplaneTo(at.x, rowY);
        applyForceToAirplane(kRowHoldPush);
    } else {
        airplaneMovimentDown();
    }
}

void GamePlay::updateThrust() {
    if (!flight.touching || run.headStart().isActive() || flight.autoPilot) return;
    b2Body* body = airplane->getBody();
    ZDAirplaneData* data = airplaneData();
    if (!body || !data) return;
    const float m = run.windBoost().thrustFactor() * (ZDShared::getIsAndroid() ? kPhoneThrust : 1.0f);
    // Multiplying by the mass makes the acceleration independent of it: with a wind factor of 1 on
    // Android it is 1.3 times the impulse force.
    body->ApplyForce({0, data->getImpulseForce() * m * body->GetMass()}, body->GetPosition(), true);
    // Fuel is taken once per call, not by elapsed time, and only while thrust is applied; head
    // starts and the autopilot returned above and cost none.
    if (run.useFuel(data->getFuelConsuption())) {
        body->SetFixedRotation(false);
        endFlight(ZDRunEnd::OutOfFuel, true);
    }
}

void GamePlay::liveAirplane() {
    ZDAirplaneData* data = airplaneData();
    if (!data || data->isAlive()) return;
    data->live();
    run.revive();
    // Undoes the drift after death, so the camera again holds the airplane at its starting
    // distance from the edge.
    flight.distanceFromBorder = ZDShared::getScaleXFactor() * kStartBorderUnits;
    setGameSpeed(data->getNormalSpeed());
    // Without this the pending death timer would still end the revived run.
    unschedule(engine::scheduleSelector(&GamePlay::finishGame));
}

void GamePlay::touchesBegan(const std::vector<engine::Touch*>&) {
    if (run.windBoost().isTurboWind()) return;
    if (flight.showingHelp || flight.autoPilot) endIntroByTouch();
    // Set before the alive check, so a finger held through a revival gives thrust at once.
    flight.touching = true;
    if (!isAirplaneAlive()) return;
    if (!levels::LHSettings::sharedInstance()->levelPaused && !ZDShared::getIsiPhone()) {
        touchSoundId = engine::AudioEngine::shared().playEffect(kTouchSound);
    }
    airplane->startAnimationNamed(turnAnimation);
    airplaneMovimentUp();
}

void GamePlay::touchesEnded(const std::vector<engine::Touch*>&) {
    // Any lifted finger ends the thrust, even if another is still down.
    flight.touching = false;
    engine::AudioEngine::shared().stopEffect(touchSoundId);
    if (run.windBoost().isTurboWind()) {
        if (airplane) airplane->startAnimationNamed(turnAnimation);
    } else if (isAirplaneAlive()) {
        airplane->startAnimationNamed(flyAnimation);
        airplaneMovimentDown();
    }
}

// A touch the system takes away is a finger lifted: the airplane must not climb on by itself.
void GamePlay::touchesCancelled(const std::vector<engine::Touch*>& touches) { touchesEnded(touches); }

void GamePlay::applyForceToAirplane(b2Vec2 force) {
    b2Body* body = airplane ? airplane->getBody() : nullptr;
    // Box2D by default clears forces after a step, so each call is a brief push, not a lasting
    // one.
    if (body) body->ApplyForce(force, body->GetPosition(), true);
}

void GamePlay::moveAirplaneTo(float x, float y) {
    if (airplane) airplane->transformPosition({x, y});
}
