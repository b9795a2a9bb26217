/*
 * Keeps the items in a child layer and shows different parts of them by moving the whole grid. A
 * touch runs through touchBegan, touchMoved and then touchEnded or touchCancelled, which share
 * activeItem, isDragging, trackingState and fMoveDelta. On a snapping grid the position is worked
 * out from iCurrentPage; on a free vertical one it passes through clampedScrollY, whose upper
 * limit depends on lastItemPosition. Code that moves the items of a vertical grid must therefore
 * refresh lastItemPosition, as layOutItems and stackRows do.
 */
#include "screens/sliding_menu_grid.h"

#include <algorithm>
#include <cmath>

#include "app/zd_shared.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/nodes/menu_item.h"
#include "engine/scene/director.h"
#include "engine/scene/touch.h"
#include "screens/list_band.h"

SlidingMenuGrid* SlidingMenuGrid::menuWithItemArray(const std::vector<engine::MenuItem*>& items, int cols, int rows,
                                                    engine::Point position, engine::Point spacing, bool vertical) {
    auto* grid = new SlidingMenuGrid();
    if (!grid->initWithItemArray(items, cols, rows, position, spacing, vertical)) {
        // The grid is not yet autoreleased here, so the reference from new has to be given back by
        // hand.
        grid->release();
        return nullptr;
    }
    return engine::autoreleased(grid);
}

namespace {

// The content size leaves out the item's own scale, so a row 100 high at scale 1.5 takes up 150.
float heightOf(const engine::MenuItem& item) { return item.getContentSize().height * item.getScaleY(); }

}  // namespace

bool SlidingMenuGrid::initWithItemArray(const std::vector<engine::MenuItem*>& items, int cols, int rows,
                                        engine::Point position, engine::Point spacing, bool vertical) {
    if (!Layer::init()) return false;
    activeItem = nullptr;
    setTouchEnabled(true);
    // A grid being created is not running yet, so this sets the flag and registration follows on
    // entering the stage.
    startCheckingTouches();

    itemsLayer = engine::Layer::create();
    addChild(itemsLayer, 0);
    int tag = 1;
    for (engine::MenuItem* item : items) {
        itemsLayer->addChild(item, 1, tag++);
        items_.push_back(item);
    }

    cellSpacing = spacing;
    iCurrentPage = 0;
    isDragging = false;
    rowsPerPage = rows;
    gridOrigin = position;
    fMoveDeadZone = kDefaultDeadZone;
    pagesVertical = vertical;
    pageAnimSpeed = 1;
    trackingState = 0;

    layOutItems(items, cols, rows);
    // The first item's position is taken as its centre, so half its height above that is the top
    // edge. It is kept because the row may grow later, while stackRows must still start from the
    // same line.
    if (!items_.empty()) stackTop_ = items_.front()->getPosition().y + heightOf(*items_.front()) * 0.5f;
    setPosition(gridOrigin);
    return true;
}

// Fills columns first, then rows, then pages. Rows go down from zero, while later vertical pages
// lie one window height further up each: with one column, three rows and a 640 high window, the
// fourth item sits at y 640.
void SlidingMenuGrid::layOutItems(const std::vector<engine::MenuItem*>& items, int cols, int rows) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    int col = 0;
    int row = 0;
    int page = 0;
    iPageCount = 0;
    for (engine::MenuItem* item : items) {
        const float x = static_cast<float>(col) * cellSpacing.x;
        const float y = -static_cast<float>(row) * cellSpacing.y;
        if (pagesVertical) {
            item->setPosition(x, y + static_cast<float>(page) * window.height);
            lastItemPosition = item->getPosition();
        } else {
            item->setPosition(x + static_cast<float>(page) * window.width, y);
        }
        if (++col < cols) continue;
        col = 0;
        if (++row < rows) continue;
        row = 0;
        ++page;
        // Counted when a page's last cell is filled, so seven items in pages of three give a count
        // of 2, with the seventh on page index 2.
        ++iPageCount;
    }
}

void SlidingMenuGrid::startCheckingTouches() {
    checkingTouches_ = true;
    // Off the stage the grid registers when it enters.
    if (isRunning()) registerWithTouchDispatcher();
}

void SlidingMenuGrid::stopCheckingTouches() {
    checkingTouches_ = false;
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(
        static_cast<engine::TargetedTouchDelegate*>(this));
}

