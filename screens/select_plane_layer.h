#pragma once
// The airplane selection: the airplanes as the pages of a book, one a page, each with its name,
// its picture in the chosen colour and five stat bars, and four colour buttons or, while it is
// locked, its price in coins or the origami pieces still to collect. A locked airplane's page
// keeps its stats, closer together, with a smaller price or origami card below them, so the
// player sees what they would buy. Pages turn by the arrow buttons and by swipes; an unlocked
// airplane on the open page is the one flown next. Built once from "SelectPlaneLayer.ccb" and
// opened by the name "SelectPlane"; the page left open is shown again on the next visit.
//
// Threading: main thread only (touches, the swipe-hint timer and the entering behaviour).
// Failure: a member missing from the layout file leaves its part out (a stat bar needs its
// caption for its place); buying with too few coins takes nothing and says how many are
// missing, and a purchase the goods inventory refuses unlocks nothing and says so.

#include <array>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/action.h"
#include "hud/zd_fuel_bar.h"
#include "model/zd_airplanes.h"
#include "scenes/scene_layer.h"
#include "screens/screen_members.h"

class SelectPlaneLayer : public SceneLayer {
public:
    static constexpr const char* kClassName = "SelectPlaneLayer";
    static constexpr const char* kLayoutFile = "SelectPlaneLayer.ccb";
    static constexpr const char* kLockedPicture = "ccb_bg_airplane_locked.png";
    // A finger moved this far (design points) across the screen turns a page.
    static constexpr float kSwipeDistance = 100;
    // Stat bars sit this far right of their captions (960-wide layout, divided by the content
    // scale factor), narrowed so that they start clear of the longest caption ("RESISTÊNCIA AO
    // VENTO") and end inside the book's page.
    static constexpr float kStatBarOffset = 361;
    static constexpr float kStatBarScaleX = 0.8f;
    // The least share of its bar a stat shows.
    static constexpr float kLeastStatShare = 0.08f;
    static constexpr int kStatBarZOrder = 1000;
    static constexpr int kSwipeHintZOrder = 2000;
    static constexpr float kSwipeHintSeconds = 1.0f;
    static constexpr int kSwipeHintLastTick = 11;
    static constexpr float kSwipeHintDrop = 400;
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr float kButtonSlide = 200;
    static constexpr float kPageTurnSeconds = 0.5f;
    static constexpr int kPageTurnGridWidth = 48;
    static constexpr int kPageTurnGridHeight = 160;
    static constexpr int kColourCount = 4;
    // A locked page's stat rows, in the 960-wide layout: the first caption's height and the step
    // down to each next one.
    static constexpr float kLockedFirstStatY = 396;
    static constexpr float kLockedStatStep = 36;

    // Registers the one selection screen and its nine callbacks.
    static void setupSceneFile();
    // The swipe-hint picture for tick `n` of the hint (n = 0, 1, 2, 5, 8); "" for no change.
    static const char* swipePictureForTick(int n);
    // A number as a stream writes a float by default: "2500", "1500.7".
    static std::string defaultFloatText(float value);

    SelectPlaneLayer() = default;
    const char* kindName() const override { return kClassName; }

    SCREEN_MEMBER(engine::Sprite, BgSceneTitle)
    SCREEN_MEMBER(engine::Sprite, BgBook)
    SCREEN_MEMBER(engine::BitmapFontLabel, SceneTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnBackTitle)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnBack)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnSound)
    SCREEN_MEMBER(engine::BitmapFontLabel, BtnNextTitle)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnNext)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnNextPage)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnPriorPage)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnColor1)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnColor2)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnColor3)
    SCREEN_MEMBER(engine::ImageMenuItem, BtnColor4)
    SCREEN_MEMBER(engine::ImageMenuItem, BuyButton)
    SCREEN_MEMBER(engine::BitmapFontLabel, CashTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, CashValue)
    SCREEN_MEMBER(engine::BitmapFontLabel, AirplaneTitle)
    SCREEN_MEMBER(engine::Sprite, AirplanePicture)
    SCREEN_MEMBER(engine::Sprite, SwipeAnimation)
    SCREEN_MEMBER(engine::BitmapFontLabel, FuelTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, SpeedTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, WindResistenceTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, ImpulseTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, GlidePathTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, LockedDescription)
    SCREEN_MEMBER(engine::BitmapFontLabel, BuyTitle)
    SCREEN_MEMBER(engine::BitmapFontLabel, PriceValue)
    SCREEN_MEMBER(engine::Sprite, BgColors)
    SCREEN_MEMBER(engine::Sprite, BgCost)
    SCREEN_MEMBER(engine::Sprite, BgPrice)
    SCREEN_MEMBER(engine::Sprite, BgAirplaneLocked)
    SCREEN_MEMBER(engine::Sprite, OrigamiImage)
    SCREEN_MEMBER(engine::BitmapFontLabel, OrigamiQtdTitle)
    // Made in code at their captions, not read from the file.
    SCREEN_MEMBER(ZDFuelBar, FuelBar)
    SCREEN_MEMBER(ZDFuelBar, SpeedBar)
    SCREEN_MEMBER(ZDFuelBar, WindResistenceBar)
    SCREEN_MEMBER(ZDFuelBar, ImpulseBar)
    SCREEN_MEMBER(ZDFuelBar, GlidePathBar)

