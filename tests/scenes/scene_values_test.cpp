// How the reader turns property text into node state: scaling, truncation and each group's keys.

#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

using SceneValues = SceneTest;

// A position is divided by the content scale as the text is read: {100, 50} stays {100, 50} at
// scale 1 and becomes {50, 25} at scale 2. Anchor, content size, scales and rotation are expected
// to be the same in both passes, so a divide added to one of them fails at scale 2.
TEST_F(SceneValues, PositionsFollowTheContentScaleFactorAndNothingElseDoes) {
    for (const float contentScale : {1.0f, 2.0f}) {
        SCOPED_TRACE(contentScale);
        // The factor has to be in place before read(), since the expected positions are already
        // divided when the node comes back.
        engine::Director::getInstance()->setContentScaleFactor(contentScale);
        LayoutNode layer = layoutNode("Layer")
                               .set("position", reals({"100", "50"}))
                               .set("anchorPoint", reals({"0.5", "0.5"}))
                               .set("contentSize", reals({"200", "100"}))
                               .set("scaleX", real("1.5"))
                               .set("scaleY", real("0.5"))
                               .set("rotation", real("30"));
        engine::Node* node = read(layer);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), (engine::Point{100 / contentScale, 50 / contentScale}));
        EXPECT_EQ(node->getAnchorPoint(), (engine::Point{0.5f, 0.5f}));
        EXPECT_EQ(node->getContentSize(), (engine::Size{200, 100}));
        EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
        EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
        EXPECT_FLOAT_EQ(node->getRotation(), 30);
    }
}

