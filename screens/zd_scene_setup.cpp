#include "screens/zd_scene_setup.h"

#include "app/zd_shared.h"

void ZDInstallSceneHooks() {
    ZDSceneHooks& hooks = ZDShared::sceneHooks();
    // Filled afresh on every call, so a second call does not register the screens twice.
    hooks = {};
}
