/*
 * Writes through one store, closes it and reads the same file through a second, which shows that
 * the data is on disk. The texts contain quotes and SQL, so they come back unchanged only if they
 * are bound as values.
 */
#include "SqliteUserStore.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/TestFolder.h"

namespace Hobnook::DevServer {
namespace {

TEST(SqliteUserStore, UsersSurviveAReopenAndTextIsStoredAsIs) {
    Platform::Engine::TestFolder folder;
    const std::string path = folder.Path() + "/users.sqlite";
    // Texts that would change a statement pasted together from them.
    const std::string hostileDevice = "x'); DROP TABLE users; --";
    const std::string hostileCredential = "device:' OR '1'='1";
    {
        SqliteUserStore store(path);
        EXPECT_TRUE(store.AddDevice(hostileDevice));
        EXPECT_FALSE(store.AddDevice(hostileDevice));
        EXPECT_TRUE(store.AddUser(hostileCredential, "0123456789abcdef0123456789abcdef", "Cook"));
        // The credential is taken, so the new id is refused; the lookup after the reopen still
        // finds the first one.
        EXPECT_FALSE(store.AddUser(hostileCredential, "ffffffffffffffffffffffffffffffff", "Other"));
        // Here the credential is new and the UNIQUE product user id is what refuses the row.
        EXPECT_FALSE(store.AddUser("device:other", "0123456789abcdef0123456789abcdef", "Same id"));
    }
    SqliteUserStore reopened(path);
    EXPECT_TRUE(reopened.HasDevice(hostileDevice));
    EXPECT_FALSE(reopened.HasDevice("x"));
    EXPECT_EQ(reopened.FindUser(hostileCredential), "0123456789abcdef0123456789abcdef");
    // If the stored quotes acted as SQL, this unrelated credential could match a row.
    EXPECT_FALSE(reopened.FindUser("device:anything").has_value());
}

TEST(SqliteUserStore, UnopenablePathIsRefused) {
    EXPECT_THROW(SqliteUserStore("/nonexistent-folder/for/sure/users.sqlite"), std::runtime_error);
}

}  // namespace
}  // namespace Hobnook::DevServer
