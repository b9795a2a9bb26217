#pragma once
// Tests of the home screen and the level selection: each test gets a screen of its own, read from
// the game's layout file as the game reads it, on a fresh director, with in-memory settings and
// goods it can set and look at, the generated resources and English texts. Scenes that other
// screens would show are stand-ins the test can recognise. Whatever the test changed in the
// shared state comes back afterwards.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/services/app_bridge.h"
#include "app/services/goods_inventory.h"
#include "app/services/host_services.h"
#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/menu_item.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/audio.h"
#include "engine/services/file_access.h"
#include "engine/services/plist_dictionary.h"
#include "scenes/scene_class_registry.h"
#include "scenes/scene_file_reader.h"
#include "screens/web_links.h"
#include "tests/support/log_capture.h"

namespace menutest {

class FakeAppBridge : public host::AppBridge {
public:
    std::optional<int> getInt(const std::string& key) override { return ints.contains(key) ? ints[key] : 0; }
    bool setInt(const std::string& key, int value) override {
        ints[key] = value;
        return true;
    }
    std::optional<std::string> getString(const std::string& key) override {
        return strings.contains(key) ? strings[key] : std::string();
    }
    bool setString(const std::string& key, const std::string& value) override {
        strings[key] = value;
        return true;
    }
    bool logUsage(const std::string&, const std::string&) override { return true; }
    bool registerDevice() override { return true; }
    bool openURL(const std::string& url) override {
        openedLinks.push_back(url);
        return true;
    }

    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    std::vector<std::string> openedLinks;
};

// Knows only the goods it was given; any other id is unknown to it.
class FakeGoods : public host::GoodsInventory {
public:
    using Status = host::GoodsStatus;
    host::GoodsResult<int> getCurrencyBalance(const std::string& id) override { return getGoodBalance(id); }
    Status addCurrencyAmount(const std::string&, int) override { return Status::Failed; }
    Status removeCurrencyAmount(const std::string&, int) override { return Status::Failed; }
    host::GoodsResult<int> getGoodBalance(const std::string& id) override {
        if (!balances.contains(id)) return {Status::ItemNotFound, 0};
        return {Status::Ok, balances[id]};
    }
    Status addGoodAmount(const std::string&, int) override { return Status::Failed; }
    Status removeGoodAmount(const std::string&, int) override { return Status::Failed; }
    Status buyVirtualGood(const std::string&) override { return Status::Failed; }
    host::GoodsResult<int> getGoodPriceForCurrency(const std::string&, const std::string&) override {
        return {Status::ItemNotFound, 0};
    }
    host::GoodsResult<std::string> getGoodName(const std::string&) override { return {Status::ItemNotFound, ""}; }
    host::GoodsResult<std::string> getGoodDescription(const std::string&) override {
        return {Status::ItemNotFound, ""};
    }

    std::map<std::string, int> balances;
};

class MenuScreenTest : public testing::Test {
protected:
    void SetUp() override {
        savedServices_ = zd::hostServices();
        savedRoots_ = engine::FileAccess::shared().searchPaths();
        zd::installHostServices({&bridge, &goods});
        engine::FileAccess::shared().setSearchPaths({ZD_RESOURCES_DIR});
        engine::AudioEngine::shared().setBackend(nullptr);
        shared = ZDShared::getInstance();
        savedHooks_ = ZDShared::sceneHooks();
        savedLinks_ = ZDWebLinks::current();
        for (std::size_t i = 0; i < kRoutedScenes.size(); ++i) savedScenes_[i] = *kRoutedScenes[i];
        savedState_ = {shared->selectedColorId, shared->getAirplaneID(), shared->getCurrentLevel(),
                       shared->getCurrentStoreType(), shared->getEnableBackButtonSelectPlane()};
        shared->selectedColorId = 0;
        shared->setAirplaneID(1);
        shared->setCurrentLevel(0);
        ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
        ZDShared::sceneHooks().createGamePlayScene = [this] {
            ++gamePlayScenes;
            return engine::Scene::create();
        };
    }

