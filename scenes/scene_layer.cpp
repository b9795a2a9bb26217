/*
 * Builds the loading overlay when a layout is complete, shows and hides it on request, and keeps
 * the sound button's picture in step with the sound state. The overlay and its caption are held in
 * two members that stay null until didLoadFromSceneFile runs, so showing or hiding before then
 * does nothing. A repeated layout read goes through prepareForLayout first, which drops both so
 * that they are built afresh.
 */
#include "scenes/scene_layer.h"

#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/core/log.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/scene_assets.h"

// Ignores both arguments, so a name that reaches this method is dropped without a report.
bool SceneLayer::assignVars(engine::Node*, const std::string&) { return true; }

void SceneLayer::didLoadFromSceneFile() {
    layerLoading_ = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0});
    layerLoading_->setPosition(0, 0);
    layerLoading_->setAnchorPoint({0, 0});
    layerLoading_->setOpacity(kLoadingOpacity);

    // The label can be null; the overlay then works without a caption, which is why the later uses
    // test titleLoading_.
    titleLoading_ = scene_file::labelOrStandIn(ZDLanguage::getInstance()->translateTo("LOADING"), kLoadingFont);
    if (titleLoading_) {
        titleLoading_->setAnchorPoint({0.5f, 0.5f});
        layerLoading_->addChild(titleLoading_);
    }
    addChild(layerLoading_, kLoadingZOrder);
    hideLoadingLayer();
}

void SceneLayer::prepareForLayout() {
    // The first call just raises the flag, so whatever the screen already holds at that moment
    // stays in place.
    if (layoutRead_) {
        removeFromParent(true);
        removeAllChildren(true);
        layerLoading_ = nullptr;
        titleLoading_ = nullptr;
    }
    layoutRead_ = true;
}

void SceneLayer::showLoadingLayer(float width, float height, float scale) {
    if (!layerLoading_) return;
    layerLoading_->setContentSize({width, height});
    layerLoading_->setVisible(true);
    if (titleLoading_) titleLoading_->setVisible(true);

    // Added again so it is the newest child at its z-order: drawn over anything added since.
    removeChild(layerLoading_, false);
    layerLoading_->setAnchorPoint({0, 0});
    engine::log("width/height:%f,%f", width, height);
    if (titleLoading_) titleLoading_->setPosition(width * 0.5f / scale, height * 0.5f / scale);
    addChild(layerLoading_, kLoadingZOrder);
}

void SceneLayer::hideLoadingLayer() {
    if (layerLoading_) layerLoading_->setVisible(false);
    if (titleLoading_) titleLoading_->setVisible(false);
}

void SceneLayer::updateSoundButtonTogle(engine::ImageMenuItem* item, bool showCurrent) {
    if (item == nullptr) return;
    const bool soundOn = ZDSound::getInstance()->isSoundEnabled();
    // With sound on, showCurrent true picks the "on" picture and false the "off" picture.
    const bool showOn = showCurrent ? soundOn : !soundOn;
    item->setNormalImage(scene_file::pictureFileOrStandIn(showOn ? kSoundOnPicture : kSoundOffPicture));
}

void SceneLayer::onEnter() {
    engine::Layer::onEnter();
    hideLoadingLayer();
}
