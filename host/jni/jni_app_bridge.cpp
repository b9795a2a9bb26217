/*
 * Turns each app request into one static call on a Java class held through a global reference. The
 * constructor finds the class first and then the method ids, because the ids are looked up on that
 * class. Every request passes through callableEnv, which refuses a null id or a thread without an
 * environment before a string is made. Writes made up of texts share callWithTexts, and calls
 * without a result end in callVoid. Failure reaches the caller as false or as an empty optional.
 */
#include "host/jni/jni_app_bridge.h"

#include <utility>

#include "engine/core/log.h"

namespace host {

JniAppBridge::JniAppBridge(JavaVM* vm, const char* className) : vm_(vm) {
    JNIEnv* env = environmentFor(vm);
    // Leaving early keeps class_ empty and the method ids null, so later requests fail in
    // callableEnv without reaching Java.
    if (!env) {
        engine::logLine("JNI: the app bridge was made on a thread without a Java environment");
        return;
    }
    class_ = GlobalClass(vm, env, className);
    const auto find = [&](const char* name, const char* signature) {
        // If the class was not found, class_.get() is null and staticMethod gives null without
        // asking JNI, so the missing class is logged once rather than once per method.
        return staticMethod(env, class_.get(), className, name, signature);
    };
    methods_.getInt = find("getInt", "(Ljava/lang/String;I)I");
    methods_.setInt = find("setInt", "(Ljava/lang/String;I)V");
    methods_.getString = find("getString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    methods_.setString = find("setString", "(Ljava/lang/String;Ljava/lang/String;)V");
    methods_.logUsage = find("logUsage", "(Ljava/lang/String;Ljava/lang/String;)V");
    methods_.registerDevice = find("registerDevice", "()V");
    methods_.openURL = find("openURL", "(Ljava/lang/String;)V");
}

JNIEnv* JniAppBridge::callableEnv(jmethodID method) const {
    // No line is logged for a null id: the constructor has already logged the missing class,
    // method or environment.
    if (!method) return nullptr;
    JNIEnv* env = environmentFor(vm_);
    if (!env) engine::logLine("JNI: the app bridge was called from a thread without a Java environment");
    return env;
}

template <class... Args>
bool JniAppBridge::callVoid(JNIEnv* env, jmethodID method, Args... args) {
    // C varargs carry no type check, so the arguments must already be JNI types that match the
    // method's signature.
    env->CallStaticVoidMethod(class_.get(), method, args...);
    return !takeException(env);
}

template <class... Texts>
bool JniAppBridge::callWithTexts(jmethodID method, const Texts&... texts) {
    JNIEnv* env = callableEnv(method);
    if (!env) return false;
    // The array owns the references until the Java call has returned.
    const LocalRef<jstring> strings[] = {javaString(env, texts)...};
    for (const auto& s : strings) {
        if (!s) return false;
    }
    // Spreads the array back into separate arguments: for setString the indices are 0 and 1,
    // giving callVoid(env, method, strings[0].get(), strings[1].get()).
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return callVoid(env, method, strings[I].get()...);
    }(std::index_sequence_for<Texts...>{});
}

std::optional<int> JniAppBridge::getInt(const std::string& key) {
    JNIEnv* env = callableEnv(methods_.getInt);
    if (!env) return std::nullopt;
    const LocalRef<jstring> jkey = javaString(env, key);
    if (!jkey) return std::nullopt;
    const jint value = env->CallStaticIntMethod(class_.get(), methods_.getInt, jkey.get(), jint{0});
    // After an exception the returned number means nothing, so it is dropped instead of passing
    // for a stored value.
    if (takeException(env)) return std::nullopt;
    return value;
}

bool JniAppBridge::setInt(const std::string& key, int value) {
    JNIEnv* env = callableEnv(methods_.setInt);
    if (!env) return false;
    const LocalRef<jstring> jkey = javaString(env, key);
    return jkey && callVoid(env, methods_.setInt, jkey.get(), static_cast<jint>(value));
}

std::optional<std::string> JniAppBridge::getString(const std::string& key) {
    JNIEnv* env = callableEnv(methods_.getString);
    if (!env) return std::nullopt;
    const LocalRef<jstring> jkey = javaString(env, key);
    const LocalRef<jstring> empty = javaString(env, "");
    if (!jkey || !empty) return std::nullopt;
    const LocalRef<jstring> value(
        env, static_cast<jstring>(env->CallStaticObjectMethod(class_.get(), methods_.getString, jkey.get(),
                                                              empty.get())));
    // The exception has to be cleared before utf8String, whose JNI calls are not allowed while one
    // is pending.
    if (takeException(env)) return std::nullopt;
    return utf8String(env, value.get());  // a null answer reads as ""
}

bool JniAppBridge::setString(const std::string& key, const std::string& value) {
    return callWithTexts(methods_.setString, key, value);
}

bool JniAppBridge::logUsage(const std::string& event, const std::string& value) {
    return callWithTexts(methods_.logUsage, event, value);
}

bool JniAppBridge::registerDevice() {
    JNIEnv* env = callableEnv(methods_.registerDevice);
    return env && callVoid(env, methods_.registerDevice);
}

bool JniAppBridge::openURL(const std::string& url) { return callWithTexts(methods_.openURL, url); }

}  // namespace host
