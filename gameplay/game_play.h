#pragma once
// The layer of one flight run. It owns the run's physics world and level loader, places the
// airplane, steps the world with fixed sub-steps every frame, flies the airplane, lays the course,
// moves the camera and the background, and ends the run three seconds after the airplane dies.
// A new layer (and scene) is built for every run; the same layer can restart its run in place.
//
// Units: positions in design points (480 by 320 screen, origin bottom left), body values in
// metres (the loader's points-per-metre ratio), angles of bodies in radians, of nodes in degrees.
// Threading: main thread only; collision handlers run inside the world step and only mark sprites
// for removal, the tick removes them after the step.
// Failure: a sprite or template missing from the level file is null and whatever needs it does
// nothing; without a HUD the run goes on unseen (the run, model/zd_run.h, keeps its counts, fuel
// and power-ups whether a HUD shows them or not).
//
// The run's state lives in `run`: the counts, the fuel and each power-up's flags and timer. The
// gameplay steps it and moves the bodies, sprites and scenery by it; the HUD listens to it. A
// running power-up counts down in an engine timer of this layer of its own, scheduled when the
// power-up is taken, so it ends at the same point of the frame as a timer of that moment would.
//
// The member functions are split by topic over several files: game_play.cpp (scene, start,
// restart, death), game_play_tick.cpp (tick and world steps), game_play_airplane.cpp (flight model
// and controls), game_play_camera.cpp (camera, background, parallax), game_play_course.cpp,
// game_play_collisions.cpp, game_play_powerups.cpp, game_play_effects.cpp and game_play_hazards.cpp.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/physics/debug_draw.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "gameplay/zd_fan_rays.h"
#include "gameplay/zd_flight_state.h"
#include "hud/zd_game_play_link.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_sprite.h"
#include "model/zd_airplane_data.h"
#include "model/zd_goods.h"  // the item tags of the goods a run uses
#include "model/zd_level_tags.h"
#include "model/zd_run.h"

class ZDGameLayer;
class ZDFanData;
class ZDHazardSignalNode;
struct ZDCourseStep;
namespace levels {
class LHContactInfo;
}

// The layer is the child with tag ZDGamePlayLink::kLayerTag (also its z-order) of its scene.
class GamePlay : public engine::Layer, public ZDGamePlayLink {
public:
    static constexpr const char* kLevelFile = "zd_background.plhs";
    // Sounds the run plays from more than one place.
    static constexpr const char* kTouchSound = "sndMegaHeadStartSound.m4a";  // also the mega head start
    static constexpr const char* kCoinSound = "sndPickupCoin.m4a";
    static constexpr const char* kRunMusic = "sndBackgroundGame.m4a";  // also after turbo wind
    static constexpr const char* kCrashSound = "sndAirplaneCrash.m4a";

    // A new scene holding a new run.
    static engine::Scene* scene();
    // The running gameplay layer: the child with tag 1 of ZDShared::GameScene, or null.
    static GamePlay* getLayer();

    static GamePlay* create();
    bool init() override;
    ~GamePlay() override;
    const char* kindName() const override { return "GamePlay"; }
    void onEnter() override;

    // --- run life cycle (game_play.cpp) -------------------------------------------------------
    void setupWorld();
    b2World* getWorld() const { return world.get(); }
    levels::LandhavenLoader* getLoader() const { return loader.get(); }
    void setupLandhaven();
    void setupLevelObjects();
    void startLevel(int level);
    void restartLevel(float dt);
    void startTick();
    void stopTick();
    ZDAirplaneData* airplaneData() const;
    void killAirplane(bool withDeathAnimation);
    void killAirplane() { killAirplane(true); }
    // The flight ends for `cause`: the run keeps its first cause, the player sees and hears the
    // crash (showCrash), and the airplane dies. Nothing when it is dead already.
    void endFlight(ZDRunEnd cause, bool withDeathAnimation);
    void increaseGoodAmountFromTag(int tag, int amount);
    // False when the inventory refused (it logs why); nothing was taken then.
    bool removeGoodAmountFromTag(int tag, int amount);
    float getTotalTimeForItemWithTag(int tag, float base, float step);
    float getTotalTimeForItemWithTag(int tag) { return getTotalTimeForItemWithTag(tag, 10, 5); }
    virtual int getQtdMysteryBoxCollected() const override { return run.mysteryBoxes(); }
    virtual void setQtdMysteryBoxCollected(int count) { run.setMysteryBoxes(count); }
    const ZDRun& getRun() const override { return run; }
    ZDRun& getRun() { return run; }
    // The flight's rows, finger, camera and course spacing; a test may set a run up through it.
    const ZDFlightState& getFlightState() const { return flight; }
    ZDFlightState& getFlightState() { return flight; }
    levels::LHSprite* getAirplane() const { return airplane; }
    ZDGameLayer* getHud() const { return hud; }
    // The height of a course row, in points.
    float rowY(int row) const;

