// Pictures and fonts named by layout files: files, sprite-sheet frames and the stand-ins for
// those that cannot be loaded.

#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

class ScenePictures : public SceneTest {
protected:
    static std::string textureOf(engine::Node* node) {
        // dynamic_cast gives null for a null node as well as for one that is no sprite, so both
        // end as "(none)", like a sprite without a texture.
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite == nullptr || sprite->getTexture() == nullptr) return "(none)";
        return sprite->getTexture()->getName();
    }
    // A sheet of two frames, "one.png" and "two.png", on "sheet.png".
    void writeSheet() {
        // The frames lie side by side, 16 by 16 at x 0 and 10 by 8 at x 16, so their rectangles
        // differ in place and size.
        picture("sheet.png", 32, 16);
        write("sheet.plist",
              "<plist><dict><key>frames</key><dict>"
              "<key>one.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string></dict>"
              "<key>two.png</key><dict><key>frame</key><string>{{16,0},{10,8}}</string></dict>"
              "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>"
              "</dict></plist>");
    }
};

TEST_F(ScenePictures, AMissingSpritePictureShowsTheStandInWithTheFilesLayout) {
    LayoutNode sprite = layoutNode("Sprite")
                            .set("spriteFile", str("gone.png"))
                            .set("position", reals({"40", "30"}))
                            .set("scaleX", real("2"))
                            .set("opacity", integer(128))
                            .set("tag", integer(7));
    engine::Node* root = read(layoutNode("Layer").add(sprite));
    ASSERT_NE(root, nullptr);
    engine::Node* built = root->getChildren()[0];
    EXPECT_EQ(textureOf(built), "missing-texture.png");
    EXPECT_EQ(built->getContentSize(), (engine::Size{8, 8}));
    EXPECT_EQ(built->getPosition(), (engine::Point{40, 30}));
    EXPECT_FLOAT_EQ(built->getScaleX(), 2);
    EXPECT_EQ(built->getOpacity(), 128);
    EXPECT_EQ(built->getTag(), 7);
}

TEST_F(ScenePictures, EachMissingMenuItemPictureIsReplacedOnItsOwn) {
    for (const char* kind : {"ImageMenuItem", "ZDScreenButton"}) {
        SCOPED_TRACE(kind);
        LayoutNode item = layoutNode(kind)
                              .set("spriteFileNormal", str("a.png"))
                              .set("spriteFileSelected", str("gone.png"))
                              .set("spriteFileDisabled", str(""));
        engine::Node* root = read(layoutNode("Menu").add(item));
        ASSERT_NE(root, nullptr);
        auto* built = dynamic_cast<engine::ImageMenuItem*>(root->getChildren()[0].get());
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(textureOf(built->getNormalImage()), "a.png");
        EXPECT_EQ(textureOf(built->getSelectedImage()), "missing-texture.png");
        EXPECT_EQ(textureOf(built->getDisabledImage()), "missing-texture.png");
        EXPECT_EQ(built->getContentSize(), (engine::Size{20, 10}));
    }
}

TEST_F(ScenePictures, PicturesComeFromTheSheetWhenOneIsNamed) {
    writeSheet();
    LayoutNode sprite = layoutNode("Sprite").set("spriteFramesFile", str("sheet.plist")).set("spriteFile", str("two.png"));
    LayoutNode item = layoutNode("ImageMenuItem")
                          .set("spriteFramesFile", str("sheet.plist"))
                          .set("spriteFileNormal", str("one.png"))
                          .set("spriteFileSelected", str("two.png"))
                          .set("spriteFileDisabled", str("a.png"));  // a file, not a frame of the sheet
    engine::Node* root = read(layoutNode("Layer").add(sprite).add(item));
    ASSERT_NE(root, nullptr);
    auto* builtSprite = dynamic_cast<engine::Sprite*>(root->getChildren()[0].get());
    EXPECT_EQ(textureOf(builtSprite), "sheet.png");
    // Both frames share the texture sheet.png, so it takes the rectangle to prove that two.png was
    // picked.
    EXPECT_EQ(builtSprite->getTextureRect(), (engine::Rect{{16, 0}, {10, 8}}));
    auto* builtItem = dynamic_cast<engine::ImageMenuItem*>(root->getChildren()[1].get());
    EXPECT_EQ(textureOf(builtItem->getNormalImage()), "sheet.png");
    EXPECT_EQ(builtItem->getContentSize(), (engine::Size{16, 16}));
    EXPECT_EQ(textureOf(builtItem->getDisabledImage()), "missing-texture.png");
}

TEST_F(ScenePictures, AnEmptySheetNameMeansPictureFiles) {
    engine::Node* root = read(layoutNode("Layer").add(layoutNode("Sprite").set("spriteFramesFile", str(""))));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(textureOf(root->getChildren()[0]), "a.png");
}

TEST_F(ScenePictures, ALabelWhoseFontIsMissingUsesTheStandInFont) {
    LayoutNode label = layoutNode("BitmapFontLabel").set("fontFile", str("gone.fnt")).set("string", str("BA"));
    engine::Node* root = read(layoutNode("Layer").add(label.set("position", reals({"5", "6"}))));
    ASSERT_NE(root, nullptr);
    auto* built = dynamic_cast<engine::BitmapFontLabel*>(root->getChildren()[0].get());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getFntFile(), "missing-font.fnt");
    EXPECT_EQ(built->getString(), "BA");
    EXPECT_EQ(built->getPosition(), (engine::Point{5, 6}));
}

TEST_F(ScenePictures, WithoutAnyStandInTheTreeStillBuilds) {
    std::filesystem::remove(dir_ / "missing-texture.png");
    std::filesystem::remove(dir_ / "missing-font.fnt");
    LayoutNode root = layoutNode("Layer");
    root.add(layoutNode("Sprite").set("spriteFile", str("gone.png")).set("tag", integer(1)))
        .add(layoutNode("BitmapFontLabel").set("fontFile", str("gone.fnt")))
        .add(layoutNode("Node").set("tag", integer(3)));
    engine::Node* built = read(root);
    ASSERT_NE(built, nullptr);
    // The two kinds differ here: the sprite stays in the tree without a texture, while the label
    // without a font is left out, so three children become two.
    ASSERT_EQ(built->getChildrenCount(), 2u);
    EXPECT_EQ(built->getChildren()[0]->getTag(), 1);
    EXPECT_EQ(textureOf(built->getChildren()[0]), "(none)");
    EXPECT_TRUE(logged("WARNING! Failed to add child=BitmapFontLabel to node=Layer"));
}

}  // namespace
}  // namespace scenetest
