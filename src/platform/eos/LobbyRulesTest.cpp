#include "platform/eos/LobbyRules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/eos/P2PRules.h"

namespace Platform::Eos {
namespace {

TEST(LobbyRules, LimitsAtTheirBoundaries) {
    struct Case {
        const char* name;
        bool actual;
        bool expected;
    };
    const Case cases[] = {
        {"0 members", LobbyRules::IsValidMaxMembers(0), false},
        {"1 member", LobbyRules::IsValidMaxMembers(1), true},
        {"64 members", LobbyRules::IsValidMaxMembers(64), true},
        {"65 members", LobbyRules::IsValidMaxMembers(65), false},
        {"empty key", LobbyRules::IsValidAttributeKey(""), false},
        {"64-char key", LobbyRules::IsValidAttributeKey(std::string(64, 'k')), true},
        {"65-char key", LobbyRules::IsValidAttributeKey(std::string(65, 'k')), false},
        {"empty value", LobbyRules::IsValidAttributeValue(""), true},
        {"1000-byte value", LobbyRules::IsValidAttributeValue(std::string(1000, 'v')), true},
        {"1001-byte value", LobbyRules::IsValidAttributeValue(std::string(1001, 'v')), false},
        {"empty bucket", LobbyRules::IsValidBucketId(""), false},
        {"0 results", LobbyRules::IsValidSearchResultCount(0), false},
        {"200 results", LobbyRules::IsValidSearchResultCount(200), true},
        {"201 results", LobbyRules::IsValidSearchResultCount(201), false},
        {"max below members", LobbyRules::CanSetMaxMembers(2, 3), false},
        {"max equal to members", LobbyRules::CanSetMaxMembers(3, 3), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST(P2PRules, SocketNamesAndPacketSizes) {
    struct Case {
        std::string socket;
        bool valid;
    };
    const Case sockets[] = {
        {"", false},
        {"Quillnet", true},
        {std::string(32, 'a'), true},
        {std::string(33, 'a'), false},
        {"two words", false},
        {"quill-net", false},
        {"Q1", true},
    };
    for (const Case& c : sockets) {
        EXPECT_EQ(P2PRules::IsValidSocketName(c.socket), c.valid) << "socket \"" << c.socket << "\"";
    }
    EXPECT_TRUE(P2PRules::IsValidPacketSize(1170));
    EXPECT_FALSE(P2PRules::IsValidPacketSize(1171));
}

}  // namespace
}  // namespace Platform::Eos