    // --- the frame (game_play_tick.cpp) ---------------------------------------------------------
    void tick(float dt);
    void step(float dt);
    void afterStep();
    void checkIfHasSpritesToBeRemovedOnScene();

    // --- airplane (game_play_airplane.cpp) -----------------------------------------------------
    void setupAirplane();
    void restoreAirplane(int x);
    void setGameSpeed(float speed);
    void airplaneMovimentUp();
    void airplaneMovimentDown();
    void airplaneCheckPosition();
    void setAutoPilotRow(int row) override;
    int getAutoPilotRow() const override { return flight.currentRow; }
    void liveAirplane();
    bool isAirplaneAlive() const override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;

    // --- camera and background (game_play_camera.cpp) ------------------------------------------
    void setupCamera();
    void updateCamera(float dt);
    void adjustBackground();
    void increaseAirplaneDistanceFromBorder();
    void setParallaxesSpeed(float speed);

    // --- course (game_play_course.cpp) ---------------------------------------------------------
    void addRandomObjects(float dt);
    void addCoins(int count, float x, float spacing, int row);
    void addTarget(float x, int type);
    void addMysteryBox(float x, int row);
    void addMissileBox(float x, int row);
    void addWheatervane(float x, int row);
    void addMagnet(float x, int row);
    void addFan(float x);
    void addParachuteTarget(float x);

    // --- collisions and pickups (game_play_collisions.cpp) -------------------------------------
    void setupCollisionHandling();
    void cancelCollisionHandling();
    void updateFans();
    // Handlers take the LHContactInfo of the contact (the dispatcher's selector form).
    void airplaneFixedObjectCollision(engine::Ref* info);
    void airplaneGroundCollision(engine::Ref* info);
    void airplaneTopScreenCollision(engine::Ref* info);
    void airplaneBallCollision(engine::Ref* info);
    void airplaneFinishLevelCollision(engine::Ref* info);
    void airplaneCoinCollision(engine::Ref* info);
    void airplaneMysteryBoxCollision(engine::Ref* info);
    void airplaneMissileBoxCollision(engine::Ref* info);
    void airplaneMagnetCollision(engine::Ref* info);
    void airplaneWheatervaneCollision(engine::Ref* info);
    void missileHitCollision(engine::Ref* info);
    void missileBallCollision(engine::Ref* info);
    void airplaneFanCollision(engine::Ref* info);
    void missileTargetCollision(engine::Ref* info);

    // --- power-ups (game_play_powerups.cpp) ----------------------------------------------------
    void useHeadStart() override;
    void useMegaHeadStart() override;
    void checkIfWillShowHeadStartButtons(float dt = 0);
    void hideHeadStartButtons(float dt = 0);
    void startWindBoost();
    void startTurboWind();
    void resetAirplaneSpeed(float dt);
    void startMagnet();
    void cancelMagnet(float dt = 0);
    void updateGravity();
    void launchMissile() override;
    void checkIfWillShowMissileButton();

    // --- effects (game_play_effects.cpp) -------------------------------------------------------
    void makePaperDestruction(levels::LHSprite* sprite, float angle);
    void makeFire(levels::LHSprite* sprite);
    void makeExplosion(levels::LHSprite* sprite);
    void setCoinEffect(levels::LHSprite* sprite);
    void generateActionsForAutoScaleObjects(float dt);
    // The moment of death: a flash over the view, a short shake, the airplane flickering and the
    // sound of what ended the flight.
    void showCrash(ZDRunEnd cause);

    // --- hazard marks at the view's edges (game_play_hazards.cpp) ---------------------------------
    // Every frame after the camera: marks over the hazards about to come in from above or below.
    void showHazardSignals();
    const ZDHazardSignalNode* getHazardSignals() const { return hazardSignals; }

