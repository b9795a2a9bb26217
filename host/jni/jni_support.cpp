/*
 * Holds the lookup, conversion and cleanup steps the Java bridges share. A failed class, method or
 * string request leaves an exception pending in the VM, so the helper clears it before returning,
 * and callers need only test for null. References leave here inside LocalRef or GlobalClass, which
 * take care of their release.
 */
#include "host/jni/jni_support.h"

#include <utility>

#include "engine/core/log.h"
#include "host/jni/utf16_text.h"

namespace host {

GlobalClass::GlobalClass(JavaVM* vm, JNIEnv* env, const char* name) : vm_(vm) {
    LocalRef<jclass> local(env, env->FindClass(name));
    if (!local) {
        takeException(env);
        engine::log("JNI: class %s not found", name);
        return;
    }
    // The local reference goes with this scope; the global one made from it stays valid across
    // calls and threads.
    class_ = static_cast<jclass>(env->NewGlobalRef(local.get()));
}

GlobalClass::~GlobalClass() {
    if (!class_) return;
    // On a thread without an environment nothing can be deleted, so the global reference stays
    // with the VM.
    if (JNIEnv* env = environmentFor(vm_)) env->DeleteGlobalRef(class_);
}

GlobalClass::GlobalClass(GlobalClass&& other) noexcept
    : vm_(other.vm_), class_(std::exchange(other.class_, nullptr)) {}

GlobalClass& GlobalClass::operator=(GlobalClass&& other) noexcept {
    // The old class moves into other, whose destructor releases it; moving an object onto itself
    // changes nothing.
    std::swap(vm_, other.vm_);
    std::swap(class_, other.class_);
    return *this;
}

JNIEnv* environmentFor(JavaVM* vm) {
    void* env = nullptr;
    // GetEnv only reports an existing attachment and does not attach the thread.
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_8) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

LocalRef<jthrowable> takeException(JNIEnv* env) {
    jthrowable pending = env->ExceptionOccurred();
    if (pending) env->ExceptionClear();
    return LocalRef<jthrowable>(env, pending);
}

LocalRef<jstring> javaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = utf16FromUtf8(utf8);
    // The length is passed in UTF-16 units, so a NUL inside the text does not end it.
    LocalRef<jstring> text(env, env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                               static_cast<jsize>(units.size())));
    if (!text) takeException(env);
    return text;
}

std::string utf8String(JNIEnv* env, jstring text) {
    if (!text) return {};
    // GetStringRegion copies into our buffer: nothing to release, whatever happens.
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf8FromUtf16(units);
}

jmethodID staticMethod(JNIEnv* env, jclass cls, const char* className, const char* name, const char* signature) {
    if (!cls) return nullptr;
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (!method) {
        takeException(env);
        engine::log("JNI: %s has no static method %s %s", className, name, signature);
    }
    return method;
}

}  // namespace host
