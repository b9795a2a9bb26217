// The endless course: one object drawn by weight every second, laid ahead of the airplane.
#include <box2d/box2d.h>

#include "app/zd_shared.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "gameplay/game_play.h"
#include "gameplay/zd_course_plan.h"
#include "gameplay/zd_fan_data.h"
#include "levels/lh_settings.h"
#include "model/zd_missions.h"

namespace {

// Fans laid by the course blow upward, and reach far.
constexpr float kCourseFanForce = 100;
// A length in Box2D meters before the screen's scale factor is applied: liftOverFan casts its ray
// this far up from the fan, so at a scale of 2 the fan feels for the airplane over 100 meters.
constexpr float kCourseFanReach = 50;
constexpr float kWheatervaneSpin = 5.0f;  // rad/s
// Target parts stand beside the pole, in horizontal units.
constexpr double kMiddleFlagOffset = 1.45, kTopFlagOffset = 1.55, kBoardOffset = -1.8;
// The parachute hangs its crate this many points below its own origin.
constexpr float kParachuteRopeLength = 49;
constexpr float kParachuteDamping = 1.0f;
// Starting velocity in meters per second: the whole of the upward part, and what is added to the
// airplane's speed for the forward part, so the crate begins by drawing ahead and rising before
// damping and gravity slow it.
constexpr float kParachuteLift = 6;
// How far ahead the parachute drops in: airplane speed × this many points, halved on Android
// and doubled on a high-density tablet.
constexpr float kParachuteLead = 250;
constexpr float kParachuteLeadAndroid = 0.5f, kParachuteLeadTablet = 2, kParachuteLeadOther = 1;

}  // namespace

// Draws one step from the airplane's position, the course cursor and the previous kind, then lays
// it, streams coins instead, or lays nothing, depending on the boost in force. Without an airplane
// or its data nothing is drawn and the cursor stays put.
void GamePlay::addRandomObjects(float) {
    if (!airplane || !airplaneData()) return;
    const ZDCourseStep step = ZDCoursePlan::next(airplane->getPosition().x, flight.lastObjectX,
                                                 static_cast<int>(flight.previousPick), flight.horizontalUnit);
    // Stored before anything is placed, because the add methods move the cursor on to where their
    // object really ends; storing it afterwards would undo that.
    flight.lastObjectX = step.cursor;
    if (run.headStart().isActive()) {
        // The airplane jumps ahead; the cursor keeps the course clear of the landing spot.
    } else if (run.windBoost().isTurboWind()) {
        run.windBoost().streamCoinsOnRow(static_cast<int>(ZDMissions::myrandom(3)) + 1);
    } else {
        placeCourseObject(step);
    }
    // Remembered even when a head start or turbo wind kept the object from being laid, so the next
    // draw follows the drawn kind, not the last visible one.
    flight.previousPick = static_cast<float>(step.kind);
}

void GamePlay::placeCourseObject(const ZDCourseStep& step) {
    const float x = static_cast<float>(step.spawnX);
    switch (step.kind) {
        case kCourseCoins: placeCoinLines(x); break;
        case kCourseTarget: addTarget(x, ZDCoursePlan::targetTypeForRow(step.row)); break;
        case kCourseMysteryBox: addMysteryBox(x, step.row); break;
        case kCourseMissileBox: addMissileBox(x, step.row); break;
        case kCourseWheatervane: addWheatervane(x, step.row); break;
        case kCourseMagnet:
            // On an iPhone this draw leaves a gap: no magnet is laid and the cursor stays where
            // the step put it.
            if (!ZDShared::getIsiPhone()) addMagnet(x, step.row);
            break;
        case kCourseParachuteTarget: addParachuteTarget(x); break;
        case kCourseFan: addFan(x); break;
        default: break;
    }
}

void GamePlay::placeCoinLines(float x) {
    // Rows 1 and 4, 2 and 5, or 3 alone: lines never overlap and always leave a way through.
    const int k = static_cast<int>(ZDMissions::myrandom(3));
    const float spacing = static_cast<float>(ZDCoursePlan::coinSpacing(flight.horizontalUnit));
    addCoins(ZDCoursePlan::kCoinsPerLine, x, spacing, k + 1);
    // With k at 2 the second line would land on row 6, so it is left out.
    if (k != 2) addCoins(ZDCoursePlan::kCoinsPerLine, x, spacing, k + 4);
}

// Cut down to a whole number: row 3 with a row height of 50.5 gives 151, not 151.5.
float GamePlay::rowY(int row) const { return static_cast<float>(static_cast<int>(row * flight.rowHeight)); }

levels::LHSprite* GamePlay::newCopy(const char* name, int tag, bool withBody) {
    levels::LHSprite* sprite =
        withBody ? loader->newPhysicalBatchSpriteWithUniqueName(name) : loader->newBatchSpriteWithUniqueName(name);
    // The tag decides which collision handler a contact reaches. A failed copy is passed on as
    // null, so callers check before using it.
    if (sprite) sprite->setTag(tag);
    return sprite;
}

levels::LHSprite* GamePlay::copyTemplate(const char* name, int tag, engine::Point position, bool withBody) {
    levels::LHSprite* sprite = newCopy(name, tag, withBody);
    if (sprite) sprite->transformPosition(position);
    return sprite;
}

levels::LHSprite* GamePlay::copyTemplateAtItsHeight(const char* name, int tag, double x, bool withBody) {
    // A new copy stands where the level file puts its template (the template itself may have
    // fallen since), so its height is the one the file gives.
    levels::LHSprite* sprite = newCopy(name, tag, withBody);
    if (sprite) sprite->transformPosition({static_cast<float>(x), sprite->getPosition().y});
    return sprite;
}

