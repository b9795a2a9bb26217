#pragma once
// The credits screen: the credits roll up from below over 40 s, an airplane crosses the screen in
// the first 10 s of each roll, the background turns slowly, and two link buttons lead to the
// game's web site and to its maker's page, each shown only when the game was configured with that
// address (ZDWebLinks). The roll credits the Zandrel project and, under the thanks, the libraries
// and fonts the game is built on. Built once from "CreditsLayer.ccb" and opened by
// the name "Credits". The roll starts again from the bottom on every visit and every 40 s while
// the screen stays up; each visit is logged as the usage event "CREDITS".
//
// Threading: main thread only (touch callbacks, timers and the entering behaviour).
// Failure: opening a link is left to the host, which reports nothing back; a member missing from
// the layout file is left out.

#include <string>

#include "engine/core/geometry.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "screens/screen_members.h"
#include "screens/titled_screen_layer.h"

class CreditsLayer : public TitledScreenLayer {
public:
    static constexpr const char* kClassName = "CreditsLayer";
    static constexpr const char* kLayoutFile = "CreditsLayer.ccb";
    static constexpr float kRollSeconds = 40;
    static constexpr float kRollDistance = 2900;
    static constexpr float kFlightSeconds = 10;
    static constexpr engine::Point kFlightOffset{-10000, -2000};

    // Registers the screen and its four callbacks.
    static void setupSceneFile();

    CreditsLayer() = default;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::Node, CreditsText)
    SCREEN_MEMBER(engine::BitmapFontLabel, TitleDeveloped)
    SCREEN_MEMBER(engine::BitmapFontLabel, TitleDesign)
    SCREEN_MEMBER(engine::BitmapFontLabel, TitleSound)
    SCREEN_MEMBER(engine::BitmapFontLabel, TitleThanks)
    SCREEN_MEMBER(engine::BitmapFontLabel, ThanksText)
    SCREEN_MEMBER(engine::Node, AirplaneAnimation)
    SCREEN_MEMBER(engine::BitmapFontLabel, DevelopedBy)
    SCREEN_MEMBER(engine::BitmapFontLabel, DesignBy)
    SCREEN_MEMBER(engine::BitmapFontLabel, SoundBy)
    SCREEN_MEMBER(engine::MenuItem, BtnMaker)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnMakerTitle)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;

    // Callbacks named by the layout file; back and sound are the shared ones.
    void touchNextButton(engine::Ref* sender);
    void touchPellorinButton(engine::Ref* sender);

    // One roll: the text and the airplane back at their layout places, then on their way in.
    void animate();
    void setupLanguage();
    // The thanks, then the libraries and the fonts the game is built on, as the thanks text shows them.
    static std::string thanksText();

private:
    // A link button and its caption show, and take touches, only when there is an address to open.
    void showLinkButtons();
    // The thanks text grows downwards from where the layout's one line stands, so its lines stay
    // under the thanks title.
    void hangThanksTextFromItsTop();
    void roll(float dt);
    void putRollBack();

    engine::Point creditsTextPosition_;
    engine::Point airplanePosition_;
};
