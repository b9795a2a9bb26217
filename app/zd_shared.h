#pragma once
// The game-wide singleton: scene registry and screen switching by name, screen metrics, the
// state screens share between runs, first-launch seeding and the helpers for persistent keys.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/zd_scene_hooks.h"
#include "engine/core/geometry.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref_ptr.h"
#include "model/zd_key_lists.h"
#include "model/zd_property.h"

class ZDShared {
public:
    // The current game root's, started on its first use (once the host has lent its services).
    static ZDShared* getInstance();
    // The first getInstance()'s start-up cut into steps of a few milliseconds each, for a screen
    // with idle frames to spread them over (the splash): the shared state and the player's
    // database, the screen classes, then each cached scene. Run in order they leave the instance
    // as getInstance() would; meanwhile getInstance() returns it as far as it is set up. Empty
    // when the instance has started already.
    static std::vector<std::function<void()>> startUpInSteps();
    static engine::InstanceSlot<ZDShared>& instanceSlot();
    // Lets go of the scenes, HUD and run it keeps; the slots hold again what they held before it.
    virtual ~ZDShared();
    ZDShared(const ZDShared&) = delete;
    ZDShared& operator=(const ZDShared&) = delete;

    // --- scene registry (each menu scene is built once and kept for the life of the process) ---
    // Each slot's object is kept alive by ZDShared (a reference per slot, taken by keepScene(),
    // keepGameButtonsLayer() or the scene set-up, dropped when the instance goes). A test may point a
    // slot at a scene it owns for a while, and puts the old value back before that scene goes.
    static engine::Scene* HomeScene;
    static engine::Scene* SettingsScene;
    static engine::Scene* StoreScene;
    static engine::Scene* CreditsScene;
    static engine::Scene* MissionsScene;
    static engine::Scene* MysteryScene;
    static engine::Node* NodeSelectPlane;
    static engine::Scene* SelectPlaneScene;
    static engine::Scene* DialogScene;
    static engine::Scene* GameScene;         // the run in progress, replaced by every run
    static engine::Layer* gameButtonsLayer;  // the one in-flight HUD, shared by all runs

    // Points `slot` (one of the scene slots above) at `scene` and keeps it alive until it is
    // replaced or the instance goes; nullptr lets the old one go.
    static void keepScene(engine::Scene*& slot, engine::Scene* scene);
    static void keepGameButtonsLayer(engine::Layer* layer);
    // The references behind the slots, one per slot address: the current instance's.
    static std::map<const void*, engine::RefPtr<engine::Ref>>& slotOwners();

    // Filled by the parts that provide the screens, the HUD and the gameplay (empty in a new root).
    static ZDSceneHooks& sceneHooks();

    void setupScenes();
    void openScene(std::string name);
    void showDialogMessageLayer(const std::string& title, const std::string& message,
                                const std::string& buttonTitle, ZDDialogCallback onButton);
    void showDialogLayer(const std::string& title, const std::string& message, const std::string& exitTitle,
                         const std::string& continueTitle, ZDDialogCallback onExit, ZDDialogCallback onContinue);
    // The message that the player reached the next mission level; its button opens `nextScene`.
    void showMissionLevelUpNotice(std::string nextScene);

    // --- screen metrics ---------------------------------------------------------------------------
    void updateScreenSettings();
    static float getDefaultResWidth();
    static float getDefaultResHeight();
    static float getScaleX(bool inPixels);
    static float getScaleY(bool inPixels);
    static float getScaleXFactor();
    static float getScaleYFactor();
    static float getScaleFactor();
    static bool getIsiPad();
    static bool getIsiPadRetina();
    static bool getIsiPhone();
    static bool getIsiPhone4Inch();
    static bool getIsiPhoneRetina();
    static bool getIsAndroid() { return true; }
    // A point written for the 960 by 640 layout, in design points.
    engine::Point ZDPointMake(float x, float y) const;

    // --- shared state -----------------------------------------------------------------------------
    std::string deviceId;
    int selectedColorId = 0;
    // The scene the host asked to open once the start-up reaches the home screen (start_scene.h).
    std::optional<std::string> sceneAfterStart;

    ZD_PROPERTY(bool, EnableBackButtonSelectPlane)
    ZD_PROPERTY(int, AirplaneID)

public:
    // The coin balance, read from the player's progress (0 when the inventory cannot tell); no copy
    // of it is kept here.
    virtual int getCashValue() const;

    ZD_PROPERTY(int, CurrentLevel)
    ZD_PROPERTY(int, SettingsLanguageID)
    ZD_PROPERTY(int, SettingsDificultyID)
    ZD_PROPERTY(int, QtdMysteryBox)
    ZD_PROPERTY(std::string, GoBackScreen)
    ZD_PROPERTY(int, CurrentStoreType)

public:
    // Credit or spend coins through the player's progress; a change the inventory refuses is
    // logged there and changes nothing.
    void increaseCashValue(int amount);
    void decreaseCashValue(int amount);

    // The player's control layout, kept by the player's progress.
    static int getSettingsControlsID();
    static void setSettingsControlsID(int id);

    // Goods inventory id of an item tag (model/zd_goods.h); "" for a tag outside the table.
    static std::string itemIdFromTag(int tag);
    // 0 when the inventory cannot tell.
    static int getGoodBalanceFromTag(int tag);

    // The key and list helpers of model/zd_key_lists.h, under the names the screens use.
    static std::string getKeyNameFor(const std::string& prefix, int number) { return zd::getKeyNameFor(prefix, number); }
    static std::string getKeyNameFor(const std::string& prefix, const std::string& suffix) {
        return zd::getKeyNameFor(prefix, suffix);
    }
    static std::vector<std::string> splitToList(const std::string& text, char delimiter) {
        return zd::splitToList(text, delimiter);
    }
    static std::string getNewValueForKeyValue(const std::string& list, int index, int value) {
        return zd::getNewValueForKeyValue(list, index, value);
    }
    static int sortRandomNumberForTIntIntMap(const std::map<int, int>& thresholds, int total) {
        return zd::sortRandomNumberForTIntIntMap(thresholds, total);
    }

    // First launch only: seeds every persistent key and draws the first missions.
    void setupInitialDatabase();
    // Seeds the stores unless "FIRST_LAUNCH" says they already are.
    void setupDatabaseIfFirstLaunch();

private:
    friend class engine::Installed<ZDShared>;
    ZDShared();
    void init();
    void initState();  // init() but the scenes
    void showDialog(const ZDDialogRequest& request);
    static void releaseScenes();

    bool started_ = false;
    ZDSceneHooks sceneHooks_;
    std::map<const void*, engine::RefPtr<engine::Ref>> slotOwners_;
    std::map<const void*, engine::Ref*> outerSlots_;  // kept alive by the instance this one stands in for

    bool isiPad_ = false;
    bool isiPadRetina_ = false;
    bool isiPhone_ = false;
    bool isiPhone4Inch_ = false;
    bool isiPhoneRetina_ = false;
    float defaultResWidth_ = 960;
    float defaultResHeight_ = 640;
    float winWidthInPixels_ = 0;
    float winHeightInPixels_ = 0;
    float scaleFactor_ = 0.5f;
    float scaleX_ = 0.5f;
    float scaleY_ = 0.5f;
};