public:
    bool assignVars(engine::Node* node, const std::string& name) override;
    void didLoadFromSceneFile() override;
    void onEnter() override;

    // Callbacks named by the layout file as "SelectPlaneLayer::<name>:".
    void touchBackButton(engine::Ref* sender);
    void touchNextButton(engine::Ref* sender);
    void touchNextPageButton(engine::Ref* sender);
    void touchPriorPageButton(engine::Ref* sender);
    void touchColor1Button(engine::Ref* sender);
    void touchColor2Button(engine::Ref* sender);
    void touchColor3Button(engine::Ref* sender);
    void touchColor4Button(engine::Ref* sender);
    void touchBuyButton(engine::Ref* sender);

    // Swipes across the screen turn the pages.
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Shows the airplane of the current page: name, picture, stats, price or origami, coins.
    void refreshAirplane();
    void animateAirplaneLocked(bool locked);
    void animateButtons();
    void setupLanguage();
    void refreshCashValue();
    // Timer: the next picture of the swipe hint, and its leaving after 10 s.
    void animateSwipe(float dt);
    void setSwipeImage(const std::string& file);

    int getCurrentPage() const { return currentPage_; }
    int getPageCount() const { return pageCount_; }
    int getSwipeHintTick() const { return hintTick_; }
    // The airplane of the current page, as last shown; nullptr before the first refresh.
    ZDAirplaneData* getShownAirplane() const { return shownAirplane_.get(); }
    ZDAirplanes* getAirplaneCatalogue() const { return catalogue_.get(); }

private:
    // The captions and bars of the five stats, in the order the bars are made.
    struct StatRow {
        engine::BitmapFontLabel* caption;
        ZDFuelBar* bar;
        void (SelectPlaneLayer::*setBar)(ZDFuelBar*);
    };
    std::array<StatRow, 5> statRows() const;
    std::array<engine::ImageMenuItem*, kColourCount> colourButtons() const;
    // The parts shown with the price while an airplane waits to be bought with coins.
    std::array<engine::Node*, 5> priceParts() const;
    // The price and origami parts of the unlock card, in the order of its table of places
    // (select_plane_layer.cpp).
    std::array<engine::Node*, 7> cardParts() const;

    void rebuildStatBars();
    void showStats();
    // The file's stat rows on an open page; on a locked one closer together, above the card.
    void placeStatRows(bool locked);
    void placeStatBarsAtCaptions();
    // Made smaller once, where a locked page shows it; an open page hides it.
    void placeUnlockCard();
    void chooseColour(int colour);
    // The shown airplane bought through the player's progress; the page shows the outcome.
    void buyShownAirplane();
    // The locked page says how many coins the shown airplane still needs.
    void showTooFewCoins();
    // The locked page says the purchase did not go through and nothing was taken.
    void showRefusedPurchase();
    void turnPageForward();
    void turnPageBackward();
    // What every page turn does first, also at either end of the book.
    void leavePage();
    // Runs the page turn `steps` on the book.
    void turnBook(const std::vector<engine::FiniteTimeAction*>& steps);
    void startSwipeHint();
    void stopSwipeHint();
    void showOrigamiProgress();
    // Puts a new sprite from `file` where `old` was (position, scale, z-order, member name) and
    // returns it; the old one leaves the screen.
    engine::Sprite* replaceSprite(engine::Sprite* old, const std::string& file, const char* memberName);

    engine::RefPtr<ZDAirplanes> catalogue_;
    engine::RefPtr<ZDAirplaneData> shownAirplane_;
    int currentPage_ = 1;
    int pageCount_ = 0;
    engine::Point touchStart_;
    engine::Point savedNextPagePosition_;
    engine::Point savedPriorPagePosition_;
    engine::Point savedBackPosition_;
    engine::Point savedBackTitlePosition_;
    // The title slides in on every page turn; a turn during the slide starts from the layout.
    engine::Point savedTitleBackdropPosition_;
    engine::Point savedTitlePosition_;
    engine::Point savedSwipePosition_;
    float savedSwipeScale_ = 1;
    int hintTick_ = 0;
    // Where the layout file puts the stat captions, in the order of statRows().
    std::array<engine::Point, 5> fileCaptionPositions_{};
    // The layout file names these two captions by localisation key; kept to translate them again.
    std::string cashTitleKey_;
    std::string nextTitleKey_;
};
