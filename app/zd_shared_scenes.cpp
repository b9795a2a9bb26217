// The cached menu scenes, switching screens by name and the message dialog.
#include "app/zd_shared.h"

#include <map>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/zd_scene_names.h"
#include "data/zd_language.h"
#include "engine/core/log.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transitions.h"
#include "scenes/scene_file_reader.h"
#include "scenes/scene_layer.h"

engine::Scene* ZDShared::HomeScene = nullptr;
engine::Scene* ZDShared::SettingsScene = nullptr;
engine::Scene* ZDShared::StoreScene = nullptr;
engine::Scene* ZDShared::CreditsScene = nullptr;
engine::Scene* ZDShared::MissionsScene = nullptr;
engine::Scene* ZDShared::MysteryScene = nullptr;
engine::Node* ZDShared::NodeSelectPlane = nullptr;
engine::Scene* ZDShared::SelectPlaneScene = nullptr;
engine::Scene* ZDShared::DialogScene = nullptr;
engine::Scene* ZDShared::GameScene = nullptr;
engine::Layer* ZDShared::gameButtonsLayer = nullptr;

namespace {

constexpr float kTransitionSeconds = 0.5f;
constexpr int kScreenLayerTag = 10;

template <class T>
void keep(T*& slot, T* object) {
    ZDShared::slotOwners()[&slot] = object;
    slot = object;
}

struct CachedScene {
    const char* layoutFile;
    const char* sceneName;  // "" when the screen is not named
    engine::Scene** scene;
    bool taggedChild;  // added with z-order 1 and tag 10, so the dialog helpers find it
};

// Reads a screen's layout file (no owner object) and names the screen when the table says so.
engine::Node* readLayout(const CachedScene& entry) {
    engine::Node* layer = SceneFileReader::nodeGraphFromFile(entry.layoutFile);
    if (layer && *entry.sceneName) {
        if (auto* screen = dynamic_cast<SceneLayer*>(layer)) screen->setSceneName(entry.sceneName);
    }
    return layer;
}

// Builds one cached scene from its layout file; the scene stays absent when no layer is read.
engine::Node* buildScene(const CachedScene& entry) {
    const auto& read = ZDShared::sceneHooks().readSceneFile;
    engine::Node* layer = read ? read(entry.layoutFile, entry.sceneName) : readLayout(entry);
    if (!layer) {
        keep(*entry.scene, static_cast<engine::Scene*>(nullptr));
        return nullptr;
    }
    if (ZDShared::getIsiPadRetina()) layer->setScale(2);
    engine::Scene* scene = engine::Scene::create();
    if (entry.taggedChild) {
        scene->addChild(layer, 1, kScreenLayerTag);
    } else {
        scene->addChild(layer);
    }
    keep(*entry.scene, scene);
    return layer;
}

// No screen leads to the level selection (a run can start there), nor to the help and challenge
// screens, so their layouts are read only the first time they are opened.
engine::Scene* selectLevelScene = nullptr;
engine::Scene* helpScene = nullptr;
engine::Scene* challengeScene = nullptr;

void showWithFade(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kTransitionSeconds, scene));
}

// Calls `visit` with every slot the shared state keeps an object in.
template <class Visit>
void forEachSlot(Visit visit) {
    for (engine::Scene** slot : {&ZDShared::HomeScene, &ZDShared::SettingsScene, &ZDShared::StoreScene,
                                 &ZDShared::CreditsScene, &ZDShared::MissionsScene, &ZDShared::MysteryScene,
                                 &ZDShared::SelectPlaneScene, &ZDShared::DialogScene, &ZDShared::GameScene,
                                 &selectLevelScene, &helpScene, &challengeScene}) {
        visit(*slot);
    }
    visit(ZDShared::NodeSelectPlane);
    visit(ZDShared::gameButtonsLayer);
}

}  // namespace

// A new instance starts with empty slots; the ones it stands in for come back when it goes.
ZDShared::ZDShared() {
    forEachSlot([this](auto*& slot) { outerSlots_[&slot] = std::exchange(slot, nullptr); });
}

