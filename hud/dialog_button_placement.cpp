/*
 * Makes a button from its picture, stands it over its caption and adds it to the dialog; if the
 * picture fails, the dialog is left untouched.
 */
#include "hud/dialog_button_placement.h"

#include "engine/core/log.h"
#include "engine/nodes/bitmap_font_label.h"
#include "hud/zd_screen_button.h"

ZDScreenButton* addButtonOverCaption(engine::Node& dialog, const DialogButton& entry, float lift, int zOrder) {
    ZDScreenButton* button = ZDScreenButton::newButton(entry.picture, {0, 0}, &dialog, entry.callback);
    if (!button) return nullptr;
    button->setCallbackName(entry.callbackName);
    if (entry.caption) {
        const engine::Sprite* sprite = button->getNormalSprite();
        const float width = sprite ? sprite->boundingBox().size.width : 0;
        const engine::Point caption = entry.caption->getPosition();
        // The first point is the button's lower left corner: a caption at (200, 50), width 80 and
        // lift 30 give (160, 80).
        button->setPosition(button->getNewPointWithAnchorPoint({caption.x - width * 0.5f, caption.y + lift}, {0.5f, 0.5f}));
    } else {
        engine::log("%s: no caption to place %s over", dialog.kindName(), entry.picture);
    }
    dialog.addChild(button, zOrder);
    return button;
}
