#pragma once
// The settings screen: three rows, each a caption, the current value and a button that steps the
// value on — the difficulty (1 easy, 2 normal, 3 hard; 0 until first changed, shown and stepped
// from as the default, normal), the language
// (1 English, 2 Portuguese) and where the in-flight missile button sits (1 bottom left, 2 top
// left, 3 top right) — plus the sound and back buttons. Built once from "SettingsLayer.ccb" and
// opened by the name "Settings". Every value is read from its owner each time the texts are set,
// and a step is written to the settings store and flushed before its label changes, so what the
// screen shows is always what is saved. The language step sets every text of the screen again,
// so the whole screen switches at once.
//
// Threading: main thread only (touch callbacks, timers and the entering behaviour).
// Failure: a member missing from the layout file is left out.

#include <string>

#include "app/services/setting_ranges.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "screens/screen_members.h"
#include "screens/titled_screen_layer.h"

class SettingsLayer : public TitledScreenLayer {
public:
    static constexpr const char* kClassName = "SettingsLayer";
    static constexpr const char* kLayoutFile = "SettingsLayer.ccb";
    static constexpr int kDifficulties = zd::kDifficulties;
    // What a player who never chose plays at.
    static constexpr int kDefaultDifficulty = 2;
    static constexpr int kLanguages = zd::kLanguages;
    static constexpr int kControlLayouts = zd::kControlLayouts;
    // The rows slide in from the left one after another.
    static constexpr float kRowSlideSeconds[3] = {0.2f, 0.4f, 0.6f};

    // Registers the screen and its five callbacks.
    static void setupSceneFile();
    // The value after `id` in 1 … `count`; 1 after `count` (and after the never-set 0).
    static int nextValue(int id, int count);
    // The difficulty `id` stands for: itself when 1 … 3, else (the never-set 0) the default.
    static int shownDifficulty(int id);

    SettingsLayer() = default;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::Sprite, BgSetting1)
    SCREEN_MEMBER(engine::Sprite, BgSetting2)
    SCREEN_MEMBER(engine::Sprite, BgSetting3)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnSetting1)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnSetting2)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnSetting3)
    SCREEN_MEMBER(engine::BitmapFontLabel, Setting1Title)
    SCREEN_MEMBER(engine::BitmapFontLabel, Setting2Title)
    SCREEN_MEMBER(engine::BitmapFontLabel, Setting3Title)
    SCREEN_MEMBER(engine::BitmapFontLabel, Setting1Value)
    SCREEN_MEMBER(engine::BitmapFontLabel, Setting2Value)
    SCREEN_MEMBER(engine::BitmapFontLabel, Setting3Value)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;

    // Callbacks named by the layout file; back and sound are the shared ones.
    void touchSetting1Button(engine::Ref* sender);
    void touchSetting2Button(engine::Ref* sender);
    void touchSetting3Button(engine::Ref* sender);

    // Every text of the screen in the current language, the values read from their owners.
    void setupLanguage();

private:
    void animateRows();
};
