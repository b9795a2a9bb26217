// The game root: every single-instance part is its own while it lives, a second root in a row
// starts with nothing of the first, a root made inside another stands in for it, and the parts
// that scenes reach on the way out are still there when the scenes end.
#include "screens/zd_game_root.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/services/host_services.h"
#include "app/start_scene.h"
#include "app/zd_shared.h"
#include "data/zd_sound.h"
#include "engine/core/ref.h"
#include "engine/nodes/bitmap_font.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/audio.h"
#include "engine/services/file_access.h"
#include "engine/services/key_value_store.h"
#include "levels/lh_settings.h"
#include "scenes/scene_class.h"
#include "scenes/scene_class_registry.h"
#include "tests/model/memory_app_bridge.h"

namespace {

// Something the game keeps in one of the root's parts, read as text so any part fits one table.
struct KeptValue {
    const char* part;
    // Has to leave read() giving another text than a fresh root gives; the test stops at the entry
    // otherwise.
    std::function<void()> change;
    std::function<std::string()> read;
};

// Built once and shared, yet the entries hold no part themselves: the lambdas ask for the shared
// instance when called, so one table works on whichever root is alive at that moment.
const std::vector<KeptValue>& keptValues() {
    // Static, so the captureless lambda below can name it and its address stays good after the
    // function returns.
    static MemoryAppBridge bridge;  // only its address is kept
    static const std::vector<KeptValue> values = {
        {"key-value store", [] { engine::KeyValueStore::shared().setStringForKey("ROOT_TEST", "set"); },
         [] { return engine::KeyValueStore::shared().getStringForKey("ROOT_TEST", "none"); }},
        {"file access", [] { engine::FileAccess::shared().setSearchPaths({"/nowhere"}); },
         [] { return std::to_string(engine::FileAccess::shared().searchPaths().size()); }},
        {"audio", [] { engine::AudioEngine::shared().setBackgroundMusicVolume(0.25f); },
         [] { return std::to_string(engine::AudioEngine::shared().getBackgroundMusicVolume()); }},
        {"director", [] { engine::Director::getInstance()->setContentScaleFactor(3); },
         [] { return std::to_string(engine::Director::getInstance()->getContentScaleFactor()); }},
        {"font cache", [] { engine::BitmapFontCache::shared().fonts["none.fnt"] = nullptr; },
         [] { return std::to_string(engine::BitmapFontCache::shared().fonts.size()); }},
        {"level settings", [] { levels::LHSettings::sharedInstance()->ptmRatio = 64; },
         [] { return std::to_string(levels::LHSettings::sharedInstance()->ptmRatio); }},
        {"scene classes", [] { SceneClassRegistry::getInstance()->addObject(new SceneClass()); },
         [] { return std::to_string(SceneClassRegistry::getInstance()->classCount()); }},
        {"host services", [] { zd::installHostServices({&bridge, nullptr}); },
         [] { return std::to_string(zd::hostServices().app != nullptr); }},
        {"sound switch", [] { ZDSound::getInstance()->setSoundMuteUnMute(); },
         [] { return std::to_string(ZDSound::getInstance()->isSoundEnabled()); }},
        {"scene hooks", [] { ZDShared::sceneHooks().createGamePlayScene = [] { return nullptr; }; },
         [] { return std::to_string(static_cast<bool>(ZDShared::sceneHooks().createGamePlayScene)); }},
        {"start scene", [] { zd::openSceneAfterStart("Store"); },
         [] { return ZDShared::instanceSlot().get().sceneAfterStart.value_or("none"); }},
    };
    return values;
}

// The fresh text is read from the first root rather than written in the table, so a part's
// starting value may change without touching this test.
TEST(GameRoot, ASecondRootInARowKeepsNothingOfTheFirst) {
    for (const KeptValue& value : keptValues()) {
        SCOPED_TRACE(value.part);
        std::string fresh;
        {
            const ZDGameRoot first;
            fresh = value.read();
            value.change();
            // Guards against an empty proof: a change that read() could not show would let the
            // last check pass even if the second root had kept it.
            ASSERT_NE(value.read(), fresh) << "the change shows in the root that made it";
        }
        const ZDGameRoot second;
        EXPECT_EQ(value.read(), fresh);
    }
}

// The parts are reached before, during and after the inner root through the same static accessors,
// so what is checked is where those accessors point.
TEST(GameRoot, ARootMadeInsideAnotherStandsInForItUntilItGoes) {
    engine::Director* outer = engine::Director::getInstance();
    engine::KeyValueStore::shared().setStringForKey("ROOT_TEST_OUTER", "kept");
    {
        const ZDGameRoot inner;
        EXPECT_NE(engine::Director::getInstance(), outer);
        EXPECT_EQ(engine::KeyValueStore::shared().getStringForKey("ROOT_TEST_OUTER", "none"), "none");
    }
    EXPECT_EQ(engine::Director::getInstance(), outer);
    EXPECT_EQ(engine::KeyValueStore::shared().getStringForKey("ROOT_TEST_OUTER", "none"), "kept");
    // The outer store lives on after the test, so the mark is overwritten for whoever uses it
    // next.
    engine::KeyValueStore::shared().setStringForKey("ROOT_TEST_OUTER", "");
}

// A scene that writes a setting as it goes, as a screen saving the player's choice would.
class WritingOnItsWayOut : public engine::Scene {
public:
    // Kept outside the scene, because the destructor fills it in and the test reads it when the
    // scene is gone.
    struct Seen {
        engine::KeyValueStore* store = nullptr;
        bool readBack = false;
    };
    explicit WritingOnItsWayOut(Seen& seen) : seen_(seen) {}
    ~WritingOnItsWayOut() override {
        // Asked for at this moment rather than remembered from the constructor, which shows what
        // is reachable during teardown.
        engine::KeyValueStore& store = engine::KeyValueStore::shared();
        store.setBoolForKey("ROOT_TEST_TEARDOWN", true);
        seen_.store = &store;
        // The fallback is false, so a true can come only from the write above.
        seen_.readBack = store.getBoolForKey("ROOT_TEST_TEARDOWN", false);
    }

private:
    Seen& seen_;
};

struct HeldScene {
    const char* heldBy;
    void (*hold)(engine::Scene* scene);
};

const HeldScene kHeldScenes[] = {
    {"the director", [](engine::Scene* scene) { engine::Director::getInstance()->runWithScene(scene); }},
    {"the shared state", [](engine::Scene* scene) { ZDShared::keepScene(ZDShared::StoreScene, scene); }},
};

TEST(GameRoot, TheKeyValueStoreOutlivesTheScenesThatWriteToItOnTeardown) {
    for (const HeldScene& held : kHeldScenes) {
        SCOPED_TRACE(held.heldBy);
        // Declared before the root, so it is destroyed after it and the scene's reference holds
        // through the teardown.
        WritingOnItsWayOut::Seen seen;
        engine::KeyValueStore* rootsStore = nullptr;
        {
            const ZDGameRoot root;
            // Noted while the root lives; afterwards the pointer is compared and not followed.
            rootsStore = &engine::KeyValueStore::shared();
            auto* scene = engine::autoreleased(new WritingOnItsWayOut(seen));
            held.hold(scene);
            // Gives up the reference that came from new, so from here on the scene lives only by
            // the one its holder took, and its end is tied to that holder's.
            engine::AutoreleasePool::shared().drain();
            ASSERT_EQ(seen.store, nullptr) << "the scene lives as long as the root";
        }
        // Null here would mean the scene never ended; another address would mean it wrote to a
        // store other than the root's.
        EXPECT_EQ(seen.store, rootsStore);
        EXPECT_TRUE(seen.readBack);
    }
}

}  // namespace
