#pragma once
// The game's icon as a picture of its resource folder: drawn by the content generator together
// with the desktop's icons, shown by the host as the icon of its window.

namespace engine {

inline constexpr const char* kAppIconFile = "zandrel_icon.png";
inline constexpr int kAppIconSide = 128;  // pixels, square

}  // namespace engine
