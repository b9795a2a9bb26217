#pragma once
// A scene opened by name right after the start-up, for runs that begin on another screen (the
// host's --scene). The splash, the loading and "StartWithHome" all run first and the home screen
// is on the stage for one frame, so the way in is the one a player takes from the home screen.
// Main thread only.

#include <string>

namespace zd {

// Call before the launch. The scene opens through ZDShared::openScene on the frame after the
// start-up opened the home screen. A name openScene does not know, and "StartWithHome" itself,
// log one line and the run stays on the home screen.
void openSceneAfterStart(const std::string& name);

// The splash calls this right after it opened "StartWithHome".
void startUpReachedHome();

// Back to a fresh start: a request the start-up has not taken yet is dropped (tests start each
// case with this).
void forgetSceneAfterStart();

}  // namespace zd
