#pragma once
// The app services kept in the game database: string and integer settings, the usage log and the
// device registration. Links go to a link opener (the browser in a window, the log when headless).
// An integer setting is read whole and within its key's range (app/services/setting_ranges.h), so
// a damaged or hand-edited value reaches the game as one it can hold, with one line.

#include <functional>
#include <memory>
#include <string>

#include "app/services/app_bridge.h"
#include "host/shared/sqlite_database.h"

namespace host {

class SqliteAppBridge final : public AppBridge {
public:
    using LinkOpener = std::function<bool(const std::string& url)>;

    // nullptr when the tables cannot be set up (the reason is logged).
    static std::unique_ptr<SqliteAppBridge> create(SqliteDatabase& db, LinkOpener openLink);

    std::optional<int> getInt(const std::string& key) override;
    bool setInt(const std::string& key, int value) override;
    std::optional<std::string> getString(const std::string& key) override;
    bool setString(const std::string& key, const std::string& value) override;

    // The batch is the database's: goods changed meanwhile through the same file are part of it.
    void beginWriteBatch() override;
    bool endWriteBatch() override;

    bool logUsage(const std::string& event, const std::string& value) override;
    bool registerDevice() override;
    // Only http and https links are opened; anything else is logged and refused.
    bool openURL(const std::string& url) override;

private:
    SqliteAppBridge(SqliteDatabase& db, LinkOpener openLink) : db_(db), openLink_(std::move(openLink)) {}
    bool setUp();
    bool writeInTransaction(SqliteStatement statement);

    SqliteDatabase& db_;
    LinkOpener openLink_;
};

}  // namespace host
