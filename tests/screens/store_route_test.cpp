// A player's way to a purchase, played on the real game, headless: from the home screen into the
// store, open a row and buy. Every touch lands where a tree dump of the run so far shows the
// button, so the test follows the screens wherever their layouts put things.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/shared/game_database.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "tests/support/game_process.h"
#include "tests/support/scratch_dir.h"

namespace {

struct Point {
    float x = 0, y = 0;
};

class StoreRoute : public testing::Test {
protected:
    // A data folder whose purse holds `coins`, as a player who has flown a few runs has.
    void seedCoins(int coins) {
        auto database = host::openGameDatabase(dir_ / "data");
        ASSERT_NE(database, nullptr);
        auto goods = host::SqliteGoodsInventory::create(*database);
        ASSERT_NE(goods, nullptr);
        ASSERT_EQ(goods->addCurrencyAmount("currency_coins", coins), host::GoodsStatus::Ok);
        headstartPrice_ = goods->getGoodPriceForCurrency("HEADSTART", "currency_coins").value;
    }
    struct Balances {
        int coins = -1;
        int headstarts = -1;
    };
    Balances balances() {
        auto database = host::openGameDatabase(dir_ / "data");
        auto goods = database ? host::SqliteGoodsInventory::create(*database) : nullptr;
        if (!goods) return {};
        return {goods->getCurrencyBalance("currency_coins").value, goods->getGoodBalance("HEADSTART").value};
    }

    // Plays the touches so far on a copy of the data folder and returns the node tree at `time`.
    std::vector<std::string> treeAt(double time) {
        const std::filesystem::path copy = dir_ / "look";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(dir_ / "data", copy, std::filesystem::copy_options::recursive);
        const std::filesystem::path tree = dir_ / "tree.txt";
        std::filesystem::remove(tree);
        char dump[64];
        std::snprintf(dump, sizeof dump, "%.2f", time);
        run(copy, time + 0.1, {"--dump-tree-at", dump, tree.string()});
        std::ifstream in(tree);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Plays every touch on the data folder itself.
    bool playTo(double seconds) { return run(dir_ / "data", seconds, {}); }

    int headstartPrice_ = 0;

    void tap(double time, Point at) {
        std::ostringstream line;
        line << time << " down " << at.x << ' ' << at.y << '\n' << time + 0.1 << " up " << at.x << ' ' << at.y << '\n';
        touches_ += line.str();
    }

    // The centre of the first shown node whose line holds every one of `parts`.
    static std::optional<Point> find(const std::vector<std::string>& tree, const std::vector<std::string>& parts) {
        for (const std::string& line : tree) {
            if (line.find(" hidden") != std::string::npos) continue;
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            const std::size_t rect = line.find("rect=");
            if (!all || rect == std::string::npos) continue;
            float x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(line.c_str() + rect, "rect=%f,%f,%f,%f", &x, &y, &w, &h) == 4) {
                return Point{x + w / 2, y + h / 2};
            }
        }
        return std::nullopt;
    }

private:
    bool run(const std::filesystem::path& data, double seconds, const std::vector<std::string>& extra) {
        const std::filesystem::path input = dir_ / "touches.txt";
        std::ofstream(input) << touches_;
        std::vector<std::string> arguments = {"--headless", "--seed", "1", "--seconds", std::to_string(seconds),
                                              "--data-dir", data.string(), "--input", input.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return zdtest::runGame(arguments, dir_ / "output.txt") == 0;
    }

    zdtest::ScratchDir scratch_;
    const std::filesystem::path& dir_ = scratch_.path();
    std::string touches_;
};

TEST_F(StoreRoute, HomeToStoreToABoughtHeadstart) {
    seedCoins(1000);

    const std::optional<Point> storeButton = find(treeAt(4.5), {"selector=HomeLayer::touchStoreButton:"});
    ASSERT_TRUE(storeButton) << "no store button on the home screen";
    tap(4.5, *storeButton);

    const std::vector<std::string> store = treeAt(7.0);
    ASSERT_TRUE(find(store, {"StoreLayer"})) << "the store did not open";
    const std::optional<Point> headstartRow = find(store, {"GameMenuItem", "tag=2 "});
    ASSERT_TRUE(headstartRow);
    tap(7.5, *headstartRow);

    // The row opened over its neighbours; its buy button is the one shown below the first row.
    const std::vector<std::string> opened = treeAt(8.9);
    std::optional<Point> buy;
    bool inRow = false;
    for (const std::string& line : opened) {
        if (line.find("GameMenuItem") != std::string::npos) inRow = line.find("tag=2 ") != std::string::npos;
        if (inRow && !buy) buy = find({line}, {"selector=buyMenuItem"});
    }
    ASSERT_TRUE(buy) << "the opened row shows no buy button";
    tap(9.0, *buy);

    ASSERT_TRUE(playTo(10.5));
    const Balances after = balances();
    EXPECT_EQ(after.headstarts, 1);
    EXPECT_EQ(after.coins, 1000 - headstartPrice_);
}

}  // namespace
