#include "app/start_scene.h"

#include <optional>
#include <utility>

#include "app/zd_scene_names.h"
#include "app/zd_shared.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace zd {
namespace {

constexpr const char* kStartUpScene = "StartWithHome";

// Kept with the shared state, not started by asking: the host asks before the start-up.
std::optional<std::string>& requestedScene() { return ZDShared::instanceSlot().get().sceneAfterStart; }

// "StartWithHome" is the start-up itself: a second one would make a second HUD.
void openNow(const std::string& name) {
    if (!isSceneName(name) || name == kStartUpScene) {
        engine::log("--scene: no scene named \"%s\" to open; staying on the home screen",
                    engine::quotedForLog(name).c_str());
        return;
    }
    ZDShared::getInstance()->openScene(name);  // logs a scene that was not built
}

// A one-shot timer: the home screen takes the stage at the end of the frame that opened it, so
// the requested scene follows on the next frame.
class StartSceneOpener : public engine::Ref {
public:
    explicit StartSceneOpener(std::string name) : name_(std::move(name)) {}

    void open(float) {
        const std::string name = name_;  // the schedule held the last reference to this opener
        engine::Director::getInstance()->getScheduler()->unschedule(
            this, engine::scheduleSelector(&StartSceneOpener::open));
        openNow(name);
    }

private:
    std::string name_;
};

}  // namespace

void openSceneAfterStart(const std::string& name) { requestedScene() = name; }

void forgetSceneAfterStart() { requestedScene().reset(); }

void startUpReachedHome() {
    std::optional<std::string> name = std::exchange(requestedScene(), std::nullopt);
    if (!name) return;
    // The schedule keeps the opener alive until it has run.
    auto* opener = engine::autoreleased(new StartSceneOpener(std::move(*name)));
    engine::Director::getInstance()->getScheduler()->schedule(opener, engine::scheduleSelector(&StartSceneOpener::open),
                                                              0, false);
}

}  // namespace zd
