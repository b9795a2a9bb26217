#pragma once
// Store tests buy through the real database services, in a data folder of each test's own, with a
// silent audio backend that remembers what was played and a record of the usage events. Each runs
// in a game root of its own: an empty purse, no goods, mission level 1 with missions 1, 2 and 3 at
// nothing collected, English texts, no scene hooks and a fresh director, and nothing of it is left
// for the next test.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/services/host_services.h"
#include "app/services/zd_custom_functions.h"
#include "app/zd_inventory.h"
#include "app/zd_shared.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transitions.h"
#include "engine/services/audio.h"
#include "engine/services/audio_recording.h"
#include "engine/services/file_access.h"
#include "host/shared/game_database.h"
#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "model/zd_missions.h"
#include "tests/support/fresh_game_root.h"
#include "tests/support/scratch_dir.h"

namespace storetest {

// Passes every call to the database bridge and keeps the usage events.
class UsageRecordingBridge final : public host::AppBridge {
public:
    explicit UsageRecordingBridge(host::AppBridge& inner) : inner_(inner) {}

    std::optional<int> getInt(const std::string& key) override { return inner_.getInt(key); }
    bool setInt(const std::string& key, int value) override { return inner_.setInt(key, value); }
    std::optional<std::string> getString(const std::string& key) override { return inner_.getString(key); }
    bool setString(const std::string& key, const std::string& value) override { return inner_.setString(key, value); }
    bool logUsage(const std::string& event, const std::string& value) override {
        usageEvents.emplace_back(event, value);
        return inner_.logUsage(event, value);
    }
    bool registerDevice() override { return inner_.registerDevice(); }
    bool openURL(const std::string& url) override { return inner_.openURL(url); }

    std::vector<std::pair<std::string, std::string>> usageEvents;

private:
    host::AppBridge& inner_;
};

inline int coins() { return ZDInventory::getCurrencyBalance(ZDInventory::kCoins).value; }
inline void setCoins(int amount) {
    const int now = coins();
    if (now < amount) ZDInventory::addCurrencyAmount(ZDInventory::kCoins, amount - now);
    if (now > amount) ZDInventory::removeCurrencyAmount(ZDInventory::kCoins, now - amount);
}
inline int balance(const std::string& good) { return ZDInventory::getGoodBalance(good).value; }
inline void setBalance(const std::string& good, int amount) {
    const int now = balance(good);
    if (now < amount) ZDInventory::addGoodAmount(good, amount - now);
    if (now > amount) ZDInventory::removeGoodAmount(good, now - amount);
}
inline int price(const std::string& good) { return ZDInventory::getGoodPriceForCurrency(good).value; }

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        database_ = host::openGameDatabase(dataDir_);
        ASSERT_NE(database_, nullptr);
        bridge_ = host::SqliteAppBridge::create(*database_, [](const std::string&) { return true; });
        goods_ = host::SqliteGoodsInventory::create(*database_);
        ASSERT_NE(bridge_, nullptr);
        ASSERT_NE(goods_, nullptr);
        usage_ = std::make_unique<UsageRecordingBridge>(*bridge_);
        zd::installHostServices({usage_.get(), goods_.get()});
        engine::FileAccess::shared().setSearchPaths({ZD_RESOURCES_DIR});
        auto audio = std::make_unique<engine::RecordingAudioBackend>();
        audio_ = audio.get();
        engine::AudioEngine::shared().setBackend(std::move(audio));

        ZDShared::getInstance();  // started on first use, as at start-up
        // No mystery-box screen unless a test puts one in.
        ZDShared::keepScene(ZDShared::MysteryScene, nullptr);
        // The player's progress is what this test's own database holds (the progress keeps
        // nothing itself), so the new database is a new player: only where one starts is set.
        startNewPlayer();
        usage_->usageEvents.clear();
    }

    // Mission level 1 with missions 1, 2 and 3 drawn, no box to open and no screen to go back to.
    static void startNewPlayer() {
        ZDMissions::getInstance()->setCurrentLevel(1);
        ZdCustomFunctions::getInstance()->setStringForKey("CURRENT_MISSIONS", "1,2,3");
        ZDShared* shared = ZDShared::getInstance();
        shared->setQtdMysteryBox(0);
        shared->setGoBackScreen("");
    }
    // The same start again within one test: no coins and nothing collected.
    static void resetProgress() {
        setCoins(0);
        ZDMissions::getInstance()->clearMissionsValues();
        startNewPlayer();
    }
    static void completeMission(int slot) { ZDMissions::getInstance()->skipMission(slot); }

    // Puts `layer` on the stage in a scene of its own.
    engine::Scene* show(engine::Node* layer) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        director_->runWithScene(scene);
        frame();
        return scene;
    }
    void frame() { director_->drawScene(1.0f / 60.0f); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // The scene the director is switching to, through its transition.
    engine::Scene* sceneBeingOpened() const {
        engine::Scene* next = director_->getPendingScene();
        auto* transition = dynamic_cast<engine::TransitionScene*>(next);
        return transition ? transition->getInScene() : next;
    }
    const std::vector<std::pair<std::string, std::string>>& usageEvents() const { return usage_->usageEvents; }

private:
    zdtest::ScratchDir scratch_;
    const std::filesystem::path& dataDir_ = scratch_.path();
    std::unique_ptr<host::SqliteDatabase> database_;
    std::unique_ptr<host::SqliteAppBridge> bridge_;
    std::unique_ptr<host::SqliteGoodsInventory> goods_;
    std::unique_ptr<UsageRecordingBridge> usage_;
    // After the services, so it goes before them: its scenes end while what they were lent is there.
    zdtest::FreshGameRoot root_;

protected:
    engine::Director* director_ = engine::Director::getInstance();
    engine::RecordingAudioBackend* audio_ = nullptr;  // owned by the audio engine
};

// The see-through bars the store's and the missions' layouts lay along the bottom and the top
// edge of their 960 by 640 space, the space the lists are placed in, put on a screen made in code.
inline void addLayoutBars(engine::Layer& screen) {
    constexpr float kBottomBar = 130, kTopBar = 135;
    screen.setContentSize({960, 640});
    screen.addChild(engine::ColorLayer::create({0, 0, 0, 90}, 960, kBottomBar));
    engine::ColorLayer* top = engine::ColorLayer::create({0, 0, 0, 90}, 960, kTopBar);
    top->setPosition(0, 640 - kTopBar);
    screen.addChild(top);
}

// The lowest and highest point of `node`'s box in `screen`'s space.
inline std::pair<float, float> heightsIn(const engine::Node& screen, const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    const engine::Node* parent = node.getParent();
    const engine::Point low = screen.convertToNodeSpace(parent->convertToWorldSpace(box.origin));
    const engine::Point high = screen.convertToNodeSpace(parent->convertToWorldSpace({box.maxX(), box.maxY()}));
    return {low.y, high.y};
}

}  // namespace storetest
