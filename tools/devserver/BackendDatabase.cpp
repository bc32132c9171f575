/*
 * Wraps one SQLite connection with prepared statements, a statement cache and transactions that
 * can nest. Opening the database also creates the tables. Prepare hands out a Statement, which is
 * bound, stepped and read, and whose destructor either gives it back to the cache or finalizes it.
 * A Transaction undoes its work unless Commit was reached. SQLite failures in opening, preparing,
 * binding and stepping surface as BackendDatabaseError. Statements and transactions point into the
 * database object, so they must be gone before it is destroyed.
 */
#include "BackendDatabase.h"

#include <sqlite3.h>

namespace Hobnook::DevServer {
namespace {

// Runs on every open, which IF NOT EXISTS makes harmless. For the same reason a column added to
// one of these tables does not reach a database file that already has the table. The keys carry
// rules that other code depends on: the primary keys of backend_missions and
// backend_mission_events make INSERT OR IGNORE skip repeats, and the one on backend_daily_login is
// the target of its ON CONFLICT clause.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS backend_users ("
    " uid TEXT PRIMARY KEY NOT NULL,"
    " username TEXT NOT NULL,"
    " username_key TEXT UNIQUE NOT NULL,"
    " gender TEXT NOT NULL DEFAULT 'Null',"
    " timezone TEXT NOT NULL DEFAULT '',"
    " password_hash TEXT,"
    " skin TEXT NOT NULL DEFAULT 'duck.default',"
    " equipped_hats TEXT NOT NULL DEFAULT '',"
    " equipped_glasses TEXT NOT NULL DEFAULT '',"
    " coin INTEGER NOT NULL DEFAULT 0,"
    " gem INTEGER NOT NULL DEFAULT 0,"
    " is_pass_tutorial INTEGER NOT NULL DEFAULT 0,"
    " referral_code TEXT UNIQUE NOT NULL,"
    " referred_by TEXT,"
    " invited_count INTEGER NOT NULL DEFAULT 0,"
    " match_bonus_coins INTEGER NOT NULL DEFAULT 0,"
    " deleted INTEGER NOT NULL DEFAULT 0,"
    " created_at INTEGER NOT NULL,"
    " last_seen INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS backend_tokens ("
    " uid TEXT NOT NULL,"
    " token_hash TEXT NOT NULL,"
    " issued_at INTEGER NOT NULL,"
    " revoked INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS backend_tokens_uid ON backend_tokens (uid, revoked);"
    "CREATE TABLE IF NOT EXISTS backend_inventory ("
    " uid TEXT NOT NULL, item TEXT NOT NULL, PRIMARY KEY (uid, item));"
    "CREATE TABLE IF NOT EXISTS backend_levels ("
    " uid TEXT NOT NULL, level INTEGER NOT NULL, stars INTEGER NOT NULL DEFAULT 0,"
    " owned INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (uid, level));"
    "CREATE TABLE IF NOT EXISTS backend_achievements ("
    " uid TEXT NOT NULL, kind TEXT NOT NULL, key TEXT NOT NULL, value REAL NOT NULL DEFAULT 0,"
    " PRIMARY KEY (uid, kind, key));"
    "CREATE TABLE IF NOT EXISTS backend_daily_login ("
    " uid TEXT PRIMARY KEY NOT NULL, streak INTEGER NOT NULL, last_day INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS backend_missions ("
    " uid TEXT NOT NULL, day_key TEXT NOT NULL, mission_id TEXT NOT NULL,"
    " progress INTEGER NOT NULL DEFAULT 0, completed INTEGER NOT NULL DEFAULT 0,"
    " claimed INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (uid, day_key, mission_id));"
    "CREATE TABLE IF NOT EXISTS backend_mission_events ("
    " uid TEXT NOT NULL, event_id TEXT NOT NULL, PRIMARY KEY (uid, event_id));"
    // One row per direction: (uid, other_uid) and (other_uid, uid).
    "CREATE TABLE IF NOT EXISTS backend_friends ("
    " uid TEXT NOT NULL, other_uid TEXT NOT NULL, since INTEGER NOT NULL, PRIMARY KEY (uid, other_uid));"
    "CREATE TABLE IF NOT EXISTS backend_friend_requests ("
    " from_uid TEXT NOT NULL, to_uid TEXT NOT NULL, sent_at INTEGER NOT NULL, PRIMARY KEY (from_uid, "
    "to_uid));"
    // The pair is stored with the smaller uid first, so it has one conversation.
    "CREATE TABLE IF NOT EXISTS backend_conversations ("
    " id TEXT PRIMARY KEY NOT NULL, low_uid TEXT NOT NULL, high_uid TEXT NOT NULL, UNIQUE (low_uid, "
    "high_uid));"
    "CREATE TABLE IF NOT EXISTS backend_messages ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, conversation_id TEXT NOT NULL, ts INTEGER NOT NULL,"
    " user_id TEXT NOT NULL, content TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS backend_messages_conversation ON backend_messages (conversation_id, id);"
    "CREATE TABLE IF NOT EXISTS backend_unread ("
    " conversation_id TEXT NOT NULL, uid TEXT NOT NULL, count INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (conversation_id, uid));"
    // The reply of each granted claim, replayed when the same claim id comes again.
    "CREATE TABLE IF NOT EXISTS backend_ad_claims ("
    " claim_id TEXT PRIMARY KEY NOT NULL, uid TEXT NOT NULL, source TEXT NOT NULL, skin TEXT NOT NULL,"
    " map TEXT NOT NULL, match_bonus INTEGER NOT NULL, reply TEXT NOT NULL, claimed_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS backend_ad_skin_progress ("
    " uid TEXT NOT NULL, skin TEXT NOT NULL, progress INTEGER NOT NULL, PRIMARY KEY (uid, skin));"
    // Counts of the UTC day "day" (days since 1970-01-01); last_claim 0 before the first.
    "CREATE TABLE IF NOT EXISTS backend_ad_state ("
    " uid TEXT PRIMARY KEY NOT NULL, last_claim INTEGER NOT NULL, day INTEGER NOT NULL,"
    " claims_today INTEGER NOT NULL, click_recoveries_today INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS backend_map_passes ("
    " uid TEXT NOT NULL, map TEXT NOT NULL, expires_at INTEGER NOT NULL, PRIMARY KEY (uid, map));"
    // User maps: "pending" until their document is in, then "published"; "deleted" leaves every list.
    "CREATE TABLE IF NOT EXISTS backend_maps ("
    " id TEXT PRIMARY KEY NOT NULL, creator TEXT NOT NULL, title TEXT NOT NULL DEFAULT '',"
    " price_gems INTEGER NOT NULL DEFAULT 0, price_coins INTEGER NOT NULL DEFAULT 0,"
    " version INTEGER NOT NULL DEFAULT 1, status TEXT NOT NULL, has_preview INTEGER NOT NULL DEFAULT 0,"
    " plays INTEGER NOT NULL DEFAULT 0, likes INTEGER NOT NULL DEFAULT 0,"
    " revenue_gems INTEGER NOT NULL DEFAULT 0, revenue_coins INTEGER NOT NULL DEFAULT 0,"
    " created_at INTEGER NOT NULL, published_at INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS backend_maps_creator ON backend_maps (creator);"
    "CREATE TABLE IF NOT EXISTS backend_map_likes ("
    " uid TEXT NOT NULL, map TEXT NOT NULL, liked_at INTEGER NOT NULL, PRIMARY KEY (uid, map));"
    "CREATE INDEX IF NOT EXISTS backend_map_likes_map ON backend_map_likes (map, liked_at);"
    "CREATE TABLE IF NOT EXISTS backend_map_owners ("
    " uid TEXT NOT NULL, map TEXT NOT NULL, bought_at INTEGER NOT NULL, PRIMARY KEY (uid, map));"
    "CREATE TABLE IF NOT EXISTS backend_map_sales ("
    " map TEXT NOT NULL, creator TEXT NOT NULL, gems INTEGER NOT NULL, coins INTEGER NOT NULL,"
    " sold_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS backend_map_sales_creator ON backend_map_sales (creator, sold_at);"
    // The creator's totals when last acknowledged, so the summary's deltas start again from there.
    "CREATE TABLE IF NOT EXISTS backend_creator_ack ("
    " uid TEXT PRIMARY KEY NOT NULL, revenue_gems INTEGER NOT NULL, revenue_coins INTEGER NOT NULL,"
    " likes INTEGER NOT NULL, plays INTEGER NOT NULL);";

}  // namespace

BackendDatabase::BackendDatabase(const std::string& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
        // SQLite usually leaves a handle even when opening fails. It holds the error text, so the
        // message is copied before the close; without a handle, memory ran out.
        const std::string reason = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw BackendDatabaseError("cannot open the backend database: " + reason);
    }
    // The online services' players share the file through their own connection.
    sqlite3_busy_timeout(_db, 5000);
    try {
        Exec(Schema);
    } catch (...) {
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

BackendDatabase::~BackendDatabase() {
    // Finalizing comes first because sqlite3_close refuses to close a connection that still has
    // prepared statements.
    for (auto& [sql, cached] : _cache) {
        sqlite3_finalize(cached.Statement);
    }
    sqlite3_close(_db);
}

void BackendDatabase::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before sqlite3_free releases SQLite's own buffer.
        const std::string reason = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw BackendDatabaseError("backend database: " + reason);
    }
}

