#pragma once
// A run on stage: a new gameplay scene over the generated level file, with the process's HUD
// moved into it (or none at all, runWithoutHud), driven by the headless 1/60 s clock. Goods the
// run reads start at 0 and the game's generator at a fixed seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "app/zd_shared.h"
#include "engine/core/random.h"
#include "engine/nodes/particle_system.h"
#include "engine/scene/director.h"
#include "gameplay/game_play.h"
#include "game_play_probe.h"
#include "hud/zd_game_layer.h"
#include "levels/lh_contact_info.h"
#include "levels/lh_settings.h"
#include "tests/model/memory_app_bridge.h"

namespace gameplaytest {

// The real inventory of the test process.
void setGoodBalance(int tag, int balance);
int goodBalance(int tag);

class GamePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        startRun();
        ASSERT_NE(run().hud(), nullptr);
    }

    void TearDown() override {
        ZDShared::GameScene = nullptr;
        levels::LHSettings::sharedInstance()->levelPaused = false;
        director()->reset();
        if (savedHud_) ZDShared::keepGameButtonsLayer(std::exchange(savedHud_, nullptr).get());
    }

    // From here on the test flies a new run that no HUD shows; the process's HUD comes back after.
    void runWithoutHud() {
        engine::RefPtr<engine::Layer> hud = ZDShared::gameButtonsLayer;
        TearDown();
        savedHud_ = std::move(hud);
        ZDShared::keepGameButtonsLayer(nullptr);
        startRun();
        ASSERT_EQ(run().hud(), nullptr);
    }

    // A new run on stage, its first frame played.
    void startRun() {
        levels::LHSettings::sharedInstance()->levelPaused = false;
        for (int tag = ITEM_HEADSTART; tag <= ITEM_FUEL_RECHARGE; ++tag) setGoodBalance(tag, 0);
        engine::seedRandom(7);
        ZDShared::getInstance()->selectedColorId = 1;  // as the airplane screen leaves it
        engine::Scene* scene = GamePlay::scene();
        ZDShared::GameScene = scene;
        director()->runWithScene(scene);
        runFrames(1);
        layer = GamePlay::getLayer();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(run().airplane(), nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    static void runFrames(int frames) {
        engine::FixedFrameClock clock;
        for (int i = 0; i < frames; ++i) director()->mainLoop(clock);
    }
    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    GamePlayProbe run() const { return GamePlayProbe(layer); }
    // The run's counts, fuel and power-ups.
    ZDRun& runState() const { return layer->getRun(); }
    ZDGameLayer* hud() const { return run().hud(); }
    ZDAirplaneData* record() const { return layer->airplaneData(); }
    b2Body* airplaneBody() const { return run().airplane()->getBody(); }

    // A copy of a level template with a tag, at a point.
    levels::LHSprite* place(const char* name, int tag, engine::Point at) const {
        levels::LHSprite* sprite = run().loader()->newPhysicalBatchSpriteWithUniqueName(name);
        EXPECT_NE(sprite, nullptr) << name;
        if (!sprite) return nullptr;
        sprite->setTag(tag);
        sprite->transformPosition(at);
        return sprite;
    }

    // A contact event between two bodies, ordered as the dispatcher hands it to a handler.
    static levels::LHContactInfo* contact(b2Body* a, b2Body* b, int type = levels::kContactBegin) {
        return levels::LHContactInfo::create(a, b, type, nullptr, nullptr, nullptr);
    }
    levels::LHContactInfo* airplaneTouches(const levels::LHSprite* sprite, int type = levels::kContactBegin) const {
        return contact(airplaneBody(), sprite->getBody(), type);
    }

    std::vector<engine::ParticleSystem*> effects() const {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* effect = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(effect);
        }
        return found;
    }

    bool isMarkedForRemoval(levels::LHSprite* sprite) const {
        // Marked sprites leave the level at the next removal.
        const std::string name = sprite->getUniqueName();
        run().loader()->removeMarkedSprites();
        return run().loader()->spriteWithUniqueName(name) == nullptr;
    }

    GamePlay* layer = nullptr;

private:
    engine::RefPtr<engine::Layer> savedHud_;  // the process's HUD while a run goes without
};

}  // namespace gameplaytest
