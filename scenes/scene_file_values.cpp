// Typed values of scene layout files, parsed from the text leaves of the property list.

#include <cstdlib>
#include <limits>

#include "engine/core/decimal_text.h"
#include "engine/scene/director.h"
#include "engine/services/plist_dictionary.h"
#include "scenes/scene_file_reader.h"

namespace {

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// The array under `key`, nullptr when there is none: looked up once for all its elements.
const engine::PlistValue* arrayOf(const engine::PlistValue& props, std::string_view key) {
    const engine::PlistValue* array = props.find(key);
    return array != nullptr && array->isArray() ? array : nullptr;
}

// Element `index` of `array`, "" when there is none.
const std::string& elementText(const engine::PlistValue* array, std::size_t index) {
    const engine::PlistValue* element = array != nullptr ? array->at(index) : nullptr;
    return element != nullptr ? element->text() : emptyText();
}

// Layout files write plain numbers ("-1", "255", "0.5"); those are read here without the C
// library, whose locale-aware parsers dominate a read. Anything else (spaces, signs, exponents,
// trailing text, many digits) goes to the library, which decides as before.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a run of digits starting at `from`.
std::size_t digitsFrom(const std::string& text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - from;
}

// atoi's result, without its undefined behaviour on out-of-range text: strtol saturates and the
// narrowing to int is modular.
int atoiOf(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    const std::size_t digits = digitsFrom(text, first);
    if (digits == 0 || digits > 9 || first + digits != text.size())
        return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    int value = 0;
    for (std::size_t i = first; i < text.size(); ++i) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

double strtodOf(const std::string& text) {
    // A sign, up to 15 digits before and after one point: parseDecimal rounds exactly as strtod.
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t whole = digitsFrom(text, first);
    std::size_t end = first + whole;
    std::size_t fraction = 0;
    if (end < text.size() && text[end] == '.') {
        fraction = digitsFrom(text, end + 1);
        end += 1 + fraction;
    }
    if (whole == 0 || whole > 15 || fraction > 15 || end != text.size()) return std::strtod(text.c_str(), nullptr);
    return engine::parseDecimal(text).value_or(0);
}

// A double beyond float's range becomes an infinity rather than undefined behaviour.
float narrow(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

float elementFloat(const engine::PlistValue* array, std::size_t index) {
    return narrow(strtodOf(elementText(array, index)));
}

int elementInt(const engine::PlistValue* array, std::size_t index) { return atoiOf(elementText(array, index)); }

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
    const engine::PlistValue* array = arrayOf(props, key);
    return {elementFloat(array, 0), elementFloat(array, 1)};
}

engine::Size SceneFileReader::sizeValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    const engine::PlistValue* array = arrayOf(props, key);
    return {elementFloat(array, 0), elementFloat(array, 1)};
}

engine::Color3B SceneFileReader::color3ValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    const engine::PlistValue* array = arrayOf(props, key);
    return {lowByte(elementInt(array, 0)), lowByte(elementInt(array, 1)), lowByte(elementInt(array, 2))};
}

engine::Color4F SceneFileReader::color4fValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    const engine::PlistValue* array = arrayOf(props, key);
    return {elementFloat(array, 0), elementFloat(array, 1), elementFloat(array, 2), elementFloat(array, 3)};
}

engine::BlendFunc SceneFileReader::blendFuncValFromDictForKey(const engine::PlistValue& props, std::string_view key) {
    const engine::PlistValue* array = arrayOf(props, key);
    return {static_cast<unsigned>(elementInt(array, 0)), static_cast<unsigned>(elementInt(array, 1))};
}
