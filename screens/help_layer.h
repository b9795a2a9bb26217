#pragma once
// The help screen: the two families of things met in flight, each a row of their pictures with a
// title and a short text: what to avoid (everything that wrecks the airplane, in its danger paint)
// and what to collect (the pickups), under the title, with the back, next and sound buttons. Built
// from "HelpLayer.ccb" the first time it is opened, by the name "Help". The home screen opens it
// from its help button, when the next button leads to the credits, and in front of a new player's
// first run, when the next button reads "PLAY" and starts that run; the screen the next button
// leads to is ZDShared's go-back screen, which openLeadingTo() sets.
//
// Threading: main thread only (touch callbacks and the entering behaviour).
// Failure: a member missing from the layout file is left out.

#include <string>

#include "engine/nodes/bitmap_font_label.h"
#include "screens/screen_members.h"
#include "screens/titled_screen_layer.h"

class HelpLayer : public TitledScreenLayer {
public:
    static constexpr const char* kClassName = "HelpLayer";
    static constexpr const char* kLayoutFile = "HelpLayer.ccb";

    static constexpr const char* kRunScene = "GamePlay";
    static constexpr const char* kCreditsScene = "Credits";

    // Registers the screen and its three callbacks.
    static void setupSceneFile();
    // Opens the help with its next button leading to `next`: kRunScene or kCreditsScene.
    static void openLeadingTo(const char* next);

    HelpLayer() = default;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::BitmapFontLabel, AvoidTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, AvoidText)
    SCREEN_MEMBER(engine::BitmapFontLabel, CollectTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, CollectText)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;

    // Starts the run on level one when the help was opened in front of it, else opens the
    // credits; back and sound are the shared callbacks.
    void touchNextButton(engine::Ref* sender);

    void setupLanguage();

private:
    // Opened in front of a run (a help opened by name, with no go-back screen, leads to the credits).
    static bool leadsToRun();
};
