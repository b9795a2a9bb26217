/*
 * Builds the catalogue from a constant table and answers lookups and stat ranges by scanning it.
 * Each row becomes a ZDAirplaneData held in airplanes_, and the lookups hand out pointers to those
 * same records, so a change made through one is seen by later lookups. The maxima are computed
 * afresh on each call. unlockAirplane works on the settings store alone and leaves the records as
 * they are.
 */
#include "model/zd_airplanes.h"

#include <algorithm>

#include "app/services/zd_custom_functions.h"
#include "engine/core/log.h"
#include "model/zd_key_lists.h"

namespace {

// One row of the table, filled by position, so the field order here must match the order of the
// values in kBuiltIn.
struct BuiltInAirplane {
    // A number as text, counted from 1: its position in the "AIRPLANE_LOCKED" list is this number
    // minus one.
    const char* id;
    // A numbering separate from the ID: airplane 6 has order 2 and airplane 2 has order 3.
    const char* order;
    const char* name;
    const char* lockedDescription;
    float price;
    const char* picture;
    bool locked;
    float fuelCapacity;
    float coinScoreMultiplier;
    float fuelConsuption;
    float windResistence;
    float impulseForce;
    float gravityForce;
    float speed;
    // 0 for an airplane without origami; checkIfOrigamiIsLocked tests for exactly that value.
    float origamiType;
    float origamiNeeded;  // 0: no origami
    bool color4Enabled;
};

// Rows follow neither ID nor order, since airplane 6 comes first, so an index into the list is not
// an airplane number; use the lookups. IDs and orders must stay unique, because a duplicate would
// hide the earlier row.
constexpr BuiltInAirplane kBuiltIn[] = {
    {"6", "2", "AIRPLANE_NAME_6", "AIRPLANE_LOCKED_1", 1000, "m6_c1.png", true, 1200, 1, -1, 0, 20, 0.4f, 5, 0, 0, true},
    {"1", "1", "AIRPLANE_NAME_1", "AIRPLANE_LOCKED_1", 1000, "m1_c1.png", false, 1000, 1, -1, 0, 30, 1, 5, 0, 0, true},
    {"2", "3", "AIRPLANE_NAME_2", "AIRPLANE_LOCKED_1", 10000, "m2_c1.png", false, 1500, 1, -1, 0.5f, 30, 0.8f, 5, 0, 0,
     false},
    {"3", "4", "AIRPLANE_NAME_3", "AIRPLANE_LOCKED_1", 60000, "m3_c1.png", false, 1800, 1, -1, 0.5f, 40, 1.3f, 6, 0, 0,
     true},
    {"4", "5", "AIRPLANE_NAME_4", "AIRPLANE_LOCKED_ORIGAMI", 10000, "m4_c1.png", true, 2000, 1, -1, 0.8f, 60, 1.5f, 7, 1,
     25, true},
    {"5", "6", "AIRPLANE_NAME_5", "AIRPLANE_LOCKED_ORIGAMI", 10000, "m5_c1.png", true, 2000, 1, -1, 1, 60, 1.5f, 8, 2, 50,
     true},
};

}  // namespace

ZDAirplanes* ZDAirplanes::create() { return engine::createAutoreleased<ZDAirplanes>(); }

bool ZDAirplanes::init() {
    loadDefaultAirplanes();
    return true;
}

void ZDAirplanes::loadDefaultAirplanes() {
    // Without this a second call would add every airplane twice.
    airplanes_.clear();
    for (const BuiltInAirplane& row : kBuiltIn) {
        ZDAirplaneData* airplane = ZDAirplaneData::create();
        airplane->setAirplaneID(row.id);
        airplane->setOrderID(row.order);
        airplane->setAirplaneName(row.name);
        airplane->setAirplaneLockedDescription(row.lockedDescription);
        airplane->setPrice(row.price);
        airplane->setAirplanePicture(row.picture);
        airplane->setAirplaneLocked(row.locked);
        airplane->setFuelCapacity(row.fuelCapacity);
        airplane->setCoinScoreMultiplier(row.coinScoreMultiplier);
        airplane->setFuelConsuption(row.fuelConsuption);
        airplane->setWindResistence(row.windResistence);
        airplane->setImpulseForce(row.impulseForce);
        airplane->setGravityForce(row.gravityForce);
        airplane->setSpeed(row.speed);
        airplane->setOrigamiTypeID(row.origamiType);
        // Airplanes that need no pieces skip the setter and keep the record's own initial value.
        if (row.origamiNeeded > 0) airplane->setOrigamiQtdHasToCapture(row.origamiNeeded);
        airplane->setColor4Enabled(row.color4Enabled);
        airplanes_.emplace_back(airplane);
    }
}

