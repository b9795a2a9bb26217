#pragma once
// Small helpers every JNI call of the host goes through: local references released on every path,
// Java exceptions taken and cleared, texts converted through UTF-16.
//
// Threading: a JNIEnv belongs to the thread that made it; environmentFor gives the calling
// thread's, or nullptr when the thread is not attached to the Java VM (the call then fails).

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace host {

// Deletes its local reference when it goes, so a call leaves the JVM's local frame as it found it.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

// A class held for the life of its owner (a global reference, so its method ids stay valid).
class GlobalClass {
public:
    GlobalClass() = default;
    // Finds the class by its JNI name ("com/quorvand/zandrel/Zandrel"); empty, exception cleared,
    // when there is none.
    GlobalClass(JavaVM* vm, JNIEnv* env, const char* name);
    ~GlobalClass();
    GlobalClass(GlobalClass&& other) noexcept;
    GlobalClass& operator=(GlobalClass&& other) noexcept;

    jclass get() const { return class_; }
    explicit operator bool() const { return class_ != nullptr; }

private:
    JavaVM* vm_ = nullptr;  // the process's VM, never destroyed
    jclass class_ = nullptr;
};

JNIEnv* environmentFor(JavaVM* vm);

// The exception pending on `env`, cleared; nullptr when none was.
LocalRef<jthrowable> takeException(JNIEnv* env);

// nullptr when the JVM cannot make the string (out of memory; the exception is cleared).
LocalRef<jstring> javaString(JNIEnv* env, std::string_view utf8);
std::string utf8String(JNIEnv* env, jstring text);

// A static method id; nullptr, exception cleared and one line logged, when the class lacks it.
jmethodID staticMethod(JNIEnv* env, jclass cls, const char* className, const char* name, const char* signature);

}  // namespace host
