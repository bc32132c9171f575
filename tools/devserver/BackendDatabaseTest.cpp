/*
 * Exercises the database wrapper on in-memory databases, a new one for each test, so no rows carry
 * over between them. One test follows a prepared statement through reuse, the other follows nested
 * transactions through commit and rollback. Both fill the users table through a small insert
 * helper and judge the outcome by its row count.
 */
#include "BackendDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::DevServer {
namespace {

std::int64_t CountUsers(BackendDatabase& db) {
    BackendDatabase::Statement count = db.Prepare("SELECT COUNT(*) FROM backend_users");
    return count.Step() ? count.Int(0) : -1;
}

void AddUser(BackendDatabase& db, const std::string& uid) {
    // The uid is bound once and fills four columns, so two calls with different uids also differ
    // in username and referral code.
    db.Prepare(
          "INSERT INTO backend_users (uid, username, username_key, referral_code, created_at, last_seen)"
          " VALUES (?1, ?1, ?1, ?1, 0, 0)")
        .Bind(1, uid)
        .Run();
}

TEST(BackendDatabase, AKeptStatementComesBackResetWithItsBindingsCleared) {
    BackendDatabase db(":memory:");
    AddUser(db, "a");
    AddUser(db, "b");
    const char* sql = "SELECT uid FROM backend_users WHERE uid = ?1";
    {
        BackendDatabase::Statement first = db.Prepare(sql);
        first.Bind(1, std::string("a"));
        ASSERT_TRUE(first.Step());
        EXPECT_EQ(first.Text(0), "a");
        // The same text while the first is alive: a statement of its own.
        BackendDatabase::Statement second = db.Prepare(sql);
        second.Bind(1, std::string("b"));
        ASSERT_TRUE(second.Step());
        EXPECT_EQ(second.Text(0), "b");
        EXPECT_EQ(first.Text(0), "a");
    }
    BackendDatabase::Statement again = db.Prepare(sql);
    // Comparing uid with SQL NULL is never true, so no row comes back. A leftover "a" or "b" would
    // match one.
    EXPECT_FALSE(again.Step()) << "no binding is left over: the parameter is null";
    EXPECT_EQ(CountUsers(db), 2);
}

TEST(BackendDatabase, ATransactionInsideAnotherIsUndoneWithIt) {
    BackendDatabase db(":memory:");
    {
        BackendDatabase::Transaction outer(db);
        {
            BackendDatabase::Transaction committed(db);
            AddUser(db, "kept-for-now");
            committed.Commit();
        }
        {
            BackendDatabase::Transaction refused(db);
            AddUser(db, "rolled-back");
        }
        // The outer transaction is still open here, and its own connection already sees the
        // uncommitted row.
        EXPECT_EQ(CountUsers(db), 1) << "the inner rollback undid only its own row";
    }
    EXPECT_EQ(CountUsers(db), 0) << "the outer rollback undid everything inside it";
    {
        BackendDatabase::Transaction alone(db);
        AddUser(db, "stays");
        alone.Commit();
    }
    EXPECT_EQ(CountUsers(db), 1);
}

}  // namespace
}  // namespace Hobnook::DevServer
