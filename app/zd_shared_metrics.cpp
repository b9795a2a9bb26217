// Screen metrics: layout numbers are written for a 960 by 640 screen and halved to the 480 by 320
// design frame.
#include "app/zd_shared.h"

#include "engine/scene/director.h"

namespace {

// Derives the screen scales from the director's content scale and hands them out through static
// getters that read the shared instance. updateScreenSettings() has to run first, since the
// getters return what it stored.
float contentScale() { return engine::Director::getInstance()->getContentScaleFactor(); }

}  // namespace

void ZDShared::updateScreenSettings() {
    defaultResWidth_ = 960;
    defaultResHeight_ = 640;
    // No device class of another platform applies here.
    isiPad_ = isiPadRetina_ = isiPhone_ = isiPhone4Inch_ = isiPhoneRetina_ = false;
    const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
    winWidthInPixels_ = window.width;
    winHeightInPixels_ = window.height;
    // Taken once, so a later change of content scale shows here only after another call. Content
    // scale 1 gives 0.5, and 2 gives 1.
    scaleFactor_ = scaleX_ = scaleY_ = contentScale() * 0.5f;
}

float ZDShared::getDefaultResWidth() { return getInstance()->defaultResWidth_; }
float ZDShared::getDefaultResHeight() { return getInstance()->defaultResHeight_; }

// The pixel form multiplies by the current content scale again: at 2, the stored 1 becomes 2.
float ZDShared::getScaleX(bool inPixels) { return getInstance()->scaleX_ * (inPixels ? contentScale() : 1.0f); }
float ZDShared::getScaleY(bool inPixels) { return getInstance()->scaleY_ * (inPixels ? contentScale() : 1.0f); }
float ZDShared::getScaleXFactor() { return getScaleX(false); }
float ZDShared::getScaleYFactor() { return getScaleY(false); }
float ZDShared::getScaleFactor() { return getInstance()->scaleFactor_; }

bool ZDShared::getIsiPad() { return getInstance()->isiPad_; }
bool ZDShared::getIsiPadRetina() { return getInstance()->isiPadRetina_; }
bool ZDShared::getIsiPhone() { return getInstance()->isiPhone_; }
bool ZDShared::getIsiPhone4Inch() { return getInstance()->isiPhone4Inch_; }
bool ZDShared::getIsiPhoneRetina() { return getInstance()->isiPhoneRetina_; }

engine::Point ZDShared::ZDPointMake(float x, float y) const {
    // The 2 cancels the 0.5 in the stored scales: at content scale 1, x = 960 stays 960 instead of
    // becoming 480.
    const float k = (isiPhone_ || getIsAndroid()) ? 2.0f : 1.0f;
    return {x * scaleX_ * k, y * scaleY_ * k};
}
