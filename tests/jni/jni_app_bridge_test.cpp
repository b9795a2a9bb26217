// The app bridge over JNI, driven through the game's own settings calls against a real Java VM.

#include "host/jni/jni_app_bridge.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/host_services.h"
#include "app/services/zd_custom_functions.h"
#include "java_test_vm.h"
#include "tests/support/game_process.h"
#include "tests/support/log_capture.h"

namespace {

using zdtest::LogCapture;

// Drives JniAppBridge from the game's side and checks both what the calls return and the files the
// Java part writes to a scratch data folder. SetUp installs a bridge as the app service, so calls
// on the ZdCustomFunctions singleton travel through it to a static Java method and back. useBridge
// can swap in another Java class during a test, which is how missing and throwing methods are
// tried. The installed services hold a raw pointer to the fixture's bridge, so the two have to
// change together.
class JniAppBridgeTest : public zdtest::JavaDataFolderTest {
protected:
    void SetUp() override {
        JavaDataFolderTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this has to
        // stop here too before the VM is used.
        if (HasFatalFailure()) return;
        useBridge(host::kZandrelJavaClass);
    }
    void TearDown() override {
        // Uninstalled first, because the fixture's members are destroyed after TearDown and the
        // services would be left pointing at a dead bridge.
        zd::installHostServices({});
        JavaDataFolderTest::TearDown();
    }
    // Replacing the bridge destroys the previous one, so the new pointer is installed at once. The
    // goods service stays null, as these tests use none.
    void useBridge(const char* className) {
        bridge = std::make_unique<host::JniAppBridge>(vm, className);
        zd::installHostServices({bridge.get(), nullptr});
    }
    std::string dataFile(const char* name) const { return zdtest::readFile(folder.path() / name); }

