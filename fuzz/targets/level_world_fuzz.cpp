// A level file built into a world: sprites in their batches, bodies and fixtures, joints, bezier
// shapes, parallax layers and walls, all through the Box2D adapter; then a few steps of the world,
// new sprites from the templates, and the loader goes before the world as in a run. Every cache
// and setting the build touched is emptied so the next input starts from a fresh engine.

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/file_access.h"
#include "fuzz/fuzz_target.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_custom_sprite_mgr.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"
#include "levels/lh_touch_mgr.h"

namespace {

constexpr const char* kLevelName = "fuzz.plhs";
constexpr int kSteps = 4;

// The only folder the loader may read from: the input as a level file and one small picture that
// every image of the level falls back to.
struct Folder : zdfuzz::ScratchFolder {
    Folder() : ScratchFolder("zd-fuzz-level") {
        const engine::Image image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255)};
        if (!engine::writePng((path() / "missing-texture.png").string(), image)) std::abort();
        engine::FileAccess::shared().setSearchPaths({path().string()});
    }
};

// New copies of the first few sprites, with and without a batch and a body, as the course does.
void spritesFromTemplates(levels::LandhavenLoader& loader) {
    std::vector<std::string> names;
    for (levels::LHSprite* sprite : loader.allSprites()) {
        if (names.size() < 3) names.push_back(sprite->getUniqueName());
    }
    for (const std::string& name : names) {
        (void)loader.newPhysicalBatchSpriteWithUniqueName(name);
        (void)loader.newSpriteWithUniqueName(name);
    }
}

void buildAndStep() {
    engine::physics::World world({0.0f, -10.0f});
    engine::RefPtr<engine::Layer> layer(engine::Layer::create());
    engine::RefPtr<levels::LandhavenLoader> loader = engine::adoptRef(new levels::LandhavenLoader(kLevelName));
    ZD_FUZZ_CHECK(loader->wasFileRead());
    loader->addObjectsToWorld(world.get(), layer.get());
    if (loader->hasPhysicBoundaries()) loader->createPhysicBoundaries(world.get());
    if (!loader->isGravityZero()) loader->createGravity(world.get());
    spritesFromTemplates(*loader);
    for (int i = 0; i < kSteps; ++i) {
        engine::physics::step(*world.get(), 1.0f / 60.0f, 8, 8);
        loader->removeMarkedSprites();
        loader->removeMarkedJoints();
    }
    loader.reset();
    engine::AutoreleasePool::shared().drain();
}

void resetEngine() {
    engine::AutoreleasePool::shared().drain();
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
    levels::LHTouchMgr::sharedInstance()->removeAll();
    levels::LHCustomSpriteMgr::sharedInstance()->unregisterAll();
    levels::LHSettings::sharedInstance()->reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    folder.write(kLevelName, zdfuzz::asText(data, size));
    buildAndStep();
    resetEngine();
    return 0;
}
