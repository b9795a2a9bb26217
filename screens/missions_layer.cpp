/*
 * Fills the level caption and a grid of mission rows from the mission model on entry, and takes
 * the grid away again on exit. Entry also starts a one-shot timer whose callback asks the model to
 * advance the level and, on success, raises a notice that carries this screen's name. The row
 * pointers are borrowed from the grid, so the two are cleared together.
 */
#include "screens/missions_layer.h"

#include "app/zd_shared.h"
#include "engine/scene/director.h"
#include "model/zd_missions.h"
#include "scenes/label_texts.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_class_registry.h"
#include "screens/game_menu_item.h"
#include "screens/sliding_menu_grid.h"

namespace {

// Where the list starts and how far apart its rows are, in the 960 by 640 layout space.
constexpr float kGridTopOffset = 200;
// The three rows, a little apart, fit between the see-through bars.
constexpr float kRowSpacing = 138;
constexpr int kRowItemId = 1;

const ScreenMemberTable<MissionsLayer>& memberTable() {
    static const ScreenMemberTable<MissionsLayer> table = [] {
        ScreenMemberTable<MissionsLayer> t;
        t.add("missionsLevelTitle", &MissionsLayer::setMissionsLevelTitle);
        return t;
    }();
    return table;
}

}  // namespace

void MissionsLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<MissionsLayer>(kClassName);
    // The back and sound handlers are inherited, so their member pointers have a base class type;
    // naming MissionsLayer explicitly keeps the registration on this class. The next handler is
    // declared here and needs no such help.
    registry->addSelector<MissionsLayer>("MissionsLayer::touchBackButton:", &MissionsLayer::touchBackButton);
    registry->addSelector("MissionsLayer::touchNextButton:", &MissionsLayer::touchNextButton);
    registry->addSelector<MissionsLayer>("MissionsLayer::touchSoundButton:", &MissionsLayer::touchSoundButton);
}

std::string MissionsLayer::iconForSlot(int slot) { return "ccb_mission" + std::to_string(slot) + "_icon.png"; }

MissionsLayer::MissionsLayer() = default;
MissionsLayer::~MissionsLayer() = default;

// This screen's own table is tried first and other names go to the base class. The base's answer
// is dropped, so the result is true for a name neither of them knows.
bool MissionsLayer::assignVars(engine::Node* node, const std::string& name) {
    if (!memberTable().assign(*this, node, name)) TitledScreenLayer::assignVars(node, name);
    return true;
}

void MissionsLayer::didLoadFromSceneFile() {
    TitledScreenLayer::didLoadFromSceneFile();
    setupLanguage();
}

void MissionsLayer::onEnter() {
    TitledScreenLayer::onEnter();
    scheduleOnce(engine::scheduleSelector(&MissionsLayer::checkForNextLevel), kLevelCheckSeconds);
    animateButtons();
    updateSoundButtonTogle(getBtnSound(), true);
    // The texts were also set at load, but the level may have risen since, so a return visit has
    // to write the caption again.
    setupLanguage();
    createMissionsMenu();
    startTurningBackground();
}

void MissionsLayer::onExit() {
    removeMissionsGrid();
    // A visit cut short does not check later, on some other visit's clock.
    unschedule(engine::scheduleSelector(&MissionsLayer::checkForNextLevel));
    TitledScreenLayer::onExit();
}

// --- callbacks -------------------------------------------------------------------------------------

void MissionsLayer::touchNextButton(engine::Ref*) { ZDShared::getInstance()->openScene("Missions"); }

void MissionsLayer::touchRow(engine::Ref*) {}

// --- texts and rows ------------------------------------------------------------------------------------

void MissionsLayer::setupLanguage() {
    setLabelText(getSceneTitle(), translatedText("MISSIONS"));
    setLabelText(getBtnBackTitle(), translatedText("BACK"));
    const int level = ZDMissions::getInstance()->getCurrentLevel();
    setLabelText(getMissionsLevelTitle(), translatedText("LEVEL") + " " + std::to_string(level));
}

void MissionsLayer::createMissionsMenu() {
    // Makes a repeated call replace the grid instead of stacking a second one under the same tag.
    removeMissionsGrid();
    ZDMissions* missions = ZDMissions::getInstance();
    for (int slot = 1; slot <= kSlots; ++slot) {
        ZDMission* mission = missions->getMissionByCode(slot);
        // A slot without a mission gets no row, so the grid may hold fewer than kSlots items.
        if (!mission) continue;
        const std::string text = mission->getMissionText();
        GameMenuItem* row = GameMenuItem::itemWithLabel(
            scene_file::pictureFileOrStandIn(kRowPicture), GameMenuItem::kMissionRow, kRowItemId, "",
            iconForSlot(slot), text, text, "0", mission->getMissionValueCollected(), mission->getMissionValue(), this,
            engine::menuSelector(&MissionsLayer::touchRow));
        if (row) rows_.push_back(row);
    }

    // In the 960 by 640 space the arguments are 480 and 640 - 200 = 440.
    engine::Point position =
        ZDShared::getInstance()->ZDPointMake(ZDShared::getDefaultResWidth() / 2,
                                             ZDShared::getDefaultResHeight() - kGridTopOffset);
    if (ZDShared::getIsiPadRetina()) position = position * 0.5f;
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    const std::vector<engine::MenuItem*> items(rows_.begin(), rows_.end());
    // One column of up to kSlots rows. The spacing is divided by the content scale to turn pixels
    // into points: at a factor of 2, 138 becomes 69.
    grid_ = SlidingMenuGrid::menuWithItemArray(items, 1, kSlots, position, {0, kRowSpacing / contentScale}, true);
    // Without a grid nothing here keeps the rows alive, so the borrowed pointers must not stay in
    // rows_.
    if (!grid_) {
        rows_.clear();
        return;
    }
    grid_->setSnapToPages(false);
    grid_->setAnchorPoint({0, 0});
    grid_->setScale(kGridScale);
    // The list only shows; the screen's buttons take the touches.
    grid_->stopCheckingTouches();
    addChild(grid_.get(), kGridZOrder, kGridTag);
}

void MissionsLayer::removeMissionsGrid() {
    // Safe to call with no grid. The rows belong to the grid, so rows_ is emptied in the same
    // step, before a caller could read pointers to released items.
    if (grid_) grid_->removeFromParent(true);
    grid_ = nullptr;
    rows_.clear();
}

// --- the level-up check ----------------------------------------------------------------------------------

void MissionsLayer::checkForNextLevel(float) {
    unschedule(engine::scheduleSelector(&MissionsLayer::checkForNextLevel));
    ZDMissions* missions = ZDMissions::getInstance();
    // At the last level the model is not asked, so no notice appears however complete the missions
    // are.
    if (missions->getCurrentLevel() >= missions->getMaxLevel()) return;
    if (!missions->checkForNextLevel()) return;
    ZDShared::getInstance()->showMissionLevelUpNotice("Missions");
}
