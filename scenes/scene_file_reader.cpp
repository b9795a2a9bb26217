/*
 * Turns a parsed layout dictionary into a live tree of engine nodes. The dictionary's type and
 * version are tested, the whole tree is checked for required keys, and only then does a
 * TreeBuilder walk it recursively. For each entry the builder makes the node, applies its
 * properties, tells the observer, builds and attaches the children, and last hands the node to its
 * member receiver and sends the load notice. The build dereferences its lookups untested, so it
 * must not run on a dictionary that has not passed the check; checkAndBuild keeps the two steps
 * together.
 */
#include "scenes/scene_file_reader.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "engine/services/plist_dictionary.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_class_factory.h"
#include "scenes/scene_file_schema.h"
#include "scenes/scene_layer.h"

namespace scene_file {

// Compares the whole text, case included, so "sprite" gives Unknown, not Sprite. Unknown is an
// ordinary result: the check lets such an entry through and the build makes no node for it. A new
// kind needs a row here as well as a case in create and in propertyGroupsOf.
NodeKind nodeKindFromString(std::string_view kind) {
    static constexpr std::pair<std::string_view, NodeKind> kKinds[] = {
        {kParticleSystemKind, NodeKind::ParticleSystem},   {kImageMenuItemKind, NodeKind::ImageMenuItem},
        {kScreenButtonKind, NodeKind::ScreenButton},       {kMenuKind, NodeKind::Menu},
        {kBitmapFontLabelKind, NodeKind::BitmapFontLabel}, {kSpriteKind, NodeKind::Sprite},
        {kGradientLayerKind, NodeKind::GradientLayer},     {kColorLayerKind, NodeKind::ColorLayer},
        {kLayerKind, NodeKind::Layer},                     {kNodeKind, NodeKind::Node},
    };
    for (const auto& [text, value] : kKinds)
        if (kind == text) return value;
    return NodeKind::Unknown;
}

}  // namespace scene_file

namespace {

using scene_file::NodeKind;
using R = SceneFileReader;

// Builds one node tree that passed the file check, so every key the build reads is there.
// Holds only what a single call needs.
class TreeBuilder {
public:
    // Copies assetsDir but holds the observer by reference, so the observer must outlive the
    // builder. checkAndBuild keeps to this by using the builder as a temporary inside one call.
    TreeBuilder(const std::string& assetsDir, engine::Ref* owner, const SceneNodeObserver& observer)
        : assetsDir_(assetsDir), pictures_(assetsDir), owner_(owner), observer_(observer) {}

    // `inTree`: every entry above this one made a node, so this one joins the tree if it is made.
    engine::Node* build(const engine::PlistValue& nodeDict, engine::Node* root, int depth, bool inTree = true) {
        const std::string& kindText = R::stringValFromDictForKey(nodeDict, "class");
        // Dereferenced without a test because findMissingKey rejects a tree in which an entry,
        // even one of an unknown kind, lacks "properties" or "children".
        const engine::PlistValue& props = *nodeDict.find("properties");
        const engine::PlistValue& children = *nodeDict.find("children");
        const NodeKind kind = scene_file::nodeKindFromString(kindText);

        // For the top entry of a file root is still null at this point, so a menu item placed
        // there finds no target when its target type is 1.
        engine::Node* node = create(kind, props, root);
        applyGroups(node, kind, props);
        // Parents are reported before their children, with properties applied but the member name
        // not yet set. The report holds views, not copies, and a dictionary read from a file is
        // gone once nodeGraphFromFileOwner returns, so an observer that needs the text later must
        // copy it.
        if (observer_) {
            observer_({node, kindText, depth, R::stringValFromDictForKey(props, "memberVarAssignmentName"),
                       isMenuItem(kind) ? std::string_view(R::stringValFromDictForKey(props, "selector")) : "",
                       inTree});
        }
        // The first node made becomes the root for everything below it. If the top entry made no
        // node, root stays null and each child subtree takes its own top node as root.
        if (root == nullptr) root = node;

        for (std::size_t i = 0; i < children.size(); ++i) {
            const engine::PlistValue& childDict = *children.at(i);
            // Children are built even when this entry made no node, so the observer still sees
            // them. Once false, inTree stays false all the way down: an unknown entry at depth 1
            // reports true for itself, while its descendants at depth 2 and 3 report false.
            engine::Node* child = build(childDict, root, depth + 1, inTree && node != nullptr);
            // The order is stored with the child but used by its parent. A child of an unknown
            // kind was not checked for this key; an absent key reads as 0, and the value goes
            // unused because there is no child to add.
            const int zOrder = R::intValFromDictForKey(*childDict.find("properties"), "zOrder");
            if (child != nullptr && node != nullptr) {
                node->addChild(child, zOrder);
            } else {
                engine::log("WARNING! Failed to add child=%s to node=%s", scene_file::describeNode(childDict).c_str(),
                            scene_file::describeNode(nodeDict).c_str());
            }
        }

        // An entry without a node gets neither a member assignment nor a load notice.
        if (node == nullptr) return nullptr;
        // These two steps follow the loop so that the node's children are attached before its
        // receiver or the node itself is told. Deeper nodes therefore finish first and the root
        // last.
        assignMember(node, props, root);
        SceneClassFactory::respondsToSelectorDidLoadFromSceneFile(node);
        return node;
    }

private:
    static bool isMenuItem(NodeKind kind) { return kind == NodeKind::ImageMenuItem || kind == NodeKind::ScreenButton; }