// Looks the SQL text up in the cache and marks the entry as taken until the Statement is
// destroyed. If the entry is already taken, as when the same query runs inside a loop over itself,
// or if the cache is full, the caller gets a separate statement that is finalized after use. Since
// the text is the key, values belong in bindings: SQL built with values inside it would fill the
// cache with entries used once.
BackendDatabase::Statement BackendDatabase::Prepare(const char* sql) {
    const auto found = _cache.find(sql);
    if (found != _cache.end()) {
        if (found->second.InUse) {
            return Statement(_db, sql);
        }
        found->second.InUse = true;
        return Statement(_db, found->second.Statement, &found->second.InUse);
    }
    if (_cache.size() >= MaxCachedStatements) {
        return Statement(_db, sql);
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw BackendDatabaseError(std::string("backend database prepare: ") + sqlite3_errmsg(_db));
    }
    // The entry is made after the prepare succeeded, so a faulty text leaves nothing behind. The
    // Statement keeps a pointer to InUse, so entries must not be moved or removed while one is
    // out.
    Cached& cached = _cache[sql];
    cached.Statement = statement;
    cached.InUse = true;
    return Statement(_db, statement, &cached.InUse);
}

// This form has no InUse flag and so owns its statement. If the prepare fails, SQLite sets the
// pointer to null, and the throw leaves nothing to finalize.
BackendDatabase::Statement::Statement(sqlite3* db, const char* sql) : _db(db) {
    Check(sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr), "prepare");
}

