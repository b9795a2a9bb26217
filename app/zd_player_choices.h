#pragma once
// The player's choices read back at start-up, so they last between launches: the language chosen
// in the settings (the device's language decides only until the player has chosen one), the sound
// switch, the difficulty, and the airplane chosen for the next run with its colour.
//
// Threading: main thread, during ZDShared's start-up (after the first launch's seeding).
// Failure: a choice that cannot apply (an airplane no longer in the catalogue or locked) is left at
// its start value with one log line; a value out of range is read as the nearest by the store.

class ZDShared;

namespace zd {

void restorePlayerChoices(ZDShared& shared);

}  // namespace zd