void GamePlay::addCoins(int count, float x, float spacing, int row) {
    for (int i = 1; i <= count; ++i) {
        // Counting from 1 puts the first coin one spacing past x: x 100, spacing 20 and 3 coins
        // give 120, 140 and 160, and the cursor ends at 160.
        const float coinX = x + static_cast<float>(i) * spacing;
        if (levels::LHSprite* coin = copyTemplate("default_coin", COIN, {coinX, rowY(row)})) {
            coin->startAnimationNamed("coin");
        }
        flight.lastObjectX = coinX;
    }
}

// Pole and board both crash the airplane, but only a missile meeting the part tagged TARGET counts
// as a hit. The flag is copied without a body, so it touches nothing. An unknown type returns
// before the cursor moves.
void GamePlay::addTarget(float x, int type) {
    // Parts are placed from the whole number: x 812.7 and a unit of 10 put the middle pole at 812,
    // its flag at 826.5 and its board at 794.
    const int ix = static_cast<int>(x);
    const double unit = flight.horizontalUnit;
    switch (type) {
        case 1: copyTemplateAtItsHeight("default_target_bottom", TARGET, ix); break;
        case 2:
            copyTemplateAtItsHeight("default_target_middle_1", FIXED_OBJECT, ix);
            copyTemplateAtItsHeight("default_target_middle_2", FIXED_OBJECT, ix + unit * kMiddleFlagOffset, false);
            copyTemplateAtItsHeight("default_target_middle_3", TARGET, ix + unit * kBoardOffset);
            break;
        case 3:
            copyTemplateAtItsHeight("default_target_top_1", FIXED_OBJECT, ix);
            copyTemplateAtItsHeight("default_target_top_2", FIXED_OBJECT, ix + unit * kTopFlagOffset, false);
            copyTemplateAtItsHeight("default_target_top_3", TARGET, ix + unit * kBoardOffset);
            break;
        default: return;
    }
    flight.lastObjectX = x;
}

void GamePlay::addMysteryBox(float x, int row) {
    copyTemplate("default_mystery_box", MYSTERY_BOX, {x, rowY(row)});
    flight.lastObjectX = x;
}

void GamePlay::addMissileBox(float x, int row) {
    copyTemplate("default_missile_box", MISSILE_BOX, {x, rowY(row)});
    flight.lastObjectX = x;
}

void GamePlay::addWheatervane(float x, int row) {
    if (levels::LHSprite* vane = copyTemplate("default_wheatervane_1", WHEATERVANE, {x, rowY(row)})) {
        spinWheatervane(vane);
    }
    flight.lastObjectX = x;
}

void GamePlay::spinWheatervane(levels::LHSprite* vane) {
    if (b2Body* body = vane->getBody()) {
        // Box2D does not move a sleeping body, so the vane must be awake to turn.
        body->SetAwake(true);
        body->SetAngularVelocity(kWheatervaneSpin);
    }
}

void GamePlay::addMagnet(float x, int row) {
    copyTemplate("default_magnet", MAGNET, {x, rowY(row)});
    flight.lastObjectX = x;
}

void GamePlay::addFan(float x) {
    if (levels::LHSprite* fan = copyTemplateAtItsHeight("default_fan", FAN, x)) {
        fan->startAnimationNamed("fan");
        // updateFans lifts the airplane with these values: the force weakens evenly along the ray
        // and is scaled by the airplane's mass, so it acts as an acceleration.
        keepSpriteData(fan, ZDFanData::create(kCourseFanForce, ZDShared::getScaleFactor() * kCourseFanReach));
    }
    flight.lastObjectX = x;
}

// Reads the airplane and its data unchecked, relying on addRandomObjects having tested both.
void GamePlay::addParachuteTarget(float x) {
    const float lead = ZDShared::getIsAndroid()      ? kParachuteLeadAndroid
                       : ZDShared::getIsiPadRetina() ? kParachuteLeadTablet
                                                     : kParachuteLeadOther;
    const float speed = airplaneData()->getSpeed();
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    // The factors apply from left to right: speed 4 and content scale 2 give a lead of 500 points,
    // 250 on Android and 1000 on the high-density tablet.
    const float px = static_cast<float>(static_cast<int>(airplane->getPosition().x)) +
                     speed * kParachuteLead / contentScale * lead;
    levels::LHSprite* crate = copyTemplateAtItsHeight("default_target_parachute_2", TARGET, px);
    levels::LHSprite* canopy = copyTemplateAtItsHeight("default_target_parachute_1", FIXED_OBJECT, px);
    // The cursor takes the planned x, not px where the crate hangs, and does so even if a copy
    // failed.
    flight.lastObjectX = x;
    if (!crate || !canopy || !crate->getBody() || !canopy->getBody()) return;

    const float ptm = levels::LHSettings::sharedInstance()->ptmRatio;
    const engine::Point top = canopy->getPosition();
    b2RevoluteJointDef joint;
    // Initialize turns this world anchor into each body's own frame, so both must already be in
    // place. With the canopy at height 600, scale 1 and 32 points per meter, the anchor is at 551
    // / 32, about 17.2 meters.
    joint.Initialize(canopy->getBody(), crate->getBody(),
                     b2Vec2(top.x / ptm, (top.y - kParachuteRopeLength * canopy->getRealScale().height) / ptm));
    // Box2D refuses new joints during a world step, so this must not be reached from a contact
    // handler.
    world->CreateJoint(&joint);
    engine::log("createRevoluteJoint");
    // Both bodies get the same velocity, so the joint is not jerked on the first step.
    for (b2Body* body : {canopy->getBody(), crate->getBody()}) {
        body->SetLinearDamping(kParachuteDamping);
        body->SetLinearVelocity(b2Vec2(speed + kParachuteLift, kParachuteLift));
        body->SetAwake(true);
    }
}
