// The data folder the Java part keeps its files in: the player's alone, and held by one game at a
// time, so two games started on it lose nothing of what either kept.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "java_test_vm.h"
#include "tests/support/game_process.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using host::GoodsStatus;

constexpr const char* kCoins = "currency_coins";
constexpr fs::perms kPrivateFile = fs::perms::owner_read | fs::perms::owner_write;

fs::perms modeOf(const fs::path& path) { return fs::symlink_status(path).permissions() & fs::perms::all; }

// The umask of the process while it lives; the one before afterwards.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(saved_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t saved_;
};

// The Java part uses each of its files once.
void useEveryFile(JavaVM* vm) {
    host::JniAppBridge bridge(vm);
    host::JniGoodsInventory goods(vm);
    zdtest::JavaOutputCapture quiet;  // the link's line
    ASSERT_TRUE(bridge.setInt("BEST_SCORE", 10));
    ASSERT_TRUE(bridge.logUsage("PLAY", "NEW_BEST_SCORE"));
    ASSERT_TRUE(bridge.registerDevice());
    ASSERT_TRUE(bridge.openURL("https://www.quorvand.com/zandrel"));
    ASSERT_EQ(goods.addCurrencyAmount(kCoins, 5), GoodsStatus::Ok);
}

// Saved progress is the player's alone, as with the SQLite services: a folder the game makes is
// 0700 and every file it keeps there 0600, whatever the umask, also files an older game or the
// player made readable to others.
TEST(JavaDataFolder, FolderAndFilesArePrivateWhateverTheUmask) {
    JavaVM* vm = zdtest::testJavaVm();
    ASSERT_NE(vm, nullptr);
    zdtest::ScratchDir scratch, elsewhere;
    const fs::path data = scratch / "data";
    const ScopedUmask noMask(0);
    std::vector<std::string> expected = {"java_device.properties", "java_folder.lock", "java_goods.properties",
                                         "java_links.txt", "java_settings.properties", "java_usage_log.txt"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(host::openJavaDataFolder(vm, data));
        useEveryFile(vm);
        if (HasFatalFailure()) return;
        EXPECT_EQ(modeOf(data), fs::perms::owner_all);
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(data)) {
            files.push_back(entry.path().filename().string());
            EXPECT_EQ(modeOf(entry.path()), kPrivateFile) << files.back();
        }
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, expected);
        // The next start finds every file readable by all, and the balances damaged: kept aside.
        for (const std::string& file : files) {
            fs::permissions(data / file, kPrivateFile | fs::perms::group_read | fs::perms::others_read);
        }
        scratch.write("data/java_goods.properties", "currency.currency_coins=5x\n");
        const std::string keptAside = "java_goods.properties.damaged";
        expected.insert(std::upper_bound(expected.begin(), expected.end(), keptAside), keptAside);
        ASSERT_TRUE(host::openJavaDataFolder(vm, elsewhere.path()));  // as the game ends
    }
}

TEST(JavaDataFolder, AFolderThatCannotBeUsedIsNamedInOneLineWithoutRawControlBytes) {
    JavaVM* vm = zdtest::testJavaVm();
    ASSERT_NE(vm, nullptr);
    zdtest::ScratchDir scratch;
    const fs::path notAFolder = scratch.write("saves\x1b[2J", "a file where the folder belongs");
    zdtest::LogCapture log;
    EXPECT_FALSE(host::openJavaDataFolder(vm, notAFolder));
    EXPECT_EQ(log.lines, std::vector<std::string>{"JAVA: com/quorvand/zandrel/Zandrel cannot keep its data in \"" +
                                                  scratch.path().string() + "/saves\\x1b[2J\""});
}

// Whether the game printed `line` before it ended.
bool printedWhileRunning(std::future<int>& game, const fs::path& output, const std::string& line) {
    while (game.wait_for(std::chrono::milliseconds(10)) == std::future_status::timeout) {
        if (zdtest::readFile(output).find(line) != std::string::npos) return true;
    }
    return false;
}

// This test process holds the data folder, as a first game would; a game started on it waits,
// writing nothing, until the folder is let go, and then starts from what the first one kept.
TEST(JavaDataFolder, AGameStartedOnAFolderInUseWaitsAndKeepsWhatTheFirstKept) {
    JavaVM* vm = zdtest::testJavaVm();
    ASSERT_NE(vm, nullptr);
    zdtest::ScratchDir scratch, elsewhere;
    const fs::path data = scratch / "data";
    const fs::path output = scratch / "output.txt";
    ASSERT_TRUE(host::openJavaDataFolder(vm, data));
    auto goods = std::make_unique<host::JniGoodsInventory>(vm);
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 1000), GoodsStatus::Ok);

    std::future<int> game = std::async(std::launch::async, [&] {
        return zdtest::runGame({"--headless", "--java-host", "--seed", "1", "--seconds", "3", "--data-dir", data.string()},
                               output);
    });
    // Let go of the folder whatever happens below, or the game would wait for good.
    struct LetGo {
        JavaVM* vm;
        const fs::path& elsewhere;
        ~LetGo() { host::openJavaDataFolder(vm, elsewhere); }
    } letGo{vm, elsewhere.path()};

    const std::string waiting = "JAVA: another game keeps its data in \"" + data.string() + "\"; waiting until it has closed";
    ASSERT_TRUE(printedWhileRunning(game, output, waiting)) << zdtest::readFile(output);
    EXPECT_FALSE(fs::exists(data / "java_settings.properties")) << "the waiting game wrote its settings";
    EXPECT_FALSE(fs::exists(data / "key_values.txt")) << "the waiting game wrote its key values";
    ASSERT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::Ok);

    ASSERT_TRUE(host::openJavaDataFolder(vm, elsewhere.path()));
    ASSERT_EQ(game.get(), 0) << zdtest::readFile(output);
    EXPECT_NE(zdtest::readFile(data / "java_settings.properties").find("string.FIRST_LAUNCH=false\n"), std::string::npos);
    ASSERT_TRUE(host::openJavaDataFolder(vm, data));
    goods = std::make_unique<host::JniGoodsInventory>(vm);
    EXPECT_EQ(goods->getCurrencyBalance(kCoins).value, 950);
    EXPECT_EQ(goods->getGoodBalance("HEADSTART").value, 1);
}

}  // namespace
