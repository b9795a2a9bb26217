#pragma once
// The home screen: the game's logo over a turning background, the blinking pilot, the airplane
// chosen for the next run in its colour, the missiles held, and the buttons that start a run and
// lead to the store, the airplane selection, the missions, the settings, the credits and the
// game's fan page (only when the game was configured with its address). Built once from "HomeLayer.ccb" and shown again for every return to "Home";
// each visit restores the layout, replays the entrance and refreshes the airplane and the count.
// Its help button opens the help. A new player's first touch of play opens the help first, whose
// next button then starts the run; a setting of the game's own keeps that it was shown, so later
// runs start at once.
//
// Threading: main thread only (touch callbacks, timers and the entering behaviour).
// Failure: a member missing from the layout file is left out of what it drives; a picture that
// cannot be loaded shows the missing-texture picture.

#include <array>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/scene_layer.h"
#include "screens/screen_members.h"

class ZDScoreLayer;

class HomeLayer : public SceneLayer {
public:
    static constexpr const char* kClassName = "HomeLayer";
    static constexpr const char* kLayoutFile = "HomeLayer.ccb";
    static constexpr const char* kMusic = "sndBackgroundGame.m4a";
    static constexpr const char* kMissileIcon = "bg_progress_missilebox_indicator.png";
    // Where the missile counter sits, in the 960 by 640 layout space.
    static constexpr float kMissileCounterX = 920;
    static constexpr float kMissileCounterY = 340;
    static constexpr float kPlayDelaySeconds = 1.0f;
    static constexpr float kPersonagemTickSeconds = 0.1f;
    static constexpr int kPersonagemTicks = 30;  // one blink every 3 s
    static constexpr float kBackgroundTurnSeconds = 60;
    static constexpr float kBackgroundTurnDegrees = 180;
    static constexpr int kAirplaneZOrder = 5;
    static constexpr int kPersonagemZOrder = 10;
    // Set once the help has been shown before a first run.
    static constexpr const char* kHelpBeforeFirstRunKey = "HELP_SHOWN_BEFORE_FIRST_RUN";

    // Registers the one home screen and its ten callbacks with the scene class registry.
    static void setupSceneFile();
    // The picture the pilot shows after tick `n` (0 … 29) of the blink cycle; "" for no change.
    static const char* personagemPictureForTick(int n);

    HomeLayer() = default;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::BitmapFontLabel, BtnPlayTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnSettingsTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnStoreTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnPlanesTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnMissionsTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnChallengesTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnShieldsTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, TouchAirplaneTitle)
    SCREEN_MEMBER(engine::ImageMenuItem, FacebookButton)
    SCREEN_MEMBER(engine::ImageMenuItem, GameCenterButton)
    SCREEN_MEMBER(engine::Sprite, LogoBgRotating)
    SCREEN_MEMBER(engine::Sprite, BgAirplanePicture)
    SCREEN_MEMBER(engine::Sprite, LogoCloud)
    SCREEN_MEMBER(engine::Sprite, LogoTitleText)
    SCREEN_MEMBER(engine::Sprite, LogoSubtitleText)
    SCREEN_MEMBER(engine::Sprite, LogoLines)
    SCREEN_MEMBER(engine::Sprite, LogoLines1)
    SCREEN_MEMBER(engine::ImageMenuItem, LogoAirplaneIcon)
    SCREEN_MEMBER(engine::Sprite, Personagem)
    SCREEN_MEMBER(engine::ImageMenuItem, BgPersonagem)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;

    // Touch callbacks, quoted by the layout file as "HomeLayer::<name>:".
    void touchPlayButton(engine::Ref* sender);
    void touchSettingsButton(engine::Ref* sender);
    void touchStoreButton(engine::Ref* sender);
    void touchPlanesButton(engine::Ref* sender);
    void touchMissionsButton(engine::Ref* sender);
    void touchChallengeButton(engine::Ref* sender);
    void touchFacebookButton(engine::Ref* sender);
    void touchGameCenterButton(engine::Ref* sender);
    void touchCreditsButton(engine::Ref* sender);
    void touchHelpButton(engine::Ref* sender);

    // Timers.
    void play(float dt);
    void rotateBackground(float dt);
    void animatePersonagem(float dt);

    void setupLanguage();
    void setPersonagemImage(const std::string& file);
    // The chosen airplane in its chosen colour, at the place and size of the picture it replaces.
    void refreshAirplanePicture();

    // Made on the first visit; nullptr before.
    ZDScoreLayer* getMissileCounter() const { return missileCounter_.get(); }
    int getPersonagemFrame() const { return personagemFrame_; }

private:
    void saveLayoutState();
    void restoreLayoutState();
    // The heart shows, and takes touches, only when there is a fan page to open.
    void showFanPageButton();
    void runEntranceAnimations();
    void showMissileCount();
    // Opens the help in front of a new player's first run; false, with nothing done, for a
    // player who has seen it there or has flown before.
    bool showHelpBeforeFirstRun();
    // The visible area in this layer's own coordinates, as the loading overlay needs it.
    engine::Size loadingArea() const;

    // The nodes whose layout positions each visit restores, in the order of savedPositions_.
    std::array<engine::Node*, 6> placedNodes() const;

    // Captions whose text the layout file gives. That text is also their localisation key, so a
    // Portuguese player reads them translated like the others.
    std::array<engine::BitmapFontLabel*, 4> fileCaptions() const;

    std::array<engine::Point, 6> savedPositions_;
    std::array<std::string, 4> fileCaptionKeys_;
    float savedBgPersonagemScale_ = 1;
    float savedLogoCloudScale_ = 1;
    float savedPersonagemScale_ = 1;
    engine::RefPtr<ZDScoreLayer> missileCounter_;  // a child of the screen once made
    int personagemFrame_ = 0;
};
