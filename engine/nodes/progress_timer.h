#pragma once
// A bar that shows part of a sprite. The shown part grows from `midpoint` as the percentage goes
// from 0 to 100; `barChangeRate` says how much each axis takes part (1 = grows, 0 = always whole).
// The default, midpoint (0, 0.5) with rate (1, 0), is the horizontal bar that fills left to right:
// at 30 % the left 30 % of the sprite shows. ProgressFromTo moves the percentage over time.

#include "engine/core/ref_ptr.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace engine {

class ProgressTimer : public Node {
public:
    // nullptr without a sprite. Starts at 0 %.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    void setPercentage(float percentage);  // clamped to 0..100
    float getPercentage() const { return percentage_; }

    void setMidpoint(Point midpoint);  // each coordinate clamped to 0..1
    Point getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Point rate);  // each coordinate clamped to 0..1
    Point getBarChangeRate() const { return barChangeRate_; }

    // Colour and opacity are the sprite's.
    void setColor(Color3B color) override;
    Color3B getColor() const override;
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override;

    // The shown part in the bar's own space: corners bottom left, bottom right, top left, top
    // right. False when nothing shows (0 % or no texture).
    bool shownCorners(Vertex corners[4]) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* kindName() const override { return "ProgressTimer"; }

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Point midpoint_{0, 0.5f};
    Point barChangeRate_{1, 0};
};

// Drives a ProgressTimer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
protected:
    float from_ = 0, to_ = 100;
};

}  // namespace engine
