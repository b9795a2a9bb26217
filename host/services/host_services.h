#pragma once
// The services the host hands to the core at start-up. Not owned by the core.

namespace host {

class AppBridge;
class GoodsInventory;

struct HostServices {
    AppBridge* app = nullptr;
    GoodsInventory* goods = nullptr;
};

}  // namespace host