BackendDatabase::Statement::Statement(sqlite3* db, sqlite3_stmt* statement, bool* inUse)
    : _db(db), _statement(statement), _inUse(inUse) {}

BackendDatabase::Statement::~Statement() {
    if (_inUse != nullptr) {
        // Kept for the next use of the same text, with nothing left of this one.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
        *_inUse = false;
        return;
    }
    sqlite3_finalize(_statement);
}

// Both pointers are cleared in the source so that its destructor does nothing: finalizing null has
// no effect, and the InUse flag stays set for the new owner.
BackendDatabase::Statement::Statement(Statement&& other) noexcept
    : _db(other._db), _statement(other._statement), _inUse(other._inUse) {
    other._statement = nullptr;
    other._inUse = nullptr;
}

void BackendDatabase::Statement::Check(int code, const char* what) const {
    if (code != SQLITE_OK) {
        throw BackendDatabaseError(std::string("backend database ") + what + ": " + sqlite3_errmsg(_db));
    }
}

// Parameter numbers start at 1, while the columns read by Int and Text start at 0.
// SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary may be passed.
BackendDatabase::Statement& BackendDatabase::Statement::Bind(int index, std::string_view text) {
    Check(sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

BackendDatabase::Statement& BackendDatabase::Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(_statement, index, value), "bind");
    return *this;
}

BackendDatabase::Statement& BackendDatabase::Statement::BindNull(int index) {
    Check(sqlite3_bind_null(_statement, index), "bind");
    return *this;
}

// True means a row is ready to read, false that the statement has finished. Anything else throws,
// including a lock that outlasted the busy timeout.
bool BackendDatabase::Statement::Step() {
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    throw BackendDatabaseError(std::string("backend database step: ") + sqlite3_errmsg(_db));
}

// Steps to the end and drops any rows, which suits statements run for their effect.
void BackendDatabase::Statement::Run() {
    while (Step()) {
    }
}

// SQL NULL reads as 0 here and as an empty string in Text, so use IsNull where the difference
// matters.
std::int64_t BackendDatabase::Statement::Int(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string BackendDatabase::Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(_statement, column);
    // Asked after sqlite3_column_text, which may convert the value first; the size then belongs to
    // the converted text. Using it keeps zero bytes inside the text.
    const int size = sqlite3_column_bytes(_statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                           : std::string();
}

// Call this before Int or Text on the same column, as SQLite leaves the type undefined after a
// conversion.
bool BackendDatabase::Statement::IsNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

// Autocommit is off while a transaction is open, which is how an inner one is recognized; it
// becomes a savepoint because SQLite does not nest BEGIN. IMMEDIATE takes the write lock at the
// start, so waiting for another writer happens here and not halfway through the work.
BackendDatabase::Transaction::Transaction(BackendDatabase& database)
    : _database(database), _nested(sqlite3_get_autocommit(database._db) == 0) {
    // Kept prepared like any statement: every action begins and ends one.
    _database.Prepare(_nested ? "SAVEPOINT backend_nested" : "BEGIN IMMEDIATE").Run();
}

BackendDatabase::Transaction::~Transaction() {
    if (_done) {
        return;
    }
    try {
        if (_nested) {
            _database.Prepare("ROLLBACK TO backend_nested").Run();
            // ROLLBACK TO undoes the changes but leaves the savepoint open, so it has to be
            // released as well. The outer transaction goes on and can still commit its own work.
            _database.Prepare("RELEASE backend_nested").Run();
        } else {
            _database.Prepare("ROLLBACK").Run();
        }
    } catch (const BackendDatabaseError&) {
        // SQLite rolls back by itself what it could not finish; nothing is left to undo here.
    }
}

// For an inner transaction this just merges its changes into the outer one, whose rollback would
// still undo them. _done is set last, so when the statement throws, the destructor still tries to
// roll back.
void BackendDatabase::Transaction::Commit() {
    _database.Prepare(_nested ? "RELEASE backend_nested" : "COMMIT").Run();
    _done = true;
}

}  // namespace Hobnook::DevServer
