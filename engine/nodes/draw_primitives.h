#pragma once
// Drawing in a node's own space, for nodes that draw shapes rather than sprites (bezier shapes: a
// texture tiled over polygons, and an outline).

#include <cstddef>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Triangles (three vertices each) given in the node's space. With `repeat` the texture
// coordinates may leave 0..1 and the texture repeats: triangles are cut along the tile edges so
// every piece maps into one tile, which is all a backend has to handle.
void drawTrianglesInNode(Renderer& renderer, const AffineTransform& nodeToWorld, const TextureHandle* texture,
                         const Vertex* triangles, std::size_t count, BlendFunc blend, bool repeat);

// A connected line through `points`; `width` in points.
void drawPolylineInNode(Renderer& renderer, const AffineTransform& nodeToWorld, const Point* points,
                        std::size_t count, Color4B color, float width, bool closed);

// Separate segments, two points each; runs of segments that join end to start are drawn as one line.
void drawSegmentsInNode(Renderer& renderer, const AffineTransform& nodeToWorld, const Point* segmentEnds,
                        std::size_t count, Color4B color, float width);

// The cutting step of repeated textures: the same triangles, split so that every triangle's texture
// coordinates lie within one tile, shifted into 0..1.
std::vector<Vertex> splitAtTextureTiles(const Vertex* triangles, std::size_t count);

}  // namespace engine
