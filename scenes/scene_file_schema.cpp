/*
 * Decides which keys a layout entry must hold and searches a whole tree for the first one that is
 * absent or malformed. findMissingKey walks the entries from the top down, and propertyGroupsOf
 * and takesContentSize select the key tables for each kind. The builder uses those same two
 * functions to choose its setters, so the check and the build must change together. The check only
 * reads the dictionary, which lets the caller reject a file before a node exists.
 */
#include "scenes/scene_file_schema.h"

#include <span>
#include <string_view>

#include "engine/core/log.h"
#include "engine/services/plist_dictionary.h"

namespace scene_file {
namespace {

// A leaf, or an array of at least that many leaves.
enum class Shape : std::uint8_t { Leaf = 0, Pair = 2, Triple = 3, Quad = 4 };

// One table row. Keys that may be left out, such as "customClass", "spriteFramesFile" and
// "memberVarAssignmentName", have no row; they read as empty text when absent.
struct RequiredKey {
    std::string_view key;
    Shape shape;
};

using enum Shape;

constexpr RequiredKey kNodeKeys[] = {
    {"position", Pair}, {"scaleX", Leaf}, {"scaleY", Leaf}, {"anchorPoint", Pair}, {"rotation", Leaf},
    {"isRelativeAnchorPoint", Leaf}, {"visible", Leaf}, {"tag", Leaf}, {"memberVarAssignmentType", Leaf},
};
constexpr RequiredKey kContentSizeKey[] = {{"contentSize", Pair}};
// Needed only by entries with a parent, because the parent reads it when adding the child.
constexpr RequiredKey kZOrderKey[] = {{"zOrder", Leaf}};
constexpr RequiredKey kLayerKeys[] = {{"touchEnabled", Leaf}, {"accelerometerEnabled", Leaf}};
constexpr RequiredKey kColorLayerKeys[] = {{"color", Triple}, {"opacity", Leaf}, {"blendFunc", Pair}};
// A gradient layer is also checked against kLayerKeys and kColorLayerKeys, so it needs "blendFunc"
// although that is not listed here.
constexpr RequiredKey kGradientKeys[] = {
    {"color", Triple}, {"opacity", Leaf}, {"endColor", Triple}, {"endOpacity", Leaf}, {"vector", Pair},
};
constexpr RequiredKey kSpriteKeys[] = {
    {"spriteFile", Leaf}, {"opacity", Leaf}, {"color", Triple}, {"flipX", Leaf}, {"flipY", Leaf}, {"blendFunc", Pair},
};
constexpr RequiredKey kLabelKeys[] = {{"fontFile", Leaf}, {"string", Leaf}, {"opacity", Leaf}, {"color", Triple}};
constexpr RequiredKey kMenuItemKeys[] = {
    {"spriteFileNormal", Leaf}, {"spriteFileSelected", Leaf}, {"spriteFileDisabled", Leaf},
    {"target", Leaf},           {"selector", Leaf},           {"isEnabled", Leaf},
};
// Needed in both emitter modes. "emitterMode" must stay in this table, since its value decides
// which of the next two tables applies.
constexpr RequiredKey kParticleKeys[] = {
    {"spriteFile", Leaf},     {"emitterMode", Leaf},   {"emissionRate", Leaf},  {"duration", Leaf},
    {"posVar", Pair},         {"totalParticles", Leaf}, {"life", Leaf},          {"lifeVar", Leaf},
    {"startSize", Leaf},      {"startSizeVar", Leaf},  {"endSize", Leaf},       {"endSizeVar", Leaf},
    {"startSpin", Leaf},      {"startSpinVar", Leaf},  {"endSpin", Leaf},       {"endSpinVar", Leaf},
    {"startColor", Quad},     {"startColorVar", Quad}, {"endColor", Quad},      {"endColorVar", Quad},
    {"blendFunc", Pair},
};
constexpr RequiredKey kGravityModeKeys[] = {
    {"gravity", Pair},         {"angle", Leaf},           {"angleVar", Leaf},       {"speed", Leaf},
    {"speedVar", Leaf},        {"tangentialAccel", Leaf}, {"tangentialAccelVar", Leaf}, {"radialAccel", Leaf},
    {"radialAccelVar", Leaf},
};
constexpr RequiredKey kRadiusModeKeys[] = {
    {"startRadius", Leaf}, {"startRadiusVar", Leaf}, {"endRadius", Leaf},
    {"endRadiusVar", Leaf}, {"rotatePerSecond", Leaf}, {"rotatePerSecondVar", Leaf},
};

// Tests form, not meaning: a leaf has to be text, but whether it reads as a number is not
// examined.
bool hasShape(const engine::PlistValue* value, Shape shape) {
    if (value == nullptr) return false;
    if (shape == Leaf) return value->isText();
    // The enumerators double as element counts. Triple needs at least 3 texts: an array of 2
    // fails, and one of 4 passes with its last element unexamined.
    const auto count = static_cast<std::size_t>(shape);
    if (!value->isArray() || value->size() < count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!value->at(i)->isText()) return false;
    return true;
}

// Returns a pointer to the table row itself, which stays valid because the tables have static
// storage. The loop must bind by reference, or the pointer would refer to a dead copy.
const RequiredKey* firstMissing(const engine::PlistValue& props, std::span<const RequiredKey> keys) {
    for (const RequiredKey& required : keys)
        if (!hasShape(props.find(required.key), required.shape)) return &required;
    return nullptr;
}

// The first key of the node's own property groups that is missing.
const RequiredKey* firstMissingProperty(const engine::PlistValue& props, NodeKind kind, bool isChild) {
    const unsigned groups = propertyGroupsOf(kind);
    // An empty span stands for a table that does not apply, and firstMissing finds nothing to
    // report in it.
    std::span<const RequiredKey> checks[] = {
        kNodeKeys,
        takesContentSize(kind) ? std::span<const RequiredKey>(kContentSizeKey) : std::span<const RequiredKey>(),
        isChild ? std::span<const RequiredKey>(kZOrderKey) : std::span<const RequiredKey>(),
    };
    for (auto keys : checks)
        if (const RequiredKey* missing = firstMissing(props, keys)) return missing;

    // A new group needs a row here and one in the builder's kLaterGroups; with only the latter,
    // its setter would run on keys that were not checked.
    const std::pair<PropertyGroup, std::span<const RequiredKey>> groupKeys[] = {
        {kLayerGroup, kLayerKeys},   {kColorLayerGroup, kColorLayerKeys}, {kGradientGroup, kGradientKeys},
        {kSpriteGroup, kSpriteKeys}, {kLabelGroup, kLabelKeys},           {kMenuItemGroup, kMenuItemKeys},
        {kParticleGroup, kParticleKeys},
    };
    for (const auto& [group, keys] : groupKeys) {
        if ((groups & group) == 0) continue;
        if (const RequiredKey* missing = firstMissing(props, keys)) return missing;
    }
    if ((groups & kParticleGroup) != 0) {
        // Read only after kParticleKeys has passed, so a 0 comes from the file and not from an
        // absent key. 0 selects the gravity keys and other values the radius keys; keys of the
        // unused mode may be missing.
        const bool gravityMode = SceneFileReader::intValFromDictForKey(props, "emitterMode") == 0;
        return firstMissing(props, gravityMode ? std::span<const RequiredKey>(kGravityModeKeys)
                                               : std::span<const RequiredKey>(kRadiusModeKeys));
    }
    return nullptr;
}

}  // namespace

// The bits are combined with "or" and tested with "and". A menu counts as a layer and so needs the
// layer keys. Unknown has no bits, and the final return covers values outside the enumerators.
unsigned propertyGroupsOf(NodeKind kind) {
    switch (kind) {
        case NodeKind::ParticleSystem: return kNodeGroup | kParticleGroup;
        case NodeKind::ImageMenuItem:
        case NodeKind::ScreenButton: return kNodeGroup | kMenuItemGroup;
        case NodeKind::Menu: return kNodeGroup | kLayerGroup;
        case NodeKind::BitmapFontLabel: return kNodeGroup | kLabelGroup;
        case NodeKind::Sprite: return kNodeGroup | kSpriteGroup;
        case NodeKind::GradientLayer: return kNodeGroup | kLayerGroup | kColorLayerGroup | kGradientGroup;
        case NodeKind::ColorLayer: return kNodeGroup | kLayerGroup | kColorLayerGroup;
        case NodeKind::Layer: return kNodeGroup | kLayerGroup;
        case NodeKind::Node: return kNodeGroup;
        case NodeKind::Unknown: return 0;
    }
    return 0;
}

// Lists the exceptions, so a newly added kind requires "contentSize" unless it is named here.
bool takesContentSize(NodeKind kind) {
    return kind != NodeKind::Sprite && kind != NodeKind::ImageMenuItem && kind != NodeKind::ScreenButton &&
           kind != NodeKind::BitmapFontLabel;
}

// Has to cope with entries that failed the check, so both lookups are tested. Gives the class
// text, or "node" without one, followed by the member name in parentheses if there is one.
std::string describeNode(const engine::PlistValue& nodeDict) {
    const engine::PlistValue* kind = nodeDict.find("class");
    // Both texts come from the file and go into warnings: escaped and cut short.
    std::string name = kind != nullptr && kind->isText() ? engine::quotedForLog(kind->text()) : std::string("node");
    const engine::PlistValue* props = nodeDict.find("properties");
    const std::string member =
        props != nullptr ? SceneFileReader::stringValFromDictForKey(*props, "memberVarAssignmentName") : "";
    if (!member.empty()) name += "(" + engine::quotedForLog(member) + ")";
    return name;
}

// Checks an entry before its children and stops at the first fault, so a file with several faults
// yields one. The three structural keys come first because the later steps dereference them.
std::optional<MissingKey> findMissingKey(const engine::PlistValue& nodeDict, bool isChild) {
    const auto missing = [&](std::string_view key) { return MissingKey{describeNode(nodeDict), std::string(key)}; };
    // Reported with fixed text, since describeNode looks keys up in a dictionary and this value is
    // not one.
    if (!nodeDict.isDict()) return MissingKey{"node", "class"};
    const engine::PlistValue* kind = nodeDict.find("class");
    if (kind == nullptr || !kind->isText()) return missing("class");
    const engine::PlistValue* props = nodeDict.find("properties");
    if (props == nullptr || !props->isDict()) return missing("properties");
    const engine::PlistValue* children = nodeDict.find("children");
    if (children == nullptr || !children->isArray()) return missing("children");

    const NodeKind nodeKind = nodeKindFromString(kind->text());
    // An unknown kind has no known properties to require, but its children are still checked below
    // because the build visits them as well.
    if (nodeKind != NodeKind::Unknown) {
        if (const RequiredKey* key = firstMissingProperty(*props, nodeKind, isChild)) return missing(key->key);
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        const engine::PlistValue& child = *children->at(i);
        // An element that is not a dictionary cannot describe itself, so the fault is charged to
        // the parent's "children" key.
        if (!child.isDict()) return missing("children");
        if (auto fault = findMissingKey(child, true)) return fault;
    }
    return std::nullopt;
}

}  // namespace scene_file