    void TearDown() override {
        director->reset();
        for (std::size_t i = 0; i < kRoutedScenes.size(); ++i) *kRoutedScenes[i] = savedScenes_[i];
        ZDShared::sceneHooks() = savedHooks_;
        ZDWebLinks::current() = savedLinks_;
        shared->selectedColorId = savedState_.colour;
        shared->setAirplaneID(savedState_.airplane);
        shared->setCurrentLevel(savedState_.level);
        shared->setCurrentStoreType(savedState_.storeType);
        shared->setEnableBackButtonSelectPlane(savedState_.backButton);
        engine::FileAccess::shared().setSearchPaths(savedRoots_);
        zd::installHostServices(savedServices_);
    }

    // A screen of its own, read from `layoutFile` under a class name no other test used (the
    // registry keeps the first instance of a name for the process). The class's callbacks are
    // registered by its setupSceneFile, once.
    template <class Screen>
    Screen* readScreen(const std::string& layoutFile) {
        static const bool callbacksRegistered = (Screen::setupSceneFile(), true);
        (void)callbacksRegistered;
        static int count = 0;
        const std::string className = std::string(Screen::kClassName) + "UnderTest" + std::to_string(++count);
        SceneClassRegistry::getInstance()->addNewClass<Screen>(className);

        std::string xml = engine::FileAccess::shared().readFile(layoutFile).value_or("");
        const std::string quoted = "<string>" + std::string(Screen::kClassName) + "</string>";
        const std::size_t at = xml.find(quoted);
        if (at == std::string::npos) return nullptr;
        xml.replace(at, quoted.size(), "<string>" + className + "</string>");
        const std::optional<engine::PlistValue> dict = engine::PlistValue::readText(xml, layoutFile);
        if (!dict) return nullptr;
        return dynamic_cast<Screen*>(SceneFileReader::nodeGraphFromDictionaryOwner(&*dict, nullptr, layoutFile));
    }

    // Shows `screen` as the home scene's screen is shown: the only child of a scene, z-order 1,
    // tag 10. The screen enters the stage on the first frame.
    engine::Scene* show(engine::Node* screen) {
        engine::Scene* scene = engine::Scene::create();
        screen->removeFromParent(false);
        scene->addChild(screen, 1, 10);
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        frames(1);
        return scene;
    }
    // Another scene in its place, so that the screen leaves the stage as it does between visits.
    void leave() {
        director->replaceScene(engine::Scene::create());
        frames(1);
    }

    static void frames(int count) {
        engine::FixedFrameClock clock;
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(clock);
    }

    // The first menu item below `root` whose callback is `selector`.
    static engine::MenuItem* itemCalling(engine::Node* root, engine::MenuSelector selector) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(root); item && item->getSelector() == selector) return item;
        for (engine::Node* child : root->getChildren()) {
            if (engine::MenuItem* found = itemCalling(child, selector)) return found;
        }
        return nullptr;
    }

    // A finger put down and lifted at the centre of `node`, through the touch dispatcher.
    void tap(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(1, director->convertToUI(centre)));
        director->getTouchDispatcher()->touchesBegan({touch.get()});
        director->getTouchDispatcher()->touchesEnded({touch.get()});
    }

    // The cached scenes a test may stand in for; they come back afterwards.
    static constexpr std::array<engine::Scene**, 7> kRoutedScenes = {
        &ZDShared::HomeScene,     &ZDShared::SettingsScene, &ZDShared::StoreScene, &ZDShared::CreditsScene,
        &ZDShared::MissionsScene, &ZDShared::MysteryScene,  &ZDShared::SelectPlaneScene,
    };

    engine::Director* director = engine::Director::getInstance();
    ZDShared* shared = nullptr;
    FakeAppBridge bridge;
    FakeGoods goods;
    zdtest::LogCapture log;
    int gamePlayScenes = 0;

private:
    struct SharedState {
        int colour = 0;
        int airplane = 1;
        int level = 0;
        int storeType = 1;
        bool backButton = false;
    };
    host::HostServices savedServices_;
    std::vector<std::string> savedRoots_;
    ZDSceneHooks savedHooks_;
    ZDWebLinks savedLinks_;
    std::array<engine::Scene*, 7> savedScenes_{};
    SharedState savedState_;
};

}  // namespace menutest
