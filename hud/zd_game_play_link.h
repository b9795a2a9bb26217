#pragma once
// What the HUD and its dialogs need from the run in progress: the run itself (model/zd_run.h) and
// the actions of its buttons. The gameplay layer sits above the HUD, so the HUD cannot name it; the
// gameplay layer implements this interface instead, and the HUD finds it as the child with tag 1
// of ZDShared::GameScene.
//
// Threading: main thread only. Failure: `running()` is nullptr while no gameplay scene runs;
// every HUD callback that needs the run then does nothing.

#include "model/zd_run.h"

class ZDGamePlayLink {
public:
    // The tag of the gameplay layer under ZDShared::GameScene.
    static constexpr int kLayerTag = 1;

    virtual ~ZDGamePlayLink() = default;

    // The gameplay layer of ZDShared::GameScene (its child with tag 1), or nullptr.
    static ZDGamePlayLink* running();

    // HUD buttons.
    virtual void useHeadStart() = 0;
    virtual void useMegaHeadStart() = 0;
    virtual void launchMissile() = 0;
    // Autopilot row during turbo wind: 1 (low) to 3 (high).
    virtual int getAutoPilotRow() const = 0;
    virtual void setAutoPilotRow(int row) = 0;

    // The run's figures, for the pause and game-over dialog.
    virtual const ZDRun& getRun() const = 0;
    // Pause and game-over dialog.
    virtual bool isAirplaneAlive() const = 0;
    virtual int getQtdMysteryBoxCollected() const = 0;
};
