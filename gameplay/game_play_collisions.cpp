// What happens when the airplane or a missile touches something, and the lift of fans.
#include <box2d/box2d.h>

#include <array>
#include <string_view>

#include "app/zd_shared.h"
#include "data/zd_sound.h"
#include "engine/core/log.h"
#include "engine/physics/box2d_adapter.h"
#include "gameplay/game_play.h"
#include "gameplay/rays_cast_callback.h"
#include "gameplay/zd_fan_data.h"
#include "levels/lh_contact_info.h"

namespace {

using levels::LHContactInfo;
using levels::LHSprite;

// Whether a restart cancels a row just before the loader goes. The ground's and the weathervanes'
// handlers act only when a contact begins, so the contacts the loader's bodies end on their way
// out reach them harmlessly, and their rows go with the loader's contact node.
enum class OnRestart { Cancel, GoWithTheLoader };

struct CollisionRow {
    int tagA;
    int tagB;
    void (GamePlay::*handler)(engine::Ref*);
    OnRestart onRestart;
};

// The one table of the run's collisions, registered in this order; A is the airplane or missile.
const std::array<CollisionRow, 17> kCollisionRows = {{
    // The flight: crashes, the edges and the finish line.
    {AIRPLANE, FIXED_OBJECT, &GamePlay::airplaneFixedObjectCollision, OnRestart::Cancel},
    {AIRPLANE, GROUND, &GamePlay::airplaneGroundCollision, OnRestart::GoWithTheLoader},
    {AIRPLANE, TOP_SCREEN, &GamePlay::airplaneTopScreenCollision, OnRestart::Cancel},
    {AIRPLANE, BALL, &GamePlay::airplaneBallCollision, OnRestart::Cancel},
    {AIRPLANE, FINISH_LEVEL, &GamePlay::airplaneFinishLevelCollision, OnRestart::Cancel},
    // Pickups: coins and mystery boxes count, the others are power-ups.
    {AIRPLANE, COIN, &GamePlay::airplaneCoinCollision, OnRestart::Cancel},
    {AIRPLANE, MYSTERY_BOX, &GamePlay::airplaneMysteryBoxCollision, OnRestart::Cancel},
    {AIRPLANE, MISSILE_BOX, &GamePlay::airplaneMissileBoxCollision, OnRestart::Cancel},
    {AIRPLANE, MAGNET, &GamePlay::airplaneMagnetCollision, OnRestart::Cancel},
    {AIRPLANE, WHEATERVANE, &GamePlay::airplaneWheatervaneCollision, OnRestart::GoWithTheLoader},
    // The missiles' hits.
    {MISSILE, FIXED_OBJECT, &GamePlay::missileHitCollision, OnRestart::Cancel},
    {MISSILE, FINISH_LEVEL, &GamePlay::missileHitCollision, OnRestart::Cancel},
    {MISSILE, BALL, &GamePlay::missileBallCollision, OnRestart::Cancel},
    {MISSILE, FAN, &GamePlay::missileHitCollision, OnRestart::Cancel},
    // Fans and targets met by the airplane.
    {AIRPLANE, FAN, &GamePlay::airplaneFanCollision, OnRestart::Cancel},
    {AIRPLANE, TARGET, &GamePlay::airplaneFixedObjectCollision, OnRestart::Cancel},
    {MISSILE, TARGET, &GamePlay::missileTargetCollision, OnRestart::Cancel},
}};

// Crashing tilts the nose down a little before the airplane falls.
constexpr float kCrashRotation = 5;
constexpr float kFanDeathAngle = 90;
// Help comes back at a top contact only this long after the last one.
constexpr float kTopScreenHelpDelay = 3;
constexpr float kFanRayStart = -0.5f;  // meters below the fan's origin, in its own frame

// An unchecked cast: handlers may only be called with a non-null LHContactInfo, as the contact
// dispatcher does.
const LHContactInfo* contactOf(engine::Ref* info) { return static_cast<const LHContactInfo*>(info); }

// Handlers are registered for the beginning and the end of a contact, so without this test a
// pickup would count twice.
bool begins(engine::Ref* info) { return contactOf(info)->contactType == levels::kContactBegin; }

// The pickup a beginning contact touches; null at other phases and for a body without a sprite
// (a bezier shape can carry a pickup's tag, but there is nothing on it to take).
LHSprite* pickupTouched(engine::Ref* info) { return begins(info) ? contactOf(info)->spriteB() : nullptr; }

void play(const char* sound) { ZDSound::getInstance()->playSound(sound); }

}  // namespace

void GamePlay::setupCollisionHandling() {
    loader->useLandhavenCollisionHandling();
    for (const CollisionRow& row : kCollisionRows) {
        loader->registerBeginOrEndCollisionCallbackBetweenTagA(row.tagA, row.tagB, this, engine::menuSelector(row.handler));
    }
}

void GamePlay::cancelCollisionHandling() {
    for (const CollisionRow& row : kCollisionRows) {
        if (row.onRestart == OnRestart::Cancel) loader->cancelBeginOrEndCollisionCallbackBetweenTagA(row.tagA, row.tagB);
    }
}

