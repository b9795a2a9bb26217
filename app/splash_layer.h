#pragma once
// The first screen: the splash picture, centred, for two seconds while nothing else exists; then
// it builds the game, preloads the sounds and opens the home screen.

#include "engine/scene/scene.h"

class SplashLayer : public engine::Layer {
public:
    static constexpr float kSplashSeconds = 2.0f;

    static SplashLayer* create();
    static engine::Scene* scene();
    bool init() override;
    void onEnter() override;

    void loadGame(float dt);
};
