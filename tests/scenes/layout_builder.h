/*
 * Builds scene layout files as property list text for the scene tests. The small helpers wrap
 * single values in XML, a layout node collects them by key along with its children, and layoutNode
 * fills in what a given kind needs. A test adjusts the node through chained calls, then layoutFile
 * wraps the tree with the file type and version, and parse turns such text into a plist value.
 */
#pragma once
// Small scene layout files written in the tests themselves: a node of any kind starts with every
// property its kind needs, and a test changes or drops the ones it is about.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/plist_dictionary.h"
#include "scenes/scene_file_reader.h"

namespace scenetest {

// The text goes in unescaped, so a caller has to write characters that XML reserves as entities.
inline std::string str(const std::string& text) { return "<string>" + text + "</string>"; }
inline std::string integer(int value) { return "<integer>" + std::to_string(value) + "</integer>"; }
// Takes text instead of a number, so a test decides the exact spelling that ends up in the file.
inline std::string real(const std::string& text) { return "<real>" + text + "</real>"; }
inline std::string boolean(bool value) { return value ? "<true/>" : "<false/>"; }
// Lists several numbers under one key, such as the two of a point or the three of a colour.
inline std::string reals(const std::vector<std::string>& values) {
    std::string xml = "<array>";
    for (const std::string& value : values) xml += real(value);
    return xml + "</array>";
}

// Keys a node may leave out.
inline const std::set<std::string>& optionalKeys() {
    // A missing key outside this set is one the node's kind needs.
    static const std::set<std::string> keys{"customClass", "memberVarAssignmentName", "spriteFramesFile"};
    return keys;
}

// A node under construction. The changing methods return the node itself, so calls can be chained
// straight from layoutNode.
struct LayoutNode {
    std::string kind;
    // Sorted by key, so the XML comes out the same whatever order the properties were set in.
    std::map<std::string, std::string> props;  // key → value as XML
    std::vector<LayoutNode> children;

    // Replaces an earlier value for the key, which is how a test overrides one of the defaults.
    LayoutNode& set(const std::string& key, const std::string& xml) {
        props[key] = xml;
        return *this;
    }
    // Leaves the key out of the file altogether, unlike setting an empty value. Dropping an absent
    // key does nothing.
    LayoutNode& drop(const std::string& key) {
        props.erase(key);
        return *this;
    }
    // The type says who receives the member; the default of 1 is the root of the file.
    LayoutNode& member(const std::string& name, int type = 1) {
        return set("memberVarAssignmentName", str(name)).set("memberVarAssignmentType", integer(type));
    }
    // Takes a copy, so a child must be complete before it is added; later changes to the original
    // don't reach the tree.
    LayoutNode& add(LayoutNode child) {
        children.push_back(std::move(child));
        return *this;
    }

    // Recurses through the tree and keeps children in the order they were added. The children
    // array is written even when it is empty.
    std::string xml() const {
        std::string out = "<dict><key>class</key>" + str(kind) + "<key>properties</key><dict>";
        for (const auto& [key, value] : props) out += "<key>" + key + "</key>" + value;
        out += "</dict><key>children</key><array>";
        for (const LayoutNode& child : children) out += child.xml();
        return out + "</array></dict>";
    }
};

// A node of `kind` with every property its kind reads, at neutral values.
inline LayoutNode layoutNode(const std::string& kind) {
    LayoutNode node{kind, {}, {}};
    // These apply to every kind; the blocks below add to them according to the kind. A kind that
    // matches none of the blocks, such as Node, gets only these.
    node.set("position", reals({"0", "0"}))
        .set("contentSize", reals({"0", "0"}))
        .set("scaleX", real("1"))
        .set("scaleY", real("1"))
        .set("anchorPoint", reals({"0", "0"}))
        .set("rotation", real("0"))
        .set("isRelativeAnchorPoint", boolean(true))
        .set("visible", boolean(true))
        .set("tag", integer(-1))
        .set("zOrder", integer(0))
        .set("memberVarAssignmentType", integer(0));
    // Both helpers work on the node above by reference, so calling them adds the properties
    // directly.
    const auto colour = [&](const std::string& key) { node.set(key, reals({"255", "255", "255"})); };
    const auto blend = [&] { node.set("blendFunc", reals({"770", "771"})); };
    if (kind == "Layer" || kind == "Menu" || kind == "ColorLayer" || kind == "GradientLayer") {
        node.set("touchEnabled", boolean(false)).set("accelerometerEnabled", boolean(false));
    }
    // Gradient layers pass through three blocks in turn: the touch settings above, the colour
    // settings here, and the second colour and direction below.
    if (kind == "ColorLayer" || kind == "GradientLayer") {
        colour("color");
        node.set("opacity", integer(255));
        blend();
    }
    if (kind == "GradientLayer") {
        colour("endColor");
        node.set("endOpacity", integer(255)).set("vector", reals({"0", "-1"}));
    }
    if (kind == "Sprite") {
        node.set("spriteFile", str("a.png")).set("opacity", integer(255));
        colour("color");
        node.set("flipX", boolean(false)).set("flipY", boolean(false));
        blend();
    }
    if (kind == "BitmapFontLabel") {
        node.set("fontFile", str("font.fnt")).set("string", str("AB")).set("opacity", integer(255));
        colour("color");
    }
    // The empty selector means that a plain item gets no callback until a test names one.
    if (kind == "ImageMenuItem" || kind == "ZDScreenButton") {
        node.set("spriteFileNormal", str("a.png"))
            .set("spriteFileSelected", str("b.png"))
            .set("spriteFileDisabled", str("a.png"))
            .set("target", integer(1))
            .set("selector", str(""))
            .set("isEnabled", boolean(true));
    }
    if (kind == "ParticleSystem") {
        // Settings for both gravity and radius motion are written together, whichever one the
        // emitter mode picks.
        node.set("spriteFile", str("a.png")).set("emitterMode", integer(0));
        for (const char* key : {"emissionRate", "duration", "life", "lifeVar"}) node.set(key, real("1"));
        node.set("posVar", reals({"0", "0"})).set("totalParticles", integer(10));
        for (const char* key : {"startSize", "startSizeVar", "endSize", "endSizeVar", "startSpin", "startSpinVar",
                                "endSpin", "endSpinVar"})
            node.set(key, integer(0));
        for (const char* key : {"startColor", "startColorVar", "endColor", "endColorVar"})
            node.set(key, reals({"1", "1", "1", "1"}));
        blend();
        node.set("gravity", reals({"0", "0"}));
        for (const char* key : {"angle", "angleVar", "speed", "speedVar", "tangentialAccel", "tangentialAccelVar",
                                "radialAccel", "radialAccelVar", "startRadius", "startRadiusVar", "endRadius",
                                "endRadiusVar", "rotatePerSecond", "rotatePerSecondVar"})
            node.set(key, integer(0));
    }
    return node;
}

// The version comes in as ready-made XML, so a test can pass a value of another type as well as
// another number.
inline std::string layoutFile(const LayoutNode& root, const std::string& fileType = "ZandrelScene",
                              const std::string& version = integer(2)) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>fileType</key>" + str(fileType) +
           "<key>fileVersion</key>" + version + "<key>nodeGraph</key>" + root.xml() + "</dict></plist>";
}

inline engine::PlistValue parse(const std::string& xml) {
    // The text must be a readable property list, because the result is taken out without a check.
    std::optional<engine::PlistValue> value = engine::PlistValue::readText(xml, "test layout");
    return std::move(*value);
}

}  // namespace scenetest
