#pragma once
// A numeric counter on a small background with an icon on its left: coins, distance, missiles
// held and targets hit on the HUD, missiles held on the home screen. The number is written the
// way a stream writes a float by default (six significant digits: 12, 12.5, 1.23457e+06).
//
// Threading: main thread only. Failure: a picture or font that cannot be loaded leaves that part
// out; the value is kept all the same.

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"

class ZDScoreLayer : public engine::Layer {
public:
    static constexpr const char* kClassName = "ZDScoreLayer";
    static constexpr const char* kBackgroundImage = "ccb_bg_score_layer.png";
    static constexpr const char* kFont = "arial_rounded.fnt";
    static constexpr float kPartsScale = 0.7f;

    static ZDScoreLayer* create();
    bool init() override;
    const char* kindName() const override { return kClassName; }
    // Listings show the background picture's box: the counter has no size of its own.
    engine::Rect worldBox() const override;

    // The icon sits left of the background, a little above its middle.
    void setAcessoryImage(const std::string& name);
    void resetScore();
    // 0 leaves the counter as it is.
    void setScore(float value);
    // 0 leaves the counter as it is.
    void increaseScore(float delta);
    // Changes the value without changing the text.
    void setCurrentValue(float value) { currentValue_ = value; }
    // Truncated toward zero.
    int getCurrentValue() const { return static_cast<int>(currentValue_); }

    engine::BitmapFontLabel* getLabel() const { return label_.get(); }
    engine::Sprite* getBackgroundSprite() const { return backgroundSprite_.get(); }
    engine::Sprite* getAccessorySprite() const { return accessorySprite_.get(); }

    // The counter's text for a value.
    static std::string formatValue(float value);

private:
    void showValue();

    engine::RefPtr<engine::Sprite> backgroundSprite_;
    engine::RefPtr<engine::Sprite> accessorySprite_;
    engine::RefPtr<engine::BitmapFontLabel> label_;
    float currentValue_ = 0;
};
