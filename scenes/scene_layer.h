#pragma once
// The base of every screen built from a scene layout file. It gives each screen a loading overlay,
// the sound button's picture and the slide-in and pop-in helpers of their entrance animations,
// and the two hooks through which the layout reader hands a screen its named nodes and tells it
// that its tree is complete.

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/scene/scene.h"

namespace engine {
class Action;
class ImageMenuItem;
class MenuItem;
class Sprite;
}  // namespace engine

class SceneLayer : public engine::Layer {
public:
    static constexpr int kLoadingZOrder = 10000;  // above everything a layout file places
    static constexpr std::uint8_t kLoadingOpacity = 200;
    static constexpr const char* kLoadingFont = "arial_rounded.fnt";
    static constexpr const char* kSoundOnPicture = "ccb_button_sound_on.png";
    static constexpr const char* kSoundOffPicture = "ccb_button_sound_off.png";

    const char* kindName() const override { return "SceneLayer"; }

    // Names are static text, set by the scene set-up; nullptr until then.
    virtual const char* getSceneName() const { return sceneName_; }
    virtual void setSceneName(const char* name) { sceneName_ = name; }
    virtual engine::ColorLayer* getLayerLoading() const { return layerLoading_.get(); }
    virtual void setLayerLoading(engine::ColorLayer* layer) { layerLoading_ = layer; }
    virtual engine::BitmapFontLabel* getTitleLoading() const { return titleLoading_.get(); }
    virtual void setTitleLoading(engine::BitmapFontLabel* label) { titleLoading_ = label; }

    // Stores `node` in the member called `name`; the base knows no members. Returns true.
    virtual bool assignVars(engine::Node* node, const std::string& name);
    // Runs once the screen's layout tree is complete; the base builds the hidden loading overlay.
    // Screens call it as part of their own set-up.
    virtual void didLoadFromSceneFile();

    // The layout reader calls this before it builds a layout into the screen. A screen read before
    // first gives up what the earlier read made — its children with their actions, the overlay, and
    // its place in a parent — so a second read replaces the first tree instead of adding another.
    void prepareForLayout();

    // Shows the overlay over `width` by `height` (the screen's own coordinates) with its text in
    // the middle; `scale` is the engine's content scale factor.
    void showLoadingLayer(float width, float height, float scale);
    void hideLoadingLayer();

    // The sound button's normal picture: the current sound state, or with `showCurrent` false the
    // state the next touch will produce.
    void updateSoundButtonTogle(engine::ImageMenuItem* item, bool showCurrent);

    // Pop-in: from `fromScale` back to the node's current scale in `duration` seconds.
    void scaleNode(engine::Node* node, float duration, float fromScale);
    engine::Action* scaleSprite(engine::Sprite* sprite, float duration, float fromScale);
    // Slide-in to the node's position cut to whole points, from (dx, dy) away.
    void animateNode(engine::Node* node, float duration, float dx, float dy);
    // Slide-in like animateNode with the start also cut to whole points; `outwards` slides from
    // where the node is to its whole-point position + (dx, dy) instead.
    void animateSprite(engine::Node* sprite, float duration, float dx, float dy, bool outwards = false);
    engine::Action* animateSpriteAndGetAction(engine::Node* sprite, float duration, float dx, float dy,
                                              bool outwards = false);
    void animateMenuItem(engine::MenuItem* item, float duration, float dx, float dy);
    // The item and its caption slide in together.
    void animateMenuItemWithTitle(engine::MenuItem* item, engine::Node* label, float duration, float dx, float dy);

    // The engine layer's entering, then the overlay is hidden.
    void onEnter() override;

protected:
    // Sets up nothing visible: the layout reader initialises the layer, didLoadFromSceneFile the rest.
    SceneLayer() = default;

private:
    const char* sceneName_ = nullptr;
    engine::RefPtr<engine::ColorLayer> layerLoading_;      // child of the screen
    engine::RefPtr<engine::BitmapFontLabel> titleLoading_;  // child of layerLoading_
    bool layoutRead_ = false;
};
