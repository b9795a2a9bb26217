#pragma once
// The composition root: one object that owns every single-instance part of the game, built in
// the order they need each other and torn down in reverse. While it lives, the parts' accessors
// (Director::getInstance(), FileAccess::shared(), ZDShared::getInstance(), ...) return its
// objects; a new root is a new game with nothing of the last one left. The hosts build it before
// anything else (then their services, then ZDInstallSceneHooks()); tests build one per case.
//
// A root built while another lives stands in for it until it goes, then the older one is current
// again. The language, the sound table and the game's shared state start on their first use,
// once the host has set up what they read.
// Main thread only. Failure: none; an accessor used with no root alive logs one line and aborts.

#include "app/services/host_services.h"
#include "app/services/zd_custom_functions.h"
#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/nodes/animation.h"
#include "engine/nodes/bitmap_font.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/picture_budget.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/services/audio.h"
#include "engine/services/file_access.h"
#include "engine/services/key_value_store.h"
#include "levels/lh_custom_sprite_mgr.h"
#include "levels/lh_settings.h"
#include "levels/lh_touch_mgr.h"
#include "model/zd_missions.h"
#include "scenes/scene_class_registry.h"

class ZDGameRoot {
public:
    ZDGameRoot();
    // Ends the running scenes and empties the autorelease pool while every part is still there,
    // then the members go in reverse order: the key-value store and the file access outlive all
    // that writes or reads through them on the way.
    ~ZDGameRoot();
    ZDGameRoot(const ZDGameRoot&) = delete;
    ZDGameRoot& operator=(const ZDGameRoot&) = delete;

private:
    // The engine, bottom up: what is released last is made first.
    engine::Installed<engine::AutoreleasePool> autoreleasePool_;
    engine::Installed<engine::PictureBudget> pictureBudget_;
    engine::Installed<engine::FileAccess> fileAccess_;
    engine::Installed<engine::KeyValueStore> keyValueStore_;
    engine::Installed<engine::AudioEngine> audioEngine_;
    engine::Installed<engine::TextureCache> textureCache_;
    engine::Installed<engine::Director> director_;
    engine::Installed<engine::SpriteFrameCache> spriteFrameCache_;
    engine::Installed<engine::AnimationCache> animationCache_;
    engine::Installed<engine::BitmapFontCache> bitmapFontCache_;
    // The game's layers above it, in their order.
    engine::Installed<ZDLanguage> language_;
    engine::Installed<ZDSound> sound_;
    engine::Installed<levels::LHSettings> levelSettings_;
    engine::Installed<levels::LHTouchMgr> levelTouches_;
    engine::Installed<levels::LHCustomSpriteMgr> levelSpriteMakers_;
    engine::Installed<SceneClassRegistry> sceneClasses_;
    engine::Installed<zd::InstalledHostServices> hostServices_;
    engine::Installed<ZdCustomFunctions> settings_;
    engine::Installed<ZDMissions> missions_;
    engine::Installed<ZDShared> shared_;
};
