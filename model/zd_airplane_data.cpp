/*
 * Gives one airplane its stats from the CSV table and keeps its lock, colour and origami progress
 * in the settings store. init opens the table; loadAirplaneID then copies a row's cells into the
 * properties. The stored lists hold one element per airplane, so an ID is read as a number counted
 * from 1 and turned into a position counted from 0. Names, lock and colour are worked out from the
 * ID, so it has to be set before they are asked for.
 */
#include "model/zd_airplane_data.h"

#include <cstdlib>

#include "app/services/zd_custom_functions.h"
#include "engine/core/decimal_text.h"
#include "engine/core/log.h"
#include "engine/core/number_conversions.h"
#include "engine/services/key_value_store.h"
#include "model/zd_key_lists.h"

namespace {

constexpr const char* kLockedListKey = "AIRPLANE_LOCKED";
constexpr const char* kColorListKey = "AIRPLANE_COLORS";

// Decimal floating point; text that does not parse reads as 0.
float parseFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// Element `position` of a comma list in the settings store; "" when the list is shorter.
std::string listElement(const char* key, int position) {
    // splitToList drops empty tokens, so a gap in the stored list moves later elements forward: in
    // "1,,0" position 1 reads "0".
    std::vector<std::string> elements = zd::splitToList(ZdCustomFunctions::getInstance()->getStringForKey(key), ',');
    // An ID of 0 or one that is not a number arrives here as position -1 and gets "" as well.
    if (position < 0 || position >= static_cast<int>(elements.size())) return "";
    return elements[static_cast<std::size_t>(position)];
}

}  // namespace

ZDAirplaneData* ZDAirplaneData::create() { return engine::createAutoreleased<ZDAirplaneData>(); }

ZDAirplaneData::ZDAirplaneData() {
    mFuelCapacity = 300;
    mImpulseForce = 30;
    mFuelConsuption = -0.5f;
    mWindResistence = 0.5f;
    mCoinScoreMultiplier = 2;
    mSpeed = 6;
    mGravityForce = 1;
    mOrigamiTypeID = 0;
    mColor4Enabled = true;
}

bool ZDAirplaneData::init() {
    openAirplanesFile("airplanes.csv");
    return true;
}

void ZDAirplaneData::openAirplanesFile(const std::string& path) { table_.open(path); }

std::string ZDAirplaneData::getValueForKey(const std::string& airplaneID, const std::string& column) const {
    std::string value;
    for (const csvpp::RowType& row : table_.read()) {
        auto id = row.find("airplaneID");
        if (id == row.end() || id->second != airplaneID) continue;
        auto cell = row.find(column);
        if (cell != row.end()) value = cell->second;
        // Stops at the first row with the ID even when it lacks the column, so later duplicates
        // are not consulted.
        break;
    }
    engine::log("keyValue:%s", engine::quotedForLog(value).c_str());
    return value;
}

void ZDAirplaneData::loadAirplaneID(const std::string& airplaneID) {
    setAirplaneID(airplaneID);
    setAirplaneName(getValueForKey(airplaneID, "airplaneName"));
    setAirplanePicture(getValueForKey(airplaneID, "airplanePicture"));
    // Anything but "0" counts as locked, so a missing row or column loads the airplane as locked.
    setAirplaneLocked(getValueForKey(airplaneID, "airplaneLocked") != "0");
    setFuelCapacity(parseFloat(getValueForKey(airplaneID, "fuelCapacity")));
    setCoinScoreMultiplier(parseFloat(getValueForKey(airplaneID, "coinScoreMultiplier")));
    setFuelConsuption(parseFloat(getValueForKey(airplaneID, "fuelConsuption")));
    setWindResistence(parseFloat(getValueForKey(airplaneID, "windResistence")));
    setGravityForce(parseFloat(getValueForKey(airplaneID, "gravityForce")));
    setSpeed(parseFloat(getValueForKey(airplaneID, "speed")));
    engine::log("AirplaneID: %s", engine::quotedForLog(mAirplaneID).c_str());
    engine::log("AirplaneName: %s", engine::quotedForLog(mAirplaneName).c_str());
    engine::log("AirplanePicture: %s", engine::quotedForLog(mAirplanePicture).c_str());
    engine::log("FuelCapacity: %f", mFuelCapacity);
    engine::log("CoinScoreMultiplier: %f", mCoinScoreMultiplier);
    engine::log("FuelConsuption: %f", mFuelConsuption);
    engine::log("WindResistence: %f", mWindResistence);
    engine::log("GravityForce: %f", mGravityForce);
    engine::log("Speed: %f", mSpeed);
}

bool ZDAirplaneData::isLocked() const {
    // Airplane 3 reads position 2. An element missing from the list becomes 0 through atoi, so
    // that airplane counts as unlocked.
    return std::atoi(listElement(kLockedListKey, std::atoi(mAirplaneID.c_str()) - 1).c_str()) == 1;
}

