/*
 * Drives the core through one run: startCore once, playFrame for each 1/60 s step, endCore once.
 * All three work on the shared Director, which holds a plain pointer to the renderer, so the
 * renderer must live until endCore clears it.
 */
#include "host/game_run.h"

#include "app/app_entry.h"
#include "app/start_scene.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "levels/lh_path_node.h"

namespace host {

void startCore(GameRun& run, engine::Renderer& renderer) {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    // Level paths follow the game clock, so runs with the same input repeat exactly.
    levels::LHPathNode::setClock([director] { return director->getElapsedSeconds(); });
    if (!run.options.startScene.empty()) zd::openSceneAfterStart(run.options.startScene);
    zd::onSurfaceReady(renderer.outputPixelsWide(), renderer.outputPixelsHigh());
}

void playFrame(GameRun& run, engine::Renderer& renderer, bool drawn, const std::function<void()>& toggleFullscreen) {
    // Runs before the dispatch, so scripted touches due now can go out in this same frame.
    run.script.playDue(run.seconds(), run.touches, run.lifecycle, toggleFullscreen);
    run.touches.dispatch();
    // Pictures are due only from drawn frames.
    const bool draw = drawn || run.screenshots.anyDue(run.seconds() + kFrameSeconds);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(draw ? &renderer : nullptr);
    zd::onFrame(kFrameSeconds);
    director->setRenderer(&renderer);
    // Counted before the captures, so they see the time at the frame's end, the same time the draw
    // decision looked ahead to.
    ++run.frames;
    run.trees.dumpDue(run.seconds());
    run.screenshots.takeDue(run.seconds(), renderer);
}

int endCore(GameRun& run) {
    const bool saved = run.screenshots.finish(run.seconds());
    // Kept apart from the line above so that a failed screenshot does not skip the tree dumps;
    // either failure gives status 1.
    const bool dumped = run.trees.finish(run.seconds());
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    levels::LHPathNode::setClock(nullptr);
    return saved && dumped ? 0 : 1;
}

}  // namespace host