// Walks the list backwards so that the last match wins. A miss gives a fresh record that is not in
// the list, so changes to it never reach the catalogue; its empty ID tells it from a hit.
template <class Match>
ZDAirplaneData* ZDAirplanes::findLast(Match match) const {
    auto found = std::find_if(airplanes_.rbegin(), airplanes_.rend(), [&](const auto& airplane) { return match(*airplane); });
    return found != airplanes_.rend() ? found->get() : ZDAirplaneData::create();
}

ZDAirplaneData* ZDAirplanes::getAirplaneByID(const std::string& id) const {
    return findLast([&](const ZDAirplaneData& a) { return a.getAirplaneID() == id; });
}

// IDs are compared as text, so 4 finds "4" but would not find "04".
ZDAirplaneData* ZDAirplanes::getAirplaneByID(int id) const { return getAirplaneByID(std::to_string(id)); }

ZDAirplaneData* ZDAirplanes::getAirplaneByOrderID(const std::string& orderId) const {
    return findLast([&](const ZDAirplaneData& a) { return a.getOrderID() == orderId; });
}

ZDAirplaneData* ZDAirplanes::getAirplaneByOrderID(int orderId) const { return getAirplaneByOrderID(std::to_string(orderId)); }

// Exact float comparison works because the table holds small whole numbers. Type 0 matches every
// airplane without origami and returns the last of them, airplane 3.
ZDAirplaneData* ZDAirplanes::getAirplaneByOrigamiTypeID(float origamiType) const {
    return findLast([&](const ZDAirplaneData& a) { return a.getOrigamiTypeID() == origamiType; });
}

// The search starts at 0, so an empty list gives 0 and a stat that is negative throughout would
// also give 0.
template <class Stat>
float ZDAirplanes::maxOf(Stat stat) const {
    float best = 0;
    for (const auto& airplane : airplanes_) best = std::max(best, stat(*airplane));
    return best;
}

float ZDAirplanes::getMaxFuelCapacityValue() const { return maxOf([](const ZDAirplaneData& a) { return a.getFuelCapacity(); }); }

float ZDAirplanes::getMaxSpeedValue() const { return maxOf([](const ZDAirplaneData& a) { return a.getSpeed(); }); }

float ZDAirplanes::getMaxImpulseValue() const { return maxOf([](const ZDAirplaneData& a) { return a.getImpulseForce(); }); }

float ZDAirplanes::getMaxWindResistenceValue() const {
    return maxOf([](const ZDAirplaneData& a) { return a.getWindResistence(); });
}

float ZDAirplanes::getMaxGravityForceValue() const { return maxOf([](const ZDAirplaneData& a) { return a.getGravityForce(); }); }

// Starting from the maximum instead of 0 lets the smallest value win: 0.4 in the built-in table,
// from airplane 6. An empty list gives 0.
float ZDAirplanes::getMinGravityForceValue() const {
    float least = getMaxGravityForceValue();
    for (const auto& airplane : airplanes_) least = std::min(least, airplane->getGravityForce());
    return least;
}

float ZDAirplanes::getInverseGravityForceValue(float gravity) const { return getMaxGravityForceValue() - gravity; }

void ZDAirplanes::unlockAirplane(int airplaneID) {
    ZdCustomFunctions* settings = ZdCustomFunctions::getInstance();
    const std::string keyValue = settings->getStringForKey("AIRPLANE_LOCKED");
    // Airplane 4 clears index 3. The helper also appends a "1", so each call lengthens the list,
    // even for an airplane already unlocked.
    const std::string keyNewValue = zd::getNewValueForKeyValue(keyValue, airplaneID - 1, 0);
    settings->setStringForKey("AIRPLANE_LOCKED", keyNewValue);
    engine::log("keyValue:%s", keyValue.c_str());
    engine::log("keyNewValue:%s", keyNewValue.c_str());
}
