// The game root every test of a test program runs in unless its fixture makes a fresh one
// (zdtest::FreshGameRoot). Made before main, gone after it, after every test's own statics.
#include "screens/zd_game_root.h"

namespace {

const ZDGameRoot processRoot;

}  // namespace
