#pragma once
// The game's way to the app around it: the settings store of strings and integers, usage
// logging, device registration and link opening. A host call that fails is logged; reads then
// give 0 or "" and writes are lost. An integer is read within its key's range
// (app/services/setting_ranges.h).

#include <functional>
#include <optional>
#include <string>

#include "engine/core/instance_slot.h"

class ZdCustomFunctions {
public:
    static ZdCustomFunctions* getInstance();  // the current game root's
    static engine::InstanceSlot<ZdCustomFunctions>& instanceSlot();

    int getIntegerForKey(const std::string& key);
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key);
    // The same read, telling a failed host call (std::nullopt) apart from a missing key ("").
    std::optional<std::string> readStringForKey(const std::string& key);
    void setStringForKey(const std::string& key, const std::string& value);
    // Runs `writes` as one batch of the settings store: its settings are kept all together or
    // not at all. A batch the host could not keep is logged by the host; its writes are lost as
    // a failed single write is. Inside another writeTogether() it is part of that one batch.
    // False when the batch was not kept (or, nested, has already failed).
    bool writeTogether(const std::function<void()>& writes);

    // The level and score are not passed on.
    void logUsage(const std::string& event, const std::string& value, int level = 0, int score = 0);
    void registerDevice();
    void openURL(const std::string& url);
    // This platform hands out no device id.
    std::string getNewDeviceUDID() { return ""; }

private:
    friend class engine::Installed<ZdCustomFunctions>;
    ZdCustomFunctions() = default;
};
