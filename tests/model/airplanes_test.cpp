/*
 * Checks the airplane catalogue and its records against player data kept in a memory bridge. The
 * fixture seeds the lock and colour lists and then creates the catalogue; tests change the
 * bridge's strings and ints directly and ask the records again, which shows that saved state is
 * looked up when asked for. The stats come from a built-in list, while the CSV table is a separate
 * source that a record can load by itself. Unlocking has two paths, coins and origami pieces, and
 * both end in the lock state that isLocked reports.
 */
#include "model/zd_airplanes.h"

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/services/file_access.h"
#include "engine/services/key_value_store.h"
#include "memory_app_bridge.h"

namespace {

class Airplanes : public testing::Test {
protected:
    void SetUp() override {
        engine::FileAccess::shared().setSearchPaths({ZD_TEST_DATA_DIR "/../assets"});
        // An entry's position is the airplane's ID, counted from 1, and 0 means unlocked, so this
        // list opens airplane 1 alone. The colour list below uses the same positions.
        bridge_.strings["AIRPLANE_LOCKED"] = "0,1,1,1,1,1,1,1,1";
        bridge_.strings["AIRPLANE_COLORS"] = "1,1,1,1,1,1,1,1,1";
        catalogue_ = ZDAirplanes::create();
    }

    MemoryAppBridge bridge_;
    // Members are destroyed in reverse order, so the catalogue goes first, then this scope, and
    // last the bridge it points to. Keep the three in this order.
    ScopedAppBridge scoped_{&bridge_};
    engine::RefPtr<ZDAirplanes> catalogue_;
};

// The order ID is not the airplane ID: second in order is airplane 6. Lookups take a number or its
// text.
TEST_F(Airplanes, LooksUpByIdOrderAndOrigami) {
    EXPECT_EQ(catalogue_->getAirplaneByOrderID(2)->getAirplaneID(), "6");
    EXPECT_EQ(catalogue_->getAirplaneByOrderID("1")->getAirplaneID(), "1");
    EXPECT_EQ(catalogue_->getAirplaneByID(3)->getAirplaneName(), "AIRPLANE_NAME_3");
    EXPECT_EQ(catalogue_->getAirplaneByOrigamiTypeID(2)->getAirplaneID(), "5");
    // Four airplanes have no origami; the last of them in the list wins.
    EXPECT_EQ(catalogue_->getAirplaneByOrigamiTypeID(0)->getAirplaneID(), "3");
}

// A failed lookup returns a record with default stats, not null, so a caller can recognise a miss
// by the empty airplane ID.
TEST_F(Airplanes, UnknownAirplaneGivesADefaultRecord) {
    for (ZDAirplaneData* airplane : {catalogue_->getAirplaneByID("7"), catalogue_->getAirplaneByOrderID(0),
                                     catalogue_->getAirplaneByOrigamiTypeID(3)}) {
        ASSERT_NE(airplane, nullptr);
        EXPECT_EQ(airplane->getAirplaneID(), "");
        EXPECT_EQ(airplane->getFuelCapacity(), 300);
        EXPECT_EQ(airplane->getImpulseForce(), 30);
        EXPECT_EQ(airplane->getFuelConsuption(), -0.5f);
        EXPECT_EQ(airplane->getWindResistence(), 0.5f);
        EXPECT_EQ(airplane->getCoinScoreMultiplier(), 2);
        EXPECT_EQ(airplane->getSpeed(), 6);
        EXPECT_EQ(airplane->getGravityForce(), 1);
        EXPECT_TRUE(airplane->getColor4Enabled());
        EXPECT_TRUE(airplane->isAlive());
    }
}

TEST_F(Airplanes, BuiltInTableStatsAndMaxima) {
    ZDAirplaneData* hurricane = catalogue_->getAirplaneByID("2");
    EXPECT_EQ(hurricane->getPrice(), 10000);
    EXPECT_FALSE(hurricane->getColor4Enabled());
    EXPECT_FLOAT_EQ(hurricane->getGravityForce(), 0.8f);
    ZDAirplaneData* fighter = catalogue_->getAirplaneByID("4");
    EXPECT_EQ(fighter->getOrigamiQtdHasToCapture(), 25);
    EXPECT_EQ(fighter->getAirplaneLockedDescription(), "AIRPLANE_LOCKED_ORIGAMI");

    EXPECT_EQ(catalogue_->getMaxFuelCapacityValue(), 2000);
    EXPECT_EQ(catalogue_->getMaxSpeedValue(), 8);
    EXPECT_EQ(catalogue_->getMaxImpulseValue(), 60);
    EXPECT_EQ(catalogue_->getMaxWindResistenceValue(), 1);
    EXPECT_FLOAT_EQ(catalogue_->getMaxGravityForceValue(), 1.5f);
    EXPECT_FLOAT_EQ(catalogue_->getMinGravityForceValue(), 0.4f);
    // The inverse is the maximum gravity less the given value: 1.5 - 0.4 = 1.1, so a lower gravity
    // gives a higher figure.
    EXPECT_FLOAT_EQ(catalogue_->getInverseGravityForceValue(0.4f), 1.1f);
}

// Creating the catalogue has already filled the list, so loading must clear it first; appending
// would give 12.
TEST_F(Airplanes, ReloadingReplacesTheList) {
    catalogue_->loadDefaultAirplanes();
    EXPECT_EQ(catalogue_->getAirplanes().size(), 6u);
}

// The catalogue keeps its built-in list whatever the table holds; the table is only read into its copy.
TEST_F(Airplanes, CatalogueTableIsReadButNeverReplacesTheBuiltInList) {
    EXPECT_EQ(catalogue_->getAirplanesTable().text(), "");
    catalogue_->openAirplanesFile("airplanes.csv");
    EXPECT_EQ(catalogue_->getAirplanesTable().read().size(), 6u);
    EXPECT_EQ(catalogue_->getAirplanesTable().read().at(0).at("airplaneID"), "1");
    catalogue_->loadAirplanes();
    ASSERT_EQ(catalogue_->getAirplanes().size(), 6u);
    // The table's first row is airplane 1 but the list still starts with airplane 6, which shows
    // that loading with a table open did not take over its rows.
    EXPECT_EQ(catalogue_->getAirplanes().front()->getAirplaneID(), "6");
    EXPECT_EQ(catalogue_->getAirplaneByID("3")->getSpeed(), 6);
    // A failed open also drops the text of the table opened before it.
    catalogue_->openAirplanesFile("no_such_table.csv");
    EXPECT_EQ(catalogue_->getAirplanesTable().text(), "");
    EXPECT_EQ(catalogue_->getAirplanes().size(), 6u);
}

// Picture and animation names are built from the airplane's ID and a colour number, as in
// "m3_c3.png" for airplane 3 in colour 3. Origami images are numbered by origami type instead, so
// airplane 5 uses image 2.
TEST_F(Airplanes, PictureAnimationAndOrigamiNames) {
    EXPECT_EQ(catalogue_->getAirplaneByID("3")->getPictureNameForColorID(3), "m3_c3.png");
    EXPECT_EQ(catalogue_->getAirplaneByID("1")->getAnimationNameWithColor("fly", 2), "m1_c2_fly");
    EXPECT_EQ(catalogue_->getAirplaneByID("5")->getOrigamiImage(), "ccb_origami_2.png");
    EXPECT_EQ(catalogue_->getAirplaneByID("4")->getOrigamiImage(), "ccb_origami_1.png");

    // The second entry belongs to airplane 2. The catalogue already exists at this point, so the
    // colour must be read from the list on request and not kept from creation.
    bridge_.strings["AIRPLANE_COLORS"] = "1,3,1,1,1,1,1,1,1";
    ZDAirplaneData* hurricane = catalogue_->getAirplaneByID("2");
    EXPECT_EQ(hurricane->getPictureName(), "m2_c3.png");
    EXPECT_EQ(hurricane->getAnimationName("dead"), "m2_c3_dead");
    EXPECT_EQ(hurricane->getCurrentColorID(), "3");
}

// With no choice saved, the colour number comes from the list. Numbers 1 to 4 have their own
// colours, and the unknown 9 falls back to the blue of colour 3.
TEST_F(Airplanes, ColourFollowsTheColourList) {
    const std::pair<const char*, engine::Color3B> colours[] = {
        {"1", {0, 255, 0}}, {"2", {255, 0, 0}}, {"3", {0, 0, 255}}, {"4", {255, 255, 0}}, {"9", {0, 0, 255}}};
    ZDAirplaneData* dart = catalogue_->getAirplaneByID("1");
    for (const auto& [id, rgb] : colours) {
        bridge_.strings["AIRPLANE_COLORS"] = std::string(id) + ",1,1";
        EXPECT_EQ(dart->getColorRGB(), rgb) << id;
        // Reading the list's colour does not pass it off as the player's choice.
        EXPECT_EQ(bridge_.ints.count("AIRPLANE_COLOR_1"), 0u) << id;
    }
    dart->setColorID("4");
    EXPECT_EQ(bridge_.ints["AIRPLANE_COLOR_1"], 4);
    // The list still says 9 from the last loop step, so the 4 shows that the player's choice wins.
    EXPECT_EQ(dart->getCurrentColorID(), "4");
}

TEST_F(Airplanes, TheChosenColourIsKeptOverTheListAndReadBack) {
    ZDAirplaneData* dart = catalogue_->getAirplaneByID("1");
    // Zero means that the player has chosen nothing, which is why colours are numbered from 1.
    EXPECT_EQ(dart->getChosenColorNumber(), 0);
    dart->setColorID("2");
    EXPECT_EQ(bridge_.ints["AIRPLANE_COLOR_1"], 2);
    // A record read afresh (a new launch) finds the choice; the crash's paper bits take it too.
    ZDAirplaneData* again = ZDAirplanes::create()->getAirplaneByID("1");
    // The list gives this airplane colour 1, so the 2 can come just from the saved number.
    EXPECT_EQ(again->getChosenColorNumber(), 2);
    EXPECT_EQ(again->getColorRGB(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(again->getPictureName(), "m1_c2.png");
    EXPECT_EQ(bridge_.ints["AIRPLANE_COLOR_1"], 2) << "reading the colour overwrote the choice";

    // A number that is no colour of the airplane's is no choice: the Hurricane has no fourth.
    const struct {
        const char* id;
        int stored;
        int chosen;
    } cases[] = {{"2", 4, 0}, {"3", 4, 4}, {"1", 5, 0}, {"1", -1, 0}, {"1", 1, 1}};
    // Airplane 3 has a fourth colour, so its 4 stands. For airplane 1, 5 and -1 are out of range
    // and read as 0, while a stored 1 counts as a choice even though the list says 1 too.
    for (const auto& c : cases) {
        bridge_.ints[std::string("AIRPLANE_COLOR_") + c.id] = c.stored;
        EXPECT_EQ(catalogue_->getAirplaneByID(c.id)->getChosenColorNumber(), c.chosen) << c.id << " " << c.stored;
    }
}

TEST_F(Airplanes, FreshInstallUnlocksOnlyTheDart) {
    for (const char* id : {"1", "2", "3", "4", "5", "6"}) {
        EXPECT_EQ(catalogue_->getAirplaneByID(id)->isLocked(), std::string(id) != "1") << id;
    }
}

TEST_F(Airplanes, UnlockingByCoinsRewritesTheList) {
    catalogue_->unlockAirplane(6);
    EXPECT_FALSE(catalogue_->getAirplaneByID("6")->isLocked());
    EXPECT_TRUE(catalogue_->getAirplaneByID("2")->isLocked());
    // The sixth entry turns to 0 and the others keep their values. The comparison is on the exact
    // text, and the rewritten list has ten entries where the seeded one had nine.
    EXPECT_EQ(bridge_.strings["AIRPLANE_LOCKED"], "0,1,1,1,1,0,1,1,1,1");
}

// Airplane 4 needs 25 pieces: 20 + 4 = 24 leaves it locked and one more reaches the count.
// Unlocking then takes two steps, a stored flag first and the lock list after the check.
TEST_F(Airplanes, OrigamiPiecesUnlockAtTheRequiredCount) {
    ZDAirplaneData* fighter = catalogue_->getAirplaneByOrigamiTypeID(1);
    fighter->increaseOrigamiCaptured(20);
    fighter->increaseOrigamiCaptured(4);
    EXPECT_EQ(fighter->getQtdOrigamiCaptured(), 24);
    // The piece count is stored under the origami type, 1, while the lock flag below is stored
    // under the airplane ID, 4.
    EXPECT_EQ(bridge_.ints["AIRPLANE_ORIGAMI_QTD_1"], 24);
    EXPECT_TRUE(fighter->checkIfOrigamiIsLocked());
    EXPECT_TRUE(fighter->isLocked());
    EXPECT_TRUE(engine::KeyValueStore::shared().getBoolForKey("AIRPLANE_LOCKED_4", true));

    fighter->increaseOrigamiCaptured(1);
    // The default passed is true, so false can come back only if the flag was really stored.
    EXPECT_FALSE(engine::KeyValueStore::shared().getBoolForKey("AIRPLANE_LOCKED_4", true));
    EXPECT_TRUE(fighter->isLocked());  // until the selection screen checks it
    // This call is more than a query: it carries the stored flag over to the lock state, so
    // isLocked changes right after it.
    EXPECT_FALSE(fighter->checkIfOrigamiIsLocked());
    EXPECT_FALSE(fighter->isLocked());
    EXPECT_FALSE(fighter->getAirplaneLocked());
    EXPECT_TRUE(catalogue_->getAirplaneByOrigamiTypeID(2)->isLocked());

    // Showing the unlocked airplane again leaves the list as it is.
    const std::string list = bridge_.strings["AIRPLANE_LOCKED"];
    EXPECT_FALSE(fighter->checkIfOrigamiIsLocked());
    EXPECT_EQ(bridge_.strings["AIRPLANE_LOCKED"], list);
}

// Airplane 1 is unlocked and still gets true here, so the result says nothing about the airplane's
// own lock when it has no origami.
TEST_F(Airplanes, AirplanesWithoutOrigamiReportOrigamiLocked) {
    EXPECT_TRUE(catalogue_->getAirplaneByID("1")->checkIfOrigamiIsLocked());
}

// A record can fill itself from the table without the catalogue.
TEST_F(Airplanes, RecordLoadsItsRowFromTheTable) {
    engine::RefPtr<ZDAirplaneData> eagle = ZDAirplaneData::create();
    eagle->loadAirplaneID("3");
    EXPECT_EQ(eagle->getAirplaneID(), "3");
    EXPECT_EQ(eagle->getAirplaneName(), "AIRPLANE_NAME_3");
    EXPECT_EQ(eagle->getAirplanePicture(), "m3_c1.png");
    EXPECT_TRUE(eagle->getAirplaneLocked());
    EXPECT_EQ(eagle->getFuelCapacity(), 1800);
    EXPECT_FLOAT_EQ(eagle->getGravityForce(), 1.3f);
    EXPECT_EQ(eagle->getSpeed(), 6);
    // getValueForKey finds the row by the ID it is given, not by the loaded airplane, and an
    // unknown row gives an empty string.
    EXPECT_EQ(eagle->getValueForKey("1", "airplaneLocked"), "0");
    EXPECT_EQ(eagle->getValueForKey("9", "speed"), "");
}

// With no row to read, text is empty and speed is 0, not the 6 of a default record. The lock reads
// as true, so a missing table does not give an airplane away.
TEST_F(Airplanes, MissingTableReadsEmpty) {
    engine::RefPtr<ZDAirplaneData> record = ZDAirplaneData::create();
    record->openAirplanesFile("no_such_table.csv");
    record->loadAirplaneID("3");
    EXPECT_EQ(record->getAirplaneName(), "");
    EXPECT_EQ(record->getSpeed(), 0);
    EXPECT_TRUE(record->getAirplaneLocked());
}

}  // namespace
