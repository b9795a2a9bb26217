/*
 * Drives menus and their items through the director's touch dispatcher on a running scene, and
 * checks which item is selected and which callbacks fire. The fixture turns points in menu space
 * into view coordinates, keeps its touches alive and sends them on as began, moved and ended,
 * while item callbacks land in a receiver that records their senders. A second delegate,
 * registered by some tests, counts the touches that the menu leaves to others. The later tests
 * cover the alignment of items, and the pictures, zoom, colour and text of image and label items.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "director_fixture.h"
#include "engine/core/design_frame.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/label_protocol.h"
#include "engine/nodes/menu.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

constexpr float kFrame = engine::kFrameSecondsFloat;

// The receiver of item callbacks.
class Receiver : public Ref {
public:
    Receiver() = default;
    // Records the sender before running the hook, so the tap is counted even if the hook takes the
    // menu apart.
    void onTap(Ref* sender) {
        taps.push_back(sender);
        if (whenTapped) whenTapped();
    }
    // Bare pointers, compared for identity only; they do not keep the senders alive.
    std::vector<Ref*> taps;
    // Optional. It runs inside the item's callback, so a test can change the scene in the middle
    // of a touch.
    std::function<void()> whenTapped;
};

// A stand-in label: its width follows the text.
class TextNode : public Node, public LabelProtocol {
public:
    // Sets the text before returning, so an item made from the label can read a size that already
    // fits it.
    static TextNode* create(const std::string& text) {
        auto* node = createAutoreleased<TextNode>();
        node->setString(text);
        return node;
    }
    void setString(const std::string& text) override {
        text_ = text;
        // Ten units per byte and 20 high: "PLAY" gives 40 by 20 and "SETTINGS" 80 by 20, the sizes
        // the label item test expects of its item.
        setContentSize({10.0f * static_cast<float>(text.size()), 20});
    }
    const std::string& getString() const override { return text_; }

private:
    std::string text_;
};

// Plays the ordinary touch handler in both delegate roles and counts what reaches it. Because it
// has two delegate bases, callers cast it to say which role they mean.
class RecordingDelegate : public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    bool touchBegan(Touch*) override {
        ++targetedSeen;
        return true;
    }
    // Counts touches, not calls: one call with two touches adds 2.
    void touchesBegan(const std::vector<Touch*>& touches) override { wholeSetSeen += static_cast<int>(touches.size()); }
    int targetedSeen = 0;
    int wholeSetSeen = 0;
};

// A bare node with a size takes the place of a picture, so the item tests need no image files.
Node* box(float width, float height) {
    Node* node = Node::create();
    node->setContentSize({width, height});
    return node;
}

class MenuTest : public testing::RunningSceneTest {
protected:
    // Unregisters the delegate in both roles while the member still exists, and only then lets the
    // base fixture shut down. This runs after each test, also those that never registered it, so
    // removing an unknown delegate has to be accepted.
    void TearDown() override {
        director->getTouchDispatcher()->removeDelegate(static_cast<TargetedTouchDelegate*>(&other));
        director->getTouchDispatcher()->removeDelegate(static_cast<StandardTouchDelegate*>(&other));
        RunningSceneTest::TearDown();
    }

    // A 100 by 40 item centred at `center` (menu space) in a menu at the window's centre.
    MenuItem* addItem(Menu* menu, Point center) {
        // The item takes its size from the normal picture, the only one given. At centre (0, 0) it
        // covers x from -50 to 50 and y from -20 to 20.
        MenuItem* item = ImageMenuItem::create(box(100, 40), nullptr, nullptr, &receiver, menuSelector(&Receiver::onTap));
        item->setPosition(center);
        menu->addChild(item);
        return item;
    }
    // Adding the menu to the running scene is also what registers it with the dispatcher; a menu
    // that is only created gets no touches.
    Menu* addMenu() {
        Menu* menu = Menu::create();
        scene->addChild(menu);
        return menu;
    }

    // Touches in menu space; the menu sits at the window's centre.
    Touch* touchAt(int id, Point menuPoint) {
        const Size win = director->getWinSize();
        // View coordinates start at the top left with y pointing down, so y is flipped: in a 480
        // by 320 window the menu point (45, -15) becomes (285, 175).
        const Point view{menuPoint.x + win.width / 2, win.height / 2 - menuPoint.y};
        // The fixture holds a reference until the test is over, so the returned pointer stays
        // valid even when a frame drains the pool.
        touches_.emplace_back(Touch::create(id, view));
        return touches_.back().get();
    }
    // Changes the touch alone. Tests follow it with moved() to tell the dispatcher.
    void moveTo(Touch* touch, Point menuPoint) {
        const Size win = director->getWinSize();
        touch->moveTo({menuPoint.x + win.width / 2, win.height / 2 - menuPoint.y});
    }
    // These three send a set of one touch; the test with two fingers calls the dispatcher itself.
    void began(Touch* t) { director->getTouchDispatcher()->touchesBegan({t}); }
    void moved(Touch* t) { director->getTouchDispatcher()->touchesMoved({t}); }
    void ended(Touch* t) { director->getTouchDispatcher()->touchesEnded({t}); }

    Receiver receiver;
    RecordingDelegate other;

private:
    std::vector<RefPtr<Touch>> touches_;
};

// A menu is touch enabled from its creation, but joins the dispatcher only when it comes on stage,
// and then in the targeted role alone.
TEST_F(MenuTest, MenuIsATouchEnabledLayerAtTheWindowCentre) {
    Menu* menu = Menu::create();
    EXPECT_STREQ(menu->kindName(), "Menu");
    EXPECT_TRUE(menu->isTouchEnabled());
    EXPECT_TRUE(menu->isEnabled());
    const Size win = director->getWinSize();
    EXPECT_EQ(menu->getPosition(), (Point{win.width / 2, win.height / 2}));

    TouchDispatcher* dispatcher = director->getTouchDispatcher();
    EXPECT_FALSE(dispatcher->isRegistered(static_cast<TargetedTouchDelegate*>(menu)));
    scene->addChild(menu);
    EXPECT_TRUE(dispatcher->isRegistered(static_cast<TargetedTouchDelegate*>(menu)));
    EXPECT_FALSE(dispatcher->isRegistered(static_cast<StandardTouchDelegate*>(menu)));
}

TEST_F(MenuTest, TapOnAnItemActivatesItOnceAndIsSwallowedAheadOfOrdinaryHandlers) {
    // Registered before the menu, so the menu must come first by its priority and not by order of
    // arrival.
    director->getTouchDispatcher()->addTargetedDelegate(&other, 0, true);
    director->getTouchDispatcher()->addStandardDelegate(&other, 0);
    Menu* menu = addMenu();
    MenuItem* item = addItem(menu, {0, 0});

    // Just inside the item, whose right edge is at x = 50 and lower edge at y = -20. The miss
    // further down, at x = 55, is 5 units outside.
    Touch* tap = touchAt(1, {45, -15});
    began(tap);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), item);
    // Touching down only selects; the callback waits for the lift.
    EXPECT_TRUE(receiver.taps.empty());
    ended(tap);

    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(receiver.taps, (std::vector<Ref*>{item}));
    EXPECT_EQ(other.targetedSeen, 0);
    EXPECT_EQ(other.wholeSetSeen, 0);

    // A touch that misses every item is not the menu's.
    Touch* miss = touchAt(2, {55, 0});
    began(miss);
    EXPECT_EQ(other.targetedSeen, 1);
    ended(miss);
    EXPECT_EQ(receiver.taps.size(), 1u);
}

// The items cover y from 30 to 70 and from -70 to -30, which leaves a gap for the middle step. The
// selection follows the finger with each move, and the lift activates the item selected at that
// moment, or none in the gap.
TEST_F(MenuTest, MovingReselectsAndLiftingOffEveryItemActivatesNothing) {
    Menu* menu = addMenu();
    MenuItem* top = addItem(menu, {0, 50});
    MenuItem* bottom = addItem(menu, {0, -50});

    Touch* t = touchAt(1, {0, 50});
    began(t);
    EXPECT_TRUE(top->isSelected());
    moveTo(t, {0, -50});
    moved(t);
    EXPECT_FALSE(top->isSelected());
    EXPECT_TRUE(bottom->isSelected());
    moveTo(t, {0, 0});  // between the two
    moved(t);
    EXPECT_FALSE(bottom->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    ended(t);
    EXPECT_TRUE(receiver.taps.empty());

    // Moving back onto an item before lifting activates that one.
    Touch* again = touchAt(2, {0, 50});
    began(again);
    moveTo(again, {0, -50});
    moved(again);
    ended(again);
    // The item under the start of the touch gets no callback, only the one under its end.
    EXPECT_EQ(receiver.taps, (std::vector<Ref*>{bottom}));
}

// The same path as a tap up to the last step: cancelling clears the selection as a lift does, but
// leaves out the callback.
TEST_F(MenuTest, CancelledTouchUnselectsWithoutActivating) {
    Menu* menu = addMenu();
    MenuItem* item = addItem(menu, {0, 0});
    Touch* t = touchAt(1, {0, 0});
    began(t);
    director->getTouchDispatcher()->touchesCancelled({t});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(receiver.taps.empty());
}

// Each case switches one condition off, taps the middle of the item and switches it on again, so
// the next case starts from a working menu. Hiding the scene counts as well, so the menu has to
// look at its ancestors and not just at its own flag.
TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusDoNotTakeTouches) {
    Menu* menu = addMenu();
    MenuItem* item = addItem(menu, {0, 0});
    struct Case {
        const char* what;
        // Takes true to switch the condition off and false to restore it.
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"item disabled", [&](bool off) { item->setEnabled(!off); }},
        {"item hidden", [&](bool off) { item->setVisible(!off); }},
        {"menu disabled", [&](bool off) { menu->setEnabled(!off); }},
        {"menu's parent hidden", [&](bool off) { scene->setVisible(!off); }},
    };
    int id = 0;
    for (const Case& c : cases) {
        c.set(true);
        Touch* t = touchAt(++id, {0, 0});
        began(t);
        ended(t);
        EXPECT_FALSE(item->isSelected()) << c.what;
        EXPECT_TRUE(receiver.taps.empty()) << c.what;
        c.set(false);
    }
    item->activate();  // enabled again: a direct activation calls back
    EXPECT_EQ(receiver.taps.size(), 1u);
}

TEST_F(MenuTest, SecondFingerIsNotTakenWhileTheFirstIsTracked) {
    director->getTouchDispatcher()->addTargetedDelegate(&other, 0, true);
    Menu* menu = addMenu();
    MenuItem* left = addItem(menu, {-100, 0});
    MenuItem* right = addItem(menu, {100, 0});
    Touch* first = touchAt(1, {-100, 0});
    Touch* second = touchAt(2, {100, 0});
    // Both touches arrive in one call. The menu takes the first and refuses the second, although
    // that one lies on an item, so the other delegate sees exactly one touch.
    director->getTouchDispatcher()->touchesBegan({first, second});
    EXPECT_TRUE(left->isSelected());
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(other.targetedSeen, 1);
    director->getTouchDispatcher()->touchesEnded({first, second});
    // Lifting the second finger over the right item fires nothing, since the menu never took that
    // touch.
    EXPECT_EQ(receiver.taps, (std::vector<Ref*>{left}));
}

// The test holds no reference of its own, so only the engine can keep the menu and the item alive
// until the callback returns.
TEST_F(MenuTest, CallbackMayRemoveTheMenuFromTheScene) {
    Menu* menu = addMenu();
    MenuItem* item = addItem(menu, {0, 0});
    bool itemStillWhole = false;
    // Captures locals of the test by reference, so the hook must not run after the test body ends.
    receiver.whenTapped = [&] {
        menu->removeFromParent();
        director->drawScene(kFrame);  // a frame inside the callback drains the pool
        // Reads both nodes after the drain: the item must still belong to the menu, and the menu
        // must have left the scene.
        itemStillWhole = item->getParent() == menu && menu->getParent() == nullptr;
    };
    Touch* t = touchAt(1, {0, 0});
    began(t);
    ended(t);
    EXPECT_EQ(receiver.taps.size(), 1u);
    EXPECT_TRUE(itemStillWhole);
    // The menu is gone; further touches reach nobody and must not touch freed memory.
    director->drawScene(kFrame);
    Touch* later = touchAt(2, {0, 0});
    began(later);
    ended(later);
    EXPECT_EQ(receiver.taps.size(), 1u);
}

TEST_F(MenuTest, LeavingTheStageMidTouchDropsTheSelection) {
    Menu* menu = addMenu();
    MenuItem* item = addItem(menu, {0, 0});
    // Keeps the menu alive off stage: the scene gives up its reference on removal, and the same
    // menu is added again below.
    RefPtr<Menu> keep(menu);
    Touch* t = touchAt(1, {0, 0});
    began(t);
    menu->removeFromParent();
    // The selection goes at the removal itself, before the finger lifts.
    EXPECT_FALSE(item->isSelected());
    ended(t);
    EXPECT_TRUE(receiver.taps.empty());

    scene->addChild(menu);  // back on stage: works as before
    Touch* tap = touchAt(2, {0, 0});
    began(tap);
    ended(tap);
    // The interrupted touch must leave no tracking behind, or the menu would refuse this new
    // finger as a second one.
    EXPECT_EQ(receiver.taps.size(), 1u);
}

// The selected item leaves the menu before the lift, so the lift has to end without a callback and
// with no selection left.
TEST_F(MenuTest, ItemRemovedWhileTouchedNeitherFiresNorDangles) {
    Menu* menu = addMenu();
    MenuItem* item = addItem(menu, {0, 0});
    Touch* t = touchAt(1, {0, 0});
    began(t);
    item->removeFromParent();
    director->drawScene(kFrame);  // nothing but the menu's hold keeps the item now
    ended(t);
    EXPECT_TRUE(receiver.taps.empty());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, AlignsItemsInAColumnOrARowAroundItsOrigin) {
    Menu* menu = Menu::createWithItems({MenuItem::create(nullptr, nullptr), MenuItem::create(nullptr, nullptr),
                                        MenuItem::create(nullptr, nullptr)});
    const auto& items = menu->getChildren();
    ASSERT_EQ(items.size(), 3u);
    // These items have no picture to size them, so the test gives them their sizes.
    items[0]->setContentSize({10, 20});
    items[1]->setContentSize({30, 30});
    items[2]->setContentSize({20, 20});
    items[2]->setScale(2);  // counts as 40 by 40

    // The column starts at y = 100 / 2 = 50 and runs down. The first item fills 50 to 30 with its
    // centre at 40; after a gap of 5 the second fills 25 to -5, centre 10, and the third -10 to
    // -50, centre -30.
    menu->alignItemsVertically(5);  // 20 + 5 + 30 + 5 + 40 = 100 high
    EXPECT_EQ(items[0]->getPosition(), (Point{0, 40}));
    EXPECT_EQ(items[1]->getPosition(), (Point{0, 10}));
    EXPECT_EQ(items[2]->getPosition(), (Point{0, -30}));

    // The row starts at x = -50 and runs right: the items fill -50 to -40, -30 to 0 and 10 to 50,
    // with centres at -45, -15 and 30. It also puts y back to 0 after the column.
    menu->alignItemsHorizontally(10);  // 10 + 10 + 30 + 10 + 40 = 100 wide
    EXPECT_EQ(items[0]->getPosition(), (Point{-45, 0}));
    EXPECT_EQ(items[1]->getPosition(), (Point{-15, 0}));
    EXPECT_EQ(items[2]->getPosition(), (Point{30, 0}));
}

// --- items --------------------------------------------------------------------------------------

TEST_F(MenuTest, ImageItemShowsThePictureOfItsState) {
    // Three different sizes, so that taking the size from the wrong picture would be noticed.
    Node* normal = box(60, 30);
    Node* selected = box(70, 35);
    Node* disabled = box(80, 40);
    ImageMenuItem* item = ImageMenuItem::create(normal, selected, disabled, &receiver, menuSelector(&Receiver::onTap));
    EXPECT_STREQ(item->kindName(), "ImageMenuItem");
    EXPECT_EQ(item->getContentSize(), (Size{60, 30}));
    EXPECT_EQ(normal->getParent(), item);
    EXPECT_EQ(normal->getAnchorPoint(), (Point{0, 0}));

    // Visibility in the order normal, selected, disabled; in each state checked below exactly one
    // is true.
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), selected->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // A disabled item ignores even a direct activation, not just touches.
    item->activate();
    EXPECT_TRUE(receiver.taps.empty());
    item->setEnabled(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

    item->setOpacity(100);
    // The opacity reaches pictures that are hidden at the time, so a change of state does not
    // change it.
    EXPECT_EQ(selected->getOpacity(), 100);

    Node* replacement = box(90, 45);
    // The new picture takes over the opacity of 100 set before it came, and the item's size
    // follows it. The detached picture is read once more below, so no frame, which would drain the
    // pool, may run before that.
    item->setNormalImage(replacement);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize(), (Size{90, 45}));
    EXPECT_EQ(replacement->getOpacity(), 100);
}

// A state without a picture of its own falls back to the normal one instead of showing nothing.
// The receiver and selector may be null too.
TEST_F(MenuTest, ImageItemWithoutSelectedOrDisabledPictureKeepsTheNormalOne) {
    Node* normal = box(60, 30);
    ImageMenuItem* item = ImageMenuItem::create(normal, nullptr, nullptr, nullptr, nullptr);
    item->selected();
    EXPECT_TRUE(normal->isVisible());
    item->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
}

// Missing files leave null pictures and a size of 0 by 0, so the test calls the item directly
// instead of tapping it. The callback does not depend on the pictures.
TEST_F(MenuTest, ImageItemWithMissingFilesStillWorks) {
    ImageMenuItem* item = ImageMenuItem::create("no-such-normal.png", "no-such-selected.png", "", &receiver,
                                                menuSelector(&Receiver::onTap));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), (Size{0, 0}));
    item->selected();
    item->activate();
    EXPECT_EQ(receiver.taps, (std::vector<Ref*>{item}));
}

TEST_F(MenuTest, LabelItemZoomsWhileSelectedAndGreysWhenDisabled) {
    TextNode* label = TextNode::create("PLAY");
    label->setColor({10, 200, 30});
    LabelMenuItem* item = LabelMenuItem::create(label, &receiver, menuSelector(&Receiver::onTap));
    EXPECT_STREQ(item->kindName(), "LabelMenuItem");
    EXPECT_EQ(item->getContentSize(), (Size{40, 20}));
    Menu* menu = addMenu();
    menu->addChild(item);

    Touch* t = touchAt(1, {0, 0});
    began(t);
    // The zoom takes time and advances only with drawn frames; twelve are enough for it to reach
    // 1.2.
    for (int i = 0; i < 12; ++i) director->drawScene(kFrame);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    ended(t);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);  // back at rest when the callback runs
    EXPECT_EQ(receiver.taps, (std::vector<Ref*>{item}));

    item->setString("SETTINGS");
    EXPECT_EQ(item->getString(), "SETTINGS");
    EXPECT_EQ(item->getContentSize(), (Size{80, 20}));

    item->setEnabled(false);
    // Disabling colours the label itself, so the item has to remember the label's own colour to
    // give it back when enabled again.
    EXPECT_EQ(label->getColor(), item->getDisabledColor());
    item->selected();
    EXPECT_FALSE(item->isSelected());
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), (Color3B{10, 200, 30}));
}

// A node without LabelProtocol has no text to set, so setString changes nothing, getString returns
// an empty string and the size stays that of the node.
TEST_F(MenuTest, LabelItemAcceptsAPlainNodeAsItsLabel) {
    Node* picture = box(50, 25);
    LabelMenuItem* item = LabelMenuItem::create(picture, nullptr, nullptr);
    EXPECT_EQ(item->getContentSize(), (Size{50, 25}));
    item->setString("ignored");
    EXPECT_EQ(item->getString(), "");
    EXPECT_EQ(item->getContentSize(), (Size{50, 25}));
}

}  // namespace
}  // namespace engine
