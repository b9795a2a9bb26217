// Which files the reader accepts, which node kinds it builds, and how it rejects broken files.

#include "engine/nodes/menu_item.h"
#include "engine/scene/scene.h"
#include "scene_fixture.h"
#include "scenes/scene_class_registry.h"

namespace scenetest {
namespace {

// Feeds small layouts to SceneFileReader and judges each load by the node graph it returns and by
// the warnings it logs. Both are needed, because a wrong header, an unknown root kind and a
// missing key all end in the same null result. The tests go from the header to the node kinds and
// then to incomplete trees, where one missing value fails the whole load, while an unknown kind
// costs just its own branch. Loops over cases clear the shared log before each load, so a line
// left by one case cannot satisfy the next.
constexpr const char* kInvalidType = "WARNING! Trying to load invalid file type";
constexpr const char* kNewerVersion = "WARNING! Trying to load file made with a newer version of";

using SceneFileHeader = SceneTest;

TEST_F(SceneFileHeader, AcceptsVersionsUpToTwoAndOnlyItsOwnFileType) {
    struct Case {
        std::string fileType;
        std::string version;
        const char* warning;  // nullptr: accepted
    };
    // 2.9 and 3.0 fix how reals are read: the fraction is cut, so 2.9 becomes 2 and passes, while
    // 3.0 becomes 3 and is refused. Rounding would turn 2.9 into 3 and fail its case.
    const Case cases[] = {
        {"ZandrelScene", integer(2), nullptr},
        {"ZandrelScene", integer(1), nullptr},
        {"ZandrelScene", real("2.9"), nullptr},  // read as an int: 2
        {"ZandrelScene", integer(3), kNewerVersion},
        {"ZandrelScene", real("3.0"), kNewerVersion},
        {"zandrelscene", integer(2), kInvalidType},
        {"CocoaScene", integer(2), kInvalidType},
        {"", integer(2), kInvalidType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileType + " " + c.version);
        // An accepted file must log nothing at all, so warnings of earlier rounds have to go
        // first. header.ccb is rewritten each round, so a result remembered under that name would
        // break the later cases.
        log_.clear();
        write("header.ccb", layoutFile(layoutNode("Layer"), c.fileType, c.version));
        engine::Node* root = SceneFileReader::nodeGraphFromFile("header.ccb");
        if (c.warning == nullptr) {
            ASSERT_NE(root, nullptr);
            EXPECT_STREQ(root->kindName(), "Layer");
            EXPECT_TRUE(log_.empty());
        } else {
            EXPECT_EQ(root, nullptr);
            EXPECT_TRUE(loggedContaining(c.warning));
        }
    }
}

TEST_F(SceneFileHeader, AFileThatCannotBeReadIsAnInvalidType) {
    write("broken.ccb", "<plist><dict><key>fileType</key>");
    EXPECT_EQ(SceneFileReader::nodeGraphFromFile("broken.ccb"), nullptr);
    EXPECT_EQ(SceneFileReader::nodeGraphFromFile("absent.ccb"), nullptr);
    EXPECT_EQ(SceneFileReader::nodeGraphFromDictionary(nullptr), nullptr);
    // The log is not cleared between the three calls, so the total covers malformed XML, a file
    // that does not exist and a null dictionary, at one warning per load.
    EXPECT_EQ(logCapture_.countOf(kInvalidType), 3);
}

TEST_F(SceneFileHeader, TheNewerVersionWarningNamesTheEditorAndTheReader) {
    write("new.ccb", layoutFile(layoutNode("Layer"), "ZandrelScene", integer(3)));
    EXPECT_EQ(SceneFileReader::nodeGraphFromFile("new.ccb"), nullptr);
    EXPECT_TRUE(logged("WARNING! Trying to load file made with a newer version of Zandrel Scene Editor. Please "
                       "update the SceneFileReader class"));
}

TEST_F(SceneFileHeader, TheSceneHoldsTheRootAsItsOnlyChild) {
    write("scene.ccb", layoutFile(layoutNode("Layer").add(layoutNode("Sprite"))));
    engine::Scene* scene = SceneFileReader::sceneWithNodeGraphFromFile("scene.ccb");
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0]->getChildrenCount(), 1u);
    // A failed load still yields a scene, one without children, so the result is used here without
    // a null check.
    EXPECT_EQ(SceneFileReader::sceneWithNodeGraphFromFile("absent.ccb")->getChildrenCount(), 0u);
}