ZDShared::~ZDShared() {
    releaseScenes();
    forEachSlot([this](auto*& slot) {
        slot = static_cast<std::remove_reference_t<decltype(slot)>>(outerSlots_[&slot]);
    });
}

std::map<const void*, engine::RefPtr<engine::Ref>>& ZDShared::slotOwners() { return instanceSlot().get().slotOwners_; }

void ZDShared::releaseScenes() {
    forEachSlot([](auto*& slot) { keep(slot, static_cast<std::remove_reference_t<decltype(slot)>>(nullptr)); });
}

void ZDShared::keepScene(engine::Scene*& slot, engine::Scene* scene) { keep(slot, scene); }

void ZDShared::keepGameButtonsLayer(engine::Layer* layer) { keep(gameButtonsLayer, layer); }

ZDSceneHooks& ZDShared::sceneHooks() { return instanceSlot().get().sceneHooks_; }

namespace {

// The screens built at start-up, in this order.
const CachedScene kStartUpScenes[] = {
    {"HomeLayer.ccb", "Home", &ZDShared::HomeScene, true},
    {"SettingsLayer.ccb", "", &ZDShared::SettingsScene, false},
    {"StoreLayer.ccb", "", &ZDShared::StoreScene, false},
    {"CreditsLayer.ccb", "", &ZDShared::CreditsScene, false},
    {"MissionsLayer.ccb", "", &ZDShared::MissionsScene, false},
    {"MysteryLayer.ccb", "", &ZDShared::MysteryScene, false},
    {"SelectPlaneLayer.ccb", "", &ZDShared::SelectPlaneScene, false},
    {"DialogGameLayer.ccb", "Dialog", &ZDShared::DialogScene, true},
};

void registerScreenClasses() {
    for (const auto& registerScreenClass : ZDShared::sceneHooks().registerScreenClasses) registerScreenClass();
}

void buildStartUpScene(const CachedScene& entry) {
    engine::Node* layer = buildScene(entry);
    if (entry.scene == &ZDShared::SelectPlaneScene) keep(ZDShared::NodeSelectPlane, layer);
}

}  // namespace

void ZDShared::setupScenes() {
    registerScreenClasses();
    for (const CachedScene& entry : kStartUpScenes) buildStartUpScene(entry);
}

std::vector<std::function<void()>> ZDShared::startUpInSteps() {
    ZDShared& shared = instanceSlot().get();
    if (shared.started_) return {};
    shared.started_ = true;  // as getInstance() marks it, so the steps find the instance started
    std::vector<std::function<void()>> steps = {[] { instanceSlot().get().initState(); }, registerScreenClasses};
    for (const CachedScene& entry : kStartUpScenes) steps.emplace_back([&entry] { buildStartUpScene(entry); });
    return steps;
}

namespace {

// The message dialog opened by name shows a real message, the mission level-up notice, rather than
// its layout's placeholders.
enum class Switch { StartWithHome, NewGamePlay, PageTurnBack, Fade, FadeReadOnFirstOpen, LevelUpNotice };

struct SceneRoute {
    const char* name;
    engine::Scene** scene;  // the cached scene shown; the gameplay's is made on each request
    Switch how;
    const char* firstOpenLayout = nullptr;  // the layout read on the first open
};

// Compared in this order; the names are distinct.
const SceneRoute kSceneRoutes[] = {
    {"StartWithHome", &ZDShared::HomeScene, Switch::StartWithHome},
    {"Home", &ZDShared::HomeScene, Switch::Fade},
    {"Settings", &ZDShared::SettingsScene, Switch::Fade},
    {"GamePlay", &ZDShared::GameScene, Switch::NewGamePlay},
    {"SelectPlane", &ZDShared::SelectPlaneScene, Switch::Fade},
    {"Store", &ZDShared::StoreScene, Switch::Fade},
    {"Missions", &ZDShared::MissionsScene, Switch::Fade},
    {"Credits", &ZDShared::CreditsScene, Switch::PageTurnBack},
    {"MysteryBox", &ZDShared::MysteryScene, Switch::Fade},
    {"Dialog", &ZDShared::DialogScene, Switch::LevelUpNotice},
    {"SelectLevel", &selectLevelScene, Switch::FadeReadOnFirstOpen, "SelectLevelLayer.ccb"},
    {"Help", &helpScene, Switch::FadeReadOnFirstOpen, "HelpLayer.ccb"},
    {"Challenge", &challengeScene, Switch::FadeReadOnFirstOpen, "ChallengeLayer.ccb"},
};

const SceneRoute* findRoute(std::string_view name) {
    for (const SceneRoute& route : kSceneRoutes) {
        if (name == route.name) return &route;
    }
    return nullptr;
}

}  // namespace

