#pragma once
// What the game core asks of the app around it: a settings store, usage logging, device
// registration and link opening. Calls are synchronous, on the main thread.
// A call that the host could not carry out reports failure; the core logs it and goes on.

#include <optional>
#include <string>

namespace host {

class AppBridge {
public:
    virtual ~AppBridge() = default;

    // A missing key reads 0 / ""; std::nullopt means the host call itself failed.
    virtual std::optional<int> getInt(const std::string& key) = 0;
    virtual bool setInt(const std::string& key, int value) = 0;
    virtual std::optional<std::string> getString(const std::string& key) = 0;
    virtual bool setString(const std::string& key, const std::string& value) = 0;

    // A batch: the writes from beginWriteBatch() to endWriteBatch() are kept all together or not
    // at all, stored in one step at the end (where each write is a synced transaction, a first
    // launch's hundreds of settings then cost one sync). Reads in between see them. Inside a
    // batch a write reports only that it was taken; endWriteBatch() reports whether the batch was
    // kept (false: none of it was; the host has logged why, once). Batches nest: one begun inside
    // another joins it, and only the outermost end stores or drops the lot; an inner end reports
    // whether the batch has held so far. A host that does not batch stores each write at once,
    // as outside a batch: these two do nothing.
    virtual void beginWriteBatch() {}
    virtual bool endWriteBatch() { return true; }

    virtual bool logUsage(const std::string& event, const std::string& value) = 0;
    virtual bool registerDevice() = 0;
    virtual bool openURL(const std::string& url) = 0;
};

}  // namespace host