using SceneNodeKinds = SceneTest;

TEST_F(SceneNodeKinds, EachKindStringBuildsItsNode) {
    const std::pair<std::string, std::string> kinds[] = {
        {"ParticleSystem", "ParticleSystem"}, {"ImageMenuItem", "ImageMenuItem"},
        {"ZDScreenButton", "ImageMenuItem"},  {"Menu", "Menu"},
        {"BitmapFontLabel", "BitmapFontLabel"}, {"Sprite", "Sprite"},
        {"GradientLayer", "GradientLayer"},   {"ColorLayer", "ColorLayer"},
        {"Layer", "Layer"},                   {"Node", "Node"},
    };
    LayoutNode root = layoutNode("Node");
    for (const auto& [kind, built] : kinds) root.add(layoutNode(kind));
    engine::Node* node = read(root);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getChildrenCount(), std::size(kinds));
    // Children and table entries are matched by position, so this relies on the reader keeping the
    // order in which the nodes were added.
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_STREQ(node->getChildren()[i]->kindName(), kinds[i].second.c_str()) << kinds[i].first;
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SceneNodeKinds, AnUnknownKindIsSkippedWithItsChildrenAndTheRestIsBuilt) {
    LayoutNode unknown = layoutNode("sprite");  // letter case matters
    unknown.add(layoutNode("Sprite").member("inner", 0)).add(layoutNode("Node"));
    LayoutNode root = layoutNode("Layer");
    root.add(layoutNode("Node")).add(unknown).add(layoutNode("Sprite"));
    engine::Node* node = read(root);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getChildrenCount(), 2u);
    EXPECT_STREQ(node->getChildren()[0]->kindName(), "Node");
    EXPECT_STREQ(node->getChildren()[1]->kindName(), "Sprite");
    // The whole log is compared, so order counts: the children of the unknown node are reported
    // before the node itself, and no further line may appear.
    EXPECT_EQ(log_, (std::vector<std::string>{
                        "WARNING! Failed to add child=Sprite(inner) to node=sprite",
                        "WARNING! Failed to add child=Node to node=sprite",
                        "WARNING! Failed to add child=sprite to node=Layer",
                    }));
}

TEST_F(SceneNodeKinds, AnUnknownRootGivesNoNode) {
    EXPECT_EQ(read(layoutNode("Scene").add(layoutNode("Sprite"))), nullptr);
    EXPECT_TRUE(logged("WARNING! Failed to add child=Sprite to node=Scene"));
}

