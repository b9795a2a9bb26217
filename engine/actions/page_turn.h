#pragma once
// The page turn as an action: the node's picture takes the page curl (page_curl.h) over time.

#include "engine/scene/action.h"
#include "engine/scene/grid_effect.h"
#include "engine/scene/page_curl.h"

namespace engine {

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