bool zd::isSceneName(std::string_view name) { return findRoute(name) != nullptr; }

void ZDShared::openScene(std::string name) {
    engine::Director* director = engine::Director::getInstance();
    director->setDepthTest(true);

    // A screen whose scene has not been built leaves the running scene on screen.
    auto sceneOrLog = [&](engine::Scene* scene) {
        if (!scene) engine::log("openScene: no scene for %s", name.c_str());
        return scene;
    };

    // An unknown name changes nothing.
    if (const SceneRoute* route = findRoute(name)) {
        switch (route->how) {
            case Switch::StartWithHome:
                if (const auto& createHud = sceneHooks().createGameButtonsLayer) keep(gameButtonsLayer, createHud());
                if (sceneOrLog(HomeScene)) director->replaceScene(HomeScene);
                break;
            case Switch::NewGamePlay: {
                const auto& createGamePlay = sceneHooks().createGamePlayScene;
                engine::Scene* scene = createGamePlay ? createGamePlay() : nullptr;
                if (sceneOrLog(scene)) {
                    keep(GameScene, scene);
                    director->replaceScene(GameScene);
                }
                break;
            }
            case Switch::PageTurnBack:
                if (sceneOrLog(*route->scene)) {
                    director->replaceScene(engine::TransitionPageTurn::create(kTransitionSeconds, *route->scene, true));
                }
                break;
            case Switch::Fade:
                if (sceneOrLog(*route->scene)) showWithFade(*route->scene);
                break;
            case Switch::LevelUpNotice:
                showMissionLevelUpNotice("Missions");
                break;
            case Switch::FadeReadOnFirstOpen:
                if (!*route->scene) buildScene({route->firstOpenLayout, "", route->scene, false});
                if (sceneOrLog(*route->scene)) showWithFade(*route->scene);
                break;
        }
    }

    director->setDepthTest(false);
}

void ZDShared::showDialogMessageLayer(const std::string& title, const std::string& message,
                                      const std::string& buttonTitle, ZDDialogCallback onButton) {
    ZDDialogRequest request;
    request.title = title;
    request.message = message;
    request.continueTitle = buttonTitle;
    request.onContinue = std::move(onButton);
    showDialog(request);
}

void ZDShared::showDialogLayer(const std::string& title, const std::string& message, const std::string& exitTitle,
                               const std::string& continueTitle, ZDDialogCallback onExit, ZDDialogCallback onContinue) {
    ZDDialogRequest request;
    request.title = title;
    request.message = message;
    request.exitTitle = exitTitle;
    request.continueTitle = continueTitle;
    request.onExit = std::move(onExit);
    request.onContinue = std::move(onContinue);
    request.twoButtons = true;
    showDialog(request);
}

void ZDShared::showMissionLevelUpNotice(std::string nextScene) {
    const ZDLanguage* language = ZDLanguage::getInstance();
    showDialogMessageLayer(language->translateTo("MISSIONS"), language->translateTo("MISSIONS_NEXT_LEVEL"),
                           language->translateTo("CONTINUE"),
                           [nextScene](engine::Ref*) { ZDShared::getInstance()->openScene(nextScene); });
}

void ZDShared::showDialog(const ZDDialogRequest& request) {
    engine::Node* dialog = DialogScene ? DialogScene->getChildByTag(kScreenLayerTag) : nullptr;
    const auto& configure = sceneHooks().configureDialog;
    if (!dialog || !configure) {
        engine::log("showDialog: no message dialog for \"%s\"", request.title.c_str());
        return;
    }
    configure(dialog, request);
    showWithFade(DialogScene);
}
