#pragma once
// A game root of the test's own: a fixture that holds a FreshGameRoot starts its test as the
// first one of a process would, with new parts throughout (no search paths, an empty key-value
// store, the recording audio backend, no fonts, sound on, no host services, no scene hooks, no
// start scene waiting), and leaves nothing of it to the next, in whatever order and however often
// the cases run. The texts are English whatever the machine's locale, with the built-in texts only.

#include "data/zd_language.h"
#include "screens/zd_game_root.h"

namespace zdtest {

class FreshGameRoot {
public:
    FreshGameRoot() { ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish); }
    FreshGameRoot(const FreshGameRoot&) = delete;
    FreshGameRoot& operator=(const FreshGameRoot&) = delete;

private:
    ZDGameRoot root_;
};

}  // namespace zdtest
