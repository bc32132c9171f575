/*
 * Checks how a match result is recorded, cleared and mapped to a screen, and how its roster and
 * local id are chosen. The rule and screen tests call static functions with plain values and need
 * no setup. The others use a fixture that registers a fake roster source, because MatchResult
 * keeps its state in statics shared by the whole test process. Each of those tests fills the fake
 * first and records afterwards, as the source is read during recording.
 */
#include "shell/match/MatchResult.h"

#include <gtest/gtest.h>

#include "shell/match/MatchRosterRules.h"

namespace Hobnook::Core {

using Gameplay::Kitchen::MatchOverPayload;
using Net::Lobby::RosterMember;

namespace {

RosterMember Member(const std::string& uid, int joinOrder) {
    RosterMember member;
    member.Uid = uid;
    member.JoinOrder = joinOrder;
    return member;
}

// Reduces a roster to its ids in order, so one comparison checks both who is present and how they
// are sorted.
std::vector<std::string> Uids(const std::vector<RosterMember>& roster) {
    std::vector<std::string> uids;
    for (const RosterMember& member : roster) {
        uids.push_back(member.Uid);
    }
    return uids;
}

// Answers straight from its public fields. They start without a value, so a test sets just the
// services it wants to exist.
class FakeRosterSource : public IMatchRosterSource {
public:
    std::optional<std::vector<RosterMember>> committed;
    std::optional<std::vector<RosterMember>> orchestrator;
    std::optional<std::string> sessionUid;
    std::optional<std::string> teamMuteUid;

