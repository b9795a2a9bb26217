// Binding layout files to code by name: screen instances, callbacks, members and the order of the
// screen hooks; the registry and the factory behind them.

#include "engine/nodes/menu_item.h"
#include "scene_fixture.h"
#include "scenes/scene_class_factory.h"
#include "scenes/scene_class_registry.h"

namespace scenetest {
namespace {

// Fixture that registers two screens of different classes under fresh names, for layouts to refer
// to. The registry is one shared object and the first registration of a name wins, so a name used
// again would bring back an earlier test's screen.
class SceneBinding : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        className = uniqueName("BindingScreen");
        screen = registry()->addNewClass<RecordingScreen>(className);
        // The selector's full name is the class name, "::" and the method with its trailing colon;
        // a layout has to spell it the same way to be bound.
        registry()->addSelector(className + "::touchPlay:", &RecordingScreen::touchPlay);
        otherName = uniqueName("OtherScreen");
        registry()->addNewClass<OtherScreen>(otherName);
        registry()->addSelector(otherName + "::touchOther:", &OtherScreen::touchOther);
    }
    static SceneClassRegistry* registry() { return SceneClassRegistry::getInstance(); }

    LayoutNode screenRoot() const { return layoutNode("Layer").set("customClass", str(className)); }

    // The first item of the menu that is the root's only child.
    static engine::ImageMenuItem* itemOf(engine::Node* root) {
        // Null stands for a missing root, an empty root or an empty menu, and the cast below adds
        // a first item of another type. Callers assert on the result before they use it.
        if (root == nullptr || root->getChildrenCount() == 0) return nullptr;
        engine::Node* menu = root->getChildren()[0];
        return menu->getChildrenCount() == 0 ? nullptr : dynamic_cast<engine::ImageMenuItem*>(menu->getChildren()[0].get());
    }

    std::string className, otherName;
    // Not owned here: the registry's record keeps the instance alive.
    RecordingScreen* screen = nullptr;
};

TEST_F(SceneBinding, TheRootLayerBecomesTheRegisteredInstance) {
    engine::Node* root = read(screenRoot().set("position", reals({"7", "8"})).set("touchEnabled", boolean(true)));
    // Pointer equality: the layout's settings land on the instance made at registration, not on a
    // new object of its class.
    EXPECT_EQ(root, screen);
    EXPECT_EQ(screen->getPosition(), (engine::Point{7, 8}));
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_EQ(screen->getContentSize(), (engine::Size{0, 0}));  // the file's size, after the layer's own set-up
}

TEST_F(SceneBinding, UnregisteredOrUnusableClassNamesBuildPlainNodes) {
    for (const char* kind : {"Layer", "ColorLayer", "GradientLayer", "Node"}) {
        SCOPED_TRACE(kind);
        engine::Node* root = read(layoutNode(kind).set("customClass", str("NoSuchScreen")));
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->kindName(), kind);
        EXPECT_EQ(dynamic_cast<SceneLayer*>(root), nullptr);
    }
    // Only a layer can be a screen.
    engine::Node* colour = read(layoutNode("ColorLayer").set("customClass", str(className)));
    // This name is registered, unlike the one in the loop above, so it is the kind of the node
    // that rules the screen out. The empty journal then shows that no hook reached the registered
    // instance.
    EXPECT_EQ(dynamic_cast<SceneLayer*>(colour), nullptr);
    EXPECT_TRUE(screen->ownJournal.empty());
}

