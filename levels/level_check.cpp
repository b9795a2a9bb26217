#include "levels/level_check.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/content_check.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/scene/scene.h"
#include "engine/services/file_access.h"
#include "levels/landhaven_loader.h"

namespace levels {

int checkLevelFile(const std::string& path) {
    using engine::CheckStatus;
    if (!engine::checkedFileIsReadable(path, "check-level")) return engine::exitStatus(CheckStatus::NothingRead);
    const std::filesystem::path file(path);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(file.parent_path(), error);
    engine::FileAccess::shared().addSearchPath(error ? std::string(".") : folder.string(), true);

    // The loader's progress lines are no warnings.
    auto warnings = std::make_unique<engine::WarningCounter>(std::vector<std::string>{"Loading: "});
    engine::RefPtr<LandhavenLoader> loader = engine::adoptRef(new LandhavenLoader(file.filename().string()));
    // A file without the signature, or cut short, is built as the game builds it; its line is a warning.
    if (!loader->hasContent()) return engine::exitStatus(CheckStatus::NothingRead);  // the loader said why
    {
        engine::physics::World world({0.0f, 0.0f});
        engine::Layer* layer = engine::Layer::create();
        loader->addObjectsToWorld(world.get(), layer);
        if (loader->hasPhysicBoundaries()) loader->createPhysicBoundaries(world.get());
        const CheckStatus status = warnings->status();
        warnings.reset();

        engine::log("sprites: %zu", loader->allSprites().size());
        engine::log("bodies: %d", world->GetBodyCount());
        engine::log("joints: %d", world->GetJointCount());
        engine::log("animations: %zu", loader->numberOfAnimations());
        engine::log("parallaxes: %zu", loader->allParallaxes().size());
        engine::log("beziers: %zu", loader->allBeziers().size());
        engine::log("walls: %zu", loader->numberOfPhysicBoundaries());
        const engine::Point gravity = loader->getGravity();
        engine::log("gravity: %g %g", static_cast<double>(gravity.x), static_cast<double>(gravity.y));
        // The loader goes while its world exists, as in a run.
        loader.reset();
        engine::AutoreleasePool::shared().drain();
        return engine::exitStatus(status);
    }
}

}  // namespace levels
