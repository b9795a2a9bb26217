// The game started for real, headless, with coins put in its data folder: from the home screen a
// player opens the airplane selection, turns to the Glider, buys it, picks blue and plays; the run
// flies the blue Glider, and back home the card shows it. The buttons are found in the node
// listings of earlier runs of the same session. The selection's screenshots, in English and in
// Portuguese, and the run's are written to screenshots/ in the build folder (beside resources/).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/image_codec.h"
#include "host/shared/game_database.h"
#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "tests/support/game_process.h"
#include "tests/support/scoped_environment.h"

namespace {

namespace fs = std::filesystem;

constexpr double kHomeShownAt = 3.0;
constexpr int kSeededCoins = 1500;
constexpr int kGliderPrice = 1000;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    std::pair<float, float> centre() const { return {x + w / 2, y + h / 2}; }
};

class SelectPlaneRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zd_select_plane_run_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(data());
        shots_ = fs::path(ZD_RESOURCES_DIR).parent_path() / "screenshots";
        fs::create_directories(shots_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path data() const { return dir_ / "data"; }

    // Coins put in through the game's own goods inventory, as a purchase would.
    void seedCoins(int coins) {
        std::unique_ptr<host::SqliteDatabase> db = host::openGameDatabase(data());
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(host::SqliteGoodsInventory::create(*db)->addCurrencyAmount("currency_coins", coins),
                  host::GoodsStatus::Ok);
    }
    int coinsHeld() {
        std::unique_ptr<host::SqliteDatabase> db = host::openGameDatabase(data());
        return db ? host::SqliteGoodsInventory::create(*db)->getCurrencyBalance("currency_coins").value : -1;
    }
    std::string lockList() {
        std::unique_ptr<host::SqliteDatabase> db = host::openGameDatabase(data());
        if (!db) return "";
        auto bridge = host::SqliteAppBridge::create(*db, [](const std::string&) { return true; });
        return bridge->getString("AIRPLANE_LOCKED").value_or("");
    }

    static std::vector<std::string> lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // Runs the game on a copy of the data folder as it is now (so that every run starts from
    // the same progress) and returns the listing at `treeAt`. `extra` goes on the command line.
    std::vector<std::string> run(double seconds, const std::string& touches, double treeAt,
                                 const std::vector<std::string>& extra = {}, bool keepProgress = false) {
        const fs::path folder = dir_ / "run";
        fs::remove_all(folder);
        fs::copy(data(), folder, fs::copy_options::recursive);
        std::ofstream(dir_ / "touches.txt") << touches;
        const fs::path tree = dir_ / "tree.txt";
        fs::remove(tree);
        std::vector<std::string> args = {"--headless", "--seed", "1", "--seconds", zdtest::numberArgument(seconds),
                                         "--data-dir", folder.string(), "--input", (dir_ / "touches.txt").string(),
                                         "--dump-tree-at", zdtest::numberArgument(treeAt), tree.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(zdtest::runGame(args, dir_ / "output.txt"), 0) << zdtest::readFile(dir_ / "output.txt");
        if (keepProgress) {
            fs::remove_all(data());
            fs::rename(folder, data());
        }
        return lines(tree);
    }

    // The box of the first node of the listing whose line holds `field`.
    static std::optional<Box> boxOf(const std::vector<std::string>& tree, const std::string& field) {
        for (const std::string& line : tree) {
            if (line.find(field) == std::string::npos) continue;
            const std::size_t at = line.find(" rect=");
            Box box;
            if (at == std::string::npos ||
                std::sscanf(line.c_str() + at, " rect=%f,%f,%f,%f", &box.x, &box.y, &box.w, &box.h) != 4) {
                return std::nullopt;
            }
            return box;
        }
        return std::nullopt;
    }
    static std::pair<float, float> centreOf(const std::vector<std::string>& tree, const std::string& field) {
        const std::optional<Box> box = boxOf(tree, field);
        EXPECT_TRUE(box) << field;
        return box ? box->centre() : std::pair<float, float>{};
    }

    static std::vector<std::string> screenshotAt(double time, const fs::path& picture) {
        return {"--screenshot-at", std::to_string(time), picture.string()};
    }

    static std::string tapAt(double time, std::pair<float, float> point) {
        std::ostringstream out;
        out << time << " down " << point.first << " " << point.second << "\n"
            << time + 0.05 << " up " << point.first << " " << point.second << "\n";
        return out.str();
    }

    // The screen of the running scene: the second line of the listing, without its indent.
    static std::string screenOf(const std::vector<std::string>& tree) {
        if (tree.size() < 2) return "";
        const std::string& line = tree[1];
        const std::size_t start = line.find_first_not_of(' ');
        return line.substr(start, line.find(' ', start) - start);
    }

    // Pixels inside `box` (design points, origin bottom left, on a 480 by 320 screenshot) of the
    // blue and of the green the airplanes are painted in.
    static std::pair<int, int> blueAndGreenIn(const fs::path& picture, const Box& box) {
        std::ifstream in(picture, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<engine::Image> image = engine::decodeImage(bytes);
        if (!image) return {-1, -1};
        int blue = 0, green = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
                if (x < 0 || y < 0 || x >= image->width || y >= image->height) continue;
                const engine::Color4B p = image->pixel(x, image->height - 1 - y);
                blue += p.b > 200 && p.r < 110 && p.g > 120 && p.g < 200;
                green += p.g > 160 && p.r < 140 && p.b < 130;
            }
        }
        return {blue, green};
    }

    fs::path dir_;
    fs::path shots_;
};