// atoi stops at the decimal point, so the text 12.7 gives tag 12 and 3.9 gives z-order 3, not 4:
// fractions are cut, never rounded.
TEST_F(SceneValues, NodeFlagsAndIntsReadWithAtoi) {
    LayoutNode node = layoutNode("Node")
                          .set("tag", real("12.7"))
                          .set("visible", boolean(false))
                          .set("isRelativeAnchorPoint", boolean(false));
    // The changed node hangs under a plain Layer, so one read yields both the altered child and a
    // parent with the file's usual values to compare it with.
    engine::Node* root = read(layoutNode("Layer").add(node.set("zOrder", real("3.9"))));
    ASSERT_NE(root, nullptr);
    engine::Node* child = root->getChildren()[0];
    EXPECT_EQ(child->getTag(), 12);
    EXPECT_EQ(child->getZOrder(), 3);
    EXPECT_FALSE(child->isVisible());
    // The flag is stored the other way round: isRelativeAnchorPoint false in the file turns
    // ignoring the anchor on.
    EXPECT_TRUE(child->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(root->isIgnoreAnchorPointForPosition());  // relative anchor in the file
}

// Values are cut to a whole number first and then to a byte, without clamping. 300 becomes 300 -
// 256 = 44, -1 becomes 255, 257 becomes 1, 511 becomes 255 and 256 becomes 0.
TEST_F(SceneValues, OpacitiesAndColourBytesKeepTheirLowEightBits) {
    // The opacity is a finished property element, so a row can choose integer or real; the colour
    // parts are bare number texts that reals() wraps later.
    struct Case {
        std::string opacity;
        std::vector<std::string> color;
        std::uint8_t expectedOpacity;
        engine::Color3B expectedColor;
    };
    const Case cases[] = {
        {integer(300), {"255", "128", "0"}, 44, {255, 128, 0}},
        {integer(-1), {"257", "-1", "511"}, 255, {1, 255, 255}},
        {real("127.9"), {"12.7", "0", "256"}, 127, {12, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        LayoutNode sprite = layoutNode("Sprite").set("opacity", c.opacity).set("color", reals(c.color));
        // The same values go to a Sprite and a ColorLayer, which must agree on them; kindName() in
        // the failure text tells which of the two went wrong.
        LayoutNode layer = layoutNode("ColorLayer").set("opacity", c.opacity).set("color", reals(c.color));
        engine::Node* root = read(layoutNode("Layer").add(sprite).add(layer));
        ASSERT_NE(root, nullptr);
        for (engine::Node* child : root->getChildren()) {
            EXPECT_EQ(child->getOpacity(), c.expectedOpacity) << child->kindName();
            EXPECT_EQ(child->getColor(), c.expectedColor) << child->kindName();
        }
    }
}

// One gradient carries the touch, colour, gradient and blend keys together, and a bare Menu beside
// it shows the touch flag being switched off.
TEST_F(SceneValues, LayerGroups) {
    LayoutNode gradient = layoutNode("GradientLayer")
                              .set("touchEnabled", boolean(true))
                              .set("accelerometerEnabled", boolean(true))
                              .set("color", reals({"10", "20", "30"}))
                              .set("opacity", integer(100))
                              .set("endColor", reals({"40", "50", "60"}))
                              .set("endOpacity", integer(400))
                              .set("vector", reals({"4", "-8"}))
                              .set("blendFunc", reals({"1", "0"}));
    // A scale of 2 makes it visible which layer values are scaled: the gradient's vector is
    // halved, while its colours, opacities and blend factors are not.
    engine::Director::getInstance()->setContentScaleFactor(2);
    engine::Node* root = read(layoutNode("Layer").add(gradient).add(layoutNode("Menu")));
    ASSERT_NE(root, nullptr);
    // Children come back in the order they were added, gradient at 0 and menu at 1. The cast also
    // proves the concrete type that was built.
    auto* layer = dynamic_cast<engine::GradientLayer*>(root->getChildren()[0].get());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isAccelerometerEnabled());
    // The plain color and opacity keys supply the start of the gradient; the end has keys of its
    // own.
    EXPECT_EQ(layer->getStartColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(layer->getStartOpacity(), 100);
    EXPECT_EQ(layer->getEndColor(), (engine::Color3B{40, 50, 60}));
    // The end opacity wraps to a byte like the start one: 400 - 256 = 144.
    EXPECT_EQ(layer->getEndOpacity(), 144);
    EXPECT_EQ(layer->getVector(), (engine::Point{2, -4}));
    EXPECT_EQ(layer->getBlendFunc(), (engine::BlendFunc{1, 0}));
    auto* menu = dynamic_cast<engine::Layer*>(root->getChildren()[1].get());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isTouchEnabled());  // the file turns the menu's default off
}

// A contentSize in the file must not stretch these two kinds: the sprite takes its size from the
// picture and the label from its text. The 500 by 500 in the file is there to be ignored.
TEST_F(SceneValues, SpritesAndLabelsKeepTheSizeOfTheirPictureOrText) {
    LayoutNode sprite = layoutNode("Sprite")
                            .set("contentSize", reals({"500", "500"}))
                            .set("flipX", boolean(true))
                            .set("blendFunc", reals({"770", "1"}));
    LayoutNode label = layoutNode("BitmapFontLabel").set("contentSize", reals({"500", "500"}));
    engine::Node* root = read(layoutNode("Layer").add(sprite).add(label));
    ASSERT_NE(root, nullptr);
    auto* builtSprite = dynamic_cast<engine::Sprite*>(root->getChildren()[0].get());
    ASSERT_NE(builtSprite, nullptr);
    EXPECT_EQ(builtSprite->getContentSize(), (engine::Size{20, 10}));
    EXPECT_TRUE(builtSprite->isFlipX());
    // The flipX key must not leak into the other axis.
    EXPECT_FALSE(builtSprite->isFlipY());
    EXPECT_EQ(builtSprite->getBlendFunc(), (engine::BlendFunc{770, 1}));
    auto* builtLabel = dynamic_cast<engine::BitmapFontLabel*>(root->getChildren()[1].get());
    ASSERT_NE(builtLabel, nullptr);
    EXPECT_EQ(builtLabel->getString(), "AB");
    // The label's real size depends on the font, so the test pins down no number and just rules
    // out the size given in the file.
    EXPECT_NE(builtLabel->getContentSize(), (engine::Size{500, 500}));
}

// Three treatments meet here. Emission rate, duration and life keep their fractions (30.5, 1.25);
// sizes, spins, angle and accelerations are cut to whole numbers (12.5 to 12, 3.3 to 3); posVar
// and gravity are points and so are divided by the content scale of 2.
TEST_F(SceneValues, ParticleSystemInGravityMode) {
    LayoutNode particles = layoutNode("ParticleSystem")
                               .set("emissionRate", real("30.5"))
                               .set("duration", real("-1"))
                               .set("posVar", reals({"10", "20"}))
                               .set("totalParticles", real("50.9"))
                               .set("life", real("1.25"))
                               .set("startSize", real("12.5"))
                               .set("endSpinVar", real("-7.9"))
                               .set("startColor", reals({"1", "0.5", "0.25", "0.75"}))
                               .set("blendFunc", reals({"770", "1"}))
                               .set("gravity", reals({"0", "-100"}))
                               .set("angle", real("12.5"))
                               .set("speed", integer(80))
                               .set("radialAccelVar", real("3.3"));
    engine::Director::getInstance()->setContentScaleFactor(2);
    engine::Node* root = read(layoutNode("Layer").add(particles));
    ASSERT_NE(root, nullptr);
    auto* system = dynamic_cast<engine::ParticleSystem*>(root->getChildren()[0].get());
    ASSERT_NE(system, nullptr);
    // This test sets no emitterMode, so the mode comes from what layoutNode gives a particle
    // system.
    EXPECT_EQ(system->getEmitterMode(), engine::EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 30.5f);
    EXPECT_FLOAT_EQ(system->getDuration(), -1);
    EXPECT_EQ(system->getPosVar(), (engine::Point{5, 10}));
    EXPECT_EQ(system->getTotalParticles(), 50u);
    EXPECT_FLOAT_EQ(system->getLife(), 1.25f);
    EXPECT_FLOAT_EQ(system->getStartSize(), 12);
    // Cutting goes towards zero: -7.9 gives -7, where rounding down would give -8.
    EXPECT_FLOAT_EQ(system->getEndSpinVar(), -7);
    EXPECT_EQ(system->getStartColor(), (engine::Color4F{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_EQ(system->getBlendFunc(), (engine::BlendFunc{770, 1}));
    // Gravity is scaled like a position: -100 / 2 = -50.
    EXPECT_EQ(system->getGravity(), (engine::Point{0, -50}));
    EXPECT_FLOAT_EQ(system->getAngle(), 12);
    EXPECT_FLOAT_EQ(system->getSpeed(), 80);
    EXPECT_FLOAT_EQ(system->getRadialAccelVar(), 3);
    EXPECT_EQ(system->getPositionType(), engine::PositionType::Grouped);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getName(), "a.png");
}

// The emitter mode decides which group of keys is read. Mode 2 takes the radius keys, so the
// gravity of {0, -100} is present in the file but must leave the node's gravity at zero.
TEST_F(SceneValues, ParticleSystemInRadiusModeSkipsTheGravityKeys) {
    LayoutNode particles = layoutNode("ParticleSystem")
                               .set("emitterMode", integer(2))
                               .set("gravity", reals({"0", "-100"}))
                               .set("startRadius", real("40.8"))
                               .set("endRadiusVar", integer(-5))
                               .set("rotatePerSecond", real("90.5"));
    // The angle key is removed as well, and the system must still be built without it.
    engine::Node* root = read(layoutNode("Layer").add(particles.drop("angle")));
    ASSERT_NE(root, nullptr);
    auto* system = dynamic_cast<engine::ParticleSystem*>(root->getChildren()[0].get());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), engine::EmitterMode::Radius);
    EXPECT_EQ(system->getGravity(), (engine::Point{0, 0}));
    // Radius values are cut like the gravity ones, 40.8 to 40 and 90.5 to 90, and a negative
    // variance passes through with its sign.
    EXPECT_FLOAT_EQ(system->getStartRadius(), 40);
    EXPECT_FLOAT_EQ(system->getEndRadiusVar(), -5);
    EXPECT_FLOAT_EQ(system->getRotatePerSecond(), 90);
}

// The count is unsigned, so -5 has to be stopped at 0; converted directly it would turn into a
// count of over four billion.
TEST_F(SceneValues, ANegativeParticleCountMeansNone) {
    engine::Node* root = read(layoutNode("Layer").add(layoutNode("ParticleSystem").set("totalParticles", integer(-5))));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(root->getChildren()[0].get())->getTotalParticles(), 0u);
}

// The static readers are called straight on a parsed dictionary, with no node built. A missing key
// gives a zero or empty value and is not an error.
TEST_F(SceneValues, ValueReadersGiveZerosForAbsentKeys) {
    const engine::PlistValue props = parse("<plist><dict><key>p</key>" + reals({"1", "2"}) + "</dict></plist>");
    EXPECT_EQ(SceneFileReader::pointValFromDictForKey(props, "p"), (engine::Point{1, 2}));
    EXPECT_EQ(SceneFileReader::pointValFromDictForKey(props, "q"), (engine::Point{0, 0}));
    // A list that is too short fills the rest with zeros: two numbers for three colour channels
    // give {1, 2, 0}.
    EXPECT_EQ(SceneFileReader::color3ValFromDictForKey(props, "p"), (engine::Color3B{1, 2, 0}));
    EXPECT_EQ(SceneFileReader::intValFromDictForKey(props, "q"), 0);
    EXPECT_EQ(SceneFileReader::stringValFromDictForKey(props, "q"), "");
    EXPECT_EQ(SceneFileReader::getScaleXFactor(), 1.0f);
    EXPECT_EQ(SceneFileReader::getScaleYFactor(), 1.0f);
}

}  // namespace
}  // namespace scenetest
