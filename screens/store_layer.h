#pragma once
// The store: a vertically scrolling list of goods bought with coins, over a turning background,
// with the player's coin balance. Built once from "StoreLayer.ccb" and opened by the name "Store".
// The list is built anew each time the screen enters the stage, so balances, prices and the
// mission-skip rows are current; the balance is read every second and a change counts the shown
// number to the new one in twenty steps.
//
// Threading: main thread only; the balance check and the counter are timers of the screen.
// Failure: a good the inventory does not know still gets a row (empty texts, price 0, no count);
// a member missing from the layout file leaves its part out.

#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/scene_layer.h"
#include "screens/screen_members.h"

class GameMenuItem;
class SlidingMenuGrid;

class StoreLayer : public SceneLayer {
public:
    static constexpr const char* kClassName = "StoreLayer";
    static constexpr const char* kLayoutFile = "StoreLayer.ccb";
    static constexpr int kGoodsPage = 1;
    static constexpr int kGridTag = 100;
    static constexpr int kGridZOrder = 1;
    static constexpr float kGridScale = 0.9f;
    // Room kept between an opened row and the bars, which its opening bounce may grow into (in
    // the layout's 960 by 640 space, the screen's own).
    static constexpr float kBarGap = 8;
    // Between two rows, open or closed, in the list's own space.
    static constexpr float kRowGap = 16;
    static constexpr float kBalanceCheckSeconds = 1.0f;
    static constexpr int kCounterSteps = 20;
    static constexpr float kCounterStepSeconds = 0.05f;
    static constexpr float kCounterSettleSeconds = 1.1f;
    static constexpr float kEntranceSeconds = 0.6f;
    static constexpr float kEntranceDistance = 200;
    static constexpr float kBackgroundTurnSeconds = 60;
    static constexpr const char* kSpentCoinsSound = "sndSpentCoins.m4a";
    static constexpr const char* kRowPicture = "ccb_bg_store_item.png";

    // One good of the list: its item tag, picture and max value (an upgrade's top level,
    // GameMenuItem::kSingleUse for goods that are used up).
    struct Good {
        int tag;
        const char* image;
        int maxValue;
    };
    // Every good the store can list, in list order; a screen shows those that apply (isListed).
    static const std::vector<Good>& goodsInOrder();
    // The magnet row is left out on phones; a skip row only while its mission is not done.
    static bool isListed(const Good& good);

    // Registers the screen and its three callbacks.
    static void setupSceneFile();

    StoreLayer();
    ~StoreLayer() override;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::Sprite, LogoBgRotating)
    SCREEN_MEMBER(engine::Sprite, BgSceneTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, SceneTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnBackTitle)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnBack)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnSound)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnNext)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnNextTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, CashTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, CashValue)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnPowerUpsTitle)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnPowerUps)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;
    void onExit() override;

    // Callbacks named by the layout file.
    void touchBackButton(engine::Ref* sender);
    void touchSoundButton(engine::Ref* sender);
    void touchPowerUpsButton(engine::Ref* sender);

    void createVirtualGoodsMenu();
    GameMenuItem* createListViewItem(int storeType, int tag, const std::string& image, int maxValue);
    void setStoreType(int page);
    void selectFirstItem();
    // A row was touched: every open row closes and the touched one opens, or stays closed when it
    // was the open one.
    void selectionChooseCallback(engine::Ref* item);
    // Reads the coin balance; a change starts the counter.
    void refreshCashValue();
    void animateCashValueTo(float dt);
    void updateToCurrentCashValue(float dt);
    void setupLanguage();
    void animateButtons();
    void rotateBackground();

    int getStoreType() const { return page_; }
    const std::vector<GameMenuItem*>& getGoodsList() const { return goodsList_; }
    SlidingMenuGrid* getGoodsGrid() const { return grid_.get(); }
    engine::Point getGridPosition() const { return gridPosition_; }
    const std::string& getCashText() const { return cashText_; }
    bool isCountingCoins() const { return countingCoins_; }
    int getCounterStep() const { return counterStep_; }

private:
    void checkBalance(float dt);
    void turnBackground(float dt);
    void removeGoodsGrid();
    void closeOpenRows();
    void stopCounting();
    void showCash(int value);

    int page_ = 0;
    std::vector<GameMenuItem*> goodsList_;  // rows of grid_, which keeps them alive
    engine::RefPtr<SlidingMenuGrid> grid_;
    engine::Point gridPosition_;
    std::string cashText_;
    int shownCash_ = 0;
    int targetCash_ = 0;
    int counterStep_ = 0;
    bool countingCoins_ = false;
};
