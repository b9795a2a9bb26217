#pragma once
// One airplane: flight stats, price, picture and colour names, lock and origami progress.
// Lock, colour and origami state live in the settings store; the record only reads and writes it.

#include <string>

#include "data/csv.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "model/zd_property.h"

class ZDAirplaneData : public engine::Ref {
public:
    static ZDAirplaneData* create();
    ZDAirplaneData();
    bool init();

    ZD_PROPERTY(std::string, AirplaneID)
    ZD_PROPERTY(std::string, OrderID)
    ZD_PROPERTY(std::string, AirplaneName)
    ZD_PROPERTY(std::string, AirplanePicture)
    ZD_PROPERTY(std::string, AirplaneLockedDescription)
    ZD_PROPERTY(float, Price)
    ZD_PROPERTY(bool, AirplaneLocked)
    ZD_PROPERTY(float, FuelCapacity)
    ZD_PROPERTY(float, ImpulseForce)
    ZD_PROPERTY(float, FuelConsuption)
    ZD_PROPERTY(float, WindResistence)
    ZD_PROPERTY(float, CoinScoreMultiplier)
    ZD_PROPERTY(float, Speed)
    ZD_PROPERTY(float, NormalSpeed)
    ZD_PROPERTY(float, GravityForce)
    ZD_PROPERTY(float, OrigamiTypeID)
    ZD_PROPERTY(float, OrigamiQtdHasToCapture)
    ZD_PROPERTY(bool, Color4Enabled)

public:
    // The alive flag of the airplane in flight.
    void live() { alive_ = true; }
    void kill() { alive_ = false; }
    bool isAlive() const { return alive_; }

    void openAirplanesFile(const std::string& path);
    // The `column` value of the first "airplanes.csv" row for `airplaneID`; "" when none.
    std::string getValueForKey(const std::string& airplaneID, const std::string& column) const;
    // Takes name, picture, lock flag and stats from the file's row for `airplaneID`.
    void loadAirplaneID(const std::string& airplaneID);

    // From the settings-store list "AIRPLANE_LOCKED".
    bool isLocked() const;
    // Origami airplanes: true while the pieces collected are fewer than needed; unlocks the
    // airplane once they are enough. Airplanes without origami report true.
    bool checkIfOrigamiIsLocked();
    void increaseOrigamiCaptured(int pieces);
    int getQtdOrigamiCaptured() const;

    std::string getPictureNameForColorID(int colour) const;
    std::string getAnimationNameWithColor(const std::string& name, int colour) const;
    std::string getPictureName();
    std::string getAnimationName(const std::string& name);
    std::string getOrigamiImage() const;

    // The colour chosen for the airplane (getChosenColorNumber) or, before one is chosen, its
    // element of "AIRPLANE_COLORS"; it also becomes the current colour id.
    std::string getColorID();
    // Keeps the player's choice of colour, as "AIRPLANE_COLOR_" + ID.
    void setColorID(const std::string& colour);
    // The colour last chosen for the airplane; 0 when none was, or when the number kept is no
    // colour the airplane offers.
    int getChosenColorNumber() const;
    // 1 to kColorCount; the last only where getColor4Enabled().
    bool offersColor(int colour) const;
    const std::string& getCurrentColorID() const { return currentColorId_; }
    static constexpr int kColorCount = 4;
    static constexpr const char* kChosenColorKeyPrefix = "AIRPLANE_COLOR_";
    engine::Color3B getColorRGB();


private:
    std::string origamiCountKey() const;

    bool alive_ = true;
    std::string currentColorId_;
    csvpp::CSV table_;
};