std::string ZDAirplaneData::origamiCountKey() const {
    // The key depends on the origami type, not the airplane, so airplanes of one type share a
    // count; type 2 gives "AIRPLANE_ORIGAMI_QTD_2".
    return zd::getKeyNameFor("AIRPLANE_ORIGAMI_QTD_", static_cast<int>(mOrigamiTypeID));
}

int ZDAirplaneData::getQtdOrigamiCaptured() const {
    return ZdCustomFunctions::getInstance()->getIntegerForKey(origamiCountKey());
}

void ZDAirplaneData::increaseOrigamiCaptured(int pieces) {
    // Saturating, so a huge count stays at the int limit instead of overflowing and dropping below
    // the target again.
    const int total = engine::saturatingAdd(getQtdOrigamiCaptured(), pieces);
    if (static_cast<float>(total) >= mOrigamiQtdHasToCapture) {
        engine::KeyValueStore::shared().setBoolForKey(zd::getKeyNameFor("AIRPLANE_LOCKED_", mAirplaneID), false);
    }
    ZdCustomFunctions::getInstance()->setIntegerForKey(origamiCountKey(), total);
}

bool ZDAirplaneData::checkIfOrigamiIsLocked() {
    if (mOrigamiTypeID == 0) return true;
    if (static_cast<float>(getQtdOrigamiCaptured()) < mOrigamiQtdHasToCapture) return true;
    const int position = std::atoi(mAirplaneID.c_str()) - 1;
    // Rewriting an element that already reads unlocked would only grow the list.
    if (listElement(kLockedListKey, position) != "0") {
        ZdCustomFunctions* settings = ZdCustomFunctions::getInstance();
        // With "1,1,1" and position 1 the stored list becomes "1,0,1,1": the element turns 0 and a
        // "1" is appended.
        settings->setStringForKey(kLockedListKey,
                                  zd::getNewValueForKeyValue(settings->getStringForKey(kLockedListKey), position, 0));
    }
    // Reached even when the list already reads "0", so the flag in memory follows the store.
    setAirplaneLocked(false);
    return false;
}

std::string ZDAirplaneData::getPictureNameForColorID(int colour) const {
    return "m" + mAirplaneID + "_c" + std::to_string(colour) + ".png";
}

std::string ZDAirplaneData::getAnimationNameWithColor(const std::string& name, int colour) const {
    return "m" + mAirplaneID + "_c" + std::to_string(colour) + "_" + name;
}

std::string ZDAirplaneData::getPictureName() { return "m" + mAirplaneID + "_c" + getColorID() + ".png"; }

std::string ZDAirplaneData::getAnimationName(const std::string& name) {
    return "m" + mAirplaneID + "_c" + getColorID() + "_" + name;
}

std::string ZDAirplaneData::getOrigamiImage() const {
    std::string image = "ccb_origami_" + engine::shortestDecimal(mOrigamiTypeID) + ".png";
    engine::log("ORIGAMI IMAGE: %s", image.c_str());
    return image;
}

std::string ZDAirplaneData::getColorID() {
    // Only the choice is kept: writing the list's colour back would overwrite the player's.
    const int chosen = getChosenColorNumber();
    // When the list is too short as well, the colour is "" and picture names have nothing after
    // "_c".
    currentColorId_ =
        chosen != 0 ? std::to_string(chosen) : listElement(kColorListKey, std::atoi(mAirplaneID.c_str()) - 1);
    return currentColorId_;
}

void ZDAirplaneData::setColorID(const std::string& colour) {
    currentColorId_ = colour;
    engine::KeyValueStore::shared().flush();
    // Text without a leading number is kept as 0, which offersColor rejects, so getColorID then
    // falls back to the list.
    ZdCustomFunctions::getInstance()->setIntegerForKey(zd::getKeyNameFor(kChosenColorKeyPrefix, mAirplaneID),
                                                       std::atoi(colour.c_str()));
}

int ZDAirplaneData::getChosenColorNumber() const {
    const int colour =
        ZdCustomFunctions::getInstance()->getIntegerForKey(zd::getKeyNameFor(kChosenColorKeyPrefix, mAirplaneID));
    // A kept 4 reads as 0 while colour 4 is disabled; the stored number is left alone, so enabling
    // the colour brings the choice back.
    return offersColor(colour) ? colour : 0;
}

bool ZDAirplaneData::offersColor(int colour) const {
    return colour >= 1 && (colour < kColorCount || (colour == kColorCount && getColor4Enabled()));
}

engine::Color3B ZDAirplaneData::getColorRGB() {
    const std::string colour = getColorID();
    if (colour == "1") return {0, 255, 0};
    if (colour == "2") return {255, 0, 0};
    if (colour == "4") return {255, 255, 0};
    // Colour "3" ends here, and so does an empty or unknown one.
    return {0, 0, 255};
}
