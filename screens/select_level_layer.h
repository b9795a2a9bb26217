#pragma once
// The level selection: one button per level of the level catalogue in a sliding grid, locked
// levels greyed out with the stars they need, the stars earned so far, and the chosen airplane,
// which leads to the airplane selection. Built from "SelectLevelLayer.ccb"; reached with
// --scene SelectLevel, since no screen of the game leads here.
//
// Threading: main thread only. Failure: a member missing from the layout file leaves its part
// out; a picture that cannot be loaded shows the missing-texture picture.

#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/scene_layer.h"
#include "screens/screen_members.h"

class SlidingMenuGrid;

class SelectLevelLayer : public SceneLayer {
public:
    static constexpr const char* kClassName = "SelectLevelLayer";
    static constexpr const char* kLayoutFile = "SelectLevelLayer.ccb";
    static constexpr const char* kTitleFont = "noteworth_normal_20.fnt";
    static constexpr const char* kStarsFont = "stone_sans_30_title.fnt";
    static constexpr const char* kAirplanePicture = "m1_c1.png";
    static constexpr float kEntranceSeconds = 0.6f;
    static constexpr float kEntranceDistance = 200;
    // The level grid, in the 960 by 640 layout space.
    static constexpr int kGridColumns = 6;
    static constexpr int kGridRows = 3;
    static constexpr int kGridZOrder = 4;
    static constexpr int kGridTag = 100;

    // Registers the one level selection screen and its four callbacks.
    static void setupSceneFile();

    SelectLevelLayer() = default;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::Sprite, BgSceneTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, SceneTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnBackTitle)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnBack)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnSound)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnAirplanePicture)
    SCREEN_MEMBER(engine::Sprite, BgAirplanePicture)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnNext)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnNextTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, StarsTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, StarsValue)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;
    void onExit() override;

    void touchBackButton(engine::Ref* sender);
    void touchNextButton(engine::Ref* sender);
    void touchSoundButton(engine::Ref* sender);
    void touchAirplanePictureButton(engine::Ref* sender);
    // A level button: its tag is the level id.
    void touchLevelButton(engine::Ref* sender);

    void setupLanguage();
    // The buttons of the last visit, in catalogue order.
    const std::vector<engine::MenuItem*>& getLevelButtons() const { return levelButtons_; }
    SlidingMenuGrid* getLevelGrid() const { return levelGrid_.get(); }

private:
    void buildLevelButtons();
    void showLevelGrid();
    void replaceAirplanePicture();
    void showStars();

    std::vector<engine::MenuItem*> levelButtons_;  // children of levelGrid_
    engine::RefPtr<SlidingMenuGrid> levelGrid_;     // a child of the screen while it is shown
};