    engine::Node* create(NodeKind kind, const engine::PlistValue& props, engine::Node* root) {
        const std::string& customClass = R::stringValFromDictForKey(props, "customClass");
        switch (kind) {
            case NodeKind::ParticleSystem: return createParticleSystem(props);
            case NodeKind::ImageMenuItem:
            case NodeKind::ScreenButton: return createImageMenuItem(props, root);
            case NodeKind::Menu: return engine::Menu::create();
            case NodeKind::BitmapFontLabel:
                return scene_file::labelOrStandIn(R::stringValFromDictForKey(props, "string"),
                                                  assetsDir_ + R::stringValFromDictForKey(props, "fontFile"));
            case NodeKind::Sprite: {
                // Has to come before the picture lookup, which needs to know whether a sprite
                // sheet is in use.
                const bool fromSheet = pictures_.useSpriteSheet(R::stringValFromDictForKey(props, "spriteFramesFile"));
                return pictures_.pictureOrStandIn(R::stringValFromDictForKey(props, "spriteFile"), fromSheet);
            }
            case NodeKind::GradientLayer:
                if (!customClass.empty()) SceneClassFactory::createCustomLayerGradientClassWithName(customClass);
                return engine::GradientLayer::create(engine::Color4B{}, engine::Color4B{});
            case NodeKind::ColorLayer:
                if (!customClass.empty()) SceneClassFactory::createCustomLayerColorClassWithName(customClass);
                return engine::ColorLayer::create(engine::Color4B{});
            case NodeKind::Layer: return createLayer(customClass);
            case NodeKind::Node:
                if (!customClass.empty()) SceneClassFactory::createCustomNodeClassWithName(customClass);
                return engine::Node::create();
            // A null node makes build skip the entry itself but still go through its children.
            case NodeKind::Unknown: return nullptr;
        }
        return nullptr;
    }

    // Runs the common node setter first, then each setter whose group bit the kind carries, in
    // table order. A gradient layer carries three of these bits and so passes through
    // setPropsForLayer, setPropsForLayerColor and setPropsForLayerGradient; reordering the rows
    // changes which setter has the last word.
    static void applyGroups(engine::Node* node, NodeKind kind, const engine::PlistValue& props) {
        if (node == nullptr) return;
        using Setter = void (*)(engine::Node*, const engine::PlistValue&);
        static constexpr std::pair<scene_file::PropertyGroup, Setter> kLaterGroups[] = {
            {scene_file::kLayerGroup, &R::setPropsForLayer},
            {scene_file::kColorLayerGroup, &R::setPropsForLayerColor},
            {scene_file::kGradientGroup, &R::setPropsForLayerGradient},
            {scene_file::kSpriteGroup, &R::setPropsForSprite},
            {scene_file::kLabelGroup, &R::setPropsForLabel},
            {scene_file::kMenuItemGroup, &R::setPropsForMenuItem},
            {scene_file::kParticleGroup, &R::setPropsForParticleSystem},
        };
        const unsigned groups = scene_file::propertyGroupsOf(kind);
        // Called apart from the table because its third parameter does not fit Setter. The file
        // check asks the same takesContentSize, so "contentSize" is required for the kinds that
        // are told to use it here.
        R::setPropsForNode(node, props, scene_file::takesContentSize(kind));
        for (const auto& [group, setter] : kLaterGroups)
            if ((groups & group) != 0) setter(node, props);
    }

