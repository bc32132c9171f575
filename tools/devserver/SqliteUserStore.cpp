/*
 * Stores device key hashes and users in SQLite through one connection. The public methods are
 * thin: lookups go through QueryText and additions through Insert, each of which takes the mutex,
 * prepares a fresh Statement, binds the values and steps it once. Uniqueness is left to the table
 * constraints instead of being looked up first, so a duplicate shows up as a failed insert. The
 * constructor either leaves an open database with its tables in place or throws.
 */
#include "SqliteUserStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/engine/Log.h"

namespace Hobnook::DevServer {
namespace {

// IF NOT EXISTS lets the same text run on a new file and on one that already holds players. The
// keys and the UNIQUE id are what make AddDevice and AddUser return false for duplicates.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS devices (key_hash TEXT PRIMARY KEY NOT NULL);"
    "CREATE TABLE IF NOT EXISTS users ("
    " credential TEXT PRIMARY KEY NOT NULL,"
    " product_user_id TEXT UNIQUE NOT NULL,"
    " display_name TEXT NOT NULL);";

// Finalizes a prepared statement on every way out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            _statement = nullptr;
        }
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return _statement != nullptr; }
    bool Bind(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the string need not
        // outlive it. Parameter indexes start at 1, column indexes at 0.
        return sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    int Step() { return sqlite3_step(_statement); }
    std::string ColumnText(int index) {
        // The pointer belongs to the statement and ends with it, so the text is copied into the
        // returned string. A NULL column becomes an empty string.
        const unsigned char* text = sqlite3_column_text(_statement, index);
        return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
    }

private:
    sqlite3_stmt* _statement = nullptr;
};

}  // namespace

SqliteUserStore::SqliteUserStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed. The message is copied first because closing frees it.
        const std::string reason = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot open the user database: " + reason);
    }
    char* message = nullptr;
    if (sqlite3_exec(_db, Schema, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        // The destructor does not run when a constructor throws, so the connection is closed here.
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot set up the user database: " + reason);
    }
}

SqliteUserStore::~SqliteUserStore() {
    sqlite3_close(_db);
}

std::optional<std::string> SqliteUserStore::QueryText(const char* sql, const std::string& value) {
    std::lock_guard lock(_mutex);
    // Declared after the lock, so the statement is finalized while the mutex is still held.
    Statement statement(_db, sql);
    if (!statement.IsValid() || !statement.Bind(1, value)) {
        Platform::Engine::Log::Error("devserver: a user database query could not be prepared");
        return std::nullopt;
    }
    // No matching row and a failed step both end up as no value; only a failed preparation is
    // logged.
    if (statement.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return statement.ColumnText(0);
}

bool SqliteUserStore::Insert(const char* sql, const std::string& a, const std::string* b,
                             const std::string* c) {
    std::lock_guard lock(_mutex);
    Statement statement(_db, sql);
    // A null b or c means the SQL has no such parameter: the device insert binds one value, the
    // user insert three.
    if (!statement.IsValid() || !statement.Bind(1, a) || (b != nullptr && !statement.Bind(2, *b)) ||
        (c != nullptr && !statement.Bind(3, *c))) {
        Platform::Engine::Log::Error("devserver: a user database insert could not be prepared");
        return false;
    }
    // A key that is already there fails the constraint: reported as false.
    return statement.Step() == SQLITE_DONE;
}

bool SqliteUserStore::HasDevice(const std::string& deviceKeyHash) {
    return QueryText("SELECT key_hash FROM devices WHERE key_hash = ?1", deviceKeyHash).has_value();
}

bool SqliteUserStore::AddDevice(const std::string& deviceKeyHash) {
    return Insert("INSERT INTO devices (key_hash) VALUES (?1)", deviceKeyHash, nullptr, nullptr);
}

std::optional<std::string> SqliteUserStore::FindUser(const std::string& credentialKey) {
    return QueryText("SELECT product_user_id FROM users WHERE credential = ?1", credentialKey);
}

bool SqliteUserStore::AddUser(const std::string& credentialKey, const std::string& productUserId,
                              const std::string& displayName) {
    return Insert("INSERT INTO users (credential, product_user_id, display_name) VALUES (?1, ?2, ?3)",
                  credentialKey, &productUserId, &displayName);
}

}  // namespace Hobnook::DevServer
