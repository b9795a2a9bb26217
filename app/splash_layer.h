#pragma once
// The first screen: the splash picture, centred, for two seconds. Its idle frames start the game
// a step a frame (the shared state, the screens, each sound preloaded, then the run's pictures
// read) while the pictures are decoded behind them, so no frame runs long; then it opens the home
// screen.

#include <functional>
#include <vector>

#include "engine/scene/scene.h"

class SplashLayer : public engine::Layer {
public:
    static constexpr float kSplashSeconds = 2.0f;

    static SplashLayer* create();
    static engine::Scene* scene();
    bool init() override;
    void onEnter() override;

    void startUpStep(float dt);
    void loadGame(float dt);

private:
    void runStartUpSteps(std::size_t count);

    std::vector<std::function<void()>> startUpSteps_;
    std::size_t stepsDone_ = 0;
    bool splashShown_ = false;
};
