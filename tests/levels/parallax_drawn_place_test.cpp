// Parallax layers move their members while the frame is drawn; the members must be drawn where
// the layer has just put them, frame after frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nodes/sprite.h"
#include "level_fixture.h"
#include "levels/lh_parallax_node.h"
#include "levels/lh_sprite.h"
#include "tests/support/fresh_transform.h"

namespace {

// Keeps the triangles of the frame being drawn.
class TriangleRecorder : public engine::NullRenderer {
public:
    void beginFrame(engine::Color4F clearColor) override {
        NullRenderer::beginFrame(clearColor);
        triangles.clear();
    }
    void drawTriangles(const engine::TextureHandle* texture, const engine::Vertex* vertices, std::size_t count,
                       engine::BlendFunc blend) override {
        NullRenderer::drawTriangles(texture, vertices, count, blend);
        triangles.insert(triangles.end(), vertices, vertices + count);
    }
    std::vector<engine::Vertex> triangles;
};

bool samePlace(engine::Point a, engine::Point b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }

bool hasCorner(const engine::Vertex* six, engine::Point corner) {
    for (int i = 0; i < 6; ++i) {
        if (samePlace(six[i].position, corner)) return true;
    }
    return false;
}

// True when the frame holds a quad with the sprite's corners where the sprite stands now (in
// whatever order its kind lists them).
bool drawnWhereItStands(const std::vector<engine::Vertex>& drawn, const engine::Sprite& sprite) {
    engine::Vertex expected[6];
    sprite.worldTriangles(expected, zdtest::freshToWorld(sprite));
    for (std::size_t at = 0; at + 6 <= drawn.size(); at += 3) {  // lists of other shapes hold odd triangles
        bool all = true;
        for (int i = 0; i < 6 && all; ++i) all = hasCorner(&drawn[at], expected[i].position);
        if (all) return true;
    }
    return false;
}

class ParallaxDrawing : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        director()->setRenderer(&recorder);
    }
    TriangleRecorder recorder;
};

TEST_F(ParallaxDrawing, MembersAreDrawnWhereTheFollowingLayerPutsThemThatFrame) {
    load("basic.plhs");
    levels::LHParallaxNode* far = loader->parallaxNodeWithUniqueName("far");
    levels::LHSprite* decor = loader->spriteWithUniqueName("decor");
    levels::LHSprite* anchor = loader->spriteWithUniqueName("anchor");
    ASSERT_TRUE(far && decor && anchor);
    ASSERT_TRUE(decor->hasSomethingToDraw());
    frames(1);
    EXPECT_TRUE(drawnWhereItStands(recorder.triangles, *decor)) << "before following";

    far->setFollowSprite(anchor, true, true);
    for (int frame = 0; frame < 5; ++frame) {
        anchor->transformPosition(anchor->getPosition() + engine::Point{40, 10});
        const engine::Point before = decor->getPosition();
        frames(1);
        ASSERT_NE(decor->getPosition(), before) << "the layer moves its member";
        EXPECT_TRUE(drawnWhereItStands(recorder.triangles, *decor)) << "frame " << frame;
        EXPECT_TRUE(drawnWhereItStands(recorder.triangles, *anchor)) << "frame " << frame;
    }
    far->setFollowSprite(nullptr, false, false);
}

}  // namespace