void SlidingMenuGrid::registerWithTouchDispatcher() {
    // The engine's own registration on entering also comes through here, so a grid whose owner
    // stopped the checking stays unregistered.
    if (!checkingTouches_) return;
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Clears the checking flag as well as the registration, so a grid put back on the stage takes no
// touches until startCheckingTouches is called again.
void SlidingMenuGrid::onExit() {
    Layer::onExit();
    stopCheckingTouches();
}

void SlidingMenuGrid::gotoPage(int page) {
    if (page > iPageCount) page = iPageCount;
    if (page < 1) page = 1;
    // Vertical pages are numbered from the top and stacked upwards, so the index is turned round:
    // with three full pages, page 1 is index 2 in a vertical grid and index 0 in a horizontal one.
    iCurrentPage = pagesVertical ? iPageCount - page : page - 1;
    moveToCurrentPage();
}

engine::Point SlidingMenuGrid::GetPositionOfCurrentPage() const { return GetPositionOfCurrentPageWithOffset(0); }

// The grid moves against the page order: with a 960 wide window, page index 2 puts it 1920 left of
// gridOrigin. The offset is the finger's travel during a drag and zero at rest.
engine::Point SlidingMenuGrid::GetPositionOfCurrentPageWithOffset(float offset) const {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float page = static_cast<float>(iCurrentPage);
    if (pagesVertical) return {gridOrigin.x, gridOrigin.y - page * window.height + offset};
    return {gridOrigin.x - page * window.width + offset, gridOrigin.y};
}

void SlidingMenuGrid::moveToCurrentPage() {
    if (!snapToPages) return;
    // pageAnimSpeed multiplies the duration, so a larger value makes the move slower.
    auto* move = engine::MoveTo::create(kPageAnimSeconds * pageAnimSpeed, GetPositionOfCurrentPage());
    runAction(engine::EaseBounceOut::create(move));
}

engine::MenuItem* SlidingMenuGrid::GetItemWithinTouch(const engine::Touch* touch) const {
    for (engine::MenuItem* item : items_)
        if (item->containsTouch(touch)) return item;
    return nullptr;
}

bool SlidingMenuGrid::touchBegan(engine::Touch* touch) {
    touchOrigin = touch->getLocation();
    dragStartPosition = getPosition();
    scrollOffset = 0;
    engine::log("touchOrigin:%f,%f", touchOrigin.x, touchOrigin.y);
    // The start points above are taken anew even when a touch is already tracked, but the
    // highlighted item stays as it is.
    if (trackingState == 1) return true;

    if (!isDragging) {
        activeItem = GetItemWithinTouch(touch);
        if (activeItem) activeItem->selected();
    }
    trackingState = 1;
    return true;
}

void SlidingMenuGrid::touchMoved(engine::Touch* touch) {
    // Leaving every item gives the touch up as a tap; this event does not move the grid.
    if (activeItem && !GetItemWithinTouch(touch)) {
        activeItem->unselected();
        activeItem = nullptr;
        trackingState = 0;
        return;
    }

    touchStop = touch->getLocation();
    // The grid moves in its parent's space; a screen laid out at half scale would otherwise make
    // the list travel half as far as the finger.
    const engine::Point from = inParentSpace(touchOrigin);
    const engine::Point to = inParentSpace(touchStop);
    fMoveDelta = pagesVertical ? to.y - from.y : to.x - from.x;
    if (snapToPages) {
        setPosition(GetPositionOfCurrentPageWithOffset(fMoveDelta));
    } else if (pagesVertical) {
        scrollFreely();
    }
    engine::log("touchStop:%f,%f", touchStop.x, touchStop.y);
    engine::log("fMoveDelta:%f", fMoveDelta);
    isDragging = true;
}

engine::Point SlidingMenuGrid::inParentSpace(engine::Point location) const {
    const engine::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(location) : location;
}

// fMoveDelta holds the finger's travel since the touch began; what the grid has already followed
// is taken off, and what the limits keep it from following stays in fMoveDelta.
void SlidingMenuGrid::scrollFreely() {
    // With 50 points of finger travel and 30 already followed, scrollOffset is 30 and the
    // remaining 20 are added to the present position.
    const engine::Point at = getPosition();
    scrollOffset = at.y - dragStartPosition.y;
    fMoveDelta -= scrollOffset;
    setPosition(at.x, clampedScrollY(at.y + fMoveDelta));
}

float SlidingMenuGrid::clampedScrollY(float y) const {
    const float highest = gridOrigin.y - lastItemPosition.y - kScrollOvershoot * ZDShared::getScaleYFactor();
    // The lower limit is applied last on purpose. With gridOrigin.y 440, the last item at -100 and
    // a scale factor of 1, highest is 340, below the start; the outer max then holds such a short
    // list at 440.
    return std::max(gridOrigin.y, std::min(y, highest));
}

void SlidingMenuGrid::stackRows(float gap) {
    if (items_.empty() || snapToPages || !pagesVertical) return;
    float top = stackTop_;
    for (engine::MenuItem* item : items_) {
        const float h = heightOf(*item);
        // Positions are centres. From a top of 75 with a gap of 10, rows 150 and 100 high land at
        // 0 and -135.
        item->setPosition(item->getPosition().x, top - h * 0.5f);
        top -= h + gap;
    }
    // Moves the scrolling limit along with the rows. The grid itself stays put, so a caller that
    // wants a row in view calls scrollToShow afterwards.
    lastItemPosition = items_.back()->getPosition();
}

void SlidingMenuGrid::scrollToShow(const engine::MenuItem* item, float bottom, float top) {
    if (!item || snapToPages || !pagesVertical) return;
    const engine::Rect box = item->boundingBox();
    const float itemBottom = inParentSpace(itemsLayer->convertToWorldSpace({box.minX(), box.minY()})).y;
    const float itemTop = inParentSpace(itemsLayer->convertToWorldSpace({box.minX(), box.maxY()})).y;
    float shift = 0;
    // The top edge wins when both ends cannot fit. In a band from 100 to 500, an item from 450 to
    // 550 moves down 50, one from 50 to 200 moves up 50, and one 600 high gets its top at 500.
    if (itemTop > top || itemTop - itemBottom > top - bottom) {
        shift = top - itemTop;
    } else if (itemBottom < bottom) {
        shift = bottom - itemBottom;
    }
    const engine::Point at = getPosition();
    // Runs even with a shift of zero, which brings a grid left beyond its limits by shrinking rows
    // back inside them.
    setPosition(at.x, clampedScrollY(at.y + shift));
}

std::optional<engine::Rect> SlidingMenuGrid::focusWindow() const {
    const engine::Node* screen = getParent();
    if (snapToPages || !pagesVertical || !screen) return std::nullopt;
    const ListBand band = ListBand::of(*screen);
    // Both corners are converted before the size is taken, so the parent's scale is contained in
    // the result.
    const engine::Point low = screen->convertToWorldSpace({0, band.bottom});
    const engine::Point high = screen->convertToWorldSpace({screen->getContentSize().width, band.top});
    return engine::Rect{low, {high.x - low.x, high.y - low.y}};
}

void SlidingMenuGrid::showFocusedButton(const engine::Node& button) {
    const engine::Node* screen = getParent();
    if (!screen) return;
    // A button on a row (its Buy button) brings the whole row.
    const engine::Node* row = &button;
    while (row && row->getParent() != itemsLayer) row = row->getParent();
    const auto found = std::find(items_.begin(), items_.end(), row);
    // A button from outside this list climbs past the root to null, which matches no item, and
    // nothing scrolls.
    if (found == items_.end()) return;
    const ListBand band = ListBand::of(*screen);
    scrollToShow(*found, band.bottom, band.top);
}

void SlidingMenuGrid::touchEnded(engine::Touch*) {
    if (isDragging) {
        isDragging = false;
        engine::log("iPageCount:%i", iPageCount);
        engine::log("fMoveDeadZone:%f", fMoveDeadZone);
        engine::log("fMoveDelta:%f", std::fabs(fMoveDelta));
        // fMoveDelta is what the last move left. On a free list that is the travel not yet
        // followed when that move came, plus what the limits hold back, not the whole drag.
        if (iPageCount > 0 && std::fabs(fMoveDelta) > fMoveDeadZone) {
            turnPageAfterSwipe();
            releaseActiveItem(false);
            trackingState = 0;
            return;
        }
        // A swipe too short to turn the page leaves a snapping grid where it was.
        moveToCurrentPage();
    }
    releaseActiveItem(true);
    trackingState = 0;
}

void SlidingMenuGrid::turnPageAfterSwipe() {
    if (fMoveDelta < 0) {
        // A negative delta means the finger went left or down, towards later pages. The index may
        // reach iPageCount, where a partly filled last page lies.
        if (iCurrentPage < iPageCount) ++iCurrentPage;
    } else if (iCurrentPage > 0) {
        --iCurrentPage;
    }
    engine::log("iCurrentPage:%i", iCurrentPage);
    moveToCurrentPage();
}

void SlidingMenuGrid::touchCancelled(engine::Touch*) {
    releaseActiveItem(false);
    trackingState = 0;
}

void SlidingMenuGrid::releaseActiveItem(bool activate) {
    if (!activeItem) return;
    engine::MenuItem* item = activeItem;
    // Cleared before activate, so whatever the activation sets going finds no active item left on
    // the grid.
    activeItem = nullptr;
    item->unselected();
    if (activate) item->activate();
}