    // --- added by the course work ---------------------------------------------------------------
private:
    // Course pieces (game_play_course.cpp).
    void placeCourseObject(const ZDCourseStep& step);
    void placeCoinLines(float x);
    // A new copy of a level template with the given tag; null when the level has no such template.
    levels::LHSprite* newCopy(const char* name, int tag, bool withBody);
    levels::LHSprite* copyTemplate(const char* name, int tag, engine::Point position, bool withBody = true);
    // At x, at the height the level file gives the template.
    levels::LHSprite* copyTemplateAtItsHeight(const char* name, int tag, double x, bool withBody = true);
    void spinWheatervane(levels::LHSprite* vane);
    // Hazard pieces (game_play_hazards.cpp; the marks are added in game_play.cpp, beside the HUD).
    void addHazardSignals();
    // The solid boxes of the hazards whose bodies stand within a view's width of `view`, in points:
    // valid until the next call, which reuses the list so that a frame allocates nothing.
    const std::vector<engine::Rect>& hazardBoxes(const engine::Rect& view);
    // Collision pieces (game_play_collisions.cpp).
    void pickUp(levels::LHSprite* sprite);
    void crash(ZDRunEnd cause, const char* logLine, bool withDeathAnimation);
    // What the airplane flew into, told by the template the obstacle was copied from.
    static ZDRunEnd obstacleEnd(const levels::LHSprite& obstacle);
    void destroyByMissile(const levels::LHContactInfo* contact);
    void liftOverFan(b2Body* fan, ZDFanData* data, b2Body* plane);
    // Effect pieces (game_play_effects.cpp).
    void removeSpentEffect(engine::Node* effect);
    // Power-up pieces (game_play_powerups.cpp).
    // Takes one head start of `kind` (ZDPowerUp::HeadStart or MegaHeadStart): the good, the
    // flags, the buttons gone, the mission, the sound and the timer. Its speed, or nothing, with
    // nothing changed, when the inventory refuses the good.
    std::optional<float> takeHeadStart(ZDPowerUp kind);
    // The timers of running power-ups, every frame from the take on: each counts the frame off
    // and ends its power-up on the frame the time is up.
    void runDownHeadStart(float dt);
    void runDownWindBoost(float dt);
    void runDownMagnet(float dt);

private:
    // Start pieces (game_play.cpp).
    void takeHud();
    void scheduleIntro();
    void scheduleOnceFromNow(engine::ScheduleSelector selector, float delay);
    void keepSpriteData(levels::LHSprite* sprite, engine::Ref* data);
    void findFrameSprites();
    // Intro and death timers; each runs once.
    void hideTouchHelp(float dt);
    void showCountdown(float dt);
    void stopShowingHelp(float dt);
    void finishGame(float dt);
    void endIntroByTouch();
    void startGameplaySchedulers();
    // Frame pieces (game_play_tick.cpp, game_play_airplane.cpp).
    void syncSpritesWithBodies();
    void showDistance();
    void keepUnderCeiling();
    void flyAirplane();
    void updateAutoPilot();
    void updateThrust();
    void applyForceToAirplane(b2Vec2 force);
    // The record's speed and the body's forward velocity; nothing for 0.
    void setAirplaneSpeed(float speed);
    // Scenery scroll speeds for a game speed: every layer, or only those that follow the game speed.
    void setParallaxSpeeds(float speed, bool allLayers);
    void moveAirplaneTo(float x, float y);
    levels::LHSprite* levelSprite(const char* name) const;

    // Members in the run's own terms (names as the game's design documents use them).
    ZDGameLayer* hud = nullptr;  // the shared HUD; ZDShared keeps it alive
    ZDRun run;                   // the HUD listens to it
    ZDFlightState flight;
    engine::RefPtr<levels::LandhavenLoader> loader;
    engine::physics::WorldPtr world;
    std::unique_ptr<engine::physics::SilentDebugDraw> debugDraw;
    levels::LHSprite* airplane = nullptr;  // kept alive by the loader's sprites
    engine::Vec3 initialCameraEye;
    int currentLevel = 0;
    std::string deadAnimation;
    std::string flyAnimation;
    std::string turnAnimation;
    unsigned int touchSoundId = 0;

    // The level sprites placed every frame, found once per level; the loader keeps them alive
    // (all null while no level is built).
    struct FrameSprites {
        levels::LHSprite* walls = nullptr;
        levels::LHSprite* turboWalls = nullptr;
        levels::LHSprite* touchHelp = nullptr;
        levels::LHSprite* smoke = nullptr;
        levels::LHSprite* shield = nullptr;
        levels::LHSprite* shadow = nullptr;
    };
    FrameSprites frameSprites;

    // The flown airplane's record; the airplane sprite's custom value "data" points at it.
    engine::RefPtr<ZDAirplaneData> airplaneRecord;
    // Data objects hung on level sprites as custom value "data" (fans, coins); sprites do not own them.
    std::vector<engine::RefPtr<engine::Ref>> spriteData;

    // The world's bodies the frame visits (moving ones, coins, fans with their data), found in
    // one walk in the world's body order so a frame walks a few bodies instead of all of them.
    // Found again whenever bodies come or go or a coin starts to move; the pointers hold until
    // then (fan data lives in spriteData). Tags only ever leave FAN and COIN (a passed fan, a fan
    // a missile hit, a picked-up coin), so each frame checks them.
    struct BodyWithNode {
        b2Body* body;
        engine::Node* node;
    };
    struct FanLift {
        b2Body* body;
        const engine::Node* node;
        ZDFanData* data;
    };
    struct FrameBodies {
        std::vector<BodyWithNode> moving;  // not static when found
        std::vector<BodyWithNode> coins;
        std::vector<FanLift> fans;
        std::vector<const b2Body*> hazards;  // what wrecks the airplane, for the edge marks
        std::uint64_t revision = UINT64_MAX;
    };
    FrameBodies frameBodies;
    ZDFanRays fanRays;  // casts through `world`
    ZDHazardSignalNode* hazardSignals = nullptr;  // a child of this layer, which keeps it alive
    const FrameBodies& currentFrameBodies();  // found again first when stale
    std::vector<engine::Rect> hazardBoxList;  // what hazardBoxes last gave, kept for its capacity
    void findFrameBodies();
};
