#pragma once
// The page turn: the node's picture curls up from its bottom-right corner around a rolling
// cylinder and turns over to the left, showing its darkened back, until it has left the frame.

#include "engine/actions/action.h"
#include "engine/actions/grid_effect.h"

namespace engine {

// Sets the corners and shading of `grid` for turn progress t: 0 is flat, 1 is turned away
// completely (nothing of the picture is left inside the frame).
void applyPageTurn(GridEffect& grid, float t);

// Runs the page turn on the target through a grid effect of `gridSize` cells. The grid stays
// active when the action ends (showing the last state) until a StopGrid action ends it.
// Played backwards (reverse()), the page turns back in.
class PageTurn3D : public ActionInterval {
public:
    static PageTurn3D* create(float duration, GridSize gridSize);
    bool initWithDuration(float duration, GridSize gridSize);

    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    GridSize getGridSize() const { return gridSize_; }

protected:
    GridSize gridSize_;
};

}  // namespace engine
