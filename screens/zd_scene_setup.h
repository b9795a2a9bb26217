#pragma once
// The one place where the game's parts are wired together: every ZDShared::sceneHooks() hook is
// filled here, from the top layer that can see the screens, the HUD and the gameplay. The host
// calls it once before start-up; tests that bring the whole game up call it too.
//
// Each part adds its own line or two in zd_scene_setup.cpp: the screens register their classes
// (registerScreenClasses), the HUD creates the in-flight layer (createGameButtonsLayer), the
// gameplay builds a run's scene (createGamePlayScene) and names its pictures (runPictureFiles), and
// the message dialog takes its texts
// (configureDialog). readSceneFile stays unset so layouts are read with SceneFileReader.

void ZDInstallSceneHooks();
