#pragma once
// What the settings, credits, help, challenge and missions screens have in common: a title on its
// banner that slides in from above, a back button (to the home screen), an optional next button and the
// sound button that slide in from below, and an optional background that turns half a turn a
// minute. Each visit puts the sliding nodes back at their layout positions first, so leaving in
// the middle of an entrance never shifts them.
//
// Threading: main thread only (touch callbacks, timers and the entering behaviour).
// Failure: a member missing from the layout file is left out of what it drives.

#include <string>

#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/scene_layer.h"
#include "screens/layout_positions.h"
#include "screens/screen_members.h"

class TitledScreenLayer : public SceneLayer {
public:
    static constexpr float kEntranceSeconds = 0.6f;
    static constexpr float kEntranceDistance = 200;
    static constexpr float kBackgroundTurnSeconds = 60;
    static constexpr float kBackgroundTurnDegrees = 180;

    SCREEN_MEMBER(engine::Sprite, LogoBgRotating)
    SCREEN_MEMBER(engine::Sprite, BgSceneTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, SceneTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnBackTitle)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnBack)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnSound)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnNext)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnNextTitle)

public:
    // Takes the shared members; a screen with members of its own asks this first.
    bool assignVars(engine::Node* node, const std::string& name) override;
    // The base overlay, then the layout positions of the sliding nodes are kept.
    void didLoadFromSceneFile() override;

    // Back to the home screen.
    void touchBackButton(engine::Ref* sender);
    // Shows the state the touch brings, then switches the sound.
    void touchSoundButton(engine::Ref* sender);

    // The shared entrance: sound, back and next buttons from below, the title from above, all in
    // 0.6 s at constant speed, each from its layout position.
    void animateButtons();
    // One half turn of the background in 60 s, from where it stands.
    void rotateBackground();

protected:
    TitledScreenLayer() = default;

    // `node` slides in on every visit: its layout position is put back before each entrance.
    void keepLayoutPosition(engine::Node* node);
    // Turns the background now and every 60 s while the screen is shown.
    void startTurningBackground();

private:
    void turnBackground(float dt);

    LayoutPositions layoutPositions_;
};