    std::optional<std::vector<RosterMember>> CommittedRoster() const override { return committed; }
    std::optional<std::vector<RosterMember>> OrchestratorRoster() const override { return orchestrator; }
    std::optional<std::string> SessionLocalUid() const override { return sessionUid; }
    std::optional<std::string> TeamMuteLocalUid() const override { return teamMuteUid; }
};

class MatchResultFixture : public ::testing::Test {
protected:
    // Results left by an earlier test in the same process would leak in through the statics, so
    // each test starts from a cleared state.
    MatchResultFixture() {
        MatchResult::Clear();
        MatchResult::SetRosterSource(&source);
    }
    // The destructor body runs before the members are destroyed, so the static pointer is dropped
    // while the fake is still alive.
    ~MatchResultFixture() override {
        MatchResult::SetRosterSource(nullptr);
        MatchResult::Clear();
    }
    FakeRosterSource source;
};

TEST(MatchRosterRules, RosterAndLocalUidFallBackInOrder) {
    using Roster = std::optional<std::vector<RosterMember>>;
    // An absent roster and a present but empty one are separate inputs, because the rule treats
    // them differently depending on which side they come from.
    const Roster none;
    const Roster empty = std::vector<RosterMember>{};
    const Roster committed = std::vector<RosterMember>{Member("c", 0)};
    const Roster orchestrator = std::vector<RosterMember>{Member("o", 0)};
    struct Case {
        const char* name;
        Roster committed;
        Roster orchestrator;
        std::optional<std::vector<std::string>> uids;
    };
    // The fourth and last rows differ on purpose: an empty committed roster is discarded and
    // leaves nothing, while an empty orchestrator roster is returned as a value.
    const Case cases[] = {
        {"committed wins", committed, orchestrator, std::vector<std::string>{"c"}},
        {"empty committed falls back", empty, orchestrator, std::vector<std::string>{"o"}},
        {"no session falls back", none, orchestrator, std::vector<std::string>{"o"}},
        {"empty committed, no orchestrator", empty, none, std::nullopt},
        {"nothing", none, none, std::nullopt},
        {"empty orchestrator stays", none, empty, std::vector<std::string>{}},
    };
    for (const Case& c : cases) {
        const Roster roster = MatchRosterRules::ResolveRoster(c.committed, c.orchestrator);
        // This has to stop the test on a mismatch, because the block below dereferences both
        // optionals after testing just one.
        ASSERT_EQ(roster.has_value(), c.uids.has_value()) << c.name;
        if (roster.has_value()) {
            EXPECT_EQ(Uids(*roster), *c.uids) << c.name;
        }
    }
    // The session id wins when it has text; an empty one and an absent one both give way to the
    // second id, and with neither the result is an empty string.
    EXPECT_EQ(MatchRosterRules::ResolveLocalUid(std::string("s"), std::string("t")), "s");
    EXPECT_EQ(MatchRosterRules::ResolveLocalUid(std::string(""), std::string("t")), "t");
    EXPECT_EQ(MatchRosterRules::ResolveLocalUid(std::nullopt, std::string("t")), "t");
    EXPECT_EQ(MatchRosterRules::ResolveLocalUid(std::nullopt, std::nullopt), "");
}

TEST_F(MatchResultFixture, RecordsEveryPayloadFieldAndSortedRoster) {
    // Join orders 3, 0, 2, 1 are deliberately shuffled, and sorting them yields a, b, d, c.
    source.committed =
        std::vector<RosterMember>{Member("c", 3), Member("a", 0), Member("d", 2), Member("b", 1)};
    source.sessionUid = "b";
    MatchOverPayload payload;
    // The values in each red and blue pair differ, so a swapped copy between the two sides would
    // fail below.
    payload.BlueScore = 310;
    payload.RedScore = 280;
    payload.Stars = 3;
    payload.BlueDelivered = 9;
    payload.BlueFailed = 2;
    payload.RedDelivered = 8;
    payload.RedFailed = 4;
    payload.StarThreshold1 = 100;
    payload.StarThreshold2 = 200;
    payload.StarThreshold3 = 300;
    payload.PlayerCount = 4;
    payload.IsPvp = true;
    // Both round values are below 1 and have to be read back as 1, while the player count of 4 has
    // to pass unchanged.
    payload.RoundIndex1Based = 0;
    payload.TotalRounds = -2;
    payload.LevelId = "pvp_alley";
    MatchResult::SetFromPayload(payload);

    EXPECT_TRUE(MatchResult::HasValue);
    EXPECT_EQ(Uids(MatchResult::Players()), (std::vector<std::string>{"a", "b", "d", "c"}));
    EXPECT_EQ(MatchResult::LocalPlayerUid, "b");
    EXPECT_EQ(MatchResult::Score, 310);
    EXPECT_EQ(MatchResult::RedScore, 280);
    EXPECT_EQ(MatchResult::Stars, 3);
    EXPECT_EQ(MatchResult::Delivered, 9);
    EXPECT_EQ(MatchResult::Failed, 2);
    EXPECT_EQ(MatchResult::RedDelivered, 8);
    EXPECT_EQ(MatchResult::RedFailed, 4);
    EXPECT_EQ(MatchResult::StarThreshold1, 100);
    EXPECT_EQ(MatchResult::StarThreshold2, 200);
    EXPECT_EQ(MatchResult::StarThreshold3, 300);
    EXPECT_EQ(MatchResult::PlayerCount, 4);
    EXPECT_TRUE(MatchResult::IsPvp);
    EXPECT_FALSE(MatchResult::IsRoundSummary);
    EXPECT_EQ(MatchResult::RoundIndex1Based, 1);
    EXPECT_EQ(MatchResult::TotalRounds, 1);
    EXPECT_EQ(MatchResult::LevelId, "pvp_alley");
    EXPECT_EQ(MatchResult::ResolveScreen(), ResultsScreenKind::PvpFinal);
}

// Covers both fallbacks in one recording: the roster comes from the orchestrator and the id from
// the team mute answer.
TEST_F(MatchResultFixture, EmptyCommittedRosterFallsBackToOrchestrator) {
    source.committed = std::vector<RosterMember>{};
    // The guest and the twin share join order 1, so the expected host, guest, twin also proves
    // that ties keep their incoming order.
    source.orchestrator = std::vector<RosterMember>{Member("guest", 1), Member("host", 0), Member("twin", 1)};
    // Present but empty, which must count as no id at all.
    source.sessionUid = "";
    source.teamMuteUid = "guest";
    MatchResult::Set(10, 1, 1, 0);
    EXPECT_EQ(Uids(MatchResult::Players()), (std::vector<std::string>{"host", "guest", "twin"}));
    EXPECT_EQ(MatchResult::LocalPlayerUid, "guest");
}

TEST_F(MatchResultFixture, SimpleResultIsCooperativeWithMissingThresholds) {
    // Planted so that the empty LevelId expected below shows that Set replaces the level and does
    // not keep it.
    MatchResult::LevelId = "level_1_1_4";
    MatchResult::Set(120, 2, 5, 1);
    EXPECT_TRUE(MatchResult::HasValue);
    EXPECT_EQ(MatchResult::Score, 120);
    EXPECT_EQ(MatchResult::Stars, 2);
    EXPECT_EQ(MatchResult::Delivered, 5);
    EXPECT_EQ(MatchResult::Failed, 1);
    // The literal pins the value of MissingThreshold, the largest signed 32-bit integer, so
    // changing the constant fails here.
    EXPECT_EQ(MatchResult::StarThreshold1, 2147483647);
    EXPECT_EQ(MatchResult::StarThreshold3, 2147483647);
    EXPECT_EQ(MatchResult::PlayerCount, 1);
    EXPECT_EQ(MatchResult::RoundIndex1Based, 1);
    EXPECT_EQ(MatchResult::TotalRounds, 1);
    EXPECT_FALSE(MatchResult::IsPvp);
    EXPECT_FALSE(MatchResult::IsRoundSummary);
    EXPECT_EQ(MatchResult::LevelId, "");
    EXPECT_EQ(MatchResult::ResolveScreen(), ResultsScreenKind::TeamFinal);
}

TEST_F(MatchResultFixture, RoundSummaryKeepsTheRecordedLevel) {
    MatchResult::LevelId = "level_1_1_4";
    // In argument order: score 50, 1 star, 3 delivered, 0 failed, round 2 of 3, thresholds 40, 80
    // and 120, not versus, and zeros for red.
    MatchResult::SetRoundSummary(50, 1, 3, 0, 2, 3, 40, 80, 120, false, 0, 0, 0);
    EXPECT_TRUE(MatchResult::IsRoundSummary);
    EXPECT_EQ(MatchResult::RoundIndex1Based, 2);
    EXPECT_EQ(MatchResult::TotalRounds, 3);
    EXPECT_EQ(MatchResult::StarThreshold2, 80);
    EXPECT_EQ(MatchResult::PlayerCount, 1);
    // Unlike Set, the summary path carries the existing level through its payload.
    EXPECT_EQ(MatchResult::LevelId, "level_1_1_4");
    EXPECT_EQ(MatchResult::ResolveScreen(), ResultsScreenKind::RoundSummary);
}

TEST_F(MatchResultFixture, ClearRestoresDefaults) {
    source.committed = std::vector<RosterMember>{Member("a", 0)};
    source.sessionUid = "a";
    // Nearly every argument differs from its cleared default, so a field that Clear forgot would
    // still show its old value.
    MatchResult::SetRoundSummary(50, 1, 3, 0, 2, 3, 40, 80, 120, true, 9, 9, 9);
    MatchResult::Clear();
    EXPECT_FALSE(MatchResult::HasValue);
    EXPECT_TRUE(MatchResult::Players().empty());
    EXPECT_EQ(MatchResult::LocalPlayerUid, "");
    EXPECT_EQ(MatchResult::Score, 0);
    EXPECT_EQ(MatchResult::RedScore, 0);
    EXPECT_EQ(MatchResult::StarThreshold1, 2147483647);
    EXPECT_EQ(MatchResult::StarThreshold2, 2147483647);
    EXPECT_EQ(MatchResult::StarThreshold3, 2147483647);
    EXPECT_EQ(MatchResult::PlayerCount, 1);
    EXPECT_EQ(MatchResult::TotalRounds, 1);
    // Both flags were true before Clear, so TeamFinal shows that each was reset.
    EXPECT_EQ(MatchResult::ResolveScreen(), ResultsScreenKind::TeamFinal);
}

TEST(MatchResultScreen, RoundSummaryOutranksVersus) {
    struct Case {
        bool pvp;
        bool summary;
        ResultsScreenKind screen;
    };
    // The four rows cover every combination of the two flags; the last is the one where the order
    // of the checks matters.
    const Case cases[] = {{false, false, ResultsScreenKind::TeamFinal},
                          {true, false, ResultsScreenKind::PvpFinal},
                          {false, true, ResultsScreenKind::RoundSummary},
                          {true, true, ResultsScreenKind::RoundSummary}};
    for (const Case& c : cases) {
        EXPECT_EQ(MatchResult::ResolveScreen(c.pvp, c.summary), c.screen) << c.pvp << c.summary;
    }
}

}  // namespace
}  // namespace Hobnook::Core
