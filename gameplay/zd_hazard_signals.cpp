/*
 * Turns hazard boxes into edge marks in two passes. The first drops boxes already passed, beside
 * the view or out of reach, and gives the rest an edge and an x in the view. The second sorts them
 * and thins out overlaps. Nothing is kept between calls.
 */
#include "gameplay/zd_hazard_signals.h"

#include <algorithm>
#include <optional>

#include "model/zd_level_tags.h"

namespace {

// What ends the flight on contact: obstacles and target parts, balls, targets and fans.
constexpr int kHazardTags[] = {FIXED_OBJECT, BALL, TARGET, FAN};

// The gap must be above 0, so a box that just touches the edge gets no mark. With a view from 0 to
// 320, a box bottom at 520 is 200 away and still gives Top.
std::optional<ZDViewEdge> edgeApproached(const engine::Rect& box, const engine::Rect& view) {
    const float above = box.minY() - view.maxY(), below = view.minY() - box.maxY();
    if (above > 0 && above <= ZDHazardSignals::kReach) return ZDViewEdge::Top;
    if (below > 0 && below <= ZDHazardSignals::kReach) return ZDViewEdge::Bottom;
    return std::nullopt;
}

bool withinViewWidth(const engine::Rect& box, const engine::Rect& view) {
    return box.maxX() >= view.minX() && box.minX() <= view.maxX();
}

}  // namespace

bool ZDHazardSignals::isHazardTag(int tag) { return std::find(std::begin(kHazardTags), std::end(kHazardTags), tag) != std::end(kHazardTags); }

std::vector<ZDHazardSignal> ZDHazardSignals::find(const std::vector<engine::Rect>& hazards, const engine::Rect& view,
                                                  float airplaneX) {
    std::vector<ZDHazardSignal> candidates;
    for (const engine::Rect& box : hazards) {
        if (box.maxX() < airplaneX || !withinViewWidth(box, view)) continue;
        const std::optional<ZDViewEdge> edge = edgeApproached(box, view);
        if (!edge) continue;
        // std::clamp needs its low bound not above its high one, so the view must be at least 20
        // points wide.
        const float x = std::clamp(box.midX() - view.minX(), kEdgeMargin, view.size.width - kEdgeMargin);
        candidates.push_back({x, *edge});
    }
    std::sort(candidates.begin(), candidates.end(), [](const ZDHazardSignal& a, const ZDHazardSignal& b) {
        return a.edge != b.edge ? a.edge == ZDViewEdge::Top : a.x < b.x;
    });
    std::vector<ZDHazardSignal> marks;
    for (const ZDHazardSignal& candidate : candidates) {
        // Compares with the last mark kept, not the last candidate: x of 100, 120 and 140 keeps
        // 100 and 140. This relies on the sort above.
        const bool overlapsLast = !marks.empty() && marks.back().edge == candidate.edge &&
                                  candidate.x - marks.back().x < kMergeWidth;
        if (!overlapsLast) marks.push_back(candidate);
    }
    return marks;
}
