#pragma once
// The world's debug-draw hook. The game attaches one to every world so Box2D's debug pass has a
// receiver, but it never shows physics shapes to the player: every call draws nothing.

#include <box2d/b2_draw.h>

namespace engine::physics {

class SilentDebugDraw : public b2Draw {
public:
    void DrawPolygon(const b2Vec2*, int32, const b2Color&) override {}
    void DrawSolidPolygon(const b2Vec2*, int32, const b2Color&) override {}
    void DrawCircle(const b2Vec2&, float, const b2Color&) override {}
    void DrawSolidCircle(const b2Vec2&, float, const b2Vec2&, const b2Color&) override {}
    void DrawSegment(const b2Vec2&, const b2Vec2&, const b2Color&) override {}
    void DrawTransform(const b2Transform&) override {}
    void DrawPoint(const b2Vec2&, float, const b2Color&) override {}
};

}  // namespace engine::physics
