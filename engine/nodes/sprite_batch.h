#pragma once
// Sprites that share one texture, drawn together in a single call. Its children (and theirs) must
// be sprites of that texture; anything else is logged and not added. The batch's blend function is
// used for all of them.

#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class SpriteBatch : public Node {
public:
    // nullptr when the file is missing (logged by the texture cache) or without a texture.
    static SpriteBatch* create(const std::string& file);
    static SpriteBatch* createWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture);
    ~SpriteBatch() override;

    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    // The batch's sprites are drawn by draw() and their own visits do nothing, so a frame that is
    // not drawn has nothing to visit below the batch.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* kindName() const override { return "SpriteBatch"; }

    // Quads of the last draw (tests and debugging).
    std::size_t lastDrawnQuadCount() const { return vertices_.size() / 6; }

private:
    void collect(Node* node, const AffineTransform& parentToWorld);

    RefPtr<Texture2D> texture_;
    BlendFunc blend_;
    std::vector<Vertex> vertices_;  // reused between frames
};

}  // namespace engine
