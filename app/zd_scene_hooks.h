#pragma once
// What ZDShared needs from the scene-layout reader, the screens, the in-flight HUD and the
// gameplay, which are built on top of it. Those parts fill these hooks when they are linked in;
// until a hook is set, the scenes it would build are absent and opening them changes nothing.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Layer;
class Node;
class Ref;
class Scene;
}  // namespace engine

// A dialog button callback; the dialog passes itself.
using ZDDialogCallback = std::function<void(engine::Ref* dialog)>;

struct ZDDialogRequest {
    std::string title;
    std::string message;
    std::string exitTitle;      // two-button dialogs only
    std::string continueTitle;
    ZDDialogCallback onExit;    // two-button dialogs only
    ZDDialogCallback onContinue;
    bool twoButtons = false;
};

struct ZDSceneHooks {
    // Registers each screen class with the scene class registry, in the order given.
    std::vector<std::function<void()>> registerScreenClasses;
    // Replaces the scene-layout reader: reads a layout file into its screen layer and names the
    // screen when `sceneName` is not empty; nullptr when the file gives no layer. Unset, the
    // layout files are read with SceneFileReader.
    std::function<engine::Node*(const std::string& layoutFile, const std::string& sceneName)> readSceneFile;
    // Creates the in-flight HUD layer and runs its set-up.
    std::function<engine::Layer*()> createGameButtonsLayer;
    // Builds the gameplay scene of a new run.
    std::function<engine::Scene*()> createGamePlayScene;
    // The picture files a run draws its level from, so they can be ready before a run's first frame.
    std::function<std::vector<std::string>()> runPictureFiles;
    // Hands texts and callbacks to the message dialog layer.
    std::function<void(engine::Node* dialogLayer, const ZDDialogRequest& request)> configureDialog;
    // The app leaves the screen: a run in flight opens its pause window, so it waits there for the
    // player when the app comes back.
    std::function<void()> pauseRunForBackground;
};
