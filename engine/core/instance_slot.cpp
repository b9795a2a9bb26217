/*
 * Logs the class name, writes out any repeats the log holds back, then aborts.
 */
#include "engine/core/instance_slot.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

void abortWithoutInstance(const char* className) {
    log("ROOT: %s asked for with no game root alive; build the root before anything else", className);
    flushLog();
    std::abort();
}

}  // namespace engine
