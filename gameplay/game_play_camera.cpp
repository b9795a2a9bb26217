// The camera that follows the airplane, the HUD that rides with it, the screen-fixed walls, the
// touch help, the airplane's smoke, shield and shadow, and the scroll speeds of the scenery.
#include <algorithm>

#include "app/zd_shared.h"
#include "engine/scene/director.h"
#include "gameplay/game_play.h"
#include "hud/zd_game_layer.h"
#include "levels/lh_parallax_node.h"

namespace {

constexpr float kLowViewSink = -2;    // points per frame while the airplane is in the lower two thirds
constexpr float kTurboViewSink = -4;  // points per frame during turbo wind
constexpr float kDriftStep = 5;       // points per frame after death
constexpr float kSmokeBehindUnits = 100;
constexpr float kShadowHeightUnits = 35;
constexpr float kShadowFadeMeters = 10;

// Scroll factor of each scenery layer, per unit of game speed; layers without a game-speed factor
// keep the speed set at the start of the run.
struct ParallaxSpeed {
    const char* layer;
    double factor;
    bool followsGameSpeed;
};
constexpr ParallaxSpeed kParallaxSpeeds[] = {
    {"bg_grass_01", -1, true},  {"bg_grass_02", -0.95, true}, {"bg_grass_03", -0.9, true},
    {"bg_grass_04", 0.001, false}, {"bg_grass_05", 0.5, false}, {"bg_clouds_01", -1, true},
    {"bg_clouds_02", -1, true},
};

// The size a picture covers on screen; walls and help are never rotated.
engine::Size scaledSize(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

}  // namespace

void GamePlay::setupCamera() {
    engine::Camera* camera = getCamera();
    flight.initialCameraCenter = camera->center();
    initialCameraEye = camera->eye();
}

void GamePlay::updateCamera(float) {
    engine::Camera* camera = getCamera();
    const engine::Vec3 centre = camera->center();
    const engine::Vec3 eye = camera->eye();
    const float screenHeight = engine::Director::getInstance()->getWinSize().height;
    const engine::Point at = airplane->getPosition();

    const float nudge = at.y <= (screenHeight / 3) * 2 + eye.y ? kLowViewSink : 0;
    float y = run.windBoost().isTurboWind() ? eye.y + kTurboViewSink
                                            : eye.y + at.y - flight.previousAirplanePosition.y + nudge;
    if (flight.initialCameraCenter.y >= y) y = flight.initialCameraCenter.y;
    const float x = std::max(at.x - flight.distanceFromBorder, flight.cameraFreezeX);

    if (hud) hud->setPosition({x, y});
    flight.previousAirplanePosition = at;
    camera->setCenter(x, y, centre.z);
    camera->setEye(x, y, eye.z);
}

void GamePlay::adjustBackground() {
    const engine::Point at = airplane->getPosition();
    const float viewX = getCamera()->eye().x;
    levels::LHSprite* walls = frameSprites.walls;
    const bool turboWind = run.windBoost().isTurboWind();
    if (levels::LHSprite* shown = turboWind ? frameSprites.turboWalls : walls) {
        const engine::Size size = scaledSize(shown);
        shown->setPosition({viewX + size.width * 0.5f, size.height * 0.5f});
    }

    levels::LHSprite* help = frameSprites.touchHelp;
    if (flight.showingHelp && help) {
        const float k = ZDShared::getIsiPadRetina() ? 2 : 1;
        const float wallsWidth = walls ? scaledSize(walls).width : 0;
        help->setPosition({at.x - flight.distanceFromBorder + wallsWidth * 0.5f * k,
                           scaledSize(help).height * 0.5f * k + getCamera()->center().y});
    }

    const bool alive = isAirplaneAlive();
    if (levels::LHSprite* smoke = frameSprites.smoke) {
        smoke->setPosition({at.x - ZDShared::getScaleXFactor() * kSmokeBehindUnits, at.y});
        smoke->setVisible(alive && (flight.touching || run.headStart().isActive() || turboWind));
    }
    if (levels::LHSprite* shield = frameSprites.shield) {
        shield->setPosition(at);
        shield->setVisible(run.magnet().isActive() && alive);
    }
    if (levels::LHSprite* shadow = frameSprites.shadow) {
        // The shadow has a body so its distance to the airplane can be measured in the world.
        shadow->transformPosition({at.x, ZDShared::getScaleYFactor() * kShadowHeightUnits});
        if (shadow->getBody() && airplane->getBody()) {
            const float d = b2Distance(airplane->getBody()->GetPosition(), shadow->getBody()->GetPosition());
            shadow->setScale((kShadowFadeMeters - d) / kShadowFadeMeters);
        }
    }
}

void GamePlay::increaseAirplaneDistanceFromBorder() {
    if (flight.distanceFromBorder < flight.targetDistanceFromBorder) flight.distanceFromBorder += kDriftStep;
}

void GamePlay::setParallaxesSpeed(float speed) {
    setAirplaneSpeed(speed);
    setParallaxSpeeds(speed, true);
}

void GamePlay::setParallaxSpeeds(float speed, bool allLayers) {
    if (!loader) return;
    const double f = speed == 0 ? 0 : 1;
    const double scaleX = ZDShared::getScaleXFactor();
    for (const ParallaxSpeed& entry : kParallaxSpeeds) {
        if (!allLayers && !entry.followsGameSpeed) continue;
        levels::LHParallaxNode* layer = loader->parallaxNodeWithUniqueName(entry.layer);
        if (!layer) continue;
        layer->setFollowSprite(airplane, true, true);
        layer->setSpeed(static_cast<float>(entry.factor * speed * scaleX * f));
    }
}
