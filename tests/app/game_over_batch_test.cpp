#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/services/zd_custom_functions.h"
#include "app/zd_inventory.h"
#include "app/zd_shared.h"
#include "engine/core/ref_ptr.h"
#include "host_environment.h"
#include "hud/paused_game_layer.h"
#include "model/zd_missions.h"
#include "settings_store_player.h"
#include "tests/support/log_capture.h"

namespace {

// A run at mission level 3 that beats the best score: 1000 m, 50 coins and 2 targets hit.
constexpr int kLevel = 3;
constexpr int kDistance = 1000;
constexpr int kRunCoins = 50;
constexpr int kTargets = 2;
constexpr int kBestBefore = 1000;
constexpr int kCoinsBefore = 40;
// The five mission reports, the best score and its usage event.
constexpr int kWritesOfAGameOver = 7;

class GameOverBatch : public NewPlayerTest {
protected:
    // A player at kLevel with missions 1, 2 and 3 drawn, some coins and a best score, through `app`.
    static void startPlaying(host::AppBridge& app, host::GoodsInventory& goods) {
        ScopedServices services(&app, &goods);
        ZdCustomFunctions* settings = ZdCustomFunctions::getInstance();
        ZDMissions::getInstance()->setCurrentLevel(kLevel);
        settings->setStringForKey("CURRENT_MISSIONS", "1,2,3");
        settings->setIntegerForKey("BEST_SCORE", kBestBefore);
        ASSERT_FALSE(ZDInventory::addCurrencyAmount(ZDInventory::kCoins, kCoinsBefore));
    }

    // The game-over window opening on the run, as the HUD opens it.
    static void gameOver(host::AppBridge& app, host::GoodsInventory& goods) {
        ScopedServices services(&app, &goods);
        engine::RefPtr<PausedGameLayer> dialog = engine::createAutoreleased<PausedGameLayer>();
        dialog->setWindowType(PausedGameLayer::kGameOverWindow);
        dialog->setDistance(kDistance);
        dialog->setCoins(kRunCoins);
        dialog->setMissiles(kTargets);
        dialog->refreshScreen();
    }
};

TEST_F(GameOverBatch, StoresWhatWriteByWriteSavingDidInOneCommit) {
    const WriteByWriteResult writeByWrite = expectStoredInOneCommit(player, startPlaying, gameOver);
    EXPECT_EQ(writeByWrite.progress.at("i:BEST_SCORE"), std::to_string((kDistance + kRunCoins) * kLevel + kTargets * 300));
    EXPECT_EQ(writeByWrite.progress.at("c:currency_coins"), std::to_string(kCoinsBefore + kRunCoins));
    EXPECT_EQ(writeByWrite.progress.at("u:1"), "PLAY NEW_BEST_SCORE");
    // The reports, the coins, the best score and its event, each a commit of its own.
    EXPECT_EQ(writeByWrite.commits, kWritesOfAGameOver + 1);
}

TEST_F(GameOverBatch, AKillAtAnyOfItsWritesKeepsNoneOfIt) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoForkOnWindows);
    startPlaying(*player.bridge, *player.goods);
    const std::map<std::string, std::string> beforeTheRun = player.progress();
    for (int killAt = 1; killAt <= kWritesOfAGameOver; ++killAt) {
        SCOPED_TRACE(killAt);
        ASSERT_TRUE(killedWhile(player, [&] {
            KillingBridge killing(*player.bridge, killAt);
            gameOver(killing, *player.goods);
        }));
        ASSERT_TRUE(player.ready());
        EXPECT_EQ(player.progress(), beforeTheRun);
    }
}

TEST_F(GameOverBatch, OneTheStoreCannotKeepIsOneLineAndTheCoinsShownStayTheBalance) {
    startPlaying(*player.bridge, *player.goods);
    const std::map<std::string, std::string> beforeTheRun = player.progress();
    ASSERT_TRUE(player.db->execute("PRAGMA query_only = ON"));
    {
        zdtest::LogCapture log;
        gameOver(*player.bridge, *player.goods);
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& line) { return line.starts_with("SQLITE:"); }),
                  1);
    }
    ASSERT_TRUE(player.db->execute("PRAGMA query_only = OFF"));
    EXPECT_EQ(player.progress(), beforeTheRun);
    // The coins the game shows are the balance the store kept.
    ScopedServices services(player.bridge.get(), player.goods.get());
    EXPECT_EQ(ZDShared::getInstance()->getCashValue(), kCoinsBefore);
}

}  // namespace
