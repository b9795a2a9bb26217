/*
 * Checks that setupScenes() can build a menu scene from a layout file on disk. The test writes one
 * layout into a scratch folder, makes that folder the whole search path and registers the class
 * the layout names. It then expects the Home scene to hold that very layer, and the scenes without
 * a file to stay null.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/zd_shared.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/file_access.h"
#include "host_environment.h"
#include "scenes/scene_class_registry.h"
#include "scenes/scene_layer.h"
#include "tests/support/scratch_dir.h"

namespace {

// Adds nothing to SceneLayer; it gives the registry a class of its own to match with the layout's
// customClass.
class LayoutHomeLayer : public SceneLayer {};

// A screen layout whose root is the registered class `customClass`.
std::string screenLayout(const std::string& customClass) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>fileType</key><string>ZandrelScene</string>
  <key>fileVersion</key><integer>2</integer>
  <key>nodeGraph</key>
  <dict>
    <key>class</key><string>Layer</string>
    <key>properties</key>
    <dict>
      <key>position</key><array><real>0</real><real>0</real></array>
      <key>contentSize</key><array><real>480</real><real>320</real></array>
      <key>scaleX</key><real>1</real>
      <key>scaleY</key><real>1</real>
      <key>anchorPoint</key><array><real>0</real><real>0</real></array>
      <key>rotation</key><real>0</real>
      <key>isRelativeAnchorPoint</key><false/>
      <key>visible</key><true/>
      <key>tag</key><integer>-1</integer>
      <key>zOrder</key><integer>0</integer>
      <key>memberVarAssignmentType</key><integer>0</integer>
      <key>touchEnabled</key><true/>
      <key>accelerometerEnabled</key><false/>
      <key>customClass</key><string>)" +
           customClass + R"(</string>
    </dict>
    <key>children</key><array/>
  </dict>
</dict>
</plist>
)";
}

}  // namespace

// Without a replacement reader the cached scenes come from the layout files on the search paths;
// screens whose file is missing stay absent.
TEST(LayoutScenes, CachedScenesAreReadFromTheLayoutFiles) {
    zdtest::ScratchDir layouts;
    layouts.write("HomeLayer.ccb", screenLayout("LayoutHomeLayer"));
    // Replaces the search paths instead of adding to them, so layouts in the game's assets cannot
    // be found.
    engine::FileAccess::shared().setSearchPaths({layouts.path().string()});
    // Registered before setupScenes(), because the reader looks the class up by name. The returned
    // layer is the one that must end up in the scene.
    auto* home = SceneClassRegistry::getInstance()->addNewClass<LayoutHomeLayer>("LayoutHomeLayer");

    ZDShared::sceneHooks() = {};
    ZDShared::getInstance()->setupScenes();

    ASSERT_NE(ZDShared::HomeScene, nullptr);
    EXPECT_EQ(ZDShared::HomeScene->getChildByTag(10), home);
    // The layout holds no such name; setupScenes() passes it along with the file to read.
    EXPECT_STREQ(home->getSceneName(), "Home");
    EXPECT_EQ(ZDShared::SettingsScene, nullptr);
    EXPECT_EQ(ZDShared::DialogScene, nullptr);
    engine::Director::getInstance()->reset();
}
