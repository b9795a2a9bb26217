#pragma once
// A player's settings in a database of their own, and bridges in front of it, for the tests of
// writes kept together.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/game_database.h"
#include "host/sqlite_app_bridge.h"
#include "host/sqlite_database.h"
#include "host/sqlite_goods_inventory.h"
#include "tests/support/scratch_dir.h"

// Passes every call on, batches included.
class ForwardingBridge : public host::AppBridge {
public:
    explicit ForwardingBridge(host::AppBridge& inner) : inner_(inner) {}
    std::optional<int> getInt(const std::string& key) override { return inner_.getInt(key); }
    bool setInt(const std::string& key, int value) override { return inner_.setInt(key, value); }
    std::optional<std::string> getString(const std::string& key) override { return inner_.getString(key); }
    bool setString(const std::string& key, const std::string& value) override { return inner_.setString(key, value); }
    void beginWriteBatch() override { inner_.beginWriteBatch(); }
    bool endWriteBatch() override { return inner_.endWriteBatch(); }
    bool logUsage(const std::string& event, const std::string& value) override { return inner_.logUsage(event, value); }
    bool registerDevice() override { return inner_.registerDevice(); }
    bool openURL(const std::string& url) override { return inner_.openURL(url); }

private:
    host::AppBridge& inner_;
};

// Stores each write at once, as a host without batches does: the game as it was before its
// writes were batched.
class WriteByWriteBridge final : public ForwardingBridge {
public:
    using ForwardingBridge::ForwardingBridge;
    void beginWriteBatch() override {}
    bool endWriteBatch() override { return true; }
};

// A data folder of its own, as a new player's.
struct NewPlayer {
    NewPlayer() { reopen(); }

    void close() {
        goods.reset();
        bridge.reset();
        db.reset();
    }
    void reopen() {
        close();
        db = host::openGameDatabase(folder.path());
        bridge = db ? host::SqliteAppBridge::create(*db, nullptr) : nullptr;
        goods = db ? host::SqliteGoodsInventory::create(*db) : nullptr;
    }
    bool ready() const { return bridge && goods; }

    // Every setting stored, "i:KEY" for the integers and "s:KEY" for the strings.
    std::map<std::string, std::string> settings() {
        std::map<std::string, std::string> all;
        for (const auto& [prefix, table] : {std::pair{"i:", "integer_settings"}, std::pair{"s:", "string_settings"}}) {
            const std::string select = std::string("SELECT key, value FROM ") + table;
            auto rows = db->prepare(select);
            while (rows.step() == host::SqliteStatement::Step::Row) all[prefix + rows.columnText(0)] = rows.columnText(1);
        }
        return all;
    }

    zdtest::ScratchDir folder;
    std::unique_ptr<host::SqliteDatabase> db;
    std::unique_ptr<host::SqliteAppBridge> bridge;
    std::unique_ptr<host::SqliteGoodsInventory> goods;
};
