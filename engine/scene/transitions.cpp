#include "engine/scene/transitions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/page_curl.h"
#include "engine/scene/touch.h"

namespace engine {

namespace {

// dt arrives as a float; a 0.5 s transition at 60 frames per second must end on its 30th frame.
constexpr double kEndTolerance = 1e-6;

template <class T, class... Args>
T* createTransition(Args&&... args) {
    T* transition = new T();
    if (!transition->initWithDuration(static_cast<Args&&>(args)...)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

}  // namespace

// --- TransitionScene --------------------------------------------------------------------------

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    return createTransition<TransitionScene>(duration, incoming);
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        logLine("TransitionScene: no incoming scene");
        return false;
    }
    if (!(duration >= 0)) {
        logLine("TransitionScene: negative duration");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration;
    in_ = incoming;
    Scene* running = Director::getInstance()->getRunningScene();
    reentersIncoming_ = running == incoming;
    if (auto* previous = dynamic_cast<TransitionScene*>(running)) {
        // A transition replacing one still under way starts from that one's destination.
        replaced_ = previous;
        running = previous->getInScene();
    }
    // Showing the running scene again: an empty scene stands in as the old one.
    out_ = running && running != incoming ? running : Scene::create();
    return true;
}

TransitionScene::~TransitionScene() {
    // Cut short, the incoming scene never took over: unless the director switched to it after all,
    // its actions and schedules would hold it (and all it holds) for the rest of the process.
    Director* director = Director::getInstance();
    if (entered_ && !handedOver_ && !passedOn_ && !in_->isRunning() && director->getRunningScene() != in_.get() &&
        director->getPendingScene() != in_.get()) {
        in_->cleanup();
    }
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (replaced_) {
        RefPtr<TransitionScene> previous = std::move(replaced_);
        // Its incoming scene goes on here (as this one's outgoing or incoming scene).
        previous->passedOn_ = true;
        if (previous->isRunning()) previous->onExit();
        previous->cleanup();
    }
    // Touches would start new screen changes halfway through this one.
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    // Replaced, the outgoing scene gets its cleanup at the end; pushed, it stays for a later pop.
    cleanupOutScene_ = Director::getInstance()->isSendCleanupToScene();
    if (out_->isRunning()) out_->onExitTransitionDidStart();
    if (reentersIncoming_ && in_->isRunning()) {
        // Shown again, the running scene leaves as a replaced one does, to enter afresh.
        in_->onExitTransitionDidStart();
        in_->onExit();
        if (cleanupOutScene_) in_->cleanup();
    }
    if (!in_->isRunning()) in_->onEnter();
    entered_ = true;
    elapsed_ = 0;
    progress_ = 0;
    showProgress(0);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    progress_ = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.f;
    if (elapsed_ + kEndTolerance >= duration_) progress_ = 1;
    showProgress(progress_);
    if (progress_ >= 1) finish();
}

void TransitionScene::finish() {
    finished_ = true;
    unscheduleUpdate();
    restore();
    // A switch asked for meanwhile wins: the incoming scene then only takes over if it is the one
    // being switched to.
    Director* director = Director::getInstance();
    Scene* pending = director->getPendingScene();
    handedOver_ = !pending || pending == in_.get();
    if (!pending) director->replaceScene(in_.get());
}

void TransitionScene::restore() {
    if (restored_) return;
    restored_ = true;
    restoreScenes();
}

void TransitionScene::onExit() {
    Scene::onExit();
    unscheduleUpdate();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    restore();
    if (out_->isRunning()) out_->onExit();
    if (handedOver_) {
        in_->onEnterTransitionDidFinish();
    } else if (!passedOn_ && in_->isRunning()) {
        in_->onExit();  // replaced before it was done: the incoming scene never took over
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutScene_ && !out_->isRunning()) out_->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    drawScenes(renderer, parentToWorld);
}

void TransitionScene::showProgress(float) {}

void TransitionScene::restoreScenes() {}

void TransitionScene::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* below = inSceneOnTop_ ? out_.get() : in_.get();
    Scene* above = inSceneOnTop_ ? in_.get() : out_.get();
    below->visit(renderer, parentToWorld);
    above->visit(renderer, parentToWorld);
}

// --- TransitionFade ---------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    return createTransition<TransitionFade>(duration, incoming, color);
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming, Color3B color) {
    if (!TransitionScene::initWithDuration(duration, incoming)) return false;
    color_ = color;
    return true;
}

void TransitionFade::showProgress(float t) {
    const float cover = t < 0.5f ? t * 2.f : (1.f - t) * 2.f;
    veilOpacity_ = static_cast<std::uint8_t>(std::lround(std::clamp(cover, 0.f, 1.f) * 255.f));
}

void TransitionFade::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = getProgress() < 0.5f ? getOutScene() : getInScene();
    shown->visit(renderer, parentToWorld);
    if (veilOpacity_ == 0) return;
    const Size win = Director::getInstance()->getWinSize();
    const Color4B color{color_.r, color_.g, color_.b, veilOpacity_};
    const Vertex bottomLeft{{0, 0}, 0, 1, color};
    const Vertex bottomRight{{win.width, 0}, 1, 1, color};
    const Vertex topLeft{{0, win.height}, 0, 0, color};
    const Vertex topRight{{win.width, win.height}, 1, 0, color};
    const Vertex veil[6] = {bottomLeft, bottomRight, topLeft, topRight, topLeft, bottomRight};
    renderer.drawTriangles(nullptr, veil, 6, BlendFunc::straightAlpha());
}

// --- TransitionPageTurn -----------------------------------------------------------------------

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* incoming, bool backwards) {
    return createTransition<TransitionPageTurn>(duration, incoming, backwards);
}

bool TransitionPageTurn::initWithDuration(float duration, Scene* incoming, bool backwards) {
    if (!TransitionScene::initWithDuration(duration, incoming)) return false;
    backwards_ = backwards;
    inSceneOnTop_ = backwards;  // the page that moves is drawn over the one that stays
    return true;
}

void TransitionPageTurn::showProgress(float t) {
    Scene* turning = turningScene();
    if (!grid_) {
        grid_ = GridEffect::create(kGridSize);
        grid_->setActive(true);
        turning->setGrid(grid_.get());
    }
    applyPageTurn(*grid_, backwards_ ? 1.f - t : t);
}

void TransitionPageTurn::restoreScenes() {
    if (!grid_) return;
    Scene* turning = turningScene();
    if (turning->getGrid() == grid_.get()) turning->setGrid(nullptr);
    grid_.reset();
}

}  // namespace engine
