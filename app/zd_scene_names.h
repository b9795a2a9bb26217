#pragma once
// Whether ZDShared::openScene knows a scene name ("Home", "Store", "GamePlay", ...). Tools that
// take a name from outside (the host's --scene) check it before asking for the scene.

#include <string_view>

namespace zd {

bool isSceneName(std::string_view name);

}  // namespace zd