TEST_F(SceneBinding, MenuItemsGetCallbacksByTargetAndSelectorName) {
    auto owner = engine::RefPtr<RecordingScreen>((new RecordingScreen()));
    // A new object already holds one reference and RefPtr adds its own. release() gives back the
    // first, so the screen goes when owner does.
    owner->release();
    struct Case {
        // As the rows show, 1 is the root and 2 the owner handed to read(); 0 and 3 bind nothing.
        int target;
        std::string selector;
        bool withOwner;
        RecordingScreen* expectedTarget;  // nullptr: no callback
    };
    // The root and the owner are both RecordingScreen objects, so one selector name serves targets
    // 1 and 2. With target 2 and no owner there is nobody to call, and the item stays unbound
    // rather than falling back to the root.
    const Case cases[] = {
        {1, className + "::touchPlay:", false, screen},
        {1, className + "::touchPlay:", true, screen},
        {2, className + "::touchPlay:", true, owner.get()},
        {2, className + "::touchPlay:", false, nullptr},
        {0, className + "::touchPlay:", true, nullptr},
        {3, className + "::touchPlay:", true, nullptr},
        {1, className + "::touchPlay", false, nullptr},     // without the trailing ":"
        {1, className + "::touchMissing:", false, nullptr},
        {1, "", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " " + c.selector + (c.withOwner ? " owner" : ""));
        LayoutNode item = layoutNode("ImageMenuItem").set("target", integer(c.target)).set("selector", str(c.selector));
        engine::Node* root = read(screenRoot().add(layoutNode("Menu").add(item)), c.withOwner ? owner.get() : nullptr);
        engine::ImageMenuItem* built = itemOf(root);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->getTarget(), c.expectedTarget);
        // Target and selector are set together or not at all.
        EXPECT_EQ(built->getSelector() != nullptr, c.expectedTarget != nullptr);
        if (c.expectedTarget != nullptr) {
            // The same screens serve several rows and their touch counts carry over, so the
            // difference is what is checked.
            const int before = c.expectedTarget->touches;
            built->activate();
            EXPECT_EQ(c.expectedTarget->touches, before + 1);
            EXPECT_EQ(c.expectedTarget->lastSender, built);
        }
        // itemOf() takes the root's first child, so a menu left over from the last row would be
        // tested in place of the new one.
        root->removeAllChildren();  // the one screen instance is the root of every case
    }
}

TEST_F(SceneBinding, ACallbackOfAnotherClassIsNeverBound) {
    // The root is a plain layer (class not registered), or a screen of another class.
    for (const std::string& rootClass : {std::string("NotRegistered"), otherName}) {
        // Without this the second pass could find the warning of the first and pass on it.
        log_.clear();
        LayoutNode item = layoutNode("ZDScreenButton").set("target", integer(1)).set("selector", str(className + "::touchPlay:"));
        engine::Node* root = read(layoutNode("Layer").set("customClass", str(rootClass)).add(layoutNode("Menu").add(item)));
        engine::ImageMenuItem* built = itemOf(root);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->getTarget(), nullptr);
        EXPECT_EQ(built->getSelector(), nullptr);
        built->activate();  // does nothing
        EXPECT_TRUE(logged("WARNING! Selector " + className + "::touchPlay: does not belong to the class of its target"));
        root->removeAllChildren();
    }
}

TEST_F(SceneBinding, MembersGoToTheRootOrTheOwnerByType) {
    auto owner = engine::RefPtr<RecordingScreen>((new RecordingScreen()));
    owner->release();
    struct Case {
        // In the rows 0 goes nowhere, 1 and 3 go to the root and 2 to the owner. Type 3 thus
        // differs from a menu item's target 3, which binds nothing. Type 2 without an owner is
        // dropped, and so is an empty name.
        int type;
        bool withOwner;
        std::string name;
        RecordingScreen* receiver;
    };
    RecordingScreen* none = nullptr;
    const Case cases[] = {
        {0, true, "logo", none},           {1, true, "logo", screen}, {3, false, "logo", screen},
        {2, true, "logo", owner.get()},    {2, false, "logo", none},  {1, true, "", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.withOwner ? " owner" : "") + " '" + c.name + "'");
        screen->members.clear();
        owner->members.clear();
        LayoutNode sprite = layoutNode("Sprite").set("memberVarAssignmentName", str(c.name))
                                .set("memberVarAssignmentType", integer(c.type));
        engine::Node* root = read(screenRoot().add(sprite), c.withOwner ? owner.get() : nullptr);
        ASSERT_EQ(root, screen);
        // Both screens are checked in every row, so a member given to the wrong one, or to both,
        // fails.
        for (RecordingScreen* candidate : {screen, owner.get()}) {
            if (candidate == c.receiver) {
                ASSERT_EQ(candidate->members.size(), 1u);
                EXPECT_EQ(candidate->members[0].first, c.name);
                EXPECT_EQ(candidate->members[0].second, screen->getChildren().front());
            } else {
                EXPECT_TRUE(candidate->members.empty());
            }
        }
        // The next row expects its own sprite at the front of the children, where an old one would
        // still be.
        screen->removeAllChildren();
    }
}

