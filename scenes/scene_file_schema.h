#pragma once
// Which keys each node kind of a scene layout file must carry, and the check that finds the first
// one a node tree lacks.

#include <optional>
#include <string>

#include "scenes/scene_file_reader.h"

namespace engine {
class PlistValue;
}

namespace scene_file {

// Property groups; a kind applies its groups in this order.
enum PropertyGroup : unsigned {
    kNodeGroup = 1u << 0,
    kLayerGroup = 1u << 1,
    kColorLayerGroup = 1u << 2,
    kGradientGroup = 1u << 3,
    kSpriteGroup = 1u << 4,
    kLabelGroup = 1u << 5,
    kMenuItemGroup = 1u << 6,
    kParticleGroup = 1u << 7,
};

// 0 for an unknown kind.
unsigned propertyGroupsOf(NodeKind kind);
// Sprites, image menu items and labels size themselves from their picture or text.
bool takesContentSize(NodeKind kind);

struct MissingKey {
    std::string node;  // the node's kind, and its member name in parentheses when it has one
    std::string key;
};

// The first key, in build order, that the tree below `nodeDict` needs but lacks or holds in the
// wrong form (a leaf where an array belongs, an array shorter than its value type). `isChild`:
// the parent reads the node's "zOrder". Unknown kinds need only the keys of the tree itself.
std::optional<MissingKey> findMissingKey(const engine::PlistValue& nodeDict, bool isChild);

// "Kind" or "Kind(member)", naming a node in warnings.
std::string describeNode(const engine::PlistValue& nodeDict);

}  // namespace scene_file
