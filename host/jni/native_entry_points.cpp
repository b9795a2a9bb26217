// The native library an app loads: its JNI_OnLoad hands the game the app's Java services, and the
// native methods of com.quorvand.zandrel.ZandrelNative lead to the core's entry points. Everything
// is called on the app's main thread, the thread that loads the library.

#include <jni.h>

#include <memory>

#include "app/app_entry.h"
#include "app/services/host_services.h"
#include "host/jni/jni_app_bridge.h"
#include "host/jni/jni_goods_inventory.h"
#include "screens/zd_game_root.h"

namespace {

// The game's root and the services live as long as the library: until the process ends.
struct LoadedServices {
    std::unique_ptr<ZDGameRoot> root;  // first: the services are lent to its parts
    std::unique_ptr<host::JniAppBridge> app;
    std::unique_ptr<host::JniGoodsInventory> goods;
};

LoadedServices& loadedServices() {
    static LoadedServices* services = new LoadedServices();
    return *services;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    LoadedServices& services = loadedServices();
    services.root = std::make_unique<ZDGameRoot>();
    services.app = std::make_unique<host::JniAppBridge>(vm);
    services.goods = std::make_unique<host::JniGoodsInventory>(vm);
    zd::installHostServices({services.app.get(), services.goods.get()});
    return JNI_VERSION_1_8;
}

JNIEXPORT void JNICALL Java_com_quorvand_zandrel_ZandrelNative_surfaceReady(JNIEnv*, jclass, jint widthPx,
                                                                             jint heightPx) {
    zd::onSurfaceReady(widthPx, heightPx);
}

JNIEXPORT jboolean JNICALL Java_com_quorvand_zandrel_ZandrelNative_launch(JNIEnv*, jclass) {
    return zd::onLaunchFinished() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorvand_zandrel_ZandrelNative_enterBackground(JNIEnv*, jclass) {
    zd::onEnterBackground();
}

JNIEXPORT void JNICALL Java_com_quorvand_zandrel_ZandrelNative_enterForeground(JNIEnv*, jclass) {
    zd::onEnterForeground();
}

JNIEXPORT void JNICALL Java_com_quorvand_zandrel_ZandrelNative_frame(JNIEnv*, jclass, jdouble seconds) {
    zd::onFrame(seconds);
}

}  // extern "C"