    engine::Node* createParticleSystem(const engine::PlistValue& props) {
        engine::ParticleSystem* system = engine::ParticleSystem::create(2048);
        if (system == nullptr) return nullptr;
        // The property setters receive only the node and its dictionary, so the texture, which is
        // found through pictures_, is set here.
        system->setTexture(pictures_.texture(R::stringValFromDictForKey(props, "spriteFile")));
        return system;
    }

    // One sprite sheet setting serves all three pictures. The callback is looked up by name on the
    // chosen target before the item is created, since the item takes both at creation.
    engine::Node* createImageMenuItem(const engine::PlistValue& props, engine::Node* root) {
        const bool fromSheet = pictures_.useSpriteSheet(R::stringValFromDictForKey(props, "spriteFramesFile"));
        const auto picture = [&](std::string_view key) {
            return pictures_.pictureOrStandIn(R::stringValFromDictForKey(props, key), fromSheet);
        };
        engine::Sprite* normal = picture("spriteFileNormal");
        engine::Sprite* selected = picture("spriteFileSelected");
        engine::Sprite* disabled = picture("spriteFileDisabled");

        const int targetType = R::intValFromDictForKey(props, "target");
        // Type 1 picks the root, type 2 the owner, and other values pick nothing. Root and owner
        // can themselves be null, which is why the target is tested again before the lookup.
        engine::Ref* target = targetType == 1 ? root : targetType == 2 ? owner_ : nullptr;
        const std::string& selectorName = R::stringValFromDictForKey(props, "selector");
        engine::MenuSelector callback = nullptr;
        if (!selectorName.empty() && target != nullptr)
            callback = SceneClassFactory::createCustomSelectorWithName(selectorName, target);
        // The item gets a target and a callback together or neither. With type 2 and a null owner,
        // or a selector name that yields no callback, both are null and the item is still created.
        if (callback == nullptr) target = nullptr;
        engine::ImageMenuItem* item = engine::ImageMenuItem::create(normal, selected, disabled, target, callback);
        // The name is recorded only when a callback was found, whereas the observer receives the
        // file's selector text in either case.
        if (item != nullptr && callback != nullptr) item->setSelectorName(selectorName);
        return item;
    }

    // Prefers the screen registered under the class name. An empty name, a name with no screen or
    // a failed init falls back to a plain layer, so the entry's children still have a parent.
    static engine::Node* createLayer(const std::string& customClass) {
        if (!customClass.empty()) {
            if (SceneLayer* screen = SceneClassFactory::createCustomLayerClassWithName(customClass)) {
                // The constructor already ran at registration; only the engine layer's set-up is due.
                screen->prepareForLayout();
                // The qualified call runs the engine layer's own init and bypasses an override in
                // the screen's class.
                if (screen->engine::Layer::init()) return screen;
            }
        }
        return engine::Layer::create();
    }

    // An empty name or type 0 means no assignment. Type 2 selects the owner and other non-zero
    // types the root, so a root node with type 1 is handed to itself. The member name is set
    // before the receiver is tested, so it stays on the node even when the owner is null.
    void assignMember(engine::Node* node, const engine::PlistValue& props, engine::Node* root) const {
        const std::string& name = R::stringValFromDictForKey(props, "memberVarAssignmentName");
        const int type = R::intValFromDictForKey(props, "memberVarAssignmentType");
        if (name.empty() || type == 0) return;
        node->setMemberName(name);  // tree listings find the node by it
        engine::Ref* receiver = type == 2 ? owner_ : root;
        if (receiver != nullptr) SceneClassFactory::assignIvarToParent(node, receiver, name);
    }