TEST_F(SceneNodeKinds, ChildrenKeepFileOrderWithinAZOrder) {
    LayoutNode root = layoutNode("Layer");
    root.add(layoutNode("Node").set("tag", integer(1)).set("zOrder", integer(5)))
        .add(layoutNode("Node").set("tag", integer(2)).set("zOrder", integer(-1)))
        .add(layoutNode("Node").set("tag", integer(3)).set("zOrder", integer(5)))
        .add(layoutNode("Node").set("tag", integer(4)).set("zOrder", integer(0)));
    engine::Node* node = read(root);
    ASSERT_NE(node, nullptr);
    std::vector<int> tags, zOrders;
    for (engine::Node* child : node->getChildren()) {
        tags.push_back(child->getTag());
        zOrders.push_back(child->getZOrder());
    }
    // Sorting by zOrder turns the file's 5, -1, 5, 0 into -1, 0, 5, 5, which puts tag 2 first and
    // tag 4 second. Tags 1 and 3 share zOrder 5 and keep their file order; an unstable sort could
    // swap them.
    EXPECT_EQ(tags, (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(zOrders, (std::vector<int>{-1, 0, 5, 5}));
}

using SceneFileRejection = SceneTest;

// Keys a node of `kind` does not read in its set-up.
std::set<std::string> unreadKeys(const LayoutNode& node) {
    std::set<std::string> keys;
    if (node.kind == "Sprite" || node.kind == "ImageMenuItem" || node.kind == "ZDScreenButton" ||
        node.kind == "BitmapFontLabel")
        keys.insert("contentSize");
    if (node.kind == "ParticleSystem") {
        // The mode is found by comparing the stored value with what integer() gives for 0. at()
        // throws when the key is missing, so the node passed in must still have its emitterMode.
        const bool gravity = node.props.at("emitterMode") == integer(0);
        const std::vector<std::string> gravityKeys{"gravity", "angle", "angleVar", "speed", "speedVar",
                                                   "tangentialAccel", "tangentialAccelVar", "radialAccel",
                                                   "radialAccelVar"};
        const std::vector<std::string> radiusKeys{"startRadius", "startRadiusVar", "endRadius",
                                                  "endRadiusVar", "rotatePerSecond", "rotatePerSecondVar"};
        // Mode 0 leaves the six radius keys unread, any other value the nine gravity keys. Both
        // operands are named const vectors, so the conditional yields the vector itself rather
        // than a copy, and begin and end belong to the same container.
        keys.insert((gravity ? radiusKeys : gravityKeys).begin(), (gravity ? radiusKeys : gravityKeys).end());
    }
    return keys;
}

TEST_F(SceneFileRejection, EveryKeyAKindReadsMustBePresent) {
    std::vector<LayoutNode> nodes;
    for (const char* kind : {"ParticleSystem", "ImageMenuItem", "ZDScreenButton", "Menu", "BitmapFontLabel",
                             "Sprite", "GradientLayer", "ColorLayer", "Layer", "Node"})
        nodes.push_back(layoutNode(kind));
    // In emitterMode 1 the radius keys become the required ones and the gravity keys may go
    // missing.
    nodes.push_back(layoutNode("ParticleSystem").set("emitterMode", integer(1)));

    for (const LayoutNode& complete : nodes) {
        // Taken from the complete node, before anything is dropped: unreadKeys looks up
        // emitterMode and cannot work on a particle system that has lost it.
        const std::set<std::string> unread = unreadKeys(complete);
        for (const auto& [key, value] : complete.props) {
            SCOPED_TRACE(complete.kind + " without " + key);
            log_.clear();
            LayoutNode node = complete;
            node.drop(key);
            // The node sits below a Layer because a root may do without zOrder, and the loss of
            // that key would then go unnoticed.
            engine::Node* root = read(layoutNode("Layer").add(node), nullptr, "drop.ccb");
            if (optionalKeys().count(key) != 0 || unread.count(key) != 0) {
                EXPECT_NE(root, nullptr);
            } else {
                EXPECT_EQ(root, nullptr);
                EXPECT_TRUE(logged("WARNING! Rejected drop.ccb: " + complete.kind + " lacks the key \"" + key +
                                   "\" or holds it in the wrong form"));
            }
        }
    }
}

TEST_F(SceneFileRejection, ArraysShorterThanTheirTypeOrLeavesInTheirPlaceAreRejected) {
    const std::pair<std::string, std::string> broken[] = {
        {"position", reals({"1"})},
        {"anchorPoint", real("0.5")},
        {"color", reals({"255", "0"})},
        {"blendFunc", reals({"1"})},
        {"scaleX", reals({"1", "1"})},
    };
    for (const auto& [key, value] : broken) {
        SCOPED_TRACE(key);
        log_.clear();
        EXPECT_EQ(read(layoutNode("Layer").add(layoutNode("Sprite").set(key, value))), nullptr);
        EXPECT_TRUE(loggedContaining("lacks the key \"" + key + "\""));
    }
    log_.clear();
    // startColor is still too short with three elements, whereas color above fell short with two.
    // It has a load of its own because it is set on a particle system, not on a Sprite.
    LayoutNode particle = layoutNode("ParticleSystem").set("startColor", reals({"1", "1", "1"}));
    EXPECT_EQ(read(layoutNode("Layer").add(particle)), nullptr);
    EXPECT_TRUE(loggedContaining("lacks the key \"startColor\""));
}

TEST_F(SceneFileRejection, ExtraArrayElementsAreIgnored) {
    // The length is a minimum: of 3, 4, 5 the first two become the point and the 5 is dropped.
    engine::Node* root = read(layoutNode("Layer").set("position", reals({"3", "4", "5"})));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), (engine::Point{3, 4}));
}

