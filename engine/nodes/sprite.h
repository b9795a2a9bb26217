#pragma once
// A node that shows a rectangle of a texture: the texture rect (points), flips, colour, opacity and
// blend function. Trimmed and rotated sprite-sheet frames are shown in their original size.

#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class SpriteBatch;

class Sprite : public Node {
public:
    // An empty sprite: no texture, draws nothing.
    static Sprite* create();
    // The whole picture, or a part of it; nullptr when the file is missing (logged by the cache).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // nullptr when the frame cache has no such frame (logged by the cache).
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // --- texture ----------------------------------------------------------------------------
    Texture2D* getTexture() const { return texture_.get(); }
    // Inside a batch only the batch's texture is accepted (others are logged and refused).
    virtual void setTexture(Texture2D* texture);
    // The part of the texture shown, in points; the content size becomes the rect's size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the shown rect sits inside the content size (trimmed frames), after flips.
    Point getOffsetPosition() const { return offsetPosition_; }

    // --- frames -----------------------------------------------------------------------------
    virtual void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A new frame describing what the sprite shows now; nullptr without a texture.
    SpriteFrame* displayFrame() const;

    // --- looks ------------------------------------------------------------------------------
    virtual void setFlipX(bool flip);
    bool isFlipX() const { return flipX_; }
    virtual void setFlipY(bool flip);
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // --- batches ----------------------------------------------------------------------------
    SpriteBatch* getBatchNode() const { return batch_; }
    // Set by the batch for a sprite and its descendants; nullptr when drawn on its own.
    void setBatchNode(SpriteBatch* batch);

    // Children of a batched sprite are held to the batch's rules.
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    // --- drawing ----------------------------------------------------------------------------
    // The four corners in the sprite's own space: bottom left, bottom right, top left, top right,
    // with texture coordinates and the colour to draw (premultiplied by opacity).
    void quadCorners(Vertex corners[4]) const;
    // The two triangles of the sprite, mapped by nodeToWorld.
    void worldTriangles(Vertex out[6], const AffineTransform& nodeToWorld) const;
    void appendTriangles(std::vector<Vertex>& out, const AffineTransform& nodeToWorld) const;
    bool hasSomethingToDraw() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* kindName() const override { return "Sprite"; }

protected:
    bool acceptsChild(Node* child) const;
    void updateOffsetPosition();

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rectRotated_ = false;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_;
    Point unflippedOffset_;  // the frame's offset from the centre, before flips
    Point offsetPosition_;
    SpriteBatch* batch_ = nullptr;  // not retained: the batch is an ancestor
};

}  // namespace engine
