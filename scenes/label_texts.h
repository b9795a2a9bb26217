#pragma once
// Setting the texts of a screen's labels. A layout file may leave a label out, so every helper
// takes a label that may be missing and then does nothing.

#include <string>
#include <string_view>

#include "data/zd_language.h"
#include "engine/nodes/bitmap_font_label.h"

inline std::string translatedText(std::string_view key) { return ZDLanguage::getInstance()->translateTo(key); }

inline void setLabelText(engine::BitmapFontLabel* label, const std::string& text) {
    if (label) label->setString(text);
}

inline void setTranslatedText(engine::BitmapFontLabel* label, std::string_view key) { setLabelText(label, translatedText(key)); }
