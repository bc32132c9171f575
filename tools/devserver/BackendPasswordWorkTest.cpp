/*
 * Plays the service's part by hand: ask, catch Needed, call DoWork and ask again, with real
 * hashing at 10 iterations.
 */
#include "BackendPasswordWork.h"

#include <gtest/gtest.h>

#include <string>

#include "BackendCredentials.h"

namespace Hobnook::DevServer {
namespace {

TEST(BackendPasswordWork, AsksForEachCheckOnceThenAnswersItFromTheWorkDone) {
    const std::string record = BackendCredentials::HashPassword("secret-1", 10);
    BackendPasswordWork work;
    EXPECT_FALSE(work.HasWork());
    EXPECT_THROW(work.Matches("secret-1", record), BackendPasswordWork::Needed);
    // Two questions are open before a single DoWork, which must answer both.
    EXPECT_THROW(work.Matches("wrong-one", record), BackendPasswordWork::Needed);
    ASSERT_TRUE(work.HasWork());
    work.DoWork();
    EXPECT_FALSE(work.HasWork());
    EXPECT_TRUE(work.Matches("secret-1", record));
    EXPECT_FALSE(work.Matches("wrong-one", record));
    // A record that changed since is a new question.
    EXPECT_THROW(work.Matches("secret-1", BackendCredentials::HashPassword("secret-1", 10)),
                 BackendPasswordWork::Needed);
}

TEST(BackendPasswordWork, ANewRecordIsTheSameOnEveryRunOfTheAction) {
    BackendPasswordWork work;
    EXPECT_THROW(work.Hash("secret-2", 10), BackendPasswordWork::Needed);
    work.DoWork();
    const std::string first = work.Hash("secret-2", 10);
    // Since hashing anew would give another text, equality shows that the stored record is reused.
    EXPECT_EQ(work.Hash("secret-2", 10), first);
    EXPECT_TRUE(BackendCredentials::PasswordMatches("secret-2", first));
    EXPECT_EQ(first.find("secret-2"), std::string::npos);
}

}  // namespace
}  // namespace Hobnook::DevServer
