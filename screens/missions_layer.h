#pragma once
// The missions screen: the mission level and the three current missions, one row each with the
// mission text, a bar of the collected value over the target and a done or undone mark. Built
// once from "MissionsLayer.ccb" and opened by the name "Missions"; the rows are made afresh on
// every visit. Two seconds after the screen enters the stage it checks once whether all three
// missions are done: if so the mission level goes up (never past the last level) and a message
// says so, whose button opens the screen again with the new level and its new missions.
//
// Threading: main thread only (timers, touch callbacks and the entering behaviour).
// Failure: a member missing from the layout file leaves its part out; a row picture that cannot
// be loaded shows the missing-texture picture.

#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "screens/screen_members.h"
#include "screens/titled_screen_layer.h"

class GameMenuItem;
class SlidingMenuGrid;

class MissionsLayer : public TitledScreenLayer {
public:
    static constexpr const char* kClassName = "MissionsLayer";
    static constexpr const char* kLayoutFile = "MissionsLayer.ccb";
    static constexpr const char* kRowPicture = "ccb_bg_mission_item.png";
    static constexpr int kSlots = 3;
    static constexpr int kGridTag = 1;
    static constexpr int kGridZOrder = 1;
    static constexpr float kGridScale = 0.9f;
    static constexpr float kLevelCheckSeconds = 2.0f;

    // Registers the screen and its three callbacks.
    static void setupSceneFile();
    // The icon of the row of mission slot 1, 2 or 3.
    static std::string iconForSlot(int slot);

    MissionsLayer();
    ~MissionsLayer() override;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::BitmapFontLabel, MissionsLevelTitle)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;
    void onExit() override;

    // Opens this screen again; the back and sound buttons are the shared ones.
    void touchNextButton(engine::Ref* sender);

    void setupLanguage();
    void createMissionsMenu();
    // The level-up check, run once 2 s after entering.
    void checkForNextLevel(float dt);

    const std::vector<GameMenuItem*>& getMissionRows() const { return rows_; }
    SlidingMenuGrid* getMissionsGrid() const { return grid_.get(); }

private:
    void removeMissionsGrid();
    // Touching a row does nothing.
    void touchRow(engine::Ref* row);

    std::vector<GameMenuItem*> rows_;  // rows of grid_, which keeps them alive
    engine::RefPtr<SlidingMenuGrid> grid_;
};
