/*
 * Drives the core through one run for either frame loop. Game time comes from the count of frames
 * done, so input, level paths, pictures and recording all share one clock. startCore must come
 * first, because it creates the drawing wrapper that playFrame switches on and off; endCore undoes
 * its hand-overs in the end.
 */
#include "host/shared/game_run.h"

#include <optional>

#include "app/app_entry.h"
#include "app/start_scene.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/services/device.h"
#include "host/shared/preferred_locales.h"
#include "levels/lh_path_node.h"

namespace host {
namespace {

std::optional<ScriptedEvent::Kind> scriptKind(TouchRouter::Phase phase) {
    switch (phase) {
        case TouchRouter::Phase::Began: return ScriptedEvent::Kind::Down;
        case TouchRouter::Phase::Moved: return ScriptedEvent::Kind::Move;
        case TouchRouter::Phase::Ended: return ScriptedEvent::Kind::Up;
        case TouchRouter::Phase::Cancelled: break;  // the background key that caused it replays it
    }
    return std::nullopt;
}

}  // namespace

// The observers capture `this`, so the run must stay at one address from here on. The recorder is
// stored first because the touch and life-cycle observers use it without a null check.
void GameRun::startRecording(std::unique_ptr<SessionRecorder> sessionRecorder) {
    recorder = std::move(sessionRecorder);
    touches.setObserver([this](TouchRouter::Phase phase, int id, engine::Point viewPoint) {
        if (const auto kind = scriptKind(phase)) recorder->touch(*kind, id, viewPoint, seconds());
    });
    lifecycle.setObserver([this](bool toBackground) {
        recorder->key(toBackground ? HostKey::Background : HostKey::Foreground, seconds());
    });
    script.setKeyObserver([this](HostKey key) { recordKey(key); });
}

void GameRun::recordFullscreenToggle() { recordKey(HostKey::Fullscreen); }

void GameRun::recordKey(HostKey key) {
    if (recorder) recorder->key(key, seconds());
}

void startCore(GameRun& run, engine::Renderer& renderer) {
    engine::Director* director = engine::Director::getInstance();
    run.drawing = std::make_unique<FrameSkippingRenderer>(renderer);
    director->setRenderer(run.drawing.get());
    // Level paths follow the game clock, so runs with the same input repeat exactly.
    levels::LHPathNode::setClock([director] { return director->getElapsedSeconds(); });
    engine::Device::setPreferredLocales(sdlPreferredLocales);
    if (!run.options.startScene.empty()) zd::openSceneAfterStart(run.options.startScene);
    zd::onSurfaceReady(renderer.outputPixelsWide(), renderer.outputPixelsHigh());
}

void playFrame(GameRun& run, engine::Renderer& renderer, bool drawn, const std::function<void()>& toggleFullscreen) {
    // Scripted input goes in before dispatch, so it reaches the game in this same frame.
    run.script.playDue(run.seconds(), run.touches, run.lifecycle, toggleFullscreen);
    run.touches.dispatch();
    // Pictures are due only from drawn frames.
    run.drawing->setDrawing(drawn || run.screenshots.anyDue(run.seconds() + kFrameSeconds));
    zd::onFrame(kFrameSeconds);
    ++run.frames;
    run.trees.dumpDue(run.seconds());
    run.screenshots.takeDue(run.seconds(), renderer);
}

int endCore(GameRun& run) {
    // Each finish gets its own statement, so one failure cannot skip the others.
    const bool saved = run.screenshots.finish(run.seconds());
    const bool dumped = run.trees.finish(run.seconds());
    const bool recorded = !run.recorder || run.recorder->finish(run.frames);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    // Destroyed only after the director has dropped its pointer to it.
    run.drawing.reset();
    levels::LHPathNode::setClock(nullptr);
    engine::Device::setPreferredLocales(nullptr);
    return saved && dumped && recorded ? 0 : 1;
}

}  // namespace host
