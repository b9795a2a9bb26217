/*
 * Routes keys to the director's focus object or, for Escape and Pause, to the desktop key taps. It
 * keeps no state: the running scene and the focus are looked up on each call, so a scene change
 * needs no notice here.
 */
#include "host/shared/menu_keys.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/scene/director.h"
#include "engine/scene/key_focus.h"
#include "host/shared/desktop_keys.h"

namespace host {
namespace {

struct FocusKey {
    HostKey key;
    engine::FocusMove move;
};
// A key missing here, other than Return and Space, makes pressMenuKey return false.
constexpr std::array<FocusKey, 6> kFocusKeys = {{
    {HostKey::Tab, engine::FocusMove::Next},
    {HostKey::ShiftTab, engine::FocusMove::Previous},
    {HostKey::Up, engine::FocusMove::Up},
    {HostKey::Down, engine::FocusMove::Down},
    {HostKey::Left, engine::FocusMove::Left},
    {HostKey::Right, engine::FocusMove::Right},
}};

}  // namespace

bool keysFly() { return engine::KeyFocus::keysFly(engine::Director::getInstance()->getRunningScene()); }

bool pressMenuKey(HostKey key) {
    engine::Director* director = engine::Director::getInstance();
    engine::KeyFocus& focus = *director->getKeyFocus();
    // Handled ahead of the table because these press and have no direction to move in.
    if (key == HostKey::Return || key == HostKey::Space) {
        focus.press();
        return true;
    }
    const auto found = std::find_if(std::begin(kFocusKeys), std::end(kFocusKeys), [key](const FocusKey& k) { return k.key == key; });
    if (found == std::end(kFocusKeys)) return false;
    focus.move(director->getRunningScene(), found->move);
    return true;
}

void pressButtonKey(HostKey key, TouchRouter& touches, float designHeight) {
    // A player on the keys goes on with them: the window or screen the key opens shows the ring.
    if (key == HostKey::Escape || key == HostKey::Pause) engine::Director::getInstance()->getKeyFocus()->showRing();
    switch (key) {
        case HostKey::Escape: pressDesktopKey(DesktopKey::Escape, touches, designHeight); break;
        case HostKey::Pause: pressDesktopKey(DesktopKey::Pause, touches, designHeight); break;
        // The result is dropped, so a key without a menu role is silently ignored.
        default: pressMenuKey(key); break;
    }
}

}  // namespace host
