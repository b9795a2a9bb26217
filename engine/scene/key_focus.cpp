#include "engine/scene/key_focus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A button's centre must lie this far beyond the focused one's to count as being in an arrow's
// direction.
constexpr float kDirectionSlack = 0.5f;
// Being off to the side costs this much more than being further along.
constexpr float kSidewaysWeight = 2;

Point centreOf(const Rect& r) { return {r.midX(), r.midY()}; }

// How far two spans are apart; 0 when they overlap.
float gapBetween(float minA, float maxA, float minB, float maxB) {
    return std::max({0.0f, minB - maxA, minA - maxB});
}

// The row of each rectangle, counted from the top: rectangles beside one another (the centre of
// one within the height of the first of its row) share one.
std::vector<int> rowsOf(const std::vector<Rect>& rects) {
    std::vector<std::size_t> byTop(rects.size());
    for (std::size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return rects[a].maxY() > rects[b].maxY(); });
    std::vector<int> rows(rects.size(), 0);
    int row = -1;
    const Rect* first = nullptr;
    for (const std::size_t i : byTop) {
        const float mid = rects[i].midY();
        if (!first || mid < first->minY() || mid > first->maxY()) {
            ++row;
            first = &rects[i];
        }
        rows[i] = row;
    }
    return rows;
}

struct Direction {
    float x, y;
};

Direction directionOf(FocusMove move) {
    switch (move) {
        case FocusMove::Up: return {0, 1};
        case FocusMove::Down: return {0, -1};
        case FocusMove::Left: return {-1, 0};
        default: return {1, 0};
    }
}

std::size_t stepInReadingOrder(const std::vector<FocusPlace>& places, std::size_t from, bool forward) {
    const std::vector<std::size_t> order = focusReadingOrder(places);
    const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
    const std::size_t n = order.size();
    return order[forward ? (at + 1) % n : (at + n - 1) % n];
}

// The searches an arrow tries in turn: within its own scrolling list, then level ahead, level
// round the wrap (the same row or column from its other end), then anywhere ahead. A button with
// none of these keeps the focus.
struct Search {
    bool sameList, inBeam, wrap;
};
constexpr std::array<Search, 4> kArrowSearches = {{
    {true, false, false},
    {false, true, false},
    {false, true, true},
    {false, false, false},
}};

bool inList(const FocusPlace& p) { return !(p.block == p.box); }

