// The key-value store reads and writes its floating-point values as std::from_chars and
// std::to_chars do, on every C++ library (the browser build's lacks them for floating point).
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "engine/services/key_value_store.h"

namespace {

constexpr float kNoNumber = -7.5f;  // the caller's default: the text held no float

// What std::from_chars makes of `text` as a float, where the library has it.
float fromCharsFloat(const std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : kNoNumber;
}

TEST(KeyValueNumbers, AFloatIsReadAsFromCharsReadsIt) {
    const std::string texts[] = {"0.1", "-2.5", "1e38", "3.4028234e38", "1e39", "-1e39", "1e-45", "1e-46",
                                 "1e-50", "0", "-0", "inf", "-infinity", "nan", "1e400", "+1", " 1", "1x", ""};
    engine::KeyValueStore store;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        store.setStringForKey("f", text);
        const float read = store.getFloatForKey("f", kNoNumber);
        const float expected = fromCharsFloat(text);
        if (expected != expected) {
            EXPECT_NE(read, read) << "not a NaN";
        } else {
            EXPECT_EQ(read, expected);
        }
    }
}

TEST(KeyValueNumbers, WrittenNumbersReadBackExactly) {
    engine::KeyValueStore store;
    const float floats[] = {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                            -1234.5f};
    for (const float value : floats) {
        store.setFloatForKey("f", value);
        EXPECT_EQ(store.getFloatForKey("f"), value) << store.getStringForKey("f");
    }
    const double doubles[] = {0.1, 1.0 / 3.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                              -98765.4321};
    for (const double value : doubles) {
        store.setDoubleForKey("d", value);
        EXPECT_EQ(store.getDoubleForKey("d"), value) << store.getStringForKey("d");
    }
    // A float is written as to_chars writes it: the shortest text that reads back.
    store.setFloatForKey("f", 0.1f);
    EXPECT_EQ(store.getStringForKey("f"), "0.1");
}

}  // namespace
