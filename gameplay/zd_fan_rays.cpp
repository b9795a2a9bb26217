#include "gameplay/zd_fan_rays.h"

#include <algorithm>

#include "engine/physics/box2d_adapter.h"

namespace {

using FixtureChild = ZDFanRays::FixtureChild;

// Box2D files a shape under a box this much larger than the shape's own, so a fixture whose own
// box is farther than this from the ray is out of its reach, rounding included.
constexpr float kShapeMargin = b2_aabbExtension;

struct Hit {
    b2Fixture* fixture = nullptr;
    b2RayCastOutput output{};
};
enum class Try { Missed, Nearer, Tied };  // Tied: as near as the nearest hit so far

// A polygon the ray starts well inside of has no side the ray enters by, and Box2D reports such a
// polygon for no length of the ray (a fan's own box, its ray starting inside it).
bool startsInside(const b2Fixture& fixture, const b2Vec2& from) {
    if (fixture.GetType() != b2Shape::e_polygon) return false;
    const auto& polygon = *static_cast<const b2PolygonShape*>(fixture.GetShape());
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const b2Vec2 local = b2MulT(xf.q, from - xf.p);
    for (int32 i = 0; i < polygon.m_count; ++i) {
        if (b2Dot(polygon.m_normals[i], polygon.m_vertices[i] - local) <= b2_linearSlop) return false;
    }
    return true;
}

// Every static fixture on the whole ray that can be hit, in the order the broad phase reaches them.
struct StaticLeaves {
    const b2BroadPhase* broadPhase;
    std::vector<FixtureChild>* fixtures;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        if (proxy->fixture->GetBody()->GetType() == b2_staticBody && !startsInside(*proxy->fixture, input.p1)) {
            fixtures->push_back({proxy->fixture, proxy->childIndex});
        }
        return input.maxFraction;  // never shortened: the leaves beyond a hit are wanted too
    }
};

// Where a fixture's own box must reach for the fixture to be on the ray up to `maxFraction`.
b2AABB reachOf(const b2RayCastInput& whole, float maxFraction) {
    const b2Vec2 end = whole.p1 + maxFraction * (whole.p2 - whole.p1);
    const b2Vec2 margin(kShapeMargin, kShapeMargin);
    b2AABB reach;
    reach.lowerBound = b2Min(whole.p1, end) - margin;
    reach.upperBound = b2Max(whole.p1, end) + margin;
    return reach;
}

// b2Shape::GetChildCount without a virtual call: only chains have more than one child.
int32 childCount(const b2Fixture& fixture) {
    if (fixture.GetType() != b2Shape::e_chain) return 1;
    return static_cast<const b2ChainShape*>(fixture.GetShape())->GetChildCount();
}

Try tryFixture(b2Fixture* fixture, int32 child, const b2RayCastInput& whole, Hit& nearest) {
    // Box2D hands each fixture the ray cut short at the nearest hit so far.
    b2RayCastInput ray = whole;
    if (nearest.fixture) ray.maxFraction = nearest.output.fraction;
    b2RayCastOutput output;
    if (!fixture->RayCast(&output, ray, child)) return Try::Missed;
    if (nearest.fixture && output.fraction == nearest.output.fraction) return Try::Tied;
    nearest.fixture = fixture;
    nearest.output = output;
    return Try::Nearer;
}

// These two return false when a fixture ties with the nearest hit so far.
bool tryStaticFixtures(const std::vector<FixtureChild>& fixtures, const b2RayCastInput& whole, Hit& nearest) {
    for (const FixtureChild& on : fixtures) {
        if (tryFixture(on.fixture, on.child, whole, nearest) == Try::Tied) return false;
    }
    return true;
}

bool tryMovingBodies(const std::vector<b2Body*>& bodies, const b2RayCastInput& whole, Hit& nearest) {
    b2AABB reach = reachOf(whole, nearest.fixture ? nearest.output.fraction : whole.maxFraction);
    for (b2Body* body : bodies) {
        if (!body->IsEnabled()) continue;  // a switched-off body has left the broad phase
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            const int32 children = childCount(*fixture);
            for (int32 child = 0; child < children; ++child) {
                if (!b2TestOverlap(fixture->GetAABB(child), reach)) continue;
                const Try tried = tryFixture(fixture, child, whole, nearest);
                if (tried == Try::Tied) return false;
                if (tried == Try::Nearer) reach = reachOf(whole, nearest.output.fraction);
            }
        }
    }
    return true;
}

bool sameRay(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void ZDFanRays::cast(b2World& world, const b2Body* fan, const b2Vec2& from, const b2Vec2& to,
                     RaysCastCallback& nearest) {
    keepUpWith(world);
    const FanRay& ray = rayOf(world, fan, from, to);
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.0f;
    Hit best;
    if (!tryStaticFixtures(ray.fixtures, input, best) || !tryMovingBodies(movingBodies, input, best)) {
        world.RayCast(&nearest, from, to);
        return;
    }
    if (!best.fixture) return;
    // As b2World::RayCast reports it.
    const float fraction = best.output.fraction;
    const b2Vec2 point = (1.0f - fraction) * from + fraction * to;
    nearest.ReportFixture(best.fixture, point, best.output.normal, fraction);
}

void ZDFanRays::keepUpWith(b2World& world) {
    if (bodiesRevision == engine::physics::bodiesRevision()) return;
    movingBodies.clear();
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_staticBody) movingBodies.push_back(body);
    }
    fanRays.clear();
    bodiesRevision = engine::physics::bodiesRevision();
}

const ZDFanRays::FanRay& ZDFanRays::rayOf(const b2World& world, const b2Body* fan, const b2Vec2& from,
                                          const b2Vec2& to) {
    auto kept = std::find_if(fanRays.begin(), fanRays.end(), [fan](const FanRay& ray) { return ray.fan == fan; });
    if (kept != fanRays.end() && sameRay(kept->from, from) && sameRay(kept->to, to)) return *kept;
    if (kept == fanRays.end()) kept = fanRays.insert(fanRays.end(), FanRay{fan, from, to, {}});
    kept->from = from;
    kept->to = to;
    findStaticFixtures(world, *kept);
    return *kept;
}

void ZDFanRays::findStaticFixtures(const b2World& world, FanRay& ray) {
    ray.fixtures.clear();
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    StaticLeaves leaves{&broadPhase, &ray.fixtures};
    b2RayCastInput input;
    input.p1 = ray.from;
    input.p2 = ray.to;
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&leaves, input);
}
