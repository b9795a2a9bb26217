#pragma once
// Scenes and layers. A scene is the root of what the director shows; layers fill the window and can
// receive touches and accelerometer events.

#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;  // content size = window size, anchor (0.5, 0.5), anchor ignored for position
    const char* kindName() const override { return "Scene"; }

    // True for a scene that stages the switch between two others (a transition). The director then
    // leaves the outgoing scene to it: switching to a transition neither exits nor cleans up the
    // running scene, and a scene that is already on the stage when the director switches to it (the
    // incoming scene a finished transition hands over with replaceScene) is not entered again.
    virtual bool isTransition() const { return false; }
};

struct Acceleration {
    double x = 0, y = 0, z = 0, timestamp = 0;
};

// A layer is a whole-set touch delegate unless it registers itself otherwise. Touch registration
// follows the stage: while touch-enabled and running the layer is registered with the dispatcher.
class Layer : public Node, public StandardTouchDelegate, public TargetedTouchDelegate {
public:
    static Layer* create();
    bool init() override;
    const char* kindName() const override { return "Layer"; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    // Default: a whole-set delegate at priority 0. Override to register as a targeted delegate.
    virtual void registerWithTouchDispatcher();
    virtual void didAccelerate(const Acceleration& acceleration);

    void onEnter() override;
    void onExit() override;

    // Targeted handlers (used when a subclass registers as targeted).
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // Whole-set handlers.
    void touchesBegan(const std::vector<Touch*>& touches) override;
    void touchesMoved(const std::vector<Touch*>& touches) override;
    void touchesEnded(const std::vector<Touch*>& touches) override;
    void touchesCancelled(const std::vector<Touch*>& touches) override;
    void touchDelegateRetain() override { retain(); }
    void touchDelegateRelease() override { release(); }

protected:
    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
};

class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);
    bool init() override;
    virtual bool initWithColor(Color4B color, float width, float height);
    const char* kindName() const override { return "ColorLayer"; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    virtual Color4B cornerColor(int corner) const;  // 0 bottom left, 1 bottom right, 2 top left, 3 top right
    BlendFunc blend_ = BlendFunc::straightAlpha();
};

class GradientLayer : public ColorLayer {
public:
    static GradientLayer* create(Color4B start, Color4B end);
    static GradientLayer* create(Color4B start, Color4B end, Point vector);
    bool init() override;
    using ColorLayer::initWithColor;
    bool initWithColor(Color4B start, Color4B end, Point vector);
    const char* kindName() const override { return "GradientLayer"; }

    void setStartColor(Color3B c) { setColor(c); }
    Color3B getStartColor() const { return getColor(); }
    void setEndColor(Color3B c) { endColor_ = c; }
    Color3B getEndColor() const { return endColor_; }
    void setStartOpacity(std::uint8_t o) { setOpacity(o); }
    std::uint8_t getStartOpacity() const { return getOpacity(); }
    void setEndOpacity(std::uint8_t o) { endOpacity_ = o; }
    std::uint8_t getEndOpacity() const { return endOpacity_; }
    void setVector(Point v) { vector_ = v; }
    Point getVector() const { return vector_; }

protected:
    Color4B cornerColor(int corner) const override;
    Color3B endColor_;
    std::uint8_t endOpacity_ = 255;
    Point vector_{0, -1};
};

}  // namespace engine
