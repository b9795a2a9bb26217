#pragma once
// An in-memory settings store standing in for the app around the game, installed for one test.

#include <map>
#include <optional>
#include <string>

#include "app/services/app_bridge.h"
#include "app/services/host_services.h"
#include "tests/support/fresh_game_root.h"

class MemoryAppBridge : public host::AppBridge {
public:
    std::optional<int> getInt(const std::string& key) override {
        if (failing) return std::nullopt;
        auto found = ints.find(key);
        return found == ints.end() ? 0 : found->second;
    }
    bool setInt(const std::string& key, int value) override {
        if (failing) return false;
        ints[key] = value;
        return true;
    }
    std::optional<std::string> getString(const std::string& key) override {
        if (failing) return std::nullopt;
        auto found = strings.find(key);
        return found == strings.end() ? "" : found->second;
    }
    bool setString(const std::string& key, const std::string& value) override {
        if (failing) return false;
        strings[key] = value;
        return true;
    }
    bool logUsage(const std::string&, const std::string&) override { return !failing; }
    bool registerDevice() override { return !failing; }
    bool openURL(const std::string&) override { return !failing; }

    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    bool failing = false;
};

// Installs a bridge in a game root of the object's own (an empty engine key-value store, memory
// only, among its parts), so the settings a test writes are gone when it ends.
class ScopedAppBridge {
public:
    explicit ScopedAppBridge(host::AppBridge* bridge) { zd::installHostServices({bridge, nullptr}); }

private:
    zdtest::FreshGameRoot root_;
};
