/*
 * Passes a change on only when it flips the stored flag, telling the observer before the core and
 * cancelling touches between the two when leaving.
 */
#include "host/shared/app_lifecycle.h"

#include "app/app_entry.h"
#include "host/shared/touch_router.h"

namespace host {

void AppLifecycle::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (observer_) observer_(true);
    touches_.cancelAll();
    zd::onEnterBackground();
}

void AppLifecycle::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (observer_) observer_(false);
    zd::onEnterForeground();
}

}  // namespace host
