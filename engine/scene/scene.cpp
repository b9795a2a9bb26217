/*
 * Sizes a scene to the window at init and makes its position place the corner, not the centred
 * anchor.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    ignoreAnchorPointForPosition(true);
    return true;
}

}  // namespace engine
