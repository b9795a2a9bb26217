#pragma once
// The mystery-box screen: opens, one touch each, the boxes bought in the store or collected in a
// run. ZDShared holds how many wait and the screen to return to; whoever opens "MysteryBox" sets
// both. A touch while a box waits opens it: the lid flies up, the front and back fall away and the
// prize grows out of the box. The prize (an origami piece of an airplane still locked, headstarts,
// mega headstarts or missiles) is credited the moment the box opens, so leaving early loses
// nothing. From 4 s into an opening a touch skips to the next box; after 8 s the next box comes
// by itself. When no box is left the screen returns to the go-back screen.
//
// Built once from "MysteryLayer.ccb"; the box, its three parts and the prize are nodes of the
// layout file, whose places are taken once and restored for every box.
//
// Without a pointer the box itself takes the keys' focus: a key press there is the touch.
//
// Threading: main thread only (touches, timers and actions). Failure: a member missing from the
// layout file leaves its part out; a prize the inventory refuses is logged by the inventory.

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/key_focus.h"
#include "scenes/scene_layer.h"
#include "screens/layout_positions.h"
#include "screens/screen_members.h"

namespace engine {
class Action;
}  // namespace engine

class MysteryLayer : public SceneLayer, public engine::FocusLayer {
public:
    static constexpr const char* kClassName = "MysteryLayer";
    static constexpr const char* kLayoutFile = "MysteryLayer.ccb";
    static constexpr const char* kPreOpenMusic = "sndPreOpenMysteryBox.m4a";
    static constexpr const char* kOpenMusic = "sndOpenMysteryBox.m4a";
    static constexpr const char* kLeaveMusic = "sndBackgroundGame.m4a";
    static constexpr int kPhaseWaiting = 1;
    static constexpr int kPhaseOpening = 2;
    static constexpr float kOpeningSeconds = 6;
    static constexpr float kSkipAfterSeconds = 4;
    static constexpr float kNextBoxAfterSeconds = 8;
    static constexpr float kPartsFlight = 1000;
    // The falling front and back are gone by then, before they reach the bottom bar.
    static constexpr float kPartsFadeSeconds = 0.3f;
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kPopFromScale = 0.1f;
    static constexpr float kTouchTitleBlinkSeconds = 20;
    static constexpr unsigned kTouchTitleBlinks = 3;
    static constexpr float kEntranceSeconds = 0.6f;
    static constexpr float kEntranceDistance = 200;
    static constexpr float kBackgroundTurnSeconds = 60;

    // What a box holds, by the outcome of the draw (1 … 5).
    struct Prize {
        int outcome;
        int origamiType;    // 1 or 2 for an origami piece, else 0
        int goodTag;        // item tag (model/zd_goods.h) of the goods won, or 0
        int amount;         // units of that good
        const char* image;  // the goods' picture; an origami's follows from its type
    };
    // The prize table in outcome order.
    static const Prize& prizeForOutcome(int outcome);
    // The picture a prize is shown with.
    static std::string prizeImage(const Prize& prize);

    // Registers the screen and its three callbacks.
    static void setupSceneFile();

    MysteryLayer();
    ~MysteryLayer() override;
    const char* kindName() const override { return kClassName; }
    // The box, for the keys: it opens as a touch opens it.
    const engine::Node* preferredFocus() const override { return boxKey_.get(); }

    SCREEN_MEMBER(engine::Sprite, BgSceneTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, SceneTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnBackTitle)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnBack)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnSound)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnNext)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnNextTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, TouchTitle)
    SCREEN_MEMBER(engine::Sprite, LogoBgRotating)
    SCREEN_MEMBER(engine::Sprite, CloudMystery)
    SCREEN_MEMBER(engine::Node, MB)
    SCREEN_MEMBER(engine::Sprite, MBBack)
    SCREEN_MEMBER(engine::Sprite, MBTop)
    SCREEN_MEMBER(engine::Sprite, MBFront)
    SCREEN_MEMBER(engine::Sprite, MBPremium)
    SCREEN_MEMBER(engine::BitmapFontLabel, QtdMysteryBoxTitle)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;

    // Callbacks named by the layout file.
    void touchBackButton(engine::Ref* sender);
    void touchNextButton(engine::Ref* sender);
    void touchSoundButton(engine::Ref* sender);
    // A touch anywhere, or a key press on the box: opens the waiting box, or goes on when allowed.
    void pressBox(engine::Ref* sender);

    // Draws a prize (never a piece of an origami already complete), shows it and credits it.
    // Returns the outcome.
    int sortPremium();
    void openNextMysteryBox();
    // Readies the next box for its touch; also a one-shot timer.
    void animatePreOpen(float dt = 0);
    void updateQtdMysteryBox();
    // Back to the go-back screen; also a one-shot timer.
    void exitMysteryBoxScene(float dt = 0);
    void setupLanguage();

    int getPhase() const { return phase_; }
    bool getMayGoOn() const { return mayGoOn_; }

private:
    void openGoBackScreen();
    void addBoxKey();
    void allowGoingOn(float dt);
    void turnBackground(float dt);
    void rotateBackground();
    // Stops the opening under way: its four actions and its timers; the parts go back.
    void stopOpening();
    void putPartsBack();
    void animateOpening();
    void showPrize(const Prize& prize);
    void creditPrize(const Prize& prize);
    std::string touchTitleFor(const Prize& prize) const;
    // What a piece of origami is for: "3 of 25 toward the Fighter", or that it completes the airplane.
    static std::string origamiTitleFor(int origamiType);
    static engine::Action* fallAndFade();
    // An origami piece is only won while its airplane still needs pieces.
    static bool origamiIsComplete(int origamiType);

    LayoutPositions entrance_;
    engine::Point backPosition_;
    engine::Point topPosition_;
    engine::Point frontPosition_;
    engine::Point boxPosition_;
    engine::Point premiumPosition_;
    float premiumScale_ = 1;
    float boxScale_ = 1;
    float cloudScale_ = 1;

    // The running box actions; each part's own, stopped when a box is skipped.
    engine::RefPtr<engine::Action> topAction_;
    engine::RefPtr<engine::Action> frontAction_;
    engine::RefPtr<engine::Action> premiumAction_;
    engine::RefPtr<engine::Action> backAction_;
    // A child of the box node covering its parts: what the keys' focus reaches and presses.
    engine::RefPtr<engine::MenuItem> boxKey_;

    int phase_ = kPhaseWaiting;
    bool mayGoOn_ = false;
};
