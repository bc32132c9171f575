#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BackendDatabaseError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Hobnook::DevServer {

// The backend's SQLite tables, in the same file as the online services'
// players (or ":memory:"). Every statement binds its values; a failure of
// the database itself throws BackendDatabaseError, which the service
// answers as a server fault after rolling the action back.
class BackendDatabase {
public:
    class Statement;
    class Transaction;

    // Throws BackendDatabaseError when the file cannot be opened or set up.
    explicit BackendDatabase(const std::string& path);
    ~BackendDatabase();
    BackendDatabase(const BackendDatabase&) = delete;
    BackendDatabase& operator=(const BackendDatabase&) = delete;

    // Statements are kept prepared once used: the same text comes back
    // reset, its bindings cleared. A text already in use (a statement
    // alive twice) is prepared afresh.
    Statement Prepare(const char* sql);
    // One action at a time: held by the service around each transaction.
    std::mutex& Mutex() { return _mutex; }

    // Statement texts kept prepared at most; the server's own are far fewer.
    static constexpr std::size_t MaxCachedStatements = 512;

private:
    struct Cached {
        sqlite3_stmt* Statement = nullptr;
        bool InUse = false;
    };

    void Exec(const char* sql);

    sqlite3* _db = nullptr;
    std::mutex _mutex;
    std::unordered_map<std::string, Cached> _cache;
};

// A prepared statement; finalized when it goes. Bind indexes start at 1,
// column indexes at 0.
class BackendDatabase::Statement {
public:
    Statement(sqlite3* db, const char* sql);
    // A kept statement: given back (reset) rather than finalized.
    Statement(sqlite3* db, sqlite3_stmt* statement, bool* inUse);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);
    Statement& BindNull(int index);
    // True while a row is there; false once the statement is done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    void Check(int code, const char* what) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _statement = nullptr;
    bool* _inUse = nullptr;
};

// BEGIN IMMEDIATE on construction; rolled back when it goes uncommitted,
// so a refused or failed action leaves nothing behind. Inside another
// transaction it is a savepoint of it, so a caller can wrap actions in a
// transaction of its own and undo them all.
class BackendDatabase::Transaction {
public:
    explicit Transaction(BackendDatabase& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    BackendDatabase& _database;
    bool _nested = false;
    bool _done = false;
};

}  // namespace Hobnook::DevServer
