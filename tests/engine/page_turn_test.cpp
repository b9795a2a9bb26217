/*
 * Exercises the page-turn deformation at two levels: directly on the vertices of a grid, and as an
 * action run on a colour layer through the director. The fixture puts that layer in a running
 * scene and records what reaches the renderer, so the draws of one frame can be compared with the
 * grid active and inactive. Draws pile up from frame to frame, so the record is cleared before a
 * frame is measured.
 */
#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/actions/page_turn.h"
#include "engine/scene/grid_effect.h"
#include "engine/scene/scene.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

class PageTurnTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Director::getInstance()->setRenderer(&renderer_);
        Scene* scene = Scene::create();
        page_ = ColorLayer::create({200, 100, 50, 255});
        scene->addChild(page_);
        Director::getInstance()->runWithScene(scene);
        // The first frame is played here and its draws dropped, so a test starts with the scene
        // running and an empty record.
        runFrames(1);
        renderer_.draws.clear();
    }
    void TearDown() override {
        RenderTest::TearDown();
        // The director outlives the fixture, so its pointer to renderer_ is cleared before that
        // member is destroyed.
        Director::getInstance()->setRenderer(nullptr);
    }

    // A side of n cells has n + 1 vertices, hence the inclusive loops. A vertex exactly on the
    // border counts as inside, and height is ignored.
    static bool everyCornerOutsideTheFrame(const GridEffect& grid) {
        for (int row = 0; row <= grid.rows(); ++row) {
            for (int column = 0; column <= grid.columns(); ++column) {
                const Vec3 v = grid.vertex(column, row);
                if (v.x >= 0 && v.x <= grid.frameSize().width && v.y >= 0 && v.y <= grid.frameSize().height) return false;
            }
        }
        return true;
    }
    // Adds the shift in the plane to the change in height, so the result is zero only when the
    // vertex is exactly in place.
    static float moved(const GridEffect& grid, int column, int row) {
        const Vec3 a = grid.vertex(column, row), b = grid.originalVertex(column, row);
        return Point{a.x - b.x, a.y - b.y}.length() + std::abs(a.z - b.z);
    }

    RecordingRenderer renderer_;
    ColorLayer* page_ = nullptr;
};

TEST_F(PageTurnTest, TheCurlStartsAtTheBottomRightAndEndsOutOfTheFrame) {
    GridEffect* grid = GridEffect::create(24, 16);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->frameSize(), (Size{480, 320}));

    applyPageTurn(*grid, 0);
    for (int column = 0; column <= 24; ++column) EXPECT_EQ(moved(*grid, column, 8), 0) << column;

    applyPageTurn(*grid, 0.1f);
    EXPECT_GT(moved(*grid, 24, 0), moved(*grid, 24, 16));  // the bottom corner lifts first
    EXPECT_EQ(moved(*grid, 0, 16), 0);                      // the far corner has not moved yet
    EXPECT_GT(grid->vertex(24, 0).z, 0);
    EXPECT_LT(grid->shade(24, 0), 1);

    applyPageTurn(*grid, 1);
    EXPECT_TRUE(everyCornerOutsideTheFrame(*grid));

    grid->resetVertices();
    EXPECT_EQ(moved(*grid, 24, 0), 0);
    EXPECT_EQ(grid->shade(24, 0), 1);
}

TEST_F(PageTurnTest, ActiveGridDrawsTheNodeThroughItsPicture) {
    Action* turn = page_->runAction(PageTurn3D::create(0.5f, {8, 4}));
    ASSERT_NE(turn, nullptr);
    GridEffect* grid = page_->getGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isActive());
    EXPECT_EQ(grid->gridSize(), (GridSize{8, 4}));

    runFrames(15);
    // The push count runs on from earlier frames, so only its growth over the one frame is
    // compared.
    const std::uint64_t pushesBefore = renderer_.stats().renderTargetPushes;
    renderer_.draws.clear();
    runFrames(1);
    EXPECT_EQ(renderer_.stats().renderTargetPushes, pushesBefore + 1);
    EXPECT_EQ(renderer_.renderTargetDepth(), 0u);
    ASSERT_EQ(renderer_.draws.size(), 2u);  // the layer into the picture, then the mesh
    EXPECT_EQ(renderer_.draws[0].texture, nullptr);
    EXPECT_NE(renderer_.draws[1].texture, nullptr);
    // 32 cells of two triangles each: 192 vertices, 64 triangles.
    EXPECT_EQ(renderer_.draws[1].vertices.size(), 8u * 4u * 6u);
    EXPECT_EQ(grid->lastDrawnTriangleCount(), 8u * 4u * 2u);
}

TEST_F(PageTurnTest, StopGridRestoresNormalDrawing) {
    page_->runAction(Sequence::createWithTwoActions(PageTurn3D::create(0.5f, {8, 4}), StopGrid::create()));
    runFrames(30);
    // StopGrid leaves the grid attached to the node and only switches it off, so the layer is
    // again drawn straight as one quad of 6 vertices.
    ASSERT_NE(page_->getGrid(), nullptr);
    EXPECT_FALSE(page_->getGrid()->isActive());

    const std::uint64_t pushesBefore = renderer_.stats().renderTargetPushes;
    renderer_.draws.clear();
    runFrames(1);
    EXPECT_EQ(renderer_.stats().renderTargetPushes, pushesBefore);
    ASSERT_EQ(renderer_.draws.size(), 1u);
    EXPECT_EQ(renderer_.draws[0].texture, nullptr);
    EXPECT_EQ(renderer_.draws[0].vertices.size(), 6u);
}

TEST_F(PageTurnTest, PlayedBackwardsThePageTurnsBackIn) {
    Action* back = PageTurn3D::create(0.5f, {12, 8})->reverse();
    ASSERT_NE(back, nullptr);
    page_->runAction(back);
    runFrames(1);
    GridEffect* grid = page_->getGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(moved(*grid, 12, 0), 0);  // starts turned away
    // With the first frame already played, these 29 complete the half second, 30 frames at 60 a
    // second.
    runFrames(29);
    for (int column = 0; column <= 12; ++column) EXPECT_NEAR(moved(*grid, column, 0), 0, 1e-3) << column;
}

TEST_F(PageTurnTest, AGridOfTheSameSizeIsReused) {
    page_->runAction(PageTurn3D::create(0.5f, {8, 4}));
    GridEffect* first = page_->getGrid();
    page_->runAction(PageTurn3D::create(0.5f, {8, 4}));
    // The pointer itself is compared: an equal size keeps the same object, while going from 8 x 4
    // to 6 x 4 takes a new one.
    EXPECT_EQ(page_->getGrid(), first);
    page_->runAction(PageTurn3D::create(0.5f, {6, 4}));
    EXPECT_NE(page_->getGrid(), first);
    EXPECT_EQ(page_->getGrid()->gridSize(), (GridSize{6, 4}));
}

TEST_F(PageTurnTest, RefusesAnEmptyGrid) {
    EXPECT_EQ(PageTurn3D::create(0.5f, {0, 4}), nullptr);
    EXPECT_EQ(GridEffect::create(3, 0), nullptr);
}

}  // namespace
}  // namespace engine::testing
