#pragma once
// A horizontal progress bar with an icon on its left: the fuel of a run, and the time left of the
// head start, mega head start, magnet, double-speed and missile-box power-ups, which drain the bar
// themselves. The bar turns red at 51 % or less.
//
// Threading: main thread only; the drain is a timer of the bar. Failure: the maximum must be
// positive (every caller gives a fuel capacity or a timer length of at least a second); a picture
// that cannot be loaded leaves that part out.

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"

class ZDFuelBar : public engine::Layer {
public:
    static constexpr const char* kClassName = "ZDFuelBar";
    static constexpr const char* kBackgroundImage = "bg_progress_bar.png";
    static constexpr const char* kHighImage = "bg_progress_bar_green.png";
    static constexpr const char* kLowImage = "bg_progress_bar_red.png";
    static constexpr int kBarTag = 999;
    static constexpr int kAccessoryTag = 1001;
    // At this percentage or below the bar shows its low picture.
    static constexpr float kLowLinePercent = 51;
    // A draining bar loses this much every this many seconds: one unit per second.
    static constexpr float kDrainStep = 0.5f;
    static constexpr float kDrainInterval = 0.5f;

    static ZDFuelBar* newProgressBar();
    bool init() override;
    const char* kindName() const override { return kClassName; }
    // Listings show the background picture's box: the bar has no size of its own.
    engine::Rect worldBox() const override;

    // The icon appears from the next update on; "" means none.
    void setAcessoryImage(const std::string& name) { accessoryImage_ = name; }
    const std::string& getAcessoryImage() const { return accessoryImage_; }
    void setMaxValue(float value);
    float getMaxValue() const { return maxValue_; }
    void setCurrentValue(float value);
    float getCurrentValue() const { return currentValue_; }
    // Adds `delta`, clipped at the maximum; a bar may be emptied below zero (it shows empty).
    void increaseBar(float delta);
    bool hasValue() const { return currentValue_ > 0; }

    void hide();
    void show();
    // Maximum and value become `seconds`; the bar shows and loses one unit per second, then hides.
    // Starting again while it drains starts over from the new time.
    void decreaseBarToZeroOnTimeInterval(float seconds);
    bool isDraining() const { return draining_; }

    // Kept for the screens that size their bars; the bar itself does not use it.
    void setCustomScale(float scale) { customScale_ = scale; }
    float getCustomScale() const { return customScale_; }

    void updateBar();
    // Rebuilds the bar picture for the current value; `animated` moves it there in 0.1 s. The
    // first flag is not used.
    void updateBar(bool unused, bool animated);

    engine::ProgressTimer* getBar() const;
    engine::Sprite* getBackgroundSprite() const { return backgroundSprite_.get(); }
    // nullptr while the bar has no icon.
    engine::Sprite* getAccessorySprite() const;

private:
    void drainStep(float dt);
    void stopDraining();
    void setPartsVisible(bool visible);
    engine::ProgressTimer* renewed(engine::ProgressTimer* bar);
    // A new bar from `image` (and no icon) in place of the present ones.
    engine::ProgressTimer* rebuildBar(const std::string& image);
    // The icon for the accessory image: the present one while the bar and the image stay, else a
    // new one; null without an image.
    engine::Sprite* accessoryFor(bool barKept);
    void removeAccessory();

    std::string backgroundImage_ = kBackgroundImage;
    std::string highImage_ = kHighImage;
    std::string lowImage_ = kLowImage;
    engine::RefPtr<engine::Sprite> backgroundSprite_;
    std::string accessoryImage_;
    // The pictures the present bar and icon were made from ("" for none).
    std::string barImage_;
    std::string iconImage_;
    float maxValue_ = 100;
    float currentValue_ = 100;
    float customScale_ = 1;
    bool draining_ = false;
};
