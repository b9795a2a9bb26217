#pragma once
// The airplane catalogue: the six airplanes built into the game, lookups and the stat maxima
// the selection screen scales its bars by. Whoever needs one builds a fresh catalogue.

#include <string>
#include <vector>

#include "data/csv.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "model/zd_airplane_data.h"

class ZDAirplanes : public engine::Ref {
public:
    static ZDAirplanes* create();
    bool init();

    // Builds the built-in table again, replacing the list.
    void loadDefaultAirplanes();
    // The catalogue is built into the game; loading from the table changes nothing, so a damaged
    // "airplanes.csv" can never take an airplane a player owns away.
    void loadAirplanes() {}
    // Fills the catalogue's own copy of the table (a missing file gives an empty text); the
    // records read their rows themselves.
    void openAirplanesFile(const std::string& path) { table_.open(path); }
    const csvpp::CSV& getAirplanesTable() const { return table_; }
    const std::vector<engine::RefPtr<ZDAirplaneData>>& getAirplanes() const { return airplanes_; }

    // The last matching record; a new default record (autoreleased, no ID) when none matches.
    ZDAirplaneData* getAirplaneByID(const std::string& id) const;
    ZDAirplaneData* getAirplaneByID(int id) const;
    ZDAirplaneData* getAirplaneByOrderID(const std::string& orderId) const;
    ZDAirplaneData* getAirplaneByOrderID(int orderId) const;
    ZDAirplaneData* getAirplaneByOrigamiTypeID(float origamiType) const;

    float getMaxFuelCapacityValue() const;
    float getMaxSpeedValue() const;
    float getMaxImpulseValue() const;
    float getMaxWindResistenceValue() const;
    float getMaxGravityForceValue() const;
    float getMinGravityForceValue() const;
    float getInverseGravityForceValue(float gravity) const;

    // Marks airplane `airplaneID` unlocked in the settings store.
    void unlockAirplane(int airplaneID);

private:
    template <class Match>
    ZDAirplaneData* findLast(Match match) const;
    template <class Stat>
    float maxOf(Stat stat) const;

    std::vector<engine::RefPtr<ZDAirplaneData>> airplanes_;
    csvpp::CSV table_;
};
