/*
 * Brings up the Java part on a data folder and lends it to the core. The order of the start
 * matters: the VM, then the Java classes opened on the folder, then the two JNI bridges and the
 * key-value file, and last the installation in the core. Destruction flushes that file and
 * withdraws the services.
 */
#include "host/jni/java_services.h"

#include "app/services/host_services.h"
#include "engine/core/log.h"
#include "engine/core/native_files.h"
#include "engine/services/key_value_store.h"
#include "host/shared/game_services.h"
#include "host/jni/java_vm.h"

namespace host {
namespace {

bool callOpen(JNIEnv* env, const char* className, const std::string& folder) {
    const LocalRef<jclass> cls(env, env->FindClass(className));
    if (!cls) {
        // A failed FindClass leaves a Java exception pending, which must be cleared before further
        // JNI calls.
        takeException(env);
        engine::log("JAVA: class %s not found", className);
        return false;
    }
    const jmethodID open = staticMethod(env, cls.get(), className, "open", "(Ljava/lang/String;)V");
    const LocalRef<jstring> path = javaString(env, folder);
    if (!open || !path) return false;
    env->CallStaticVoidMethod(cls.get(), open, path.get());
    if (takeException(env)) {
        engine::log("JAVA: %s cannot keep its data in \"%s\"", className, engine::quotedPathForLog(folder).c_str());
        return false;
    }
    return true;
}

}  // namespace

bool openJavaDataFolder(JavaVM* vm, const std::filesystem::path& dataFolder) {
    JNIEnv* env = environmentFor(vm);
    return env && callOpen(env, kZandrelJavaClass, dataFolder.string()) &&
           callOpen(env, kGoodsJavaClass, dataFolder.string());
}

std::unique_ptr<JavaServices> JavaServices::start(const std::filesystem::path& dataFolder) {
    JavaVM* vm = processJavaVm(builtJavaClassPath());
    if (!vm || !openJavaDataFolder(vm, dataFolder)) return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<JavaServices> services(new JavaServices());
    services->app_ = std::make_unique<JniAppBridge>(vm);
    services->goods_ = std::make_unique<JniGoodsInventory>(vm);
    engine::KeyValueStore::shared().open(engine::pathText(dataFolder / kKeyValueFileName));
    zd::installHostServices({services->app_.get(), services->goods_.get()});
    return services;
}

JavaServices::~JavaServices() {
    engine::KeyValueStore::shared().flush();
    // Members are destroyed after this body, so the core gives up its raw pointers while both
    // bridges still exist.
    zd::installHostServices({});
}

}  // namespace host
