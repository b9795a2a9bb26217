#pragma once
// Which hazards just off the top or bottom of the view get a warning mark at that edge. A hazard
// (anything that wrecks the airplane on touch) is signalled while its solid box is out of view by
// at most kReach points above the top edge or below the bottom one, lies within the view's width
// (the mark sits over it), and is not yet passed: its right side is still ahead of the airplane,
// which flies on toward it. The mark is gone once any of the box shows, once the airplane has
// flown past it, and once the view has moved more than kReach away from it. Boxes closer than
// kMergeWidth along one edge give one mark, at the leftmost one.
//
// Units: design points; boxes and the view in world space, marks in the view's own x (0 at its
// left edge). Threading: any; pure function. Failure: none (an empty list gives no marks).

#include <vector>

#include "engine/core/geometry.h"

enum class ZDViewEdge { Top, Bottom };

struct ZDHazardSignal {
    float x;  // the mark's centre along the edge, kEdgeMargin to view width - kEdgeMargin
    ZDViewEdge edge;
    bool operator==(const ZDHazardSignal&) const = default;
};

class ZDHazardSignals {
public:
    static constexpr float kReach = 200;       // how far beyond the edge a hazard is signalled
    static constexpr float kEdgeMargin = 10;   // a mark is kept this far inside the view's sides
    static constexpr float kMergeWidth = 28;   // one mark's width: nearer marks would overlap

    // True for the level tags whose touch wrecks the airplane.
    static bool isHazardTag(int tag);

    // The marks for these hazard boxes, ordered by edge (top first) and x.
    static std::vector<ZDHazardSignal> find(const std::vector<engine::Rect>& hazards, const engine::Rect& view,
                                            float airplaneX);
};
