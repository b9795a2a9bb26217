#pragma once
// A running scene with a layer, a Box2D world and a loader over the level files beside the tests,
// in a game root of the test's own. Frames are drawn by a renderer that keeps nothing, so visits
// (paths, parallax) run headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/design_frame.h"
#include "engine/core/ref_ptr.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/file_access.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_path_node.h"
#include "tests/support/fresh_game_root.h"

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileAccess::shared().setSearchPaths({std::string(ZD_TEST_DATA_DIR) + "/levels/fixtures"});
        director()->setRenderer(&renderer);
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        director()->drawScene(0);
        levels::LHPathNode::setClock([this] { return clockSeconds; });
    }

    void TearDown() override {
        if (loader) loader->release();
        loader = nullptr;
        world.reset();
        levels::LHPathNode::setClock(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Reads the level into a fresh world (gravity from the file) and builds it.
    levels::LandhavenLoader* load(const std::string& file, bool build = true) {
        if (loader) loader->release();
        loader = new levels::LandhavenLoader(file);
        world = std::make_unique<engine::physics::World>(b2Vec2(0.0f, 0.0f));
        if (build) loader->addObjectsToWorld(world->get(), layer);
        return loader;
    }

    // Frames of `seconds` each; the path clock advances with them.
    void frames(int count, double seconds = engine::kFrameSeconds) {
        for (int i = 0; i < count; ++i) {
            clockSeconds += seconds;
            director()->drawScene(static_cast<float>(seconds));
        }
    }

    void stepWorld(int count) {
        for (int i = 0; i < count; ++i) engine::physics::step(*world->get(), engine::kFrameSecondsFloat, 8, 8);
    }

    zdtest::FreshGameRoot root_;  // first, so it goes last: the scene ends while the rest is there
    engine::NullRenderer renderer;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    std::unique_ptr<engine::physics::World> world;
    levels::LandhavenLoader* loader = nullptr;
    double clockSeconds = 1000.0;
};

// A level fixture that also keeps one object for the level's callbacks to report to.
template <class Listener>
class ListeningLevelFixture : public LevelFixture {
protected:
    void TearDown() override {
        listener->release();  // the creator's reference; the RefPtr holds its own
        LevelFixture::TearDown();
    }
    engine::RefPtr<Listener> listener{new Listener()};
};
