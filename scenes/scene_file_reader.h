#pragma once
// Scene layout files: XML property lists that describe a menu screen or dialog as a tree of
// engine nodes. The reader builds that tree and binds it to the game's code by name: a root
// layer can become a registered screen instance, menu items get registered callbacks, named
// nodes are handed to their screen and each screen hears when its tree is complete.
//
// Every file goes through one check before anything is built: a key a node kind needs that is
// absent, or an array shorter than its value type, rejects the whole file with one warning, so a
// broken file never yields a half-built tree nor touches a screen.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {
class Node;
class PlistValue;
class Ref;
class Scene;
}  // namespace engine

// The spellings layout files and the reader agree on.
namespace scene_file {

inline constexpr std::string_view kFileType = "ZandrelScene";
inline constexpr std::string_view kEditorName = "Zandrel Scene Editor";
inline constexpr int kNewestFileVersion = 2;

// Node kinds, in the order they are matched. The strings are compared exactly.
enum class NodeKind : std::uint8_t {
    Unknown = 0,
    ParticleSystem = 1,
    ImageMenuItem = 2,
    ScreenButton = 3,  // built exactly like an image menu item
    Menu = 4,
    BitmapFontLabel = 5,
    Sprite = 6,
    GradientLayer = 7,
    ColorLayer = 8,
    Layer = 9,
    Node = 10,
};

inline constexpr std::string_view kParticleSystemKind = "ParticleSystem";
inline constexpr std::string_view kImageMenuItemKind = "ImageMenuItem";
inline constexpr std::string_view kScreenButtonKind = "ZDScreenButton";
inline constexpr std::string_view kMenuKind = "Menu";
inline constexpr std::string_view kBitmapFontLabelKind = "BitmapFontLabel";
inline constexpr std::string_view kSpriteKind = "Sprite";
inline constexpr std::string_view kGradientLayerKind = "GradientLayer";
inline constexpr std::string_view kColorLayerKind = "ColorLayer";
inline constexpr std::string_view kLayerKind = "Layer";
inline constexpr std::string_view kNodeKind = "Node";

NodeKind nodeKindFromString(std::string_view kind);

// Pictures and font used in place of those a file names but that cannot be loaded.
inline constexpr const char* kMissingTexture = "missing-texture.png";
inline constexpr const char* kMissingFont = "missing-font.fnt";

}  // namespace scene_file

// What the reader tells an observer about each node of the file right after building it (before
// its children), for content checks and tools. A node of an unknown kind is reported too, without
// a node; its children are still built, but neither they nor it join the tree.
struct SceneNodeReport {
    engine::Node* node = nullptr;   // nullptr when no node could be made of the entry
    std::string_view kind;          // as written in the file
    int depth = 0;                  // 0 for the root
    std::string_view memberName;    // "" when the node carries none
    std::string_view selectorName;  // menu items: the file's selector text, "" when none
    bool inTree = true;             // false when an entry above this one made no node
};
using SceneNodeObserver = std::function<void(const SceneNodeReport&)>;

class SceneFileReader {
public:
    SceneFileReader() = delete;

    // --- whole files ---------------------------------------------------------------------------
    // The root node of the file (autoreleased, except a registered screen, which its registry
    // keeps), or nullptr after a warning. `owner` is an extra receiver of members and callbacks.
    static engine::Node* nodeGraphFromFileOwner(const std::string& file, engine::Ref* owner,
                                                const SceneNodeObserver& observer = {});
    static engine::Node* nodeGraphFromFile(const std::string& file);
    // `dict` nullptr stands for a file that could not be read. `source` names it in warnings.
    static engine::Node* nodeGraphFromDictionaryOwner(const engine::PlistValue* dict, engine::Ref* owner,
                                                      std::string_view source = "scene dictionary",
                                                      const SceneNodeObserver& observer = {});
    static engine::Node* nodeGraphFromDictionary(const engine::PlistValue* dict);
    // A new scene with the file's root as its only child; the scene is empty when the file gives
    // no root.
    static engine::Scene* sceneWithNodeGraphFromFileOwner(const std::string& file, engine::Ref* owner);
    static engine::Scene* sceneWithNodeGraphFromFile(const std::string& file);

    // One node and its subtree. The subtree is checked first, as a file is; `root` nullptr makes
    // this node the root of what it builds. File names in the dictionaries get `assetsDir` in
    // front.
    static engine::Node* nodeFromDictionary(const engine::PlistValue& nodeDict, const std::string& assetsDir,
                                            engine::Ref* owner, engine::Node* root);

    // --- property groups, applied key by key ---------------------------------------------------
    // Sprites, image menu items and labels take their size from their picture or text.
    static void setPropsForNode(engine::Node* node, const engine::PlistValue& props, bool takesContentSize = true);
    static void setPropsForLayer(engine::Node* node, const engine::PlistValue& props);
    static void setPropsForLayerColor(engine::Node* node, const engine::PlistValue& props);
    static void setPropsForLayerGradient(engine::Node* node, const engine::PlistValue& props);
    static void setPropsForSprite(engine::Node* node, const engine::PlistValue& props);
    static void setPropsForLabel(engine::Node* node, const engine::PlistValue& props);
    static void setPropsForMenuItem(engine::Node* node, const engine::PlistValue& props);
    static void setPropsForParticleSystem(engine::Node* node, const engine::PlistValue& props);

    // --- values ------------------------------------------------------------------------------
    // A key that is absent, or an array too short for its type, reads as zeros (the file check
    // keeps such files from getting this far).
    static engine::Point pointValFromDictForKey(const engine::PlistValue& props, std::string_view key);
    static engine::Point pointNotScaledValFromDictForKey(const engine::PlistValue& props, std::string_view key);
    static engine::Size sizeValFromDictForKey(const engine::PlistValue& props, std::string_view key);
    static float floatValFromDictForKey(const engine::PlistValue& props, std::string_view key);
    static int intValFromDictForKey(const engine::PlistValue& props, std::string_view key);
    static bool boolValFromDictForKey(const engine::PlistValue& props, std::string_view key);
    static engine::Color3B color3ValFromDictForKey(const engine::PlistValue& props, std::string_view key);
    static engine::Color4F color4fValFromDictForKey(const engine::PlistValue& props, std::string_view key);
    static engine::BlendFunc blendFuncValFromDictForKey(const engine::PlistValue& props, std::string_view key);
    // "" when absent.
    static const std::string& stringValFromDictForKey(const engine::PlistValue& props, std::string_view key);

    static float getScaleXFactor() { return 1.0f; }
    static float getScaleYFactor() { return 1.0f; }
};