// The nearest place the arrow points at: least distance along it, a sideways gap counting double,
// then the most nearly aligned centre, among the places `search` admits. Places are level with
// this one when they overlap it across the arrow; with `wrap` every other place counts, seen
// from one lap further on, so the far side comes first.
std::optional<std::size_t> nearestInDirection(const std::vector<FocusPlace>& places, std::size_t from,
                                              Direction d, Search search) {
    const Rect& here = places[from].box;
    if (search.sameList && !inList(places[from])) return std::nullopt;
    const bool horizontal = d.x != 0;
    float lap = 0;
    if (search.wrap) {
        for (const FocusPlace& p : places) {
            lap = std::max(lap, std::fabs((p.box.midX() - here.midX()) * d.x + (p.box.midY() - here.midY()) * d.y));
        }
        lap += 1;
    }
    std::optional<std::size_t> best;
    std::tuple<float, float> bestCost{};
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i == from) continue;
        const Rect& there = places[i].box;
        const float along = (there.midX() - here.midX()) * d.x + (there.midY() - here.midY()) * d.y + lap;
        const float sideways = horizontal ? gapBetween(here.minY(), here.maxY(), there.minY(), there.maxY())
                                          : gapBetween(here.minX(), here.maxX(), there.minX(), there.maxX());
        if (along <= kDirectionSlack || (search.inBeam && sideways > 0)) continue;
        if (search.sameList && !(places[i].block == places[from].block)) continue;
        const float offCentre = horizontal ? std::fabs(there.midY() - here.midY()) : std::fabs(there.midX() - here.midX());
        const std::tuple<float, float> cost{along + kSidewaysWeight * sideways, offCentre};
        if (!best || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

bool shownOnStage(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// The last shown FocusLayer in drawing order: drawn over all the others.
Node* topFocusLayer(Node& node) {
    if (!node.isVisible()) return nullptr;
    Node* top = dynamic_cast<FocusLayer*>(&node) ? &node : nullptr;
    for (Node* child : node.getChildren()) {
        if (Node* found = topFocusLayer(*child)) top = found;
    }
    return top;
}

void collectButtons(Node& node, FocusContainer* list, std::optional<Rect> window, const Rect& frame,
                    FocusTargets& out) {
    if (!node.isVisible()) return;
    if (auto* container = dynamic_cast<FocusContainer*>(&node)) {
        if (!container->letsButtonsTakeFocus()) return;
        if (const std::optional<Rect> seen = container->focusWindow()) {
            list = container;
            window = seen;
        }
    }
    if (const auto* button = dynamic_cast<const Focusable*>(&node); button && button->takesFocus()) {
        const Rect box = node.worldBox();
        // A button pushed off the frame is out of reach, unless its list scrolls it back in.
        if (list || box.intersects(frame)) {
            out.buttons.push_back(&node);
            out.places.push_back({box, window.value_or(box)});
            out.lists.push_back(list);
        }
    }
    for (Node* child : node.getChildren()) collectButtons(*child, list, window, frame, out);
}

std::optional<std::size_t> indexOf(const FocusTargets& targets, const Node* node) {
    if (!node) return std::nullopt;
    const auto found = std::find(targets.buttons.begin(), targets.buttons.end(), node);
    if (found == targets.buttons.end()) return std::nullopt;
    return static_cast<std::size_t>(found - targets.buttons.begin());
}

std::size_t startingIndex(const FocusTargets& targets) {
    if (const auto preferred = indexOf(targets, targets.preferred)) return *preferred;
    const Size frame = Director::getInstance()->getWinSize();
    return focusNearest(targets.places, {frame.width / 2, frame.height / 2});
}

FocusTargets targetsOf(Scene* running) {
    if (!running || running->isTransition()) return {};
    const Size size = Director::getInstance()->getWinSize();
    return findFocusTargets(*running, Rect{{0, 0}, size});
}

// --- the ring ------------------------------------------------------------------------------------

// A soft glow outside, a dark edge that shows on light paper, then the bright band: the warm
// yellow of the game's coins and stars.
struct RingBand {
    float inner, outer;  // distance outside the button's box, points
    Color4B color;
};
constexpr std::array<RingBand, 5> kRingBands = {{
    {6.5f, 9.5f, {255, 220, 80, 45}},
    {5.0f, 6.5f, {255, 220, 80, 110}},
    {4.0f, 5.0f, {92, 46, 8, 230}},
    {1.0f, 4.0f, {255, 196, 24, 255}},
    {0.0f, 1.0f, {92, 46, 8, 140}},
}};
// Round buttons get a nearly round ring, big panels a softly rounded one.
constexpr float kRingCornerRadiusMax = 14;
constexpr int kCornerSegments = 8;

// The outline of `box` grown by `by`, corners rounded, counter-clockwise from the bottom right.
std::vector<Point> roundedOutline(const Rect& box, float by) {
    const float corner = std::min(kRingCornerRadiusMax, std::min(box.size.width, box.size.height) / 2);
    const float radius = std::max(0.0f, corner + by);
    const float grow = by;
    const std::array<Point, 4> corners = {{
        {box.maxX() + grow - radius, box.minY() - grow + radius},
        {box.maxX() + grow - radius, box.maxY() + grow - radius},
        {box.minX() - grow + radius, box.maxY() + grow - radius},
        {box.minX() - grow + radius, box.minY() - grow + radius},
    }};
    std::vector<Point> points;
    for (std::size_t c = 0; c < corners.size(); ++c) {
        const float start = -std::numbers::pi_v<float> / 2 + static_cast<float>(c) * std::numbers::pi_v<float> / 2;
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float angle = start + static_cast<float>(s) * (std::numbers::pi_v<float> / 2) / kCornerSegments;
            points.push_back({corners[c].x + radius * std::cos(angle), corners[c].y + radius * std::sin(angle)});
        }
    }
    return points;
}

void appendBand(const Rect& box, const RingBand& band, std::vector<Vertex>& out) {
    const std::vector<Point> inner = roundedOutline(box, band.inner);
    const std::vector<Point> outer = roundedOutline(box, band.outer);
    const std::size_t n = inner.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        for (const Point p : {inner[i], outer[i], outer[j], inner[i], outer[j], inner[j]}) {
            out.push_back({p, 0, 0, band.color});
        }
    }
}

}  // namespace

