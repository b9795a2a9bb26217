// A layout file's tree as tools list it: the names the file gives reach the nodes it builds.
#include "engine/scene/node_description.h"
#include "scene_fixture.h"
#include "scenes/scene_class_registry.h"

namespace scenetest {
namespace {

class SceneTreeListing : public SceneTest {};

TEST_F(SceneTreeListing, MembersSelectorsAndTextsComeFromTheFile) {
    const std::string className = uniqueName("ListedScreen");
    SceneClassRegistry::getInstance()->addNewClass<RecordingScreen>(className);
    SceneClassRegistry::getInstance()->addSelector(className + "::touchPlay:", &RecordingScreen::touchPlay);

    LayoutNode bound = layoutNode("ImageMenuItem")
                           .set("selector", str(className + "::touchPlay:"))
                           .set("position", reals({"100", "50"}))
                           .set("anchorPoint", reals({"0.5", "0.5"}))
                           .member("playButton");
    LayoutNode unbound = layoutNode("ImageMenuItem").set("selector", str(className + "::touchNothing:"));
    LayoutNode title = layoutNode("BitmapFontLabel").set("string", str("AB")).member("title", 2);
    engine::Node* root = read(layoutNode("Layer")
                                  .set("customClass", str(className))
                                  .add(layoutNode("Menu").add(bound).add(unbound))
                                  .add(title));
    ASSERT_NE(root, nullptr);

    const std::string listing = engine::listNodeTree(*root);
    // a.png is 20 by 10; the label's text is two glyphs 7 points apart.
    EXPECT_NE(listing.find("\n    ImageMenuItem member=playButton selector=" + className +
                           "::touchPlay: rect=90,45,20,10\n"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("\n    ImageMenuItem rect=0,0,20,10\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("\n  BitmapFontLabel member=title text=\"AB\" rect="), std::string::npos) << listing;
    root->removeAllChildren();  // the one screen instance outlives the test
}

}  // namespace
}  // namespace scenetest
