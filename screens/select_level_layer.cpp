/*
 * Runs the level selection: each visit reads the level catalogue afresh, makes one button per
 * level, puts the buttons into a sliding grid and takes the grid down again on leaving. Nodes of
 * the layout file arrive through assignVars() and a table of names, and the texts are set once
 * they are there. onEnter() has to build the buttons before the grid, which takes them from
 * levelButtons_. A touch on a level button ends in touchLevelButton(), which stores the level in
 * ZDShared and, when it is unlocked, opens the next screen.
 */
#include "screens/select_level_layer.h"

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/core/log.h"
#include "model/zd_levels.h"
#include "scenes/label_texts.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_class_registry.h"
#include "screens/sliding_menu_grid.h"

namespace {

// Where the level grid starts (its first button's centre) and how far its cells are apart.
constexpr engine::Point kGridOrigin{330, 455};
// Measured between button centres, the six columns span 5 * 112 = 560 units and the three rows 2 *
// 130 = 260.
constexpr engine::Point kGridSpacing{112, 130};
constexpr float kLevelTitleX = 50;
constexpr float kStarsToUnlockOffsetX = 25;
constexpr engine::Point kAirplaneInCard{57.5f, 75};
// The fonts' glyphs are white; on the paper cards the texts are printed in ink.
constexpr engine::Color3B kInk{46, 58, 89};

// Built on the first call and shared by all instances: it holds setters, not nodes, and assign()
// is told which screen to fill. A name must match the layout file's letter for letter, or its
// member stays empty.
const ScreenMemberTable<SelectLevelLayer>& memberTable() {
    static const ScreenMemberTable<SelectLevelLayer> table = [] {
        ScreenMemberTable<SelectLevelLayer> t;
        t.add("bgSceneTitle", &SelectLevelLayer::setBgSceneTitle)
            .add("sceneTitle", &SelectLevelLayer::setSceneTitle)
            .add("btnBackTitle", &SelectLevelLayer::setBtnBackTitle)
            .add("btnBack", &SelectLevelLayer::setBtnBack)
            .add("btnSound", &SelectLevelLayer::setBtnSound)
            .add("btnAirplanePicture", &SelectLevelLayer::setBtnAirplanePicture)
            .add("bgAirplanePicture", &SelectLevelLayer::setBgAirplanePicture)
            .add("btnNext", &SelectLevelLayer::setBtnNext)
            .add("btnNextTitle", &SelectLevelLayer::setBtnNextTitle)
            .add("starsTitle", &SelectLevelLayer::setStarsTitle)
            .add("starsValue", &SelectLevelLayer::setStarsValue);
        return t;
    }();
    return table;
}

// Null when no label could be made, so callers test the result before adding it. The anchor
// decides how the text grows: {0.5, 0.5} centres it on `position`, {0, 0.5} starts it there and
// lets it run to the right.
engine::Node* inkLabelAt(const std::string& text, const char* font, engine::Point position, engine::Point anchor) {
    engine::BitmapFontLabel* label = scene_file::labelOrStandIn(text, font);
    if (!label) return nullptr;
    label->setColor(kInk);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

}  // namespace

// The strings are the callback names used by the layout file, colon included. touchLevelButton()
// is not among them because its buttons are made in code and get their target directly.
void SelectLevelLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<SelectLevelLayer>(kClassName);
    registry->addSelector("SelectLevelLayer::touchBackButton:", &SelectLevelLayer::touchBackButton);
    registry->addSelector("SelectLevelLayer::touchNextButton:", &SelectLevelLayer::touchNextButton);
    registry->addSelector("SelectLevelLayer::touchSoundButton:", &SelectLevelLayer::touchSoundButton);
    registry->addSelector("SelectLevelLayer::touchAirplanePictureButton:",
                          &SelectLevelLayer::touchAirplanePictureButton);
}

// Answers true for an unknown name as well; the table's own answer is dropped.
bool SelectLevelLayer::assignVars(engine::Node* node, const std::string& name) {
    memberTable().assign(*this, node, name);
    return true;
}

void SelectLevelLayer::didLoadFromSceneFile() {
    SceneLayer::didLoadFromSceneFile();
    setupLanguage();
}

void SelectLevelLayer::setupLanguage() {
    setTranslatedText(mSceneTitle.get(), "SELECT_LEVEL");
    setTranslatedText(mBtnBackTitle.get(), "BACK");
    setTranslatedText(mStarsTitle.get(), "STARS");
}

void SelectLevelLayer::onEnter() {
    SceneLayer::onEnter();
    animateMenuItem(mBtnSound.get(), kEntranceSeconds, 0, -kEntranceDistance);
    animateMenuItemWithTitle(mBtnBack.get(), mBtnBackTitle.get(), kEntranceSeconds, 0, -kEntranceDistance);
    animateSprite(mBgSceneTitle.get(), kEntranceSeconds, 0, kEntranceDistance);
    animateSprite(mSceneTitle.get(), kEntranceSeconds, 0, kEntranceDistance);
    updateSoundButtonTogle(mBtnSound.get(), true);
    // Repeated on each visit, so that a language changed since the file was loaded shows here too.
    setupLanguage();
    setTouchEnabled(true);
    buildLevelButtons();
    showLevelGrid();
    replaceAirplanePicture();
    showStars();
}