// The new tag takes effect at once, while the sprite itself stays until the removal after the
// world step. Code that looks at tags, such as updateFans, therefore stops treating it as a live
// object straight away, and callers may still use the sprite for effects. Null is accepted.
void GamePlay::pickUp(LHSprite* sprite) {
    if (!sprite) return;
    sprite->setTag(PICKED_UP);
    loader->markSpriteForRemoval(sprite);
}

void GamePlay::crash(ZDRunEnd cause, const char* logLine, bool withDeathAnimation) {
    engine::logLine(logLine);
    airplane->setRotation(kCrashRotation);
    if (b2Body* body = airplane->getBody()) body->SetFixedRotation(false);
    endFlight(cause, withDeathAnimation);
}

ZDRunEnd GamePlay::obstacleEnd(const LHSprite& obstacle) {
    // Copies are named after the template they come from; the first prefix that fits wins.
    struct NamedEnd {
        std::string_view templatePrefix;
        ZDRunEnd end;
    };
    static constexpr NamedEnd kNamedEnds[] = {
        {"default_target_parachute", ZDRunEnd::ParachuteCrate},
        {"default_target_", ZDRunEnd::Target},
        {"default_fan", ZDRunEnd::Fan},  // a passed fan is an obstacle by tag, a fan to the player
    };
    const std::string& name = obstacle.getUniqueName();
    for (const NamedEnd& named : kNamedEnds) {
        if (name.starts_with(named.templatePrefix)) return named.end;
    }
    return ZDRunEnd::Obstacle;
}

void GamePlay::airplaneFixedObjectCollision(engine::Ref* info) {
    if (!begins(info) || !isAirplaneAlive()) return;
    LHSprite* obstacle = contactOf(info)->spriteB();
    if (run.windBoost().isTurboWind()) {
        makeFire(obstacle);
        if (!obstacle) return;
        engine::logLine("AIRPLANE->FIXED TURBOWIND-> Begin contact");
        loader->markSpriteForRemoval(obstacle);
        return;
    }
    // Walls and bezier shapes carry no sprite: gliding along them is allowed.
    if (obstacle) crash(obstacleEnd(*obstacle), "AIRPLANE->FIXED -> Begin contact", true);
}

void GamePlay::airplaneGroundCollision(engine::Ref* info) {
    if (begins(info) && isAirplaneAlive()) crash(ZDRunEnd::Ground, "AIRPLANE->GROUND -> Begin contact", false);
}

void GamePlay::airplaneTopScreenCollision(engine::Ref* info) {
    if (begins(info)) {
        if (!isAirplaneAlive()) return;
        engine::logLine("AIRPLANE->TOP_SCREEN -> Begin contact");
        if (flight.topScreenTimer > kTopScreenHelpDelay) flight.showingHelp = true;
        return;
    }
    if (contactOf(info)->contactType != levels::kContactEnd) return;
    flight.topScreenTimer = 0;
    // Bumping the top costs any wind boost.
    if (airplaneData()) setGameSpeed(airplaneData()->getNormalSpeed());
}

void GamePlay::airplaneBallCollision(engine::Ref* info) {
    if (begins(info) && isAirplaneAlive()) crash(ZDRunEnd::Ball, "AIRPLANE->FIXED -> Begin contact", true);
}

void GamePlay::airplaneFinishLevelCollision(engine::Ref* info) {
    const int type = contactOf(info)->contactType;
    if (type == levels::kContactBegin || type == levels::kContactEnd) {
        engine::logLine("AIRPLANE->FINISH_LEVEL -> Begin contact");
    }
}

void GamePlay::airplaneCoinCollision(engine::Ref* info) {
    LHSprite* coin = pickupTouched(info);
    if (!coin) return;
    play("sndPickupCoin.m4a");
    pickUp(coin);
    if (airplaneData()) run.collectCoins(airplaneData()->getCoinScoreMultiplier());
    // In turbo wind coins stream in too fast for sparkles to read as anything but noise.
    if (!run.windBoost().isTurboWind()) setCoinEffect(coin);
}

void GamePlay::airplaneMysteryBoxCollision(engine::Ref* info) {
    LHSprite* box = pickupTouched(info);
    if (!box) return;
    play("sndPickupMysteryBox.m4a");
    pickUp(box);
    setCoinEffect(box);
    run.collectMysteryBox();
}

void GamePlay::airplaneMissileBoxCollision(engine::Ref* info) {
    LHSprite* box = pickupTouched(info);
    if (!box) return;
    play("sndPickupMissileBox.m4a");
    pickUp(box);
    setCoinEffect(box);
    run.collectMissile();
    increaseGoodAmountFromTag(ITEM_MISSILE_TIME, 1);
    checkIfWillShowMissileButton();
}

void GamePlay::airplaneMagnetCollision(engine::Ref* info) {
    LHSprite* magnet = pickupTouched(info);
    if (!magnet) return;
    play("sndPickupMagnet.m4a");
    pickUp(magnet);
    setCoinEffect(magnet);
    startMagnet();
}

