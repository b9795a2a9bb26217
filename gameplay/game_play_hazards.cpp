// The warning marks for hazards about to come in from above or below the view: the run's hazards
// are found in the world, ZDHazardSignals decides which are near, the mark node shows them.
#include <optional>

#include "engine/scene/director.h"
#include "gameplay/game_play.h"
#include "gameplay/zd_hazard_signal_node.h"
#include "gameplay/zd_hazard_signals.h"

namespace {

// The box of a body's solid shapes in points; none for a body of sensors only.
std::optional<engine::Rect> solidBox(const b2Body* body, float pointsPerMeter) {
    std::optional<b2AABB> box;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->IsSensor()) continue;
        const b2Shape* shape = fixture->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB part;
            shape->ComputeAABB(&part, body->GetTransform(), child);
            if (box) {
                box->Combine(part);
            } else {
                box = part;
            }
        }
    }
    if (!box) return std::nullopt;
    const b2Vec2 low = pointsPerMeter * box->lowerBound, high = pointsPerMeter * box->upperBound;
    return engine::Rect{{low.x, low.y}, {high.x - low.x, high.y - low.y}};
}

}  // namespace

const std::vector<engine::Rect>& GamePlay::hazardBoxes(const engine::Rect& view) {
    std::vector<engine::Rect>& boxes = hazardBoxList;
    boxes.clear();
    const float pointsPerMeter = loader->pointsToMeterRatio();
    // No hazard reaches a view's width from its body's origin: the rest cannot give a mark, and
    // their shapes need not be measured.
    const float reach = view.size.width;
    for (const b2Body* body : currentFrameBodies().hazards) {
        const float x = body->GetPosition().x * pointsPerMeter;
        if (x < view.minX() - reach || x > view.maxX() + reach) continue;
        if (const std::optional<engine::Rect> box = solidBox(body, pointsPerMeter)) boxes.push_back(*box);
    }
    return boxes;
}

void GamePlay::showHazardSignals() {
    if (!hazardSignals) return;
    const engine::Size viewSize = engine::Director::getInstance()->getWinSize();
    const engine::Vec3 eye = getCamera()->eye();
    hazardSignals->setPosition({eye.x, eye.y});
    if (!isAirplaneAlive()) {
        hazardSignals->show({}, viewSize.height);
        return;
    }
    const engine::Rect view{{eye.x, eye.y}, viewSize};
    hazardSignals->show(ZDHazardSignals::find(hazardBoxes(view), view, airplane->getPosition().x), viewSize.height);
}
