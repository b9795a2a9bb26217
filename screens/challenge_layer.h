#pragma once
// The challenge screen: the best score to beat, under a trophy and the title, with the back, next
// and sound buttons; the score is read again on every visit. Its next button leads to the
// credits. Built from "ChallengeLayer.ccb" the first time it is opened, by the name "Challenge";
// no other screen leads to it.
//
// Threading: main thread only (touch callbacks and the entering behaviour).
// Failure: a member missing from the layout file is left out.

#include <string>

#include "engine/nodes/bitmap_font_label.h"
#include "screens/screen_members.h"
#include "screens/titled_screen_layer.h"

class ChallengeLayer : public TitledScreenLayer {
public:
    static constexpr const char* kClassName = "ChallengeLayer";
    static constexpr const char* kLayoutFile = "ChallengeLayer.ccb";

    // Registers the screen and its three callbacks.
    static void setupSceneFile();

    ChallengeLayer() = default;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::BitmapFontLabel, BestScoreTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BestScoreValue)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;

    // Opens the credits; back and sound are the shared callbacks.
    void touchNextButton(engine::Ref* sender);

    void setupLanguage();
};
