#pragma once
// The services of the app's Java part, for a desktop run: the Java VM started in this process
// with the game's Java classes, the settings and goods kept by them in the data folder, and the
// engine's key-value file beside them. Installed in the core while alive; the VM stays.

#include <filesystem>
#include <memory>

#include "host/jni/jni_app_bridge.h"
#include "host/jni/jni_goods_inventory.h"

namespace host {

class JavaServices {
public:
    // nullptr, with the reason logged, when the VM cannot start or the Java part cannot use the
    // data folder.
    static std::unique_ptr<JavaServices> start(const std::filesystem::path& dataFolder);
    // Flushes the key-value file and takes the services back from the core.
    ~JavaServices();
    JavaServices(const JavaServices&) = delete;
    JavaServices& operator=(const JavaServices&) = delete;

private:
    JavaServices() = default;

    std::unique_ptr<JniAppBridge> app_;
    std::unique_ptr<JniGoodsInventory> goods_;
};

// Opens the Java part's files in `dataFolder` (Zandrel.open and Goods.open). False, with one
// line, when the Java part refuses the folder.
bool openJavaDataFolder(JavaVM* vm, const std::filesystem::path& dataFolder);

}  // namespace host
