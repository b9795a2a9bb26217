/*
 * Tests layers in a running scene: when they receive touches, when they are destroyed, and what
 * the coloured kinds draw. Touch registration depends on two conditions, the enabled flag and
 * being on the stage, and must end when either one ends. The drawing tests skip the scene and call
 * draw directly with a recording renderer, then look up vertex colours by position. Layers come
 * from create functions and are released through a pool that is drained by drawing a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "director_fixture.h"
#include "engine/core/design_frame.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float kFrame = engine::kFrameSecondsFloat;

class LayerTest : public testing::RunningSceneTest {
protected:
    TouchDispatcher* dispatcher() const { return director->getTouchDispatcher(); }
    // A layer is both kinds of touch delegate, so the cast chooses which registration is asked
    // about.
    bool registeredWholeSet(const Layer* layer) const {
        return dispatcher()->isRegistered(static_cast<const StandardTouchDelegate*>(layer));
    }
};

// Counts the touches it sees and tells when it is gone.
class ProbeLayer : public Layer {
public:
    // The flag is written from the destructor, so it has to outlive the layer.
    static ProbeLayer* create(bool* destroyed) {
        auto* layer = createAutoreleased<ProbeLayer>();
        layer->destroyed_ = destroyed;
        return layer;
    }
    ~ProbeLayer() override {
        // The pointer is set after construction, so a layer that dies before that has no flag to
        // write.
        if (destroyed_) *destroyed_ = true;
    }
    void touchesBegan(const std::vector<Touch*>& touches) override { seen += static_cast<int>(touches.size()); }
    int seen = 0;

private:
    bool* destroyed_ = nullptr;
};

class TargetedLayer : public Layer {
public:
    static TargetedLayer* create() { return createAutoreleased<TargetedLayer>(); }
    // Replaces the default whole-set registration; the base layer still decides when it is called.
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    }
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

TEST_F(LayerTest, FillsTheWindowAndPlacesItsOrigin) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), director->getWinSize());
    EXPECT_EQ(layer->getAnchorPoint(), (Point{0.5f, 0.5f}));
    // The anchor is the centre but is ignored for placement, so the position refers to the layer's
    // origin.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_STREQ(layer->kindName(), "Layer");
    layer->setAccelerometerEnabled(true);
    EXPECT_TRUE(layer->isAccelerometerEnabled());
}

TEST_F(LayerTest, TouchRegistrationFollowsTheStage) {
    Layer* layer = Layer::create();
    // Enabling touches off the stage just records the wish; registration follows when the layer is
    // added to the running scene.
    layer->setTouchEnabled(true);
    EXPECT_FALSE(registeredWholeSet(layer));  // not on the stage yet

    scene->addChild(layer);
    EXPECT_TRUE(registeredWholeSet(layer));

    layer->setTouchEnabled(false);
    EXPECT_FALSE(registeredWholeSet(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(registeredWholeSet(layer));

    // Holds the layer across its removal, so the checks below do not depend on when the pool lets
    // go of it.
    RefPtr<Layer> keep(layer);
    layer->removeFromParent();
    EXPECT_FALSE(registeredWholeSet(layer));
    // Leaving the stage ends the registration but not the setting, so the flag still stands if the
    // layer is added again.
    EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(LayerTest, RemovedLayerIsDestroyedAndLeavesNoDelegateBehind) {
    bool destroyed = false;
    ProbeLayer* layer = ProbeLayer::create(&destroyed);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    RefPtr<Touch> touch = Touch::create(1, {5, 5});
    dispatcher()->touchesBegan({touch.get()});
    EXPECT_EQ(layer->seen, 1);

    layer->removeFromParent();
    // Until this point the pool still holds a reference, so removal alone does not destroy the
    // layer. Afterwards the raw pointer dangles and must not be used.
    director->drawScene(kFrame);  // drains the pool
    ASSERT_TRUE(destroyed);
    // No expectation follows: a leftover registration would show itself as a call into freed
    // memory.
    dispatcher()->touchesBegan({touch.get()});  // must not reach the dead layer
}

TEST_F(LayerTest, SubclassCanRegisterAsATargetedDelegate) {
    TargetedLayer* layer = TargetedLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher()->isRegistered(static_cast<const TargetedTouchDelegate*>(layer)));
    // The override replaces the usual registration instead of adding to it, so one touch is not
    // delivered twice.
    EXPECT_FALSE(registeredWholeSet(layer));

    RefPtr<Touch> touch = Touch::create(1, {5, 5});
    dispatcher()->touchesBegan({touch.get()});
    EXPECT_EQ(layer->began, 1);

    layer->removeFromParent();
    EXPECT_FALSE(dispatcher()->isRegistered(static_cast<const TargetedTouchDelegate*>(layer)));
}

// --- colour layers ------------------------------------------------------------------------------

class RecordingRenderer : public NullRenderer {
public:
    void drawTriangles(const TextureHandle* texture, const Vertex* drawn, std::size_t count,
                       BlendFunc drawnBlend) override {
        // The base class keeps the statistics that the tests read, so it has to be called.
        NullRenderer::drawTriangles(texture, drawn, count, drawnBlend);
        // Copies the vertices and replaces the previous ones, so only the latest draw can be
        // inspected.
        vertices.assign(drawn, drawn + count);
        blend = drawnBlend;
        textured = texture != nullptr;
    }
    // Returns the first vertex at exactly this position. Two triangles share corners, so a
    // differing colour on the second copy would not be seen. A missing corner fails the test but
    // lets it go on with a default colour.
    Color4B colorAt(Point p) const {
        for (const Vertex& v : vertices)
            if (v.position == p) return v.color;
        ADD_FAILURE() << "no vertex at " << p.x << "," << p.y;
        return {};
    }
    std::vector<Vertex> vertices;
    BlendFunc blend;
    // Starts as true so that a check for an untextured draw fails if nothing was drawn.
    bool textured = true;
};

TEST_F(LayerTest, ColorLayerDrawsTwoPlainTrianglesOverItsRectangle) {
    ColorLayer* layer = ColorLayer::create({10, 20, 30, 128}, 100, 50);
    EXPECT_STREQ(layer->kindName(), "ColorLayer");
    EXPECT_EQ(layer->getContentSize(), (Size{100, 50}));
    EXPECT_EQ(layer->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(layer->getOpacity(), 128);

    RecordingRenderer renderer;
    layer->draw(renderer, AffineTransform::translation(5, 7));
    ASSERT_EQ(renderer.vertices.size(), 6u);
    EXPECT_FALSE(renderer.textured);
    EXPECT_EQ(renderer.blend, BlendFunc::straightAlpha());
    // The layer covers 100 by 50 from its origin, so the translation by (5, 7) puts the far corner
    // at (105, 57).
    for (Point corner : {Point{5, 7}, Point{105, 7}, Point{5, 57}, Point{105, 57}})
        EXPECT_EQ(renderer.colorAt(corner), (Color4B{10, 20, 30, 128}));
    EXPECT_EQ(renderer.stats().triangles, 2u);

    EXPECT_EQ(ColorLayer::create({1, 2, 3, 4})->getContentSize(), director->getWinSize());
}

struct GradientCase {
    const char* name;
    Point vector;
    // Expected red channel at bottom left, bottom right, top left, top right (start red 0, end 200).
    std::uint8_t red[4];
};

// The fixture comes from LayerTest, so the parameter is added through the interface class instead
// of TestWithParam.
class GradientLayerTest : public LayerTest, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(GradientLayerTest, CornersTakeTheColourOfTheirProjectionOnTheVector) {
    const GradientCase& c = GetParam();
    // Blue is equal at both ends and must stay 50 in every corner, while red and opacity run in
    // opposite directions.
    GradientLayer* layer = GradientLayer::create({0, 0, 50, 255}, {200, 0, 50, 55}, c.vector);
    layer->setContentSize({400, 100});
    RecordingRenderer renderer;
    layer->draw(renderer, AffineTransform::identity());
    const Point corners[4] = {{0, 0}, {400, 0}, {0, 100}, {400, 100}};
    for (int i = 0; i < 4; ++i) {
        const Color4B color = renderer.colorAt(corners[i]);
        EXPECT_EQ(color.r, c.red[i]) << "corner " << i;
        EXPECT_EQ(color.b, 50);
        // Opacity runs from 255 to 55 the same way the red runs from 0 to 200.
        EXPECT_EQ(color.a, 255 - c.red[i]) << "corner " << i;
    }
}

// A corner's colour follows from its projection, measured from the smallest one and divided by the
// span. On the diagonal the span is 500, so 400 gives 160 and 100 gives 40 of 200 red. Downwards
// the top corners have the smallest projection and take the start colour. Length does not matter,
// as 7 upwards shows, and a zero vector has no span to divide by.
INSTANTIATE_TEST_SUITE_P(Vectors, GradientLayerTest,
                         ::testing::Values(GradientCase{"down", {0, -1}, {200, 200, 0, 0}},
                                           GradientCase{"up_unnormalised", {0, 7}, {0, 0, 200, 200}},
                                           GradientCase{"right", {3, 0}, {0, 200, 0, 200}},
                                           // 400 by 100 along (1, 1): projections 0, 400, 100, 500.
                                           GradientCase{"diagonal", {1, 1}, {0, 160, 40, 200}},
                                           GradientCase{"zero_vector_gives_start", {0, 0}, {0, 0, 0, 0}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LayerTest, GradientLayerDefaultsAndAccessors) {
    // The eight channel values all differ, so swapped colours or a misplaced opacity would be
    // noticed.
    GradientLayer* layer = GradientLayer::create({1, 2, 3, 4}, {5, 6, 7, 8});
    EXPECT_STREQ(layer->kindName(), "GradientLayer");
    EXPECT_EQ(layer->getVector(), (Point{0, -1}));
    EXPECT_EQ(layer->getStartColor(), (Color3B{1, 2, 3}));
    EXPECT_EQ(layer->getStartOpacity(), 4);
    EXPECT_EQ(layer->getEndColor(), (Color3B{5, 6, 7}));
    EXPECT_EQ(layer->getEndOpacity(), 8);
    EXPECT_EQ(layer->getContentSize(), director->getWinSize());
}

}  // namespace
}  // namespace engine
