#include "net/lobby/MatchEpochTuple.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Lobby {
namespace {

using Attributes = std::vector<LobbyAttributeEntry>;

TEST(MatchEpochTuple, OpenWritesAllThreeAndCloseKeepsTheEpoch) {
    EXPECT_EQ(MatchEpochTuple::OpenAttributes(3),
              (Attributes{{"match_started", "1"}, {"match_phase", "IN_MATCH"}, {"match_epoch", "3"}}));
    EXPECT_EQ(MatchEpochTuple::CloseAttributes(),
              (Attributes{{"match_started", "0"}, {"match_phase", "LOBBY"}}));
    EXPECT_EQ(MatchEpochTuple::InitialAttributes(),
              (Attributes{{"match_started", "0"}, {"match_phase", "LOBBY"}, {"match_epoch", "0"}}));
}

TEST(MatchEpochTuple, OpenNeedsFlagAndPhase) {
    using Text = std::optional<std::string>;
    struct Case {
        Text started;
        Text phase;
        bool open;
    };
    const Case cases[] = {
        {"1", "IN_MATCH", true},           {"0", "IN_MATCH", false},   {"1", "LOBBY", false},
        {std::nullopt, "IN_MATCH", false}, {"1", std::nullopt, false}, {"true", "IN_MATCH", false},
        {"1", "in_match", false},          {" 1", "IN_MATCH", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchEpochTuple::IsOpen(c.started, c.phase), c.open)
            << c.started.value_or("<missing>") << " / " << c.phase.value_or("<missing>");
    }
}

TEST(MatchEpochTuple, NextEpochCountsOnFromWhatTheRoomHolds) {
    using Text = std::optional<std::string>;
    struct Case {
        Text current;
        std::optional<std::int32_t> next;
    };
    const Case cases[] = {
        {std::nullopt, 1},
        {"0", 1},
        {"4", 5},
        {"junk", 1},
        {"-7", 1},
        {"2147483646", 2147483647},
        {"2147483647", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchEpochTuple::NextEpoch(c.current), c.next) << c.current.value_or("<missing>");
    }
}

}  // namespace
}  // namespace Hobnook::Net::Lobby