TEST_F(SceneFileRejection, TheRootNeedsNoZOrderButEveryChildDoes) {
    // zOrder ranks a child among its siblings, and a root has none.
    EXPECT_NE(read(layoutNode("Layer").drop("zOrder")), nullptr);
    EXPECT_EQ(read(layoutNode("Layer").add(layoutNode("Node").drop("zOrder"))), nullptr);
}

TEST_F(SceneFileRejection, ARejectedFileNeverReachesItsScreen) {
    const std::string name = uniqueName("RejectedScreen");
    RecordingScreen* screen = SceneClassRegistry::getInstance()->addNewClass<RecordingScreen>(name);
    LayoutNode root = layoutNode("Layer").set("customClass", str(name));
    // The complete sprite with a member name comes before the one without flipY. A reader that
    // built nodes while still checking them would already have handed over logo when it met the
    // gap.
    root.add(layoutNode("Sprite").member("logo")).add(layoutNode("Sprite").drop("flipY"));
    EXPECT_EQ(read(root), nullptr);
    // An empty journal means that neither assignVars nor didLoadFromSceneFile was called, as both
    // write to it.
    EXPECT_TRUE(screen->ownJournal.empty());
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

TEST_F(SceneFileRejection, TheTreeItselfMustBeComplete) {
    const std::pair<std::string, std::string> files[] = {
        {"nodeGraph", "<?xml version=\"1.0\"?><plist><dict><key>fileType</key><string>ZandrelScene</string>"
                      "<key>fileVersion</key><integer>2</integer></dict></plist>"},
        {"fileVersion", "<?xml version=\"1.0\"?><plist><dict><key>fileType</key><string>ZandrelScene</string>"
                        "<key>nodeGraph</key>" + layoutNode("Layer").xml() + "</dict></plist>"},
    };
    for (const auto& [key, xml] : files) {
        log_.clear();
        write("partial.ccb", xml);
        EXPECT_EQ(SceneFileReader::nodeGraphFromFile("partial.ccb"), nullptr);
        EXPECT_TRUE(logged("WARNING! Rejected partial.ccb: the file lacks the key \"" + key +
                           "\" or holds it in the wrong form"));
    }
    // Each node dictionary leaves out one of its three parts. In the last one properties is empty
    // as well, yet the warning has to name children, the part that is absent.
    const std::pair<std::string, std::string> nodeParts[] = {
        {"class", "<dict><key>properties</key><dict/><key>children</key><array/></dict>"},
        {"properties", "<dict><key>class</key><string>Node</string><key>children</key><array/></dict>"},
        {"children", "<dict><key>class</key><string>Node</string><key>properties</key><dict/></dict>"},
    };
    for (const auto& [key, nodeXml] : nodeParts) {
        log_.clear();
        const std::string xml = "<plist><dict><key>fileType</key><string>ZandrelScene</string><key>fileVersion"
                                "</key><integer>2</integer><key>nodeGraph</key>" + nodeXml + "</dict></plist>";
        write("partial.ccb", xml);
        EXPECT_EQ(SceneFileReader::nodeGraphFromFile("partial.ccb"), nullptr);
        // Just the key is matched, since a node without class has no kind for the warning to name.
        EXPECT_TRUE(loggedContaining("lacks the key \"" + key + "\"")) << key;
    }
}

TEST_F(SceneFileRejection, NodeFromDictionaryChecksItsSubtreeToo) {
    // The dictionary goes in directly, without header or file, so the warning says "node
    // dictionary" where a load from a file gives the file's name.
    const engine::PlistValue dict = parse("<plist>" + layoutNode("Sprite").drop("opacity").xml() + "</plist>");
    EXPECT_EQ(SceneFileReader::nodeFromDictionary(dict, "", nullptr, nullptr), nullptr);
    EXPECT_TRUE(logged("WARNING! Rejected node dictionary: Sprite lacks the key \"opacity\" or holds it in the wrong "
                       "form"));
}

}  // namespace
}  // namespace scenetest
