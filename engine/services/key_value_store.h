#pragma once
// Small persistent settings by key. Values are kept as text; each getter parses its own type and
// gives the caller's default when the key is missing or holds something of another type.
// Backed by one text file once open() is called (memory only before). flush() replaces the file
// atomically, so a crash mid-write leaves the previous file intact. A file that cannot be read
// or parsed is moved aside to "<file>.corrupt" (never overwritten) and the store starts empty;
// so is a FIFO, a device or a file over the bound of readRegularFile(), none of which is read.
// A symbolic link is never followed: it is left as it is and the store keeps its changes in
// memory. Main thread only.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/instance_slot.h"

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& shared();  // the current game root's
    static InstanceSlot<KeyValueStore>& instanceSlot();

    // Flushes pending changes to the previous file, then replaces the contents with `filePath`'s.
    // A missing file is an empty store.
    void open(std::string filePath);
    const std::string& filePath() const { return path_; }

    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0) const;
    double getDoubleForKey(std::string_view key, double defaultValue = 0) const;
    std::string getStringForKey(std::string_view key, std::string defaultValue = "") const;

    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setStringForKey(std::string_view key, std::string value);

    // Writes the file when something changed since the last successful write. A failed write is
    // logged and retried by the next flush.
    void flush();

private:
    const std::string* lookup(std::string_view key) const;
    void set(std::string_view key, std::string value);
    void load();
    void moveAside(const std::string& reason);

    std::map<std::string, std::string, std::less<>> values_;
    std::string path_;
    bool dirty_ = false;
    // Set when a broken file could not be moved aside: writing would destroy it.
    bool writeBlocked_ = false;
};

}  // namespace engine
