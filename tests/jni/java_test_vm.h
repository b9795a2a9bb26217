#pragma once
// The test process's one Java VM (a process can only ever make one), started on first use with the
// game's Java classes and the test classes, and a fixture giving each test its own data folder.

#include <gtest/gtest.h>
#include <jni.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/jni/java_services.h"
#include "host/jni/java_vm.h"
#include "host/jni/jni_support.h"
#include "tests/support/scratch_dir.h"

namespace zdtest {

inline JavaVM* testJavaVm() {
    // Found from the build, not from this test program's folder.
    const std::vector<std::string> classPath = {ZD_JAVA_GAME_CLASS_PATH, ZD_JAVA_TEST_CLASS_PATH};
    return host::processJavaVm(classPath);
}

inline JNIEnv* testJniEnv() { return host::environmentFor(testJavaVm()); }

// A static String method of a test class taking one String.
inline std::string callJavaText(const char* className, const char* method, const std::string& argument) {
    JNIEnv* env = testJniEnv();
    const host::LocalRef<jclass> cls(env, env->FindClass(className));
    const jmethodID id = env->GetStaticMethodID(cls.get(), method, "(Ljava/lang/String;)Ljava/lang/String;");
    const host::LocalRef<jstring> arg = host::javaString(env, argument);
    const host::LocalRef<jstring> result(env,
                                         static_cast<jstring>(env->CallStaticObjectMethod(cls.get(), id, arg.get())));
    if (host::takeException(env)) return "(" + std::string(method) + " threw)";
    return host::utf8String(env, result.get());
}

// The lines the Java part prints (its log) while this lives, instead of on standard output.
class JavaOutputCapture {
public:
    JavaOutputCapture() { callJavaText(kOutputClass, "start", ""); }
    ~JavaOutputCapture() {
        if (!taken_) callJavaText(kOutputClass, "stop", "");
    }
    JavaOutputCapture(const JavaOutputCapture&) = delete;
    JavaOutputCapture& operator=(const JavaOutputCapture&) = delete;

    // The lines printed so far; printing goes to standard output again.
    std::vector<std::string> take() {
        taken_ = true;
        std::istringstream printed(callJavaText(kOutputClass, "stop", ""));
        std::vector<std::string> lines;
        for (std::string line; std::getline(printed, line);) lines.push_back(line);
        return lines;
    }

private:
    static constexpr const char* kOutputClass = "com/quorvand/zandrel/test/JavaOutput";
    bool taken_ = false;
};

// Bytes of the Java heap in use after a full collection; -1 when a call of it threw.
inline long javaHeapUsedAfterGc() {
    JNIEnv* env = testJniEnv();
    const host::LocalRef<jclass> runtimeClass(env, env->FindClass("java/lang/Runtime"));
    const jmethodID getRuntime = env->GetStaticMethodID(runtimeClass.get(), "getRuntime", "()Ljava/lang/Runtime;");
    const host::LocalRef<jobject> runtime(env, env->CallStaticObjectMethod(runtimeClass.get(), getRuntime));
    if (host::takeException(env)) return -1;
    const auto call = [&](const char* name, const char* signature) {
        return env->GetMethodID(runtimeClass.get(), name, signature);
    };
    const jmethodID gc = call("gc", "()V");
    const jmethodID totalMemory = call("totalMemory", "()J");
    const jmethodID freeMemory = call("freeMemory", "()J");
    for (int i = 0; i < 2; ++i) {
        env->CallVoidMethod(runtime.get(), gc);
        if (host::takeException(env)) return -1;
    }
    const jlong total = env->CallLongMethod(runtime.get(), totalMemory);
    if (host::takeException(env)) return -1;
    const jlong free = env->CallLongMethod(runtime.get(), freeMemory);
    if (host::takeException(env)) return -1;
    return static_cast<long>(total - free);
}

// A data folder of its own for the Java part, opened before each test.
class JavaDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = testJavaVm();
        ASSERT_NE(vm, nullptr);
        ASSERT_FALSE(folder.path().empty());
        ASSERT_TRUE(host::openJavaDataFolder(vm, folder.path()));
    }
    void TearDown() override {
        if (JNIEnv* env = testJniEnv()) {
            EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending";
        }
    }

    JavaVM* vm = nullptr;
    zdtest::ScratchDir folder;
};

}  // namespace zdtest