    ZdCustomFunctions& settings = *ZdCustomFunctions::getInstance();
    std::unique_ptr<host::JniAppBridge> bridge;
};

TEST_F(JniAppBridgeTest, SettingsWrittenAreReadBackAndKeptInTheDataFolder) {
    LogCapture log;
    settings.setIntegerForKey("BEST_SCORE", 4321);
    settings.setIntegerForKey("MISSION_VALUE_7", 7);
    settings.setStringForKey("CURRENT_MISSIONS", "9,5,2");
    // The same key holds an integer and a text at once: the file keeps them apart by an "int." or
    // "string." prefix, so this must leave 4321 in place.
    settings.setStringForKey("BEST_SCORE", "a text under an integer's key");

    // Run twice, before and after the folder is reopened, so a value held just in memory passes
    // the first time and fails the second.
    const auto expectStored = [&] {
        EXPECT_EQ(settings.getIntegerForKey("BEST_SCORE"), 4321);
        EXPECT_EQ(settings.getIntegerForKey("MISSION_VALUE_7"), 7);
        EXPECT_EQ(settings.getStringForKey("CURRENT_MISSIONS"), "9,5,2");
        EXPECT_EQ(settings.getStringForKey("BEST_SCORE"), "a text under an integer's key");
        EXPECT_EQ(settings.getIntegerForKey("NEVER_WRITTEN"), 0);
        EXPECT_EQ(settings.readStringForKey("NEVER_WRITTEN"), std::optional<std::string>(""));
    };
    expectStored();
    // Read afresh from the data folder, as on the next start.
    ASSERT_TRUE(host::openJavaDataFolder(vm, folder.path()));
    // A new bridge as well, so nothing the old one might remember can answer the reads.
    useBridge(host::kZandrelJavaClass);
    expectStored();
    // The streamed operand is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(JniAppBridgeTest, DamagedSettingsFileIsReadUpToTheDamageAndKeptAside) {
    const std::string damaged = "int.BEST_SCORE=512\nstring.CURRENT_MISSIONS=\\uZZZZ\nint.MISSIONS_LEVEL=3\n";
    // The temporary stream closes at the end of the statement, so the text is on disk before Java
    // opens the file.
    std::ofstream(folder.path() / "java_settings.properties") << damaged;
    ASSERT_TRUE(host::openJavaDataFolder(vm, folder.path()));
    EXPECT_EQ(settings.getIntegerForKey("BEST_SCORE"), 512);
    EXPECT_EQ(dataFile("java_settings.properties.damaged"), damaged);

    // A write replaces the settings file, so the copy kept aside is compared again to show it
    // still has the original bytes.
    settings.setIntegerForKey("BEST_SCORE", 600);
    EXPECT_EQ(settings.getIntegerForKey("BEST_SCORE"), 600);
    EXPECT_EQ(dataFile("java_settings.properties.damaged"), damaged);
}

// An integer a damaged or hand-edited file holds is read as the SQLite host reads one (leading
// digits, at most the 64-bit ends) and clamped to what an integer setting can be, with one line
// naming the key; the file is copied aside before anything is written over it.
TEST_F(JniAppBridgeTest, DamagedIntegersAreReadAsTheNearestValidOneAndTheFileKeptAside) {
    // Three kinds of damage beside two good values. 5000x gives its leading digits, 5000;
    // 99999999999 fits 64 bits but not 32 and becomes 2147483647; the long negative number passes
    // even the 64-bit end and becomes -2147483648. The -7 is valid and must cause no line.
    const std::string damaged =
        "int.MISSIONS_LEVEL=5000x\nint.BEST_SCORE=99999999999\nint.SETTING_CONTROLS_ID=-99999999999999999999\n"
        "int.MISSION_VALUE_7=-7\nstring.CURRENT_MISSIONS=9,5,2\n";
    const std::filesystem::path file = folder.path() / "java_settings.properties";
    std::ofstream(file) << damaged;
    // Started before the folder is opened, since opening is what reads the file and prints the
    // lines.
    zdtest::JavaOutputCapture output;
    ASSERT_TRUE(host::openJavaDataFolder(vm, folder.path()));
    // Compared as a whole list, so order counts: the keys come alphabetically, not as they stand
    // in the file, and the line about the kept copy comes last.
    EXPECT_EQ(output.take(),
              (std::vector<std::string>{
                  "SETTINGS: BEST_SCORE holds 99999999999, outside -2147483648 to 2147483647; read as 2147483647",
                  "SETTINGS: MISSIONS_LEVEL holds \"5000x\" where a number belongs; read as 5000",
                  "SETTINGS: SETTING_CONTROLS_ID holds \"-99999999999999999999\" where a number belongs; read as "
                  "-2147483648",
                  "JAVA: \"" + file.string() + "\" holds damaged numbers; the file kept as \"" + file.string() +
                      ".damaged\""}));
    // Asks the bridge directly, where a failed call is nullopt and cannot pass for a stored
    // number.
    const auto expectRead = [&] {
        EXPECT_EQ(bridge->getInt("MISSIONS_LEVEL"), 5000);
        EXPECT_EQ(bridge->getInt("BEST_SCORE"), INT_MAX);
        EXPECT_EQ(bridge->getInt("SETTING_CONTROLS_ID"), INT_MIN);
        EXPECT_EQ(bridge->getInt("MISSION_VALUE_7"), -7);
        EXPECT_EQ(bridge->getString("CURRENT_MISSIONS"), "9,5,2");
    };
    expectRead();
    EXPECT_EQ(dataFile("java_settings.properties.damaged"), damaged);

    // Writing one key stores the others too, now with their corrected numbers, so the next opening
    // finds nothing to report and makes no new copy.
    ASSERT_TRUE(bridge->setString("CURRENT_MISSIONS", "9,5,2"));
    zdtest::JavaOutputCapture quiet;
    ASSERT_TRUE(host::openJavaDataFolder(vm, folder.path()));
    expectRead();
    EXPECT_EQ(quiet.take(), std::vector<std::string>{});
    EXPECT_EQ(dataFile("java_settings.properties.damaged"), damaged);
}

// The count is read during registerDevice, not when the folder is opened: the file is written
// after SetUp, with no reopening. 7x is read as 7 and this registration makes it 8.
TEST_F(JniAppBridgeTest, DamagedRegistrationCountIsReadAsTheNearestValidOneAndTheFileKeptAside) {
    const std::string damaged = "first_registered=1700000000\nregistration_count=7x\n";
    const std::filesystem::path file = folder.path() / "java_device.properties";
    std::ofstream(file) << damaged;
    zdtest::JavaOutputCapture output;
    ASSERT_TRUE(bridge->registerDevice());
    EXPECT_EQ(output.take(), (std::vector<std::string>{
                                 "DEVICE: registration_count holds \"7x\" where a count belongs; read as 7",
                                 "JAVA: \"" + file.string() + "\" holds damaged numbers; the file kept as \"" +
                                     file.string() + ".damaged\""}));
    // The newline in the search text keeps a longer number such as 80 from matching.
    EXPECT_NE(dataFile("java_device.properties").find("registration_count=8\n"), std::string::npos);
    EXPECT_NE(dataFile("java_device.properties").find("first_registered=1700000000\n"), std::string::npos);
    EXPECT_EQ(dataFile("java_device.properties.damaged"), damaged);
}

TEST_F(JniAppBridgeTest, UsageDeviceAndLinksReachTheJavaPart) {
    LogCapture log;
    settings.logUsage("PLAY", "NEW_BEST_SCORE", 3, 12000);
    settings.registerDevice();
    settings.registerDevice();
    settings.openURL("https://www.quorvand.com/zandrel");
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    // Matches the tail of a tab-separated line; what precedes the first tab is not checked.
    EXPECT_NE(dataFile("java_usage_log.txt").find("\tPLAY\tNEW_BEST_SCORE\n"), std::string::npos);
    EXPECT_NE(dataFile("java_device.properties").find("registration_count=2"), std::string::npos);
    EXPECT_EQ(dataFile("java_links.txt"), "https://www.quorvand.com/zandrel\n");

    // Only web links are opened; anything else is refused by the Java part and lost.
    EXPECT_FALSE(bridge->openURL("file:///etc/passwd"));
    EXPECT_EQ(dataFile("java_links.txt"), "https://www.quorvand.com/zandrel\n");
}

// Each call of the game against a Java class whose every method throws: the line it logs (none for
// a text read or a plain call) and the default it reads.
TEST_F(JniAppBridgeTest, ThrowingMethodsAreClearedWithTheirLinesAndDefaults) {
    useBridge("com/quorvand/zandrel/test/ThrowingZandrel");
    // Both setters are expected to log the same SETINTJNI line, so the call's name is kept to tell
    // failures apart.
    const struct {
        const char* call;
        std::function<void()> run;
        const char* line;  // nullptr: only the call's own failure line
    } cases[] = {
        {"getIntegerForKey", [&] { EXPECT_EQ(settings.getIntegerForKey("BEST_SCORE"), 0); }, "GETINTJNI HAS EXCEPTION"},
        {"setIntegerForKey", [&] { settings.setIntegerForKey("BEST_SCORE", 5); }, "SETINTJNI HAS EXCEPTION"},
        {"setStringForKey", [&] { settings.setStringForKey("CURRENT_MISSIONS", "1,2,3"); }, "SETINTJNI HAS EXCEPTION"},
        {"getStringForKey", [&] { EXPECT_EQ(settings.getStringForKey("CURRENT_MISSIONS"), ""); }, nullptr},
        {"logUsage", [&] { settings.logUsage("CREDITS", ""); }, "logUsage HAS EXCEPTION"},
        {"registerDevice", [&] { settings.registerDevice(); }, "registerDevice HAS EXCEPTION"},
        {"openURL", [&] { settings.openURL("https://www.quorvand.com"); }, "openURL HAS EXCEPTION"},
    };
    for (const auto& c : cases) {
        // A fresh capture per call ties each line to the call that caused it.
        LogCapture log;
        c.run();
        if (c.line) {
            EXPECT_EQ(log.lines, std::vector<std::string>{c.line}) << c.call;
        } else {
            EXPECT_TRUE(log.lines.empty()) << c.call;
        }
        // JNI forbids most calls while an exception is pending, so one left uncleared would upset
        // the next case.
        EXPECT_FALSE(zdtest::testJniEnv()->ExceptionCheck()) << c.call;
    }
}

// The missing method is named when the bridge is built, not when it is called. Afterwards getInt
// yields its default, 0, though setInt has just stored 99 without complaint, and the text methods
// work as usual.
TEST_F(JniAppBridgeTest, MissingMethodFailsItsCallsOnlyAndIsNamedOnce) {
    LogCapture log;
    useBridge("com/quorvand/zandrel/test/PartialZandrel");
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "JNI: com/quorvand/zandrel/test/PartialZandrel has no static method getInt "
                             "(Ljava/lang/String;I)I"});
    log.lines.clear();

    settings.setIntegerForKey("BEST_SCORE", 99);
    EXPECT_EQ(settings.getIntegerForKey("BEST_SCORE"), 0);
    EXPECT_EQ(settings.getIntegerForKey("BEST_SCORE"), 0);
    engine::flushLog();  // the second line repeats the first
    EXPECT_EQ(log.lines, (std::vector<std::string>{"GETINTJNI HAS EXCEPTION", "GETINTJNI HAS EXCEPTION"}));

    settings.setStringForKey("CURRENT_MISSIONS", "4,5,6");
    EXPECT_EQ(settings.getStringForKey("CURRENT_MISSIONS"), "4,5,6");
}

