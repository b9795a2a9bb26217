#include "gameplay/zd_magnet_pull.h"

#include "engine/physics/box2d_adapter.h"

void ZDMagnetPull::pullCoin(b2Body* coin, b2Vec2 plane) {
    const b2Vec2 toPlane(plane.x + kLead - coin->GetPosition().x, plane.y - coin->GetPosition().y);
    b2Vec2 gravity(0, 0);
    if (toPlane.LengthSquared() < kReachSquared) {
        // A coin that starts to move is one more body for the frame to follow.
        engine::physics::setType(coin, b2_dynamicBody);
        const float length = toPlane.Length();
        gravity = length < b2_epsilon ? kPull * toPlane : (kPull / length) * toPlane;
    } else if (coin->GetType() != b2_dynamicBody) {
        return;
    }
    engine::physics::setOwnGravity(coin, gravity);
    engine::physics::setUseOwnGravity(coin, true);
    coin->SetAwake(true);
    coin->ApplyForceToCenter(gravity, true);
}
