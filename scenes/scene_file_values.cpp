// Typed values of scene layout files, parsed from the text leaves of the property list.

#include <cstdlib>
#include <limits>

#include "engine/scene/director.h"
#include "engine/services/plist_dictionary.h"
#include "scenes/scene_file_reader.h"

namespace {

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// Element `index` of the array under `key`, "" when there is none.
const std::string& elementText(const engine::PlistValue& props, std::string_view key, std::size_t index) {
    const engine::PlistValue* array = props.find(key);
    const engine::PlistValue* element = array != nullptr && array->isArray() ? array->at(index) : nullptr;
    return element != nullptr ? element->text() : emptyText();
}

// atoi's result, without its undefined behaviour on out-of-range text: strtol saturates and the
// narrowing to int is modular.
int atoiOf(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

double strtodOf(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// A double beyond float's range becomes an infinity rather than undefined behaviour.
float narrow(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

float elementFloat(const engine::PlistValue& props, std::string_view key, std::size_t index) {
    return narrow(strtodOf(elementText(props, key, index)));
}

int elementInt(const engine::PlistValue& props, std::string_view key, std::size_t index) {
    return atoiOf(elementText(props, key, index));
}

std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

const std::string& SceneFileReader::stringValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    const engine::PlistValue* value = props.find(key);
    return value != nullptr ? value->text() : emptyText();
}

int SceneFileReader::intValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    return atoiOf(stringValFromDictForKey(props, key));
}

bool SceneFileReader::boolValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    return intValFromDictForKey(props, key) != 0;
}

float SceneFileReader::floatValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    return narrow(strtodOf(stringValFromDictForKey(props, key)));
}

engine::Point SceneFileReader::pointValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Point written = pointNotScaledValFromDictForKey(props, key);
    return {written.x / contentScale * getScaleXFactor(), written.y / contentScale * getScaleYFactor()};
}

engine::Point SceneFileReader::pointNotScaledValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    return {elementFloat(props, key, 0), elementFloat(props, key, 1)};
}

engine::Size SceneFileReader::sizeValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    return {elementFloat(props, key, 0), elementFloat(props, key, 1)};
}

engine::Color3B SceneFileReader::color3ValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    return {lowByte(elementInt(props, key, 0)), lowByte(elementInt(props, key, 1)), lowByte(elementInt(props, key, 2))};
}

engine::Color4F SceneFileReader::color4fValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    return {elementFloat(props, key, 0), elementFloat(props, key, 1), elementFloat(props, key, 2),
            elementFloat(props, key, 3)};
}

engine::BlendFunc SceneFileReader::blendFuncValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    return {static_cast<unsigned>(elementInt(props, key, 0)), static_cast<unsigned>(elementInt(props, key, 1))};
}