// Building a bridge on an absent class succeeds; the failure shows in the results, as nullopt or
// false instead of a default value.
TEST_F(JniAppBridgeTest, MissingClassFailsEveryCall) {
    LogCapture log;
    useBridge("com/quorvand/zandrel/NoSuchClass");
    EXPECT_TRUE(log.hasLine("JNI: class com/quorvand/zandrel/NoSuchClass not found"));
    EXPECT_EQ(bridge->getInt("BEST_SCORE"), std::nullopt);
    EXPECT_EQ(bridge->getString("CURRENT_MISSIONS"), std::nullopt);
    EXPECT_FALSE(bridge->setInt("BEST_SCORE", 1));
    EXPECT_FALSE(bridge->registerDevice());
}

// The text is a std::string because one case contains a nul, at which a plain C string would end.
struct TextCase {
    const char* name;
    std::string utf8;
    const char* javaCodePoints;  // what the Java side must see
};

// JNI's own UTF-8 variant differs from the standard one for nul and for characters beyond U+FFFF,
// hence these cases. U+1D11E is four bytes here and two chars in Java, yet must count as one code
// point. In "accents", \x63 spells the letter c, which written plainly would be taken as part of
// the preceding hex escape.
const TextCase kTexts[] = {
    {"plain", "Zandrel", "U+005A U+0061 U+006E U+0064 U+0072 U+0065 U+006C"},
    {"accents", "A\xC3\xA7\xC3\xA3o \xC3\xA9 f\xC3\xA1\x63il", "U+0041 U+00E7 U+00E3 U+006F U+0020 U+00E9 U+0020 U+0066 U+00E1 U+0063 U+0069 U+006C"},
    {"emoji", "\xE2\x9C\x88\xEF\xB8\x8F\xF0\x9F\x9B\xA9\xF0\x9F\x8E\x89", "U+2708 U+FE0F U+1F6E9 U+1F389"},
    {"outside the basic plane", "\xF0\x9D\x84\x9E\xF0\xA0\x9C\x8E", "U+1D11E U+2070E"},
    {"nul inside", std::string("a\0b", 3), "U+0061 U+0000 U+0062"},
    {"empty", "", ""},
};

