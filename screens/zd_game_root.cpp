#include "screens/zd_game_root.h"

ZDGameRoot::ZDGameRoot() = default;

// Whatever the director still runs ends while every part it may reach is there; the shared
// state's own scenes and HUD go with it, the first member to go.
ZDGameRoot::~ZDGameRoot() { director_->reset(); }
