#pragma once
// Dialog tests: a fresh dialog read from its shipped layout file for every test, the HUD it talks
// to, a settings store that records what is written, a goods inventory of its own, and scenes
// that stand for the screens the dialogs open.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/zd_shared.h"
#include "engine/scene/transitions.h"
#include "engine/services/file_access.h"
#include "host/shared/sqlite_database.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "hud/zd_game_layer.h"
#include "hud/zd_game_play_link.h"
#include "hud/zd_screen_button.h"
#include "hud_fixture.h"
#include "scenes/scene_class_registry.h"
#include "scenes/scene_file_reader.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/log_capture.h"

namespace hudtest {

// The settings store, keeping the integer writes and usage events in the order they came.
class RecordingAppBridge : public MemoryAppBridge {
public:
    bool setInt(const std::string& key, int value) override {
        intWrites.emplace_back(key, value);
        return MemoryAppBridge::setInt(key, value);
    }
    bool logUsage(const std::string& event, const std::string& value) override {
        usage.emplace_back(event, value);
        return true;
    }

    // Keys written that start with `prefix`, in order.
    std::vector<std::pair<std::string, int>> writesOf(const std::string& prefix) const {
        std::vector<std::pair<std::string, int>> found;
        for (const auto& write : intWrites) {
            if (write.first.rfind(prefix, 0) == 0) found.push_back(write);
        }
        return found;
    }

    std::vector<std::pair<std::string, int>> intWrites;
    std::vector<std::pair<std::string, std::string>> usage;
};

// The run in progress, as the dialogs see it.
class FakeRun : public ZDGamePlayLink {
public:
    void useHeadStart() override {}
    void useMegaHeadStart() override {}
    void launchMissile() override {}
    int getAutoPilotRow() const override { return 1; }
    void setAutoPilotRow(int) override {}
    const ZDRun& getRun() const override { return run; }
    bool isAirplaneAlive() const override { return alive; }
    int getQtdMysteryBoxCollected() const override { return boxes; }

    ZDRun run;
    bool alive = true;
    int boxes = 0;
};

class DialogTest : public HudTest {
protected:
    void SetUp() override {
        savedServices_ = zd::hostServices();
        savedHooks_ = ZDShared::sceneHooks();
        savedPaths_ = engine::FileAccess::shared().searchPaths();
        engine::FileAccess::shared().addSearchPath(layouts_.path().string(), true);
        std::string error;
        database_ = host::SqliteDatabase::openInMemory(error);
        ASSERT_NE(database_, nullptr) << error;
        goods_ = host::SqliteGoodsInventory::create(*database_);
        ASSERT_NE(goods_, nullptr);
        zd::installHostServices({&store, goods_.get()});
        store.ints["MISSIONS_LEVEL"] = 1;
        HudTest::SetUp();

        hud = ZDGameLayer::create();
        scene->addChild(hud);
        savedHud_ = std::exchange(ZDShared::gameButtonsLayer, hud.get());
        savedHome_ = std::exchange(ZDShared::HomeScene, homeScene.get());
        savedMystery_ = std::exchange(ZDShared::MysteryScene, mysteryScene.get());
        ZDShared::sceneHooks().createGamePlayScene = [this] {
            ++runsStarted;
            return engine::Scene::create();
        };
        ZDShared::getInstance()->setQtdMysteryBox(0);
        ZDShared::getInstance()->setGoBackScreen("");
    }

    void TearDown() override {
        ZDShared::keepScene(ZDShared::GameScene, nullptr);
        HudTest::TearDown();
        ZDShared::gameButtonsLayer = savedHud_;
        ZDShared::HomeScene = savedHome_;
        ZDShared::MysteryScene = savedMystery_;
        ZDShared::sceneHooks() = savedHooks_;
        engine::FileAccess::shared().setSearchPaths(savedPaths_);
        zd::installHostServices(savedServices_);
    }

    // A new instance of `Dialog`, read from the shipped layout file as the game reads it. Each
    // screen class has one instance per name, so every test registers its own name.
    template <class Dialog>
    Dialog* readDialog(const std::string& layoutFile, const std::string& className) {
        static int serial = 0;
        const std::string name = className + "_" + std::to_string(++serial);
        std::ifstream in(std::string(ZD_RESOURCES_DIR) + "/" + layoutFile, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        const std::string shipped = "<string>" + className + "</string>";
        const std::size_t at = text.find(shipped);
        if (at == std::string::npos) return nullptr;
        text.replace(at, shipped.size(), "<string>" + name + "</string>");
        auto* dialog = SceneClassRegistry::getInstance()->addNewClass<Dialog>(name);
        layouts_.write(name + ".ccb", text);
        engine::Node* root = SceneFileReader::nodeGraphFromFile(name + ".ccb");
        return root == dialog ? dialog : nullptr;
    }

    // Puts the HUD on the stage again in a scene of its own, as a new run does, dropping any
    // screen change still pending (table tests start each case this way).
    void restageHud() {
        engine::Scene* fresh = engine::Scene::create();
        hud->removeFromParent(false);
        fresh->addChild(hud);
        director()->replaceScene(fresh);
        runFrames(1);
    }

    // Runs the frames of `seconds` of game time.
    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The scene the director switches to next, through a transition or not.
    static engine::Scene* nextScene() {
        engine::Scene* pending = director()->getPendingScene();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(pending)) return transition->getInScene();
        return pending;
    }

    // The button is centred over its caption with its lower edge `lift` above the caption's
    // anchor, and has the given kind and z-order.
    static void expectStandsOver(ZDScreenButton* button, engine::BitmapFontLabel* caption, float lift, int kind,
                                 int zOrder) {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(caption, nullptr);
        const float height = button->getNormalSprite()->boundingBox().size.height;
        EXPECT_FLOAT_EQ(button->getPosition().x, caption->getPosition().x);
        EXPECT_FLOAT_EQ(button->getPosition().y, caption->getPosition().y + height * 0.5f + lift);
        EXPECT_EQ(button->getKind(), kind);
        EXPECT_EQ(button->getZOrder(), zOrder);
    }

    int coinBalance() const { return goods_->getCurrencyBalance("currency_coins").value; }

    RecordingAppBridge store;
    engine::RefPtr<ZDGameLayer> hud;
    engine::RefPtr<engine::Scene> homeScene = engine::Scene::create();
    engine::RefPtr<engine::Scene> mysteryScene = engine::Scene::create();
    int runsStarted = 0;

private:
    zdtest::ScratchDir layouts_;
    host::HostServices savedServices_;
    ZDSceneHooks savedHooks_;
    std::vector<std::string> savedPaths_;
    std::unique_ptr<host::SqliteDatabase> database_;
    std::unique_ptr<host::SqliteGoodsInventory> goods_;
    engine::Layer* savedHud_ = nullptr;
    engine::Scene* savedHome_ = nullptr;
    engine::Scene* savedMystery_ = nullptr;
};

}  // namespace hudtest
