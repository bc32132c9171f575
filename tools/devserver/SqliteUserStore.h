#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/eos/IUserStore.h"

struct sqlite3;

namespace Hobnook::DevServer {

// The server's players in an SQLite file (or ":memory:"), so product user
// ids survive a restart. Every statement binds its values.
class SqliteUserStore : public Platform::Eos::IUserStore {
public:
    // Throws std::runtime_error when the database cannot be opened or set up.
    explicit SqliteUserStore(const std::string& path);
    ~SqliteUserStore() override;
    SqliteUserStore(const SqliteUserStore&) = delete;
    SqliteUserStore& operator=(const SqliteUserStore&) = delete;

    bool HasDevice(const std::string& deviceKeyHash) override;
    bool AddDevice(const std::string& deviceKeyHash) override;
    std::optional<std::string> FindUser(const std::string& credentialKey) override;
    bool AddUser(const std::string& credentialKey, const std::string& productUserId,
                 const std::string& displayName) override;

private:
    std::optional<std::string> QueryText(const char* sql, const std::string& value);
    bool Insert(const char* sql, const std::string& a, const std::string* b, const std::string* c);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
};

}  // namespace Hobnook::DevServer
