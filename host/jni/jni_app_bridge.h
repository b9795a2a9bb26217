#pragma once
// The app bridge over JNI: each call is a static method of the app's Java class, called on the
// thread that owns the Java environment (the game's main thread). Method ids are looked up once,
// when the bridge is made; a method the class lacks is logged then and its calls fail. A Java
// exception is cleared and the call reports failure, which the game logs and goes past (a read
// gives its default, a write is lost). A call from a thread without a Java environment fails too.

#include <jni.h>

#include <optional>
#include <string>

#include "app/services/app_bridge.h"
#include "host/jni/jni_support.h"

namespace host {

inline constexpr const char* kZandrelJavaClass = "com/quorvand/zandrel/Zandrel";

class JniAppBridge final : public AppBridge {
public:
    // Must be made on the thread the game calls from. `vm` lives for the whole process.
    explicit JniAppBridge(JavaVM* vm, const char* className = kZandrelJavaClass);

    std::optional<int> getInt(const std::string& key) override;
    bool setInt(const std::string& key, int value) override;
    std::optional<std::string> getString(const std::string& key) override;
    bool setString(const std::string& key, const std::string& value) override;

    bool logUsage(const std::string& event, const std::string& value) override;
    bool registerDevice() override;
    bool openURL(const std::string& url) override;

private:
    struct Methods {
        jmethodID getInt = nullptr, setInt = nullptr, getString = nullptr, setString = nullptr;
        jmethodID logUsage = nullptr, registerDevice = nullptr, openURL = nullptr;
    };

    // The calling thread's environment when `method` can be called on it, else nullptr.
    JNIEnv* callableEnv(jmethodID method) const;
    template <class... Args>
    bool callVoid(JNIEnv* env, jmethodID method, Args... args);
    template <class... Texts>
    bool callWithTexts(jmethodID method, const Texts&... texts);

    JavaVM* vm_;  // the process's VM, never destroyed
    GlobalClass class_;
    Methods methods_;
};

}  // namespace host
