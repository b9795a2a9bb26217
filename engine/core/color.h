#pragma once
// 3-byte, 4-byte and float colours.

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color4F&) const = default;
    static Color4F from(Color4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
    Color4B toBytes() const;
};

// Source and destination factors of a blend, as GL enum values (GL_ONE = 1, GL_SRC_ALPHA = 0x302, ...).
struct BlendFunc {
    unsigned src = 1;      // GL_ONE: textures hold premultiplied alpha
    unsigned dst = 0x303;  // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const BlendFunc&) const = default;

    static constexpr unsigned kZero = 0, kOne = 1, kSrcColor = 0x300, kOneMinusSrcColor = 0x301,
                              kSrcAlpha = 0x302, kOneMinusSrcAlpha = 0x303, kDstAlpha = 0x304,
                              kOneMinusDstAlpha = 0x305, kDstColor = 0x306, kOneMinusDstColor = 0x307;
    static BlendFunc premultiplied() { return {kOne, kOneMinusSrcAlpha}; }
    static BlendFunc straightAlpha() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
    static BlendFunc additive() { return {kSrcAlpha, kOne}; }
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
}  // namespace colors

}  // namespace engine