void GamePlay::airplaneWheatervaneCollision(engine::Ref* info) {
    LHSprite* vane = pickupTouched(info);
    if (!vane) return;
    pickUp(vane);
    const float refill = ZDFuelTank::refillFor(ZDShared::getGoodBalanceFromTag(ITEM_FUEL_RECHARGE));
    engine::log("fuelRecharge: %f", static_cast<double>(refill));
    run.refuel(refill);
    play("sndLifeBarIncrease.m4a");
    if (!isAirplaneAlive()) {
        liveAirplane();
        return;
    }
    startWindBoost();
}

// Sprite A is the missile and B what it hit. Both are retagged through pickUp, so a fan that was
// hit stops lifting the airplane even before its sprite is gone.
void GamePlay::destroyByMissile(const LHContactInfo* contact) {
    makeFire(contact->spriteA());
    pickUp(contact->spriteA());
    pickUp(contact->spriteB());
    play("sndMissileExploding.m4a");
}

void GamePlay::missileHitCollision(engine::Ref* info) {
    if (begins(info)) destroyByMissile(contactOf(info));
}

// A ball gets its own explosion besides the missile's fire. Both sprites are only marked for
// removal here and keep their tags, unlike in destroyByMissile.
void GamePlay::missileBallCollision(engine::Ref* info) {
    if (!begins(info)) return;
    const LHContactInfo* contact = contactOf(info);
    makeFire(contact->spriteA());
    makeExplosion(contact->spriteB());
    loader->markSpriteForRemoval(contact->spriteB());
    loader->markSpriteForRemoval(contact->spriteA());
    play("sndMissileExploding.m4a");
}

void GamePlay::missileTargetCollision(engine::Ref* info) {
    if (!begins(info)) return;
    run.hitTarget();
    destroyByMissile(contactOf(info));
}

void GamePlay::airplaneFanCollision(engine::Ref* info) {
    if (!begins(info)) return;
    const LHContactInfo* contact = contactOf(info);
    if (LHSprite* plane = contact->spriteA()) plane->setVisible(false);
    makePaperDestruction(contact->spriteB(), kFanDeathAngle);
    endFlight(ZDRunEnd::Fan, true);
    if (LHSprite* shadow = loader->spriteWithUniqueName("airplane_shadow")) shadow->setVisible(false);
    play("sndAirplaneFanColision.m4a");
}

void GamePlay::updateFans() {
    b2Body* plane = airplane ? airplane->getBody() : nullptr;
    if (!plane) return;
    for (const FanLift& fan : currentFrameBodies().fans) {
        // The cached list can still hold fans whose tag has changed since it was built; those must
        // give no lift.
        if (fan.node->getTag() == FAN) liftOverFan(fan.body, fan.data, plane);
    }
}

void GamePlay::liftOverFan(b2Body* fan, ZDFanData* data, b2Body* plane) {
    // The ray starts inside the fan and runs up through it, so the fan's own box never stops it.
    const b2Vec2 start = fan->GetWorldPoint(b2Vec2(0, kFanRayStart));
    // Points from the fan's centre to the ray's start, so subtracting it sends the ray the other
    // way, out through the fan. An upright fan centred on its origin at (0, 0) with distance 4
    // starts at (0, -0.5), has direction (0, -1) and ends at (0, 3.5). A tilted fan tilts the ray
    // with it.
    b2Vec2 direction = start - fan->GetWorldCenter();
    if (direction.Length() >= b2_epsilon) direction.Normalize();
    const b2Vec2 end = start - data->getFanDistance() * direction;
    const float toPixels = loader->pixelsToMeterRatio();
    // The fan's data is kept in points while the world works in metres. The target is first the
    // full reach, and a hit below shortens it to the point that was struck.
    data->setCenter({start.x * toPixels, start.y * toPixels});
    data->setTarget({end.x * toPixels, end.y * toPixels});
    // Cleared on every call and set again only when the ray meets the airplane, so a fan the
    // airplane has left does not keep the flag.
    data->setCanFanToPlayer(false);

    RaysCastCallback ray;
    fanRays.cast(*world, fan, start, end, ray);
    if (!ray.fixture) return;
    data->setTarget({ray.point.x * toPixels, ray.point.y * toPixels});
    // Another body reported by the ray shields the airplane, which then gets no lift.
    if (ray.fixture->GetBody() != plane) return;
    data->setCanFanToPlayer(true);
    const float force = data->getFanForce();
    // Lift fades linearly from full at the ray's start to none at its end, and wind resistance
    // takes off its share. With force 20, resistance 0.25 and fraction 0.4 it is 0.6 * (20 - 5) =
    // 9. The mass factor below makes this an acceleration, applied straight up even when the fan
    // is tilted.
    const float lift = (1 - ray.fraction) * (force - force * airplaneData()->getWindResistence());
    plane->ApplyForce(b2Vec2(0, lift * plane->GetMass()), plane->GetPosition(), true);
}
