#pragma once
// Pictures and labels for scene layout nodes, with the stand-ins shown when a file names a
// picture or font that cannot be loaded.

#include <string>
#include <unordered_map>

namespace engine {
class BitmapFontLabel;
class Sprite;
class Texture2D;
}  // namespace engine

namespace scene_file {

// The pictures of one read. Each name is resolved once: resolving a file name costs far more
// than building a node, and screens repeat their button pictures.
class PictureSource {
public:
    explicit PictureSource(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // Loads the frames of a sprite sheet into the frame cache. False when `sheet` is "" (pictures
    // then come from files).
    bool useSpriteSheet(const std::string& sheet) const;
    // The picture `name`: a frame of the loaded sheet, else the file assetsDir + name; the
    // missing-texture picture when neither exists. Never nullptr.
    engine::Sprite* pictureOrStandIn(const std::string& name, bool fromSheet);
    // The texture of the file assetsDir + name; nullptr when it cannot be loaded.
    engine::Texture2D* texture(const std::string& name);

private:
    engine::Texture2D* textureAt(const std::string& path);  // path as given, memoised

    std::string assetsDir_;
    std::unordered_map<std::string, engine::Texture2D*> textures_;  // held by the texture cache
};

// A picture file, or the missing-texture picture. Never nullptr.
engine::Sprite* pictureFileOrStandIn(const std::string& file);
// A label in `font`, else in the missing-font font; nullptr only when neither font loads.
engine::BitmapFontLabel* labelOrStandIn(const std::string& text, const std::string& font);

}  // namespace scene_file
