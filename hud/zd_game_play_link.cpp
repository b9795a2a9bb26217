/*
 * Looks up the running gameplay layer by its tag, giving nullptr when none is found.
 */
#include "hud/zd_game_play_link.h"

#include "app/zd_shared.h"
#include "engine/scene/scene.h"

ZDGamePlayLink* ZDGamePlayLink::running() {
    if (!ZDShared::GameScene) return nullptr;
    return dynamic_cast<ZDGamePlayLink*>(ZDShared::GameScene->getChildByTag(kLayerTag));
}
