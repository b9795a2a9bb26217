#pragma once
// A grid effect draws a node through a picture: while active, the node's visit() calls
// beforeDraw(), draws the node and its children (into the grid's render target), then afterDraw(),
// which draws that picture as a mesh of columns × rows cells whose corners grid actions move.
// The picture covers the design frame, so mesh vertices are in design points (world space).

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

// Cells across and up.
struct GridSize {
    int columns = 1;
    int rows = 1;
    bool operator==(const GridSize&) const = default;
};

class GridEffect : public Ref {
public:
    // `columns` by `rows` cells over the design frame; nullptr when either is below 1.
    static GridEffect* create(int columns, int rows);
    static GridEffect* create(GridSize size) { return create(size.columns, size.rows); }
    bool init(int columns, int rows);
    ~GridEffect() override;

    bool isActive() const { return active_; }
    void setActive(bool active);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    GridSize gridSize() const { return {columns_, rows_}; }
    Size frameSize() const { return frame_; }  // design points the mesh covers

    // Corner (column, row) with column 0..columns and row 0..rows, row 0 at the bottom.
    // z points towards the viewer; it only orders the cells (nearer cells are drawn last).
    Vec3 originalVertex(int column, int row) const;
    Vec3 vertex(int column, int row) const;
    void setVertex(int column, int row, Vec3 position);
    // Brightness the picture is multiplied by at a corner, 0..1 (1 = unchanged).
    float shade(int column, int row) const;
    void setShade(int column, int row, float brightness);
    // Puts every corner back in place at full brightness.
    void resetVertices();

    // The hooks Node::visit calls around drawing the node while the grid is active.
    void beforeDraw(Renderer& renderer);
    void afterDraw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Cells drawn by the last afterDraw (tests and debugging).
    std::size_t lastDrawnTriangleCount() const { return lastTriangles_; }

private:
    std::size_t index(int column, int row) const;
    bool ensureTarget(Renderer& renderer);

    bool active_ = false;
    int columns_ = 0, rows_ = 0;
    Size frame_;
    std::vector<Vec3> original_, current_;
    std::vector<float> shades_;
    std::unique_ptr<TextureHandle> target_;
    std::uint64_t targetRenderer_ = 0;  // Renderer::instanceId of the target's maker
    int targetWide_ = 0, targetHigh_ = 0;
    bool capturing_ = false;
    std::size_t lastTriangles_ = 0;
    // Reused every frame: a fine grid has tens of thousands of vertices.
    std::vector<std::size_t> cellOrder_;
    std::vector<float> cellDepth_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