TEST_F(SceneBinding, AMemberWithANonScreenOwnerGoesNowhere) {
    // A plain node is accepted as the owner but cannot take members. The member is dropped without
    // a warning and the layout is still built.
    engine::RefPtr<engine::Node> owner = engine::Node::create();
    LayoutNode sprite = layoutNode("Sprite").member("logo", 2);
    EXPECT_NE(read(layoutNode("Layer").add(sprite), owner.get()), nullptr);
    EXPECT_TRUE(log_.empty());
}

TEST_F(SceneBinding, HooksRunBottomUpWithEveryMemberBeforeItsScreenLoads) {
    std::vector<std::string> journal;
    // Three screens write to one list, which makes the order between them visible; the labels tell
    // them apart.
    screen->journal = &journal;
    screen->label = "root";
    const std::string innerName = uniqueName("InnerScreen");
    RecordingScreen* inner = registry()->addNewClass<RecordingScreen>(innerName);
    inner->journal = &journal;
    inner->label = "inner";
    auto owner = engine::RefPtr<RecordingScreen>((new RecordingScreen()));
    owner->release();
    owner->journal = &journal;
    owner->label = "owner";

    LayoutNode innerLayer = layoutNode("Layer").set("customClass", str(innerName)).member("panel");
    // The 2 sends this icon to the owner. A member() without a number goes to the root, even from
    // inside the inner layer.
    innerLayer.add(layoutNode("Sprite").member("panelIcon")).add(layoutNode("Sprite").member("ownerIcon", 2));
    LayoutNode root = screenRoot().member("self");
    root.add(layoutNode("Sprite").member("first"))
        .add(layoutNode("Menu").member("menu").add(layoutNode("ImageMenuItem").member("button")))
        .add(innerLayer)
        .add(layoutNode("Sprite").member("last"));
    ASSERT_EQ(read(root, owner.get()), screen);
    // Children come in file order, and a node is handed over after everything below it: button
    // before menu, both icons before panel. The inner screen loads right after it is handed to the
    // root, before "last" is reached. The root's own member "self" comes just ahead of its load,
    // which ends the list.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "root gets first",
                           "root gets button",
                           "root gets menu",
                           "root gets panelIcon",
                           "owner gets ownerIcon",
                           "root gets panel",
                           "inner loaded",
                           "root gets last",
                           "root gets self",
                           "root loaded",
                       }));
    EXPECT_EQ(screen->memberNamed("panel"), inner);
    EXPECT_EQ(screen->memberNamed("self"), screen);
    EXPECT_TRUE(inner->members.empty());  // members go to the root or the owner, never a nested screen
}

using SceneRegistry = SceneTest;

TEST_F(SceneRegistry, TheFirstRegistrationOfANameWins) {
    const std::string name = uniqueName("TwiceScreen");
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    RecordingScreen* first = registry->addNewClass<RecordingScreen>(name);
    // The second call still makes and returns an instance and adds a record, but lookups by name
    // stop at the first.
    RecordingScreen* second = registry->addNewClass<RecordingScreen>(name);
    registry->addSelector(name + "::touchPlay:", &RecordingScreen::touchPlay);
    // The same name with a method of another class changes nothing; if it replaced the first, this
    // class's screens would be paired with a foreign method.
    registry->addSelector(name + "::touchPlay:", &OtherScreen::touchOther);
    ASSERT_NE(first, second);
    EXPECT_EQ(read(layoutNode("Layer").set("customClass", str(name))), first);
    EXPECT_TRUE(second->ownJournal.empty());
    EXPECT_EQ(registry->getSelectorWithName(name + "::touchPlay:"), engine::menuSelector(&RecordingScreen::touchPlay));
    EXPECT_EQ(registry->getSelectorWithName(name + "::touchPlay"), nullptr);
    EXPECT_EQ(registry->objectAtIndex(static_cast<int>(registry->classCount()) - 1)->getClassInstance(), second);
}

