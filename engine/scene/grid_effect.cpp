/*
 * Captures a node's drawing in an off-screen picture and draws it back as a mesh that can be bent
 * and shaded. Rest positions, moved positions and shades are parallel arrays with one element per
 * corner, all addressed through index(). beforeDraw() and afterDraw() must be called as a pair,
 * with capturing_ telling the second whether the first redirected the drawing. If no render target
 * can be made, both stand aside and the node draws as usual.
 */
#include "engine/scene/grid_effect.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

GridEffect* GridEffect::create(int columns, int rows) { return createAutoreleased<GridEffect>(columns, rows); }

bool GridEffect::init(int columns, int rows) {
    // Also keeps the divisions by columns and rows below away from zero.
    if (columns < 1 || rows < 1) return false;
    columns_ = columns;
    rows_ = rows;
    frame_ = Director::getInstance()->getWinSize();
    // There is one more corner than cells each way: 4 by 3 cells have 5 * 4 = 20 corners.
    original_.resize(static_cast<std::size_t>(columns + 1) * static_cast<std::size_t>(rows + 1));
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            // On a frame 480 wide with 4 columns, column 1 lies at x = 120 and column 4 at 480.
            original_[index(column, row)] = {frame_.width * static_cast<float>(column) / static_cast<float>(columns),
                                             frame_.height * static_cast<float>(row) / static_cast<float>(rows), 0};
        }
    }
    // Gives current_ and shades_ their size; until then they are empty and must not be indexed.
    resetVertices();
    return true;
}

GridEffect::~GridEffect() = default;

std::size_t GridEffect::index(int column, int row) const {
    // Corners are stored row by row, columns_ + 1 to a row: with 4 columns, corner (2, 1) is 1 * 5
    // + 2 = 7. Nothing checks the range, so callers must stay within 0..columns and 0..rows.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_ + 1) + static_cast<std::size_t>(column);
}

void GridEffect::setActive(bool active) { active_ = active; }

Vec3 GridEffect::originalVertex(int column, int row) const { return original_[index(column, row)]; }

Vec3 GridEffect::vertex(int column, int row) const { return current_[index(column, row)]; }

void GridEffect::setVertex(int column, int row, Vec3 position) { current_[index(column, row)] = position; }

float GridEffect::shade(int column, int row) const { return shades_[index(column, row)]; }

void GridEffect::setShade(int column, int row, float brightness) {
    // afterDraw() turns this into a byte, so it has to stay within 0..1.
    shades_[index(column, row)] = std::clamp(brightness, 0.f, 1.f);
}

void GridEffect::resetVertices() {
    current_ = original_;
    shades_.assign(original_.size(), 1.f);
}

bool GridEffect::ensureTarget(Renderer& renderer) {
    const Size pixels = Director::getInstance()->getWinSizeInPixels();
    // A target needs at least one pixel each way, even when the window size rounds to 0.
    const int wide = std::max(1, static_cast<int>(std::lround(pixels.width)));
    const int high = std::max(1, static_cast<int>(std::lround(pixels.height)));
    // The picture is reused until the renderer or the pixel size changes. A failed creation leaves
    // target_ null, so the next draw tries again.
    if (target_ && targetRenderer_ == renderer.instanceId() && targetWide_ == wide && targetHigh_ == high) return true;
    target_ = renderer.createRenderTarget(wide, high);
    targetRenderer_ = renderer.instanceId();
    targetWide_ = wide;
    targetHigh_ = high;
    if (!target_) log("GridEffect: no render target of %dx%d, drawing without the effect", wide, high);
    return target_ != nullptr;
}

void GridEffect::beforeDraw(Renderer& renderer) {
    capturing_ = ensureTarget(renderer);
    if (capturing_) renderer.pushRenderTarget(target_.get(), {0, 0, 0, 0});
}

// The picture already holds the node drawn with its full transform, so the mesh is placed in
// world space and the node's own transform is not applied again.
void GridEffect::afterDraw(Renderer& renderer, const AffineTransform&) {
    // Without a capture nothing was pushed, so popping here would take away someone else's target.
    if (!capturing_) return;
    renderer.popRenderTarget();
    capturing_ = false;

    std::vector<std::size_t>& cells = cellOrder_;
    cells.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    std::iota(cells.begin(), cells.end(), std::size_t{0});
    // Turns a cell number into one of its corners: with 4 columns, cell 6 is column 2, row 1, and
    // dx = 1, dy = 0 gives corner (3, 1), index 8.
    auto cellCorner = [this](std::size_t cell, int dx, int dy) {
        const int column = static_cast<int>(cell % static_cast<std::size_t>(columns_)) + dx;
        const int row = static_cast<int>(cell / static_cast<std::size_t>(columns_)) + dy;
        return index(column, row);
    };
    // With every z at 0 the cells keep their row order and the sort is skipped.
    const bool flat = std::all_of(current_.begin(), current_.end(), [](const Vec3& v) { return v.z == 0; });
    if (!flat) {
        // Painter's order: cells nearer the viewer are drawn over the ones behind them.
        std::vector<float>& depth = cellDepth_;
        depth.resize(cells.size());
        for (std::size_t cell : cells) {
            // The sum orders cells just as the average of the four corners would. It is stored by
            // cell number, so sorting `cells` does not disturb it.
            depth[cell] = current_[cellCorner(cell, 0, 0)].z + current_[cellCorner(cell, 1, 0)].z +
                          current_[cellCorner(cell, 0, 1)].z + current_[cellCorner(cell, 1, 1)].z;
        }
        // Stable, so cells of equal depth keep their row order and overlaps do not swap between
        // frames.
        std::stable_sort(cells.begin(), cells.end(), [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
    }

    std::vector<Vertex>& vertices = vertices_;
    // Keeps the capacity, so an unchanged grid needs no new allocation.
    vertices.clear();
    vertices.reserve(cells.size() * 6);
    auto makeVertex = [this](std::size_t i) {
        const Vec3& original = original_[i];
        const Vec3& moved = current_[i];
        // A shade of 0.5 becomes 128. Only the colour channels take it; alpha stays 255, so a dark
        // corner is no more transparent.
        const auto level = static_cast<std::uint8_t>(std::lround(shades_[i] * 255.f));
        // v = 0 is the top row of the picture, which is the top of the design frame.
        return Vertex{{moved.x, moved.y}, original.x / frame_.width, 1.f - original.y / frame_.height,
                      Color4B{level, level, level, 255}};
    };
    for (std::size_t cell : cells) {
        const Vertex bottomLeft = makeVertex(cellCorner(cell, 0, 0));
        const Vertex bottomRight = makeVertex(cellCorner(cell, 1, 0));
        const Vertex topLeft = makeVertex(cellCorner(cell, 0, 1));
        const Vertex topRight = makeVertex(cellCorner(cell, 1, 1));
        // Two triangles share the diagonal from top left to bottom right, both wound the same way
        // in an undistorted cell.
        vertices.insert(vertices.end(), {bottomLeft, bottomRight, topLeft, topRight, topLeft, bottomRight});
    }
    lastTriangles_ = vertices.size() / 3;
    // The picture's colours are taken as already multiplied by alpha, so blending must not
    // multiply them again.
    renderer.drawTriangles(target_.get(), vertices.data(), vertices.size(), BlendFunc::premultiplied());
}

}  // namespace engine
