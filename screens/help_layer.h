#pragma once
// The help screen: three things met in flight (the head start, missiles and mystery boxes), each
// a picture with its line of text, under the title, with the back, next and sound buttons. Its
// next button leads to the credits. Built from "HelpLayer.ccb" the first time it is opened, by
// the name "Help"; no other screen leads to it.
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

    // Registers the screen and its three callbacks.
    static void setupSceneFile();

    HelpLayer() = default;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::BitmapFontLabel, HelpText1)
    SCREEN_MEMBER(engine::BitmapFontLabel, HelpText2)
    SCREEN_MEMBER(engine::BitmapFontLabel, HelpText3)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;

    // Opens the credits; back and sound are the shared callbacks.
    void touchNextButton(engine::Ref* sender);

    void setupLanguage();
};
