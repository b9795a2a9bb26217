// The game root of the benchmarks that build no game session of their own (a session has its own
// root, which stands in for this one while it lives). Made before main, gone after it.
#include "screens/zd_game_root.h"

namespace {

const ZDGameRoot processRoot;

}  // namespace