TEST_F(SelectPlaneRun, TheGliderBoughtAndPaintedBlueIsFlownAndShownAtHome) {
    // The first start seeds the settings; the coins go in afterwards, as a player would earn them.
    run(kHomeShownAt + 0.5, "", kHomeShownAt, {}, true);
    seedCoins(kSeededCoins);

    const std::vector<std::string> home = run(kHomeShownAt + 0.5, "", kHomeShownAt);
    ASSERT_EQ(screenOf(home), "HomeLayer");
    std::string touches = tapAt(kHomeShownAt, centreOf(home, "selector=HomeLayer::touchPlanesButton:"));

    const double shown = kHomeShownAt + 1.5;
    const std::vector<std::string> selection = run(shown + 0.5, touches, shown);
    ASSERT_EQ(screenOf(selection), "SelectPlaneLayer");
    touches += tapAt(shown, centreOf(selection, "selector=SelectPlaneLayer::touchNextPageButton:"));
    touches += tapAt(shown + 1.0, centreOf(selection, "selector=SelectPlaneLayer::touchBuyButton:"));
    touches += tapAt(shown + 1.5, centreOf(selection, "selector=SelectPlaneLayer::touchColor3Button:"));
    const double bought = shown + 2.0;
    const fs::path boughtShot = shots_ / "select_plane_bought.png";
    const std::vector<std::string> afterBuying = run(bought + 0.5, touches, bought, screenshotAt(bought, boughtShot));
    EXPECT_TRUE(boxOf(afterBuying, "member=airplaneTitle text=\"Glider\""));
    EXPECT_TRUE(boxOf(afterBuying, "member=cashValue text=\"500\""));
    EXPECT_TRUE(boxOf(afterBuying, "member=btnColor3 selector=SelectPlaneLayer::touchColor3Button: rect="))
        << "the colours are offered once the airplane is bought";
    const std::optional<Box> picture = boxOf(afterBuying, "member=airplanePicture ");
    ASSERT_TRUE(picture);
    const auto [pageBlue, pageGreen] = blueAndGreenIn(boughtShot, *picture);
    EXPECT_GT(pageBlue, 200) << pageGreen;
    EXPECT_LT(pageGreen, 20) << pageBlue;

    // Play: the run is under way after its countdown has begun.
    touches += tapAt(bought, centreOf(afterBuying, "selector=SelectPlaneLayer::touchNextButton:"));
    const double flying = bought + 6;
    const fs::path runShot = shots_ / "select_plane_run.png";
    const std::vector<std::string> flight = run(flying + 0.5, touches, flying, screenshotAt(flying, runShot));
    ASSERT_EQ(screenOf(flight), "GamePlay");
    const std::optional<Box> airplane = boxOf(flight, "LHSprite tag=3 ");
    ASSERT_TRUE(airplane);
    const auto [flightBlue, flightGreen] = blueAndGreenIn(runShot, *airplane);
    EXPECT_GT(flightBlue, 100) << "the Glider flies in blue; green: " << flightGreen;

    // Pause, leave the run, and the home screen shows the blue Glider.
    touches += tapAt(flying + 0.5, centreOf(flight, "selector=ZDGameLayer::pauseGame:"));
    const double paused = flying + 1.5;
    const std::vector<std::string> pausedTree = run(paused + 0.5, touches, paused);
    touches += tapAt(paused, centreOf(pausedTree, "selector=PausedGameLayer::touchExitButton:"));
    const double backHome = paused + 3;
    const fs::path homeShot = shots_ / "select_plane_home.png";
    const std::vector<std::string> homeAgain =
        run(backHome + 0.5, touches, backHome, screenshotAt(backHome, homeShot), true);
    ASSERT_EQ(screenOf(homeAgain), "HomeLayer");
    const std::optional<Box> card = boxOf(homeAgain, "member=bgAirplanePicture ");
    ASSERT_TRUE(card);
    const auto [homeBlue, homeGreen] = blueAndGreenIn(homeShot, *card);
    EXPECT_GT(homeBlue, 300) << homeGreen;
    EXPECT_LT(homeGreen, 20) << homeBlue;

    EXPECT_EQ(coinsHeld(), kSeededCoins - kGliderPrice);
    EXPECT_EQ(lockList().substr(0, 11), "0,1,1,1,1,0") << "the Glider, airplane 6, stays unlocked";
}

TEST_F(SelectPlaneRun, ScreenshotsInBothLanguages) {
    const struct {
        const char* locale;
        const char* file;
        const char* title;
    } languages[] = {{"en_US.UTF-8", "select_plane_en.png", "SELECT PLANE"},
                     {"pt_BR.UTF-8", "select_plane_pt.png", "ESCOLHA O AVI"}};
    for (const auto& language : languages) {
        const fs::path picture = shots_ / language.file;
        fs::remove(picture);
        const zdtest::ScopedEnvironment locale("LC_ALL", language.locale);
        ASSERT_STREQ(std::getenv("LC_ALL"), language.locale);
        const double at = kHomeShownAt + 2;
        const std::vector<std::string> tree = run(at + 0.5, "", at, {"--scene", "SelectPlane", "--screenshot-at", std::to_string(at), picture.string()});
        EXPECT_TRUE(boxOf(tree, std::string("member=sceneTitle text=\"") + language.title)) << language.locale;
        EXPECT_TRUE(fs::exists(picture)) << picture;
    }
}

}  // namespace
