/*
 * Gathers a tree of sprites into one vertex list and draws it with one call. addChild admits only
 * sprites with the batch's texture and sets their batch pointer, which makes their own visits
 * return at once; draw walks the tree through collect instead. Removal and destruction clear that
 * pointer. The vertex list is rebuilt by each draw, with world transforms worked out afresh on the
 * way down.
 */
#include "engine/nodes/sprite_batch.h"

#include "engine/core/log.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture_cache.h"

namespace engine {

SpriteBatch* SpriteBatch::create(const std::string& file) {
    return createWithTexture(TextureCache::getInstance()->addImage(file));
}

SpriteBatch* SpriteBatch::createWithTexture(Texture2D* texture) {
    auto* batch = new SpriteBatch();
    if (!batch->initWithTexture(texture)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatch::initWithTexture(Texture2D* texture) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    blend_ = BlendFunc::premultiplied();
    return true;
}

void SpriteBatch::addChild(Node* child) {
    if (child) addChild(child, child->getZOrder(), child->getTag());
}

void SpriteBatch::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->getTag());
}

void SpriteBatch::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || sprite->getTexture() != texture_.get()) {
        log("SpriteBatch: only sprites with the batch's texture can be added; %s refused", child->kindName());
        return;
    }
    Node::addChild(child, zOrder, tag);
    // Stops the sprite from drawing itself, but only once the base class has taken it as a child.
    if (child->getParent() == this) sprite->setBatchNode(this);
}

void SpriteBatch::removeChild(Node* child, bool cleanup) {
    if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && child->getParent() == this) sprite->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

SpriteBatch::~SpriteBatch() {
    // Sprites the game still holds outlive the batch; they must not point at it.
    for (Node* child : getChildren()) static_cast<Sprite*>(child)->setBatchNode(nullptr);
}

void SpriteBatch::removeAllChildren(bool cleanup) {
    // The cast relies on addChild having admitted only sprites.
    for (Node* child : getChildren()) static_cast<Sprite*>(child)->setBatchNode(nullptr);
    Node::removeAllChildren(cleanup);
}

void SpriteBatch::collect(Node* node, const AffineTransform& parentToWorld) {
    // A sprite may bring other nodes below it into the batch; those (and what they hold) are not drawn.
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite || !node->isVisible()) return;
    const AffineTransform toWorld = parentToWorld.concat(node->nodeToParentTransform());
    // The camera moves the children only; the sprite's own quad uses toWorld.
    const AffineTransform childrenToWorld =
        node->hasCamera() ? toWorld.concat(node->getCamera()->viewTransform()) : toWorld;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Children with negative z order come before the sprite's quad, the others after it: with -1,
    // 0 and 2 in that order, the quad follows the first child.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collect(children[i], childrenToWorld);
    if (sprite->hasSomethingToDraw()) {
        vertices_.resize(vertices_.size() + 6);
        // The address is taken after the resize, which may move the storage: from 12 vertices the
        // list grows to 18 and the new six are written from index 12.
        sprite->worldTriangles(&vertices_[vertices_.size() - 6], toWorld);
    }
    for (; i < children.size(); ++i) collect(children[i], childrenToWorld);
}

void SpriteBatch::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (renderer.drawsThisFrame()) {
        Node::visit(renderer, parentToWorld);
    } else {
        // A frame that is not drawn still keeps the batch's child order up to date.
        sortChildrenIfNeeded();
    }
}

void SpriteBatch::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Clearing before the early return below also makes lastDrawnQuadCount report 0 when nothing
    // is collected.
    vertices_.clear();
    const AffineTransform childrenToWorld = hasCamera() ? nodeToWorld.concat(getCamera()->viewTransform()) : nodeToWorld;
    for (Node* child : getChildren()) collect(child, childrenToWorld);
    if (vertices_.empty()) return;
    const TextureHandle* handle = texture_->handleFor(renderer);
    if (handle) renderer.drawTriangles(handle, vertices_.data(), vertices_.size(), blend_);
}

}  // namespace engine
