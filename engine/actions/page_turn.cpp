#include "engine/actions/page_turn.h"

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine {

PageTurn3D* PageTurn3D::create(float duration, GridSize gridSize) {
    auto* action = new PageTurn3D();
    if (!action->initWithDuration(duration, gridSize)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool PageTurn3D::initWithDuration(float duration, GridSize gridSize) {
    if (gridSize.columns < 1 || gridSize.rows < 1) return false;
    if (!ActionInterval::initWithDuration(duration)) return false;
    gridSize_ = gridSize;
    return true;
}

Action* PageTurn3D::clone() const { return create(getDuration(), gridSize_); }

Action* PageTurn3D::reverse() const { return ReverseTime::create(create(getDuration(), gridSize_)); }

void PageTurn3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    GridEffect* grid = target->getGrid();
    if (!grid || grid->gridSize() != gridSize_) {
        grid = GridEffect::create(gridSize_);
        target->setGrid(grid);
    }
    grid->setActive(true);
}

void PageTurn3D::update(float t) {
    GridEffect* grid = target_ ? target_->getGrid() : nullptr;
    if (grid) applyPageTurn(*grid, t);
}

}  // namespace engine
