// The native library loaded the way an app loads it, from Java, and driven through its JNI names.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/services/app_bridge.h"
#include "app/services/goods_inventory.h"
#include "app/services/host_services.h"
#include "app/services/zd_custom_functions.h"
#include "engine/scene/director.h"
#include "java_test_vm.h"
#include "tests/support/game_process.h"
#include "tests/support/scratch_dir.h"

namespace {

using host::LocalRef;

class NativeEntryPointsTest : public zdtest::JavaDataFolderTest {
protected:
    void TearDown() override {
        engine::Director::getInstance()->reset();
        zd::installHostServices({});
        JavaDataFolderTest::TearDown();
    }

    // A static method of ZandrelNative, called from the Java side.
    template <class... Args>
    void callNative(const char* name, const char* signature, Args... args) {
        JNIEnv* env = zdtest::testJniEnv();
        const LocalRef<jclass> cls(env, env->FindClass("com/quorvand/zandrel/ZandrelNative"));
        ASSERT_TRUE(cls);
        const jmethodID method = env->GetStaticMethodID(cls.get(), name, signature);
        ASSERT_NE(method, nullptr) << name;
        env->CallStaticVoidMethod(cls.get(), method, args...);
        ASSERT_FALSE(env->ExceptionCheck()) << name;
    }

    zdtest::ScratchDir libraryFolder;
};

// One case follows an app from loading the library to the frames. Java loads a library file once
// per process and runs its JNI_OnLoad only then, so each run of the case loads a copy of its own.
TEST_F(NativeEntryPointsTest, AppLoadsTheLibraryAndDrivesTheGameThroughIt) {
    const std::filesystem::path copy = libraryFolder.path() / std::filesystem::path(ZD_NATIVE_LIBRARY).filename();
    ASSERT_TRUE(std::filesystem::copy_file(ZD_NATIVE_LIBRARY, copy));
    JNIEnv* env = zdtest::testJniEnv();
    const LocalRef<jstring> library = host::javaString(env, copy.string());
    callNative("load", "(Ljava/lang/String;)V", library.get());

    // Loading handed the game the Java part's services.
    const host::HostServices services = zd::hostServices();
    ASSERT_NE(services.app, nullptr);
    ASSERT_NE(services.goods, nullptr);
    ZdCustomFunctions::getInstance()->setIntegerForKey("BEST_SCORE", 77);
    EXPECT_EQ(services.app->getInt("BEST_SCORE"), 77);
    EXPECT_NE(zdtest::readFile(folder.path() / "java_settings.properties").find("int.BEST_SCORE=77"),
              std::string::npos);
    EXPECT_EQ(services.goods->getGoodName("MISSILE_TIME").value, "GOOD_MISSILE");

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    callNative("surfaceReady", "(II)V", jint{960}, jint{640});
    EXPECT_TRUE(director->hasView());
    EXPECT_NE(director->getRunningScene(), nullptr);
    for (int i = 0; i < 3; ++i) callNative("frame", "(D)V", jdouble{1.0 / 60});
    EXPECT_EQ(director->getTotalFrames(), 3u);
    callNative("enterBackground", "()V");
    EXPECT_TRUE(director->isPaused());
    callNative("enterForeground", "()V");
    EXPECT_FALSE(director->isPaused());
}

}  // namespace
