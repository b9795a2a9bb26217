/*
 * Keeps the host's service pointers in a per-root slot, written by the installer and read by the
 * rest of the game.
 */
#include "app/services/host_services.h"

namespace zd {
namespace {

host::HostServices& services() { return InstalledHostServices::instanceSlot().get().services; }

}  // namespace

engine::InstanceSlot<InstalledHostServices>& InstalledHostServices::instanceSlot() {
    static engine::InstanceSlot<InstalledHostServices> slot("InstalledHostServices");
    return slot;
}

// Copies the two pointers only; the host keeps owning what they point to.
void installHostServices(const host::HostServices& s) { services() = s; }
const host::HostServices& hostServices() { return services(); }

}  // namespace zd