// Dropping the grid makes the next visit build its buttons from the locks and stars of that
// moment. levelButtons_ holds plain pointers to the grid's children, so it is emptied along with
// the grid.
void SelectLevelLayer::onExit() {
    if (levelGrid_) {
        levelGrid_->removeFromParent(true);
        levelGrid_ = nullptr;
    }
    levelButtons_.clear();
    SceneLayer::onExit();
}

// The list keeps none of the buttons alive, as it holds plain pointers; showLevelGrid() has to
// follow and hand them to the grid.
void SelectLevelLayer::buildLevelButtons() {
    levelButtons_.clear();
    ZDLevels* levels = ZDLevels::create();
    for (const auto& level : levels->getLevels()) {
        const std::string picture = level->getLevelMenuSpriteFile();
        engine::ImageMenuItem* button = engine::ImageMenuItem::create(
            scene_file::pictureFileOrStandIn(picture), scene_file::pictureFileOrStandIn(picture), nullptr, nullptr, nullptr);
        button->setTarget(this, engine::menuSelector(&SelectLevelLayer::touchLevelButton),
                          "SelectLevelLayer::touchLevelButton");
        button->setEnabled(!level->isLocked());
        button->setTag(level->getLevelID());
        const engine::Size size = button->getContentSize();
        if (engine::Node* title = inkLabelAt(level->getTitle(), kTitleFont, {kLevelTitleX, size.height / 2}, {0.5f, 0.5f})) {
            button->addChild(title);
        }
        if (level->isLocked()) {
            const std::string needed = std::to_string(level->getQtdStarsToUnlock());
            // Starts right of the padlock drawn in the middle of the button.
            const engine::Point at{size.width / 2 + kStarsToUnlockOffsetX, size.height / 2};
            // On a button 100 wide the number starts at 50 + 25 = 75 and, anchored at its left
            // edge, grows away from the padlock however many digits it has.
            if (engine::Node* stars = inkLabelAt(needed, kStarsFont, at, {0, 0.5f})) {
                button->addChild(stars);
            }
        }
        levelButtons_.push_back(button);
    }
}

// The buttons go into a grid of one page, in catalogue order; the grid tags each with its place
// in the list, which is the level id.
void SelectLevelLayer::showLevelGrid() {
    // After a finished visit onExit() has already removed the grid; this serves a second call
    // within one visit, which would otherwise leave two grids on the screen.
    if (levelGrid_) levelGrid_->removeFromParent(true);
    levelGrid_ = SlidingMenuGrid::menuWithItemArray(levelButtons_, kGridColumns, kGridRows, kGridOrigin, kGridSpacing);
    if (!levelGrid_) return;
    levelGrid_->setSnapToPages(true);
    addChild(levelGrid_, kGridZOrder, kGridTag);
}

// The scale is passed on from the replaced sprite, so the layout file's value survives later
// visits; the place is fixed in the button's own coordinates. The setter at the end releases the
// old sprite and makes the new one the next to be replaced.
void SelectLevelLayer::replaceAirplanePicture() {
    float scale = 1;
    if (mBgAirplanePicture) {
        scale = mBgAirplanePicture->getScaleX();
        mBgAirplanePicture->removeFromParent(true);
    }
    engine::Sprite* sprite = scene_file::pictureFileOrStandIn(kAirplanePicture);
    sprite->setScale(scale);
    sprite->setPosition(kAirplaneInCard);
    sprite->setMemberName("bgAirplanePicture");
    if (mBtnAirplanePicture) mBtnAirplanePicture->addChild(sprite);
    setBgAirplanePicture(sprite);
}

void SelectLevelLayer::showStars() {
    if (!mStarsValue) return;
    ZDLevels* levels = ZDLevels::create();
    // Earned over total, for example "12/54".
    mStarsValue->setString(std::to_string(levels->getQtdStars()) + "/" + std::to_string(levels->getQtdTotalStars()));
}

// --- touch callbacks ------------------------------------------------------------------------

void SelectLevelLayer::touchBackButton(engine::Ref*) { ZDShared::getInstance()->openScene("Home"); }

void SelectLevelLayer::touchNextButton(engine::Ref*) {}

void SelectLevelLayer::touchSoundButton(engine::Ref*) {
    engine::log("TOUCH-SOUND-BUTTON");
    updateSoundButtonTogle(mBtnSound.get(), false);
    ZDSound::getInstance()->setSoundMuteUnMute();
}

void SelectLevelLayer::touchAirplanePictureButton(engine::Ref*) {
    ZDShared* shared = ZDShared::getInstance();
    shared->setEnableBackButtonSelectPlane(false);
    shared->openScene("SelectPlane");
}

void SelectLevelLayer::touchLevelButton(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int levelId = button->getTag();
    ZDLevels* levels = ZDLevels::create();
    ZDLevelData* level = levels->getLevelByID(levelId);
    ZDShared* shared = ZDShared::getInstance();
    shared->setCurrentLevel(levelId);
    // An airplane id of 0 means none is chosen yet, so the player picks one first; with id 3 the
    // game starts at once. A locked level opens nothing.
    if (!level->isLocked()) shared->openScene(shared->getAirplaneID() != 0 ? "GamePlay" : "SelectPlane");
    engine::log("%s", level->getTitle().c_str());
}
