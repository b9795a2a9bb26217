/*
 * Passes background and foreground changes on only when the state flips; touches are cancelled
 * before the core hears of the background.
 */
#include "host/app_lifecycle.h"

#include "app/app_entry.h"
#include "host/touch_router.h"

namespace host {

void AppLifecycle::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    touches_.cancelAll();
    zd::onEnterBackground();
}

void AppLifecycle::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    zd::onEnterForeground();
}

}  // namespace host
