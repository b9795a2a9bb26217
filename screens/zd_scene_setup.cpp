/*
 * Replaces the shared hook table with one that holds the screens' registration functions and small
 * functions for the HUD layer, the run's scene and its picture list. Nothing is created or
 * registered here: the entries take effect when they are called through ZDShared::sceneHooks(), so
 * the table has to be filled before that.
 */
#include "screens/zd_scene_setup.h"

#include "app/zd_shared.h"
#include "gameplay/game_play.h"
#include "hud/dialog_game_layer.h"
#include "hud/paused_game_layer.h"
#include "levels/level_pictures.h"
#include "screens/challenge_layer.h"
#include "screens/credits_layer.h"
#include "screens/help_layer.h"
#include "screens/home_layer.h"
#include "screens/missions_layer.h"
#include "screens/mystery_layer.h"
#include "screens/select_level_layer.h"
#include "screens/select_plane_layer.h"
#include "screens/settings_layer.h"
#include "screens/store_layer.h"
#include "hud/zd_game_layer.h"

void ZDInstallSceneHooks() {
    ZDSceneHooks& hooks = ZDShared::sceneHooks();
    // Filled afresh on every call, so a second call does not register the screens twice.
    hooks = {};
    hooks.registerScreenClasses.push_back(HomeLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(SettingsLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(SelectPlaneLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(PausedGameLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(DialogGameLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(HelpLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(StoreLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(CreditsLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(SelectLevelLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(ChallengeLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(MissionsLayer::setupSceneFile);
    hooks.registerScreenClasses.push_back(MysteryLayer::setupSceneFile);
    hooks.createGameButtonsLayer = []() -> engine::Layer* { return ZDGameLayer::createWithDialog(); };
    hooks.createGamePlayScene = [] { return GamePlay::scene(); };
    hooks.runPictureFiles = [] { return levels::levelPictureFiles(GamePlay::kLevelFile); };
    hooks.configureDialog = DialogGameLayer::configure;
    hooks.pauseRunForBackground = [] {
        // The layer is looked up at the moment of the call, because the HUD comes and goes after
        // the hooks are filled. A null gameButtonsLayer, or one of another class, casts to null
        // and the call does nothing.
        if (auto* hud = dynamic_cast<ZDGameLayer*>(ZDShared::gameButtonsLayer)) hud->pauseForBackground();
    };
}
