/*
 * Holds one copy of the host's service pointers in a function-local static, built on first use.
 */
#include "app/services/host_services.h"

namespace zd {
namespace {

host::HostServices& services() {
    static host::HostServices s;
    return s;
}

}  // namespace

void installHostServices(const host::HostServices& s) { services() = s; }
const host::HostServices& hostServices() { return services(); }

}  // namespace zd