std::vector<std::size_t> focusReadingOrder(const std::vector<FocusPlace>& places) {
    std::vector<Rect> blocks, boxes;
    for (const FocusPlace& p : places) {
        blocks.push_back(p.block);
        boxes.push_back(p.box);
    }
    const std::vector<int> blockRows = rowsOf(blocks);
    const std::vector<int> boxRows = rowsOf(boxes);
    std::vector<std::size_t> order(places.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto key = [&](std::size_t i) {
        return std::tuple{blockRows[i], blocks[i].midX(), boxRows[i], boxes[i].midX(), i};
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return order;
}

std::size_t focusStep(const std::vector<FocusPlace>& places, std::size_t from, FocusMove move) {
    if (places.size() < 2) return from;
    if (move == FocusMove::Next || move == FocusMove::Previous) {
        return stepInReadingOrder(places, from, move == FocusMove::Next);
    }
    const Direction d = directionOf(move);
    for (const Search& search : kArrowSearches) {
        if (const auto found = nearestInDirection(places, from, d, search)) return *found;
    }
    return from;
}

std::size_t focusNearest(const std::vector<FocusPlace>& places, Point centre) {
    std::size_t best = 0;
    float bestDistance = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Point c = centreOf(places[i].box);
        const float distance = (c.x - centre.x) * (c.x - centre.x) + (c.y - centre.y) * (c.y - centre.y);
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

FocusTargets findFocusTargets(Node& scene, const Rect& frame) {
    FocusTargets targets;
    Node* top = topFocusLayer(scene);
    Node* root = top ? top : &scene;
    if (const auto* layer = dynamic_cast<const FocusLayer*>(root)) {
        targets.keysFly = layer->keysFly();
        if (targets.keysFly) return targets;
        targets.preferred = layer->preferredFocus();
    }
    if (!shownOnStage(*root)) return targets;
    collectButtons(*root, nullptr, std::nullopt, frame, targets);
    if (!indexOf(targets, targets.preferred)) targets.preferred = nullptr;
    return targets;
}

void KeyFocus::refresh(Scene* running) {
    if (!shown_ && !focused_) return;
    const FocusTargets targets = targetsOf(running);
    if (!indexOf(targets, focused_.get())) focused_ = nullptr;
    if (shown_ && !focused_ && !targets.buttons.empty()) focusOn(targets, startingIndex(targets));
}

void KeyFocus::move(Scene* running, FocusMove move) {
    const FocusTargets targets = targetsOf(running);
    if (targets.keysFly) return;
    shown_ = true;
    if (targets.buttons.empty()) {
        focused_ = nullptr;
        return;
    }
    const std::optional<std::size_t> at = indexOf(targets, focused_.get());
    focusOn(targets, at ? focusStep(targets.places, *at, move) : startingIndex(targets));
}

bool KeyFocus::press() {
    if (!shown_ || !focused_ || !focused_->isRunning()) return false;
    // The press may take the button, its screen and this focus's hold on it away.
    const RefPtr<Node> button = focused_;
    auto* focusable = dynamic_cast<Focusable*>(button.get());
    if (!focusable || !focusable->takesFocus()) return false;
    focusable->pressFromKey();
    return true;
}

void KeyFocus::hide() {
    shown_ = false;
    focused_ = nullptr;
}

void KeyFocus::reset() { hide(); }

bool KeyFocus::keysFly(Scene* running) {
    if (!running || running->isTransition()) return false;
    const auto* layer = dynamic_cast<const FocusLayer*>(topFocusLayer(*running));
    return layer && layer->keysFly();
}

void KeyFocus::focusOn(const FocusTargets& targets, std::size_t index) {
    focused_ = targets.buttons[index];
    if (FocusContainer* list = targets.lists[index]) list->showFocusedButton(*targets.buttons[index]);
}

void KeyFocus::drawRing(Renderer& renderer) const {
    if (!shown_ || !focused_ || !renderer.drawsThisFrame()) return;
    const Rect box = focused_->worldBox();
    std::vector<Vertex> triangles;
    for (const RingBand& band : kRingBands) appendBand(box, band, triangles);
    renderer.drawTriangles(nullptr, triangles.data(), triangles.size(), BlendFunc::straightAlpha());
}

}  // namespace engine
