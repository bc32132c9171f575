/*
 * Checks the shared text helpers and the FriendRequestPopup functions that have to agree with them
 * or compare request sets. The cases sit on the edges: empty input, exactly ten characters, one
 * more than ten, and a null on either side.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/screens/social/FriendRequestPopup.h"
#include "ui/screens/social/SocialScreenText.h"

namespace HN::UI::Screens {
namespace {

TEST(SocialScreenTextTest, ShortUidKeepsTenCharactersAndNeverCutsOneApart) {
    struct Case {
        std::string uid;
        std::string shown;
    };
    // The last case is eleven two-byte characters, 22 bytes. Counting bytes instead of characters
    // would keep only five of them.
    const std::vector<Case> cases = {
        {"", "?"},
        {"abc", "abc"},
        {"0123456789", "0123456789"},
        {"0123456789a", "0123456789\xE2\x80\xA6"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocialScreenText::ShortUid(c.uid), c.shown) << c.uid;
        // The popup has its own ShortUid entry point, held to the same table so that both show a
        // uid alike.
        EXPECT_EQ(FriendRequestPopup::ShortUid(c.uid), c.shown) << c.uid;
    }
}

TEST(SocialScreenTextTest, CaseBlindComparisonsAndTrim) {
    EXPECT_TRUE(SocialScreenText::EqualsIgnoreCase("TwoVsTwo", "twovstwo"));
    // The trailing space counts: sizes 8 and 9 differ, so no letter is compared.
    EXPECT_FALSE(SocialScreenText::EqualsIgnoreCase("TwoVsTwo", "TwoVsTwo "));
    EXPECT_TRUE(SocialScreenText::ContainsIgnoreCase("Error: CANNOT_friend_self!", "cannot_friend_self"));
    // The needle is longer than the text, so sharing its beginning is not enough.
    EXPECT_FALSE(SocialScreenText::ContainsIgnoreCase("cannot_friend", "cannot_friend_self"));
    EXPECT_EQ(SocialScreenText::Trim(" \t Ann \n"), "Ann");
    EXPECT_EQ(SocialScreenText::Trim("   "), "");
}

TEST(SocialScreenTextTest, RequestSetsEqualByCountAndMembership) {
    using Set = std::set<std::string, std::less<>>;
    const Set ab = {"a", "b"};
    // Reversed on purpose: the set is sorted and the vector is not, so order must not matter.
    const std::vector<std::string> ba = {"b", "a"};
    const std::vector<std::string> a = {"a"};
    EXPECT_TRUE(FriendRequestPopup::RequestSetsEqual(nullptr, nullptr));
    EXPECT_FALSE(FriendRequestPopup::RequestSetsEqual(&ab, nullptr));
    EXPECT_FALSE(FriendRequestPopup::RequestSetsEqual(nullptr, &ba));
    EXPECT_TRUE(FriendRequestPopup::RequestSetsEqual(&ab, &ba));
    EXPECT_FALSE(FriendRequestPopup::RequestSetsEqual(&ab, &a));
}

}  // namespace
}  // namespace HN::UI::Screens
