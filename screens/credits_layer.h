#pragma once
// The credits screen: the credits roll up from below over 40 s, an airplane crosses the screen in
// the first 10 s of each roll, the background turns slowly, and two links lead to the maker's web
// site and to the maker's other game, Pellorin. Built once from "CreditsLayer.ccb" and opened by
// the name "Credits". The roll starts again from the bottom on every visit and every 40 s while
// the screen stays up; each visit is logged as the usage event "CREDITS".
//
// Threading: main thread only (touch callbacks, timers and the entering behaviour).
// Failure: opening a link is left to the host, which reports nothing back; a member missing from
// the layout file is left out.

#include <string>

#include "engine/core/geometry.h"
#include "engine/nodes/bitmap_font_label.h"
#include "screens/screen_members.h"
#include "screens/titled_screen_layer.h"

class CreditsLayer : public TitledScreenLayer {
public:
    static constexpr const char* kClassName = "CreditsLayer";
    static constexpr const char* kLayoutFile = "CreditsLayer.ccb";
    static constexpr const char* kSiteLink = "https://www.quorvand.com";
    static constexpr const char* kPellorinLink = "https://www.quorvand.com/pellorin";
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

private:
    void roll(float dt);
    void putRollBack();

    engine::Point creditsTextPosition_;
    engine::Point airplanePosition_;
};
