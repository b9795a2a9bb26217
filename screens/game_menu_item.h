#pragma once
// One row of the store's goods list or of the missions list. The row is a menu item whose picture
// is a paper panel; on it sit the product image, the title, the units held, an upgrade-level bar,
// the price and the buy button. Touching a goods row opens it (the panel grows a little and shows
// price, description and buy button); the buy button asks the player's progress to buy one unit
// (ZDProgress::buy, which keeps the coins, the good and what it counts for in one transaction) and
// shows what came of it: a refusal blinks the price, a bought mystery box is opened on its screen,
// a finished mission level is told in a message. Mission rows show the mission text, a bar of the
// collected value over the target and a done mark.
//
// Threading: main thread only. Failure: a good the inventory does not know gives a row with empty
// texts, price 0 and no count; a refused purchase (too few coins, top level reached) changes
// nothing and is logged by the inventory.

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "model/zd_goods.h"
#include "model/zd_property.h"

class ZDFuelBar;
class ZDScoreLayer;

class GameMenuItem : public engine::LabelMenuItem {
public:
    static constexpr const char* kClassName = "GameMenuItem";
    static constexpr int kGoodsRow = 1;
    static constexpr int kMissionRow = 2;
    // Max value of a good that is used up (missiles, head starts, boxes, skips).
    static constexpr int kSingleUse = zd::kNoTopLevel;
    // An open row rests at this much of its closed scale.
    static constexpr float kOpenScaleFactor = 1.01f;
    static constexpr float kSelectionSeconds = 0.5f;
    // Carried by the open and close scale actions, so a new one can stop the one running.
    static constexpr int kSelectionActionTag = 0x5E1E;
    static constexpr int kBuyMenuZOrder = 100;
    static constexpr int kBuyCaptionZOrder = 101;

    static constexpr const char* kClosedPicture = "ccb_bg_store_item.png";
    static constexpr const char* kOpenedPicture = "ccb_bg_store_item_opened.png";
    static constexpr const char* kBuyButtonPicture = "ccb_bt_store_buy.png";
    static constexpr const char* kPriceIcon = "ccb_bg_coins_bank_small.png";
    static constexpr const char* kMissionDonePicture = "ccb_mission_done.png";
    static constexpr const char* kMissionUndonePicture = "ccb_mission_undone.png";
    static constexpr const char* kTextFont = "arial_rounded.fnt";
    static constexpr const char* kBuyFont = "impact.fnt";

    // A new autoreleased row. `onTouch` is called on `owner` with the row when the row is touched;
    // `itemIdText` is not kept (the inventory id follows from the tag).
    static GameMenuItem* itemWithLabel(engine::Sprite* background, int storeType, int itemID,
                                       const std::string& itemIdText, const std::string& image,
                                       const std::string& title, const std::string& description,
                                       const std::string& price, int quantity, int maxValue, engine::Ref* owner,
                                       engine::MenuSelector onTouch);
    const char* kindName() const override { return kClassName; }

    ZD_PROPERTY(int, ItemID)
    ZD_PROPERTY(int, StoreType)
    ZD_PROPERTY(int, MaxValue)
    ZD_PROPERTY(std::string, ProductTitle)
    ZD_PROPERTY(std::string, ProductDescription)
    ZD_PROPERTY(std::string, ProductPrice)
    ZD_PROPERTY(std::string, ProductImage)
    ZD_PROPERTY(int, ProductQuantity)

public:
    void setBuyText(const std::string& text) { buyText_ = text; }
    const std::string& getBuyText() const { return buyText_; }
    bool isOpen() const { return open_; }
    engine::Ref* getOwner() const { return owner_; }

    // The row keeps its look while a finger rests on it: opening is its highlight.
    void selected() override {}
    void unselected() override {}

    // Opens (grows and shows price, description and buy button) or closes the row; only while the
    // row is enabled.
    void animateSelection(bool open);
    // The buy button's callback: buys one unit through the player's progress and shows the outcome.
    void buyMenuItem(engine::Ref* sender);
    // Reads balance and price again (goods rows).
    void refreshItem();
    // After a mission changed: raises the mission level when all three missions are done and says
    // so in a message whose button comes back to the store. True when the level went up.
    bool checkForNextLevel();
    void removeAllFromParent();

    // The parts, for the screens and tests; nullptr while not laid out.
    engine::Sprite* getProductImageSprite() const { return productImage_.get(); }
    engine::BitmapFontLabel* getTitleLabel() const { return titleLabel_.get(); }
    engine::BitmapFontLabel* getQuantityLabel() const { return quantityLabel_.get(); }
    engine::BitmapFontLabel* getDescriptionLabel() const { return descriptionLabel_.get(); }
    engine::BitmapFontLabel* getBuyCaption() const { return buyCaption_.get(); }
    ZDScoreLayer* getPriceCounter() const { return priceCounter_.get(); }
    ZDFuelBar* getProgressBar() const { return progressBar_.get(); }
    engine::LabelMenuItem* getBuyButton() const { return buyButton_.get(); }
    engine::Sprite* getMissionMark() const { return missionMark_.get(); }

    GameMenuItem();
    ~GameMenuItem() override;

private:
    bool initRow(engine::Sprite* background, engine::Ref* owner, engine::MenuSelector onTouch);
    void createBuyButton();
    void setBackgroundPicture(const char* file);

    // Layout, in the row's own space (its picture's points).
    void layOutChildren();
    void layOutProductImage();
    void layOutTitle();
    void layOutQuantityLabel();
    void layOutProgressBar();
    void layOutBuyButton();
    void layOutDescription();
    void layOutPriceCounter();
    void showGoodsParts();
    void showMissionParts();
    void showBuyParts(bool visible);

    // A bought box is opened at once on its screen, which leads back here.
    void openBoughtMysteryBox(const ZDGood& box);
    void showRefusedPurchase();
    // For a few seconds the description says how many coins are missing, in red.
    void showTooFewCoins();
    void restoreDescription(float dt);
    void showNextLevelMessage();

    bool isUpgrade() const { return getMaxValue() != kSingleUse; }
    bool isSkipMissionRow() const;
    float rowWidth() const { return getContentSize().width; }
    float rowHeight() const { return getContentSize().height; }

    std::string buyText_;
    bool open_ = false;
    bool hasRestingScale_ = false;
    float closedHeight_ = 0;  // the closed panel's height, which sizes the product image
    float restingScale_ = 1;
    // The screen the row belongs to; it keeps the row (through its list) alive, not the reverse.
    engine::Ref* owner_ = nullptr;

    engine::RefPtr<engine::Sprite> productImage_;
    engine::RefPtr<engine::BitmapFontLabel> titleLabel_;
    engine::RefPtr<engine::BitmapFontLabel> quantityLabel_;
    engine::RefPtr<engine::BitmapFontLabel> descriptionLabel_;
    engine::RefPtr<ZDScoreLayer> priceCounter_;
    engine::RefPtr<ZDFuelBar> progressBar_;
    engine::RefPtr<engine::LabelMenuItem> buyButton_;
    engine::RefPtr<engine::Menu> buyMenu_;
    engine::RefPtr<engine::BitmapFontLabel> buyCaption_;
    engine::RefPtr<engine::Sprite> missionMark_;
};