TEST_F(SceneRegistry, RecordsKeepTheirInstanceAliveAfterTheTreeIsGone) {
    const std::string name = uniqueName("KeptScreen");
    RecordingScreen* screen = SceneClassRegistry::getInstance()->addNewClass<RecordingScreen>(name);
    {
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(read(layoutNode("Layer").set("customClass", str(name))));
    }
    engine::Director::getInstance()->reset();  // drains the pool: the scene and its tree are gone
    EXPECT_EQ(SceneClassFactory::createCustomLayerClassWithName(name), screen);
    // The one reference left belongs to the registry's record; the tree and the pool have let go
    // of theirs.
    EXPECT_EQ(screen->retainCount(), 1u);
    // A parent pointer left set would lead to the destroyed scene.
    EXPECT_EQ(screen->getParent(), nullptr);
}

TEST_F(SceneRegistry, LookupsOutsideTheListAndPrinting) {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    const std::string name = uniqueName("PrintedScreen");
    registry->addNewClass<RecordingScreen>(name);
    registry->addObject(nullptr);  // ignored
    // Valid indexes run from 0 to classCount() - 1, so the count itself is one too far. This call
    // and the one with -1 both return null and log the error, hence the two counted below.
    EXPECT_EQ(registry->objectAtIndex(static_cast<int>(registry->classCount())), nullptr);
    EXPECT_EQ(registry->objectAtIndex(-1), nullptr);
    EXPECT_EQ(logCapture_.countOf("ERROR: Index out of bounds"), 2);
    EXPECT_EQ(registry->getSceneClassWithName(name)->getClassName(), name);
    EXPECT_EQ(registry->getSceneClassWithName("NoSuchScreen"), nullptr);

    log_.clear();
    registry->print();
    // Six lines are the least there can be: the opening line, four for a record and the closing
    // line. The check also has to hold before end() - 5 may be taken.
    ASSERT_GE(log_.size(), 6u);
    EXPECT_EQ(log_.front(), "Print INSTANCE........");
    EXPECT_EQ(log_.back(), "INSTANCE END..........");
    // Earlier tests can have left records in the shared registry, so the comparison takes just the
    // four lines before the closing one, which belong to the record added above.
    const std::vector<std::string> lastRecord(log_.end() - 5, log_.end() - 1);
    EXPECT_EQ(lastRecord, (std::vector<std::string>{"Print OBJECT........", name + " ", "OBJECT END..........", ""}));
}

TEST_F(SceneRegistry, TheFactoryReachesOnlyScreens) {
    engine::RefPtr<engine::Node> plain = engine::Node::create();
    EXPECT_FALSE(SceneClassFactory::respondsToSelectorDidLoadFromSceneFile(plain.get()));
    // The arguments are the node, its receiver and the member's name. A receiver that is a plain
    // node or null is passed over.
    SceneClassFactory::assignIvarToParent(plain.get(), plain.get(), "anything");  // ignored
    SceneClassFactory::assignIvarToParent(plain.get(), nullptr, "anything");
    auto screen = engine::RefPtr<RecordingScreen>((new RecordingScreen()));
    screen->release();
    SceneClassFactory::assignIvarToParent(plain.get(), screen.get(), "thing");
    EXPECT_EQ(screen->memberNamed("thing"), plain.get());
    // The name reads as a question, but for a screen the call also runs the load hook, as the
    // journal's last entry shows.
    EXPECT_TRUE(SceneClassFactory::respondsToSelectorDidLoadFromSceneFile(screen.get()));
    EXPECT_EQ(screen->ownJournal.back(), "screen loaded");
    const std::string name = uniqueName("Named");
    SceneClassRegistry::getInstance()->addNewClass<RecordingScreen>(name);
    // The name is registered, yet the functions for the three other kinds of node return null for
    // it; a screen comes from the plain layer's function.
    EXPECT_EQ(SceneClassFactory::createCustomLayerColorClassWithName(name), nullptr);
    EXPECT_EQ(SceneClassFactory::createCustomLayerGradientClassWithName(name), nullptr);
    EXPECT_EQ(SceneClassFactory::createCustomNodeClassWithName(name), nullptr);
}

}  // namespace
}  // namespace scenetest
