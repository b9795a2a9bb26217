// The tree listing tools read to find nodes on screen: kinds, names, boxes and state per line.
#include <gtest/gtest.h>

#include "director_fixture.h"
#include "engine/core/design_frame.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/node_description.h"
#include "engine/scene/transitions.h"

namespace engine::testing {
namespace {

// A callback target that does nothing: it gives the menu items a method to point at, and the tests
// list the items without activating them.
class Receiver : public Ref {
public:
    void touchPlayButton(Ref*) {}
};

// A game-style button: its touch area is a picture drawn around its position, not its content
// rectangle, and it names its own callback.
class PictureButton : public Layer {
public:
    static PictureButton* create() { return createAutoreleased<PictureButton>(); }
    const char* kindName() const override { return "PictureButton"; }
    // The size is fixed in world units and only the centre follows the node. At (440, 290) in a
    // layer at (10, 20) the centre is (450, 310), so the box starts at (425, 300).
    Rect worldBox() const override {
        const Point centre = convertToWorldSpace({0, 0});
        return {{centre.x - 25, centre.y - 10}, {50, 20}};
    }
    // The base fills in the description first, so the selector set here is the one that stays.
    void describe(NodeDescription& description) const override {
        Layer::describe(description);
        description.selector = "touchPauseButton";
    }
};

// Makes a plain node without a name or tag. Handed to a menu item as its image, it shows up in the
// listing as a "Node" line nested under the item.
Node* sizedNode(float width, float height) {
    Node* node = Node::create();
    node->setContentSize({width, height});
    return node;
}

TEST(NodeDescriptionLine, FieldsAppearInOrderOnlyWhenTheyApply) {
    struct Case {
        const char* name;
        // Filled by position: kind, member, selector, text, world box, disabled, focused. The rows
        // that leave out the last value are not focused. A text of std::nullopt leaves the field
        // out of the line.
        NodeDescription description;
        // Tag and hidden are handed to describeNodeLine beside the description. kInvalidTag leaves
        // the tag out, while 0 is a tag like others and is printed.
        int tag;
        bool hidden;
        const char* expected;
    };
    // Numbers are rounded to tenths and lose a trailing ".0": 12.34 gives 12.3, 0.25 gives 0.3 and
    // 99.96 gives 100. The -0.04 rounds to zero and must print as 0, not -0, whereas -7.5 keeps
    // its sign.
    const Case cases[] = {
        {"plain", {"Node", "", "", std::nullopt, {{0, 0}, {0, 0}}, false}, Node::kInvalidTag, false, "Node rect=0,0,0,0"},
        {"everything",
         {"ImageMenuItem", "playButton", "HomeLayer::touchPlayButton:", "Go", {{1, 2}, {3, 4}}, true},
         7,
         true,
         "ImageMenuItem member=playButton selector=HomeLayer::touchPlayButton: tag=7 text=\"Go\" rect=1,2,3,4 hidden "
         "disabled"},
        {"tag zero is not the default", {"Node", "", "", std::nullopt, {}, false}, 0, false, "Node tag=0 rect=0,0,0,0"},
        {"tenths, halves round away, no minus zero",
         {"Sprite", "", "", std::nullopt, {{12.34f, -0.04f}, {0.25f, 99.96f}}, false},
         Node::kInvalidTag,
         false,
         "Sprite rect=12.3,0,0.3,100"},
        {"negative positions keep their sign",
         {"Sprite", "", "", std::nullopt, {{-7.5f, -120}, {1, 1}}, false},
         Node::kInvalidTag,
         false,
         "Sprite rect=-7.5,-120,1,1"},
        {"texts are escaped",
         {"BitmapFontLabel", "", "", std::string("say \"hi\"\\\nnext\x01 ol\xc3\xa1"), {}, false},
         Node::kInvalidTag,
         false,
         "BitmapFontLabel text=\"say \\\"hi\\\"\\\\\\nnext\\x01 ol\xc3\xa1\" rect=0,0,0,0"},
        {"the keys' focus comes last",
         {"ZDScreenButton", "", "touchExitButton", std::nullopt, {{1, 2}, {3, 4}}, true, true},
         Node::kInvalidTag,
         false,
         "ZDScreenButton selector=touchExitButton rect=1,2,3,4 disabled focused"},
        {"an empty text is still shown", {"BitmapFontLabel", "", "", std::string(), {}, false}, Node::kInvalidTag,
         false, "BitmapFontLabel text=\"\" rect=0,0,0,0"},
    };
    for (const Case& c : cases) {
        // The rows share one expectation, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describeNodeLine(c.description, c.tag, c.hidden), c.expected);
    }
}

class NodeTreeListing : public RunningSceneTest {};

TEST_F(NodeTreeListing, ListsABuiltSceneInDrawingOrderWithWorldBoxes) {
    RefPtr<Receiver> receiver(new Receiver());
    // RefPtr holds its own reference, so the one that came with new is given back here. The
    // receiver then lives exactly as long as the RefPtr, which outlasts its use by the items.
    receiver->release();

    Layer* layer = Layer::create();  // a layer places its origin: its children move by (10, 20)
    layer->setPosition(10, 20);
    scene->addChild(layer);

    // In the world the panel starts at (10 + 100, 20 + 50) = (110, 70), the base for the boxes of
    // the items inside it.
    Node* panel = sizedNode(200, 100);
    panel->setPosition(100, 50);  // anchor (0, 0)
    panel->setMemberName("panel");
    layer->addChild(panel, 1);

    ImageMenuItem* play = ImageMenuItem::create(sizedNode(40, 20), nullptr, nullptr, receiver.get(),
                                                menuSelector(&Receiver::touchPlayButton));
    play->setSelectorName("touchPlayButton");
    play->setPosition(30, 10);  // anchor (0.5, 0.5), scaled twice: 80 by 40 around (130, 60)
    // The scale reaches the listed box: the world centre is (110 + 30, 70 + 10) = (140, 80), and
    // 80 by 40 around it starts at (100, 60). The image inside the item gets the same box.
    play->setScale(2);
    play->setTag(4);
    panel->addChild(play);

    ImageMenuItem* off = ImageMenuItem::create(sizedNode(10, 10), nullptr, nullptr, nullptr, nullptr);
    off->setEnabled(false);
    // The item is centred on its position, so 10 by 10 around (5, 5) starts at the panel's own
    // corner, (110, 70).
    off->setPosition(5, 5);
    panel->addChild(off, -1);  // drawn before its siblings

    Node* hiddenGroup = sizedNode(0, 0);
    hiddenGroup->setVisible(false);
    layer->addChild(hiddenGroup, 2);
    // Visible by its own flag, but its line must still say hidden because its parent is.
    Node* insideHidden = sizedNode(4, 4);
    insideHidden->setPosition(1, 1);
    hiddenGroup->addChild(insideHidden);

    PictureButton* pause = PictureButton::create();
    pause->setPosition(440, 290);
    layer->addChild(pause, 3);

    // Two spaces of indent stand for one level of the tree. Siblings follow their z-order and not
    // the order of the calls above, so the item added last to the panel, at -1, is listed first.
    EXPECT_EQ(listNodeTree(*scene),
              "Scene rect=0,0,480,320\n"
              "  Layer rect=10,20,480,320\n"
              "    Node member=panel rect=110,70,200,100\n"
              "      ImageMenuItem rect=110,70,10,10 disabled\n"
              "        Node rect=110,70,10,10\n"
              "      ImageMenuItem selector=touchPlayButton tag=4 rect=100,60,80,40\n"
              "        Node rect=100,60,80,40\n"
              "    Node rect=10,20,0,0 hidden\n"
              "      Node rect=11,21,4,4 hidden\n"
              "    PictureButton selector=touchPauseButton rect=425,300,50,20\n");
}

// A script finds the focused button by its one " focused" line.
TEST_F(NodeTreeListing, TheFocusedButtonSaysSoOnItsLineAlone) {
    RefPtr<Receiver> receiver(new Receiver());
    receiver->release();
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    scene->addChild(menu);
    // Both items carry the same selector name, so only the box and the focus word tell their lines
    // apart.
    for (const float x : {100.0f, 240.0f}) {
        ImageMenuItem* item = ImageMenuItem::create(sizedNode(40, 20), nullptr, nullptr, receiver.get(),
                                                    menuSelector(&Receiver::touchPlayButton));
        item->setSelectorName("touchPlayButton");
        item->setPosition(x, 160);
        menu->addChild(item);
    }
    KeyFocus& focus = *director->getKeyFocus();
    // No key has moved the focus yet, so the word must not appear on a line.
    EXPECT_EQ(listNodeTree(*scene, focus.focused()).find(" focused"), std::string::npos);

    // The scene is 480 by 320, so its centre is (240, 160), exactly where the second item sits.
    // The first move only picks that item; Left does not carry on to the one at 100.
    focus.move(scene, FocusMove::Left);  // the first key focuses the button nearest the centre
    EXPECT_EQ(listNodeTree(*scene, focus.focused()),
              "Scene rect=0,0,480,320\n"
              "  Menu rect=0,0,480,320\n"
              "    ImageMenuItem selector=touchPlayButton rect=80,150,40,20\n"
              "      Node rect=80,150,40,20\n"
              "    ImageMenuItem selector=touchPlayButton rect=220,150,40,20 focused\n"
              "      Node rect=220,150,40,20\n");
}

TEST_F(NodeTreeListing, ATransitionListsTheSceneItLeadsTo) {
    Scene* next = Scene::create();
    Node* marker = sizedNode(1, 1);
    marker->setMemberName("marker");
    next->addChild(marker);
    TransitionScene* transition = TransitionFade::create(0.5f, next);
    director->replaceScene(transition);
    // One frame lets the director take up the replacement and leaves the fade under way. The check
    // after it makes sure that the listing below starts from the transition and not from next.
    director->drawScene(engine::kFrameSecondsFloat);
    ASSERT_EQ(director->getRunningScene(), transition);

    EXPECT_EQ(listNodeTree(*director->getRunningScene()),
              "TransitionFade rect=0,0,480,320\n"
              "  Scene rect=0,0,480,320\n"
              "    Node member=marker rect=0,0,1,1\n");
}

}  // namespace
}  // namespace engine::testing