    std::string assetsDir_;
    scene_file::PictureSource pictures_;
    engine::Ref* owner_;
    const SceneNodeObserver& observer_;
};

engine::Node* checkAndBuild(const engine::PlistValue& nodeDict, std::string_view source, const std::string& assetsDir,
                            engine::Ref* owner, engine::Node* root, const SceneNodeObserver& observer) {
    // A given root means the new node is meant to hang below something, so its top entry must then
    // carry "zOrder" like a child.
    if (auto missing = scene_file::findMissingKey(nodeDict, root != nullptr)) {
        engine::log("WARNING! Rejected %.*s: %s lacks the key \"%s\" or holds it in the wrong form",
                    static_cast<int>(source.size()), source.data(), missing->node.c_str(), missing->key.c_str());
        return nullptr;
    }
    // The node is returned unattached even when a root was given; that root only receives members
    // and callbacks, and adding the node to a parent is left to the caller.
    return TreeBuilder(assetsDir, owner, observer).build(nodeDict, root, 0);
}

}  // namespace

engine::Node* SceneFileReader::nodeGraphFromFileOwner(const std::string& file, engine::Ref* owner,
                                                      const SceneNodeObserver& observer) {
    const std::optional<engine::PlistValue> dict = engine::PlistValue::readFile(file);
    // The pointer refers to the local dictionary, which lives until the build has returned. A
    // failed read is passed on as null and rejected there.
    return nodeGraphFromDictionaryOwner(dict ? &*dict : nullptr, owner, file, observer);
}

engine::Node* SceneFileReader::nodeGraphFromFile(const std::string& file) { return nodeGraphFromFileOwner(file, nullptr); }

engine::Node* SceneFileReader::nodeGraphFromDictionaryOwner(const engine::PlistValue* dict, engine::Ref* owner,
                                                            std::string_view source, const SceneNodeObserver& observer) {
    if (dict == nullptr || stringValFromDictForKey(*dict, "fileType") != scene_file::kFileType) {
        engine::logLine("WARNING! Trying to load invalid file type");
        return nullptr;
    }
    // Tested before the structure, so a newer file gets the version warning even if its layout has
    // changed. Versions up to 2 pass; an absent version reads as 0, passes too, and is caught by
    // the key test below.
    if (intValFromDictForKey(*dict, "fileVersion") > scene_file::kNewestFileVersion) {
        engine::log("WARNING! Trying to load file made with a newer version of %.*s. Please update the "
                    "SceneFileReader class",
                    static_cast<int>(scene_file::kEditorName.size()), scene_file::kEditorName.data());
        return nullptr;
    }
    const engine::PlistValue* version = dict->find("fileVersion");
    const engine::PlistValue* graph = dict->find("nodeGraph");
    const char* missingKey = version == nullptr || !version->isText() ? "fileVersion"
                             : graph == nullptr || !graph->isDict()   ? "nodeGraph"
                                                                      : nullptr;
    if (missingKey != nullptr) {
        engine::log("WARNING! Rejected %.*s: the file lacks the key \"%s\" or holds it in the wrong form",
                    static_cast<int>(source.size()), source.data(), missingKey);
        return nullptr;
    }
    // The null root makes the top entry the root of its own tree and spares it the "zOrder" key.
    return checkAndBuild(*graph, source, "", owner, nullptr, observer);
}

engine::Node* SceneFileReader::nodeGraphFromDictionary(const engine::PlistValue* dict) {
    return nodeGraphFromDictionaryOwner(dict, nullptr);
}

engine::Scene* SceneFileReader::sceneWithNodeGraphFromFileOwner(const std::string& file, engine::Ref* owner) {
    engine::Scene* scene = engine::Scene::create();
    if (engine::Node* root = nodeGraphFromFileOwner(file, owner)) scene->addChild(root);
    return scene;
}

engine::Scene* SceneFileReader::sceneWithNodeGraphFromFile(const std::string& file) {
    return sceneWithNodeGraphFromFileOwner(file, nullptr);
}

engine::Node* SceneFileReader::nodeFromDictionary(const engine::PlistValue& nodeDict, const std::string& assetsDir,
                                                  engine::Ref* owner, engine::Node* root) {
    // The empty observer turns reporting off; the temporary lives until the call ends, which is as
    // long as the builder refers to it.
    return checkAndBuild(nodeDict, "node dictionary", assetsDir, owner, root, {});
}
