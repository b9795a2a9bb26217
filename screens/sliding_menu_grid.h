#pragma once
// A layer that lays menu items out in columns, rows and pages and lets the player drag it.
// A touch on an item highlights it; lifting the finger activates it, unless the finger left every
// item on the way or the touch turned a page. With page snapping the grid follows the finger and
// snaps to a page when the touch ends; without it (the store and the missions list) a vertical
// grid scrolls freely between its limits: it cannot be pulled below where it started, nor pushed
// further up than its last item 100 points above that line.
//
// While it checks touches the grid claims every touch offered to it (single touches, priority 0,
// swallowed), so handlers of a higher priority such as menus must sit in front of it.
//
// For the keys' focus (engine/scene/key_focus.h) a free vertical list is one scrolling list, seen
// between the bars of its screen (list_band.h); a row the focus comes to is scrolled into sight.
// A grid that does not check touches offers no buttons.
//
// Threading: main thread only (engine touch dispatch). Failure: creation fails only when the
// engine layer cannot be initialised; the factory then yields nullptr.

#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/scene.h"

namespace engine {
class MenuItem;
class Touch;
}  // namespace engine

class SlidingMenuGrid : public engine::Layer, public engine::FocusContainer {
public:
    static constexpr int kTouchPriority = 0;
    static constexpr float kDefaultDeadZone = 10;
    static constexpr float kPageAnimSeconds = 0.3f;
    // How far above the start line the last item of a free-scrolling list may go, in the
    // 960 by 640 layout space.
    static constexpr float kScrollOvershoot = 200;

    // An autoreleased grid holding `items` (list order: left to right, then top to bottom, then
    // page by page); nullptr on failure. `position` is where the grid is placed, `spacing` the
    // distance between columns (x) and rows (y).
    static SlidingMenuGrid* menuWithItemArray(const std::vector<engine::MenuItem*>& items, int cols, int rows,
                                              engine::Point position, engine::Point spacing, bool vertical = false);
    bool initWithItemArray(const std::vector<engine::MenuItem*>& items, int cols, int rows, engine::Point position,
                           engine::Point spacing, bool vertical = false);
    const char* kindName() const override { return "SlidingMenuGrid"; }

    // Touch checking: on from creation; an owner may stop it (a list that only shows) and
    // start it again. A grid that leaves the stage stops.
    void startCheckingTouches();
    void stopCheckingTouches();
    bool isCheckingTouches() const { return checkingTouches_; }

    float GetSwipeDeadZone() const { return fMoveDeadZone; }
    void SetSwipeDeadZone(float value) { fMoveDeadZone = value; }
    bool IsVerticallyPaged() const { return pagesVertical; }
    void SetVerticalPaging(bool flag) { pagesVertical = flag; }
    // A new grid starts without snapping; owners choose right after creation.
    virtual bool getSnapToPages() const { return snapToPages; }
    virtual void setSnapToPages(bool flag) { snapToPages = flag; }

    // Pages count from 1 here; clamped to 1 … the number of full pages.
    void gotoPage(int page);
    engine::Point GetPositionOfCurrentPage() const;
    engine::Point GetPositionOfCurrentPageWithOffset(float offset) const;
    // Snapping grids only: a 0.3 s bouncing move to the current page.
    void moveToCurrentPage();
    // A free vertical list in one column only: places the items one under the other by their
    // heights as they are now, `gap` apart, the first one's top edge where it was laid out, so that a row that grew pushes the ones below it down instead of covering them.
    void stackRows(float gap);
    // A free vertical list only: moves so that `item` lies wholly between the heights `bottom` and
    // `top` of the grid's parent (its top edge shown when it is taller than that), as far as the
    // scrolling limits let it.
    void scrollToShow(const engine::MenuItem* item, float bottom, float top);
    bool letsButtonsTakeFocus() const override { return checkingTouches_; }
    std::optional<engine::Rect> focusWindow() const override;
    void showFocusedButton(const engine::Node& button) override;
    // The first item, in list order, whose own rectangle holds the touch; nullptr when none does.
    engine::MenuItem* GetItemWithinTouch(const engine::Touch* touch) const;

    int getPageCount() const { return iPageCount; }
    int getCurrentPage() const { return iCurrentPage; }
    engine::MenuItem* getActiveItem() const { return activeItem; }
    engine::Layer* getItemsLayer() const { return itemsLayer; }
    engine::Point getGridOrigin() const { return gridOrigin; }
    engine::Point getLastItemPosition() const { return lastItemPosition; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void onExit() override;

private:
    void layOutItems(const std::vector<engine::MenuItem*>& items, int cols, int rows);
    void scrollFreely();
    // `y` kept within the free list's scrolling limits.
    float clampedScrollY(float y) const;
    // A touch location (GL coordinates) in the coordinates the grid is positioned in.
    engine::Point inParentSpace(engine::Point location) const;
    void turnPageAfterSwipe();
    void releaseActiveItem(bool activate);

    int trackingState = 0;  // 0 waiting for a touch, 1 tracking one
    engine::MenuItem* activeItem = nullptr;  // a child of itemsLayer, which keeps it alive
    engine::Point cellSpacing;
    engine::Point gridOrigin;
    engine::Point touchOrigin;
    engine::Point touchStop;
    int iPageCount = 0;  // completely filled pages
    int iCurrentPage = 0;
    bool isDragging = false;
    bool pagesVertical = false;
    float fMoveDelta = 0;  // finger travel along the paging axis not yet applied
    float fMoveDeadZone = kDefaultDeadZone;
    float pageAnimSpeed = 1;
    int rowsPerPage = 0;
    float scrollOffset = 0;
    engine::Point dragStartPosition;
    engine::Point lastItemPosition;
    bool snapToPages = false;
    engine::Layer* itemsLayer = nullptr;  // our child
    std::vector<engine::MenuItem*> items_;  // children of itemsLayer, in list order
    bool checkingTouches_ = false;
    float stackTop_ = 0;  // the first item's top edge as laid out, where stackRows starts
};
