// The process-wide set-up of the HUD tests: resources, the test picture and the game's singleton.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/services/file_access.h"
#include "hud_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace hudtest {

MemoryAppBridge& settingsStore() {
    static MemoryAppBridge bridge;
    return bridge;
}

namespace {

class HudEnvironment : public testing::Environment {
public:
    void SetUp() override {
        pictures_ = std::make_unique<zdtest::ScratchDir>();
        engine::Image picture{100, 60, std::vector<std::uint8_t>(100 * 60 * 4, 255)};
        ASSERT_TRUE(engine::writePng((*pictures_ / kButtonPicture).string(), picture));
        engine::FileAccess::shared().addSearchPath(pictures_->path().string());
        engine::FileAccess::shared().addSearchPath(ZD_RESOURCES_DIR);

        host::HostServices services = zd::hostServices();
        services.app = &settingsStore();
        zd::installHostServices(services);
        // The first launch logs its seeding and the screens it finds no layout for.
        {
            zdtest::LogCapture quiet;
            ZDShared::getInstance();
        }
    }

    void TearDown() override {
        zd::installHostServices({});
        pictures_.reset();
    }

private:
    std::unique_ptr<zdtest::ScratchDir> pictures_;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new HudEnvironment);

}  // namespace
}  // namespace hudtest
