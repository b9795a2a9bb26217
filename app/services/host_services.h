#pragma once
// The services the host hands to the core at start-up. Not owned by the core.
// Main thread only. Failure: none; without services the game reads defaults.

#include "engine/core/instance_slot.h"

namespace host {

class AppBridge;
class GoodsInventory;

struct HostServices {
    AppBridge* app = nullptr;
    GoodsInventory* goods = nullptr;
};

}  // namespace host

namespace zd {

// The services installed in one game root: a new root starts with none.
class InstalledHostServices {
public:
    static engine::InstanceSlot<InstalledHostServices>& instanceSlot();
    host::HostServices services;
};

// The host's services; valid for the whole run once installed (before onSurfaceReady). Until then
// both pointers are null and the game reads defaults.
void installHostServices(const host::HostServices& services);
const host::HostServices& hostServices();

}  // namespace zd