// The text is used in the key as well, so keys are converted too. A round trip alone would hide
// two conversions that err in opposite ways, so each direction is also checked against code points
// spelled in ASCII.
TEST_F(JniAppBridgeTest, TextsKeepEveryCharacterBothWays) {
    for (const TextCase& text : kTexts) {
        const std::string key = "TEXT_" + text.utf8;
        settings.setStringForKey(key, text.utf8);
        EXPECT_EQ(settings.getStringForKey(key), text.utf8) << text.name;
        EXPECT_EQ(zdtest::callJavaText("com/quorvand/zandrel/test/Texts", "codePoints", text.utf8),
                  text.javaCodePoints)
            << text.name;
        EXPECT_EQ(zdtest::callJavaText("com/quorvand/zandrel/test/Texts", "fromCodePoints", text.javaCodePoints),
                  text.utf8)
            << text.name;
    }
    // And as the next start reads them from the file.
    ASSERT_TRUE(host::openJavaDataFolder(vm, folder.path()));
    for (const TextCase& text : kTexts) EXPECT_EQ(settings.getStringForKey("TEXT_" + text.utf8), text.utf8) << text.name;
}

// Every call makes Java strings; one left behind per call would keep 100,000 of them (several
// megabytes) alive on the Java heap, as long as the thread lives. (Native memory the calls could
// lose is the leak checker's, at exit; the VM's own malloc use rises and falls with its JIT.)
TEST_F(JniAppBridgeTest, HundredThousandCallsLeaveNoReferencesOrMemoryBehind) {
    settings.setStringForKey("CURRENT_MISSIONS", "9,5,2");
    // Cycles through an integer never written, a text never written, a stored text and a call that
    // throws. The lambda returns nothing, as ASSERT macros require, and a failure ends the batch
    // instead of repeating thousands of times.
    const auto callMany = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::string key = "KEY_" + std::to_string(i);
            switch (i % 4) {
                case 0: ASSERT_EQ(bridge->getInt(key), 0); break;
                case 1: ASSERT_EQ(bridge->getString(key), std::optional<std::string>("")); break;
                case 2: ASSERT_EQ(bridge->getString("CURRENT_MISSIONS"), std::optional<std::string>("9,5,2")); break;
                case 3: ASSERT_FALSE(bridge->openURL("not a link " + key)); break;  // thrown and cleared
            }
        }
    };
    callMany(20000);  // loads and compiles what the calls use, before anything is counted
    const long heapBefore = zdtest::javaHeapUsedAfterGc();
    ASSERT_GE(heapBefore, 0);
    callMany(100000);
    const long growth = zdtest::javaHeapUsedAfterGc() - heapBefore;
    // The limit is 262,144 bytes. A leak in just one of the four kinds would keep 25,000 strings,
    // which at 16 bytes or more comes to at least 400,000.
    EXPECT_LT(growth, 256L << 10) << "the Java heap grew by " << growth << " bytes";
}

}  // namespace
