#include "levels/level_check.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/scene/scene.h"
#include "engine/services/file_access.h"
#include "levels/landhaven_loader.h"

namespace levels {

int checkLevelFile(const std::string& path) {
    const std::filesystem::path file(path);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(file.parent_path(), error);
    engine::FileAccess::shared().addSearchPath(error ? std::string(".") : folder.string(), true);

    engine::RefPtr<LandhavenLoader> loader = engine::adoptRef(new LandhavenLoader(file.filename().string()));
    if (!loader->wasFileRead()) {
        engine::log("check-level: cannot read %s", path.c_str());
        return 1;
    }
    {
        engine::physics::World world({0.0f, 0.0f});
        engine::Layer* layer = engine::Layer::create();
        loader->addObjectsToWorld(world.get(), layer);
        if (loader->hasPhysicBoundaries()) loader->createPhysicBoundaries(world.get());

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
    }
    return 0;
}

}  // namespace levels
