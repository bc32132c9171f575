/*
 * Drives the static VoiceTeamMute functions against a fake voice service and a scheduler whose
 * time the tests move by hand. A test hands over a roster, awaits or steps the returned task, then
 * checks the calls the fake recorded, the log and the static fields. The cases run from the
 * match-begin application with its retries, through direct mute and clear, to the speaker toggle
 * and the resets. The mode, the mute flag and the remembered roster context are static, so what
 * one call leaves behind steers the next.
 */
#include "net/voice/VoiceTeamMute.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "net/voice/VoiceFacadeTestFixture.h"

namespace Hobnook::Net::Voice {
namespace {

using Lobby::PlayerId;
using Lobby::RosterMember;
using Platform::Async::Task;
using std::chrono::milliseconds;

// Just the uid and the join order matter to these tests; the other fields are fixed filler.
RosterMember Member(std::string uid, std::int32_t joinOrder) {
    return RosterMember(std::move(uid), "name", "duck.default", "Male", true, joinOrder);
}

class VoiceTeamMuteTest : public VoiceFacadeTest {
protected:
    // The base set-up runs first, so versus mode is on when a test body starts; a test that needs
    // another mode sets it itself.
    void SetUp() override {
        VoiceFacadeTest::SetUp();
        VoiceTeamMute::IsPvpMode = true;
    }

    // A roster source that counts how often it was asked.
    VoiceTeamMute::RosterProvider Counting(std::vector<RosterMember> roster) {
        // The closure owns its roster, so it may outlive the caller's vector, but it also holds
        // the fixture pointer and must not be called after the test ends.
        return [this, roster = std::move(roster)] {
            ++RosterLooks;
            return roster;
        };
    }

    // Shared by all providers made in one test, so the expected numbers add up over several
    // Counting calls.
    int RosterLooks = 0;
};

// "me" has order 1 and so team 0. Of the seven rows only blue2 and blue3 remain: the row with
// order 3 but an empty uid is dropped, as are the two without a team.
TEST_F(VoiceTeamMuteTest, OnlyPlacedMembersOfTheOtherTeamAreMutedInOneRequest) {
    // Join orders -1 and 4 have no team; 0/1 are the local team, 2/3 the other.
    const std::vector<RosterMember> roster = {Member("r-minus", -1), Member("me", 1), Member("mate", 0),
                                              Member("blue2", 2),    Member("", 3),   Member("blue3", 3),
                                              Member("r-four", 4)};
    EXPECT_TRUE(Await(VoiceTeamMute::TryApplyOnMatchBeginAsync("me", Counting(roster), 3, 300)));
    // One look means the first try succeeded and none of the three allowed retries was used.
    EXPECT_EQ(RosterLooks, 1);
    EXPECT_EQ(CallCount("MuteMembersReceiveAsync(blue2,blue3;true)"), 1);
    EXPECT_EQ(Service.Calls().size(), 2u) << "the bind and one request";
    EXPECT_TRUE(VoiceTeamMute::TeamReceiveMuted);
    EXPECT_EQ(VoiceTeamMute::LastLocalUidForTeamMute, "me");
    EXPECT_TRUE(VoiceTeamMute::LastRosterProvider);
    EXPECT_TRUE(Logs.Contains("[Voice] PvP mute opposite team count=2"));
}

// Order 2 puts the local player on team 1, so both members of team 0 are muted. With zero retries
// the single first try still takes place.
TEST_F(VoiceTeamMuteTest, TheLocalTeamSeenFromTeamOneMutesTeamZero) {
    const std::vector<RosterMember> roster = {Member("red0", 0), Member("red1", 1), Member("me", 2)};
    EXPECT_TRUE(Await(VoiceTeamMute::TryApplyOnMatchBeginAsync("me", roster, 0, 0)));
    EXPECT_EQ(Service.ReceiveMutedMembers(), (std::set<std::string>{"red0", "red1"}));
}

TEST_F(VoiceTeamMuteTest, LocalPlayerMissingFromTheRosterMakesFourTriesWithThreeWaits) {
    // Without a row for "me" there is no local team, so even the placed blue2 cannot be called an
    // opponent. Three retries 300 ms apart give looks at 0, 300, 600 and 900 ms.
    const Task<bool> apply = VoiceTeamMute::TryApplyOnMatchBeginAsync(
        "me", Counting({Member("red0", 0), Member("blue2", 2)}), 3, 300);
    // The first try needs no passing of time; the waits come only between tries.
    Scheduler.RunUntilIdle();
    EXPECT_EQ(RosterLooks, 1);
    // 299 ms stays just short of the first wait and the next millisecond completes it, which pins
    // the delay exactly.
    Scheduler.Advance(milliseconds(299));
    EXPECT_EQ(RosterLooks, 1);
    Scheduler.Advance(milliseconds(1));
    EXPECT_EQ(RosterLooks, 2);
    // This one step covers the last two waits, to 600 and 900 ms, so the count goes from 2 to 4.
    Scheduler.Advance(milliseconds(600));
    EXPECT_EQ(RosterLooks, 4);
    ASSERT_TRUE(apply.IsCompleted()) << "no wait after the last try";
    EXPECT_FALSE(apply.Result());
    Scheduler.Advance(milliseconds(1000));
    EXPECT_EQ(RosterLooks, 4);
    EXPECT_TRUE(Logs.Contains("[Voice] PvP team mute skip \u2014 no opposite members (roster incomplete?)"));
    EXPECT_FALSE(VoiceTeamMute::TeamReceiveMuted);
    EXPECT_EQ(VoiceTeamMute::LastLocalUidForTeamMute, "me") << "the context is kept for the speaker toggle";
}

TEST_F(VoiceTeamMuteTest, ARosterThatFillsInLateIsMutedOnTheTryThatSeesIt) {
    // The provider below captures this vector by reference, so a later push_back is visible to the
    // next try. The vector has to stay alive until the task is done.
    std::vector<RosterMember> roster = {Member("me", 0)};
    const Task<bool> apply = VoiceTeamMute::TryApplyOnMatchBeginAsync(
        "me", [&roster] { return roster; }, 3, 300);
    Scheduler.Advance(milliseconds(300));
    // Until now the roster held only "me", which gives nobody to mute. The next try finds blue2 on
    // the other team and sends the single request.
    roster.push_back(Member("blue2", 2));
    Scheduler.Advance(milliseconds(300));
    ASSERT_TRUE(apply.IsCompleted());
    EXPECT_TRUE(apply.Result());
    EXPECT_EQ(CallCount("MuteMembersReceiveAsync(blue2;true)"), 1);
}

TEST_F(VoiceTeamMuteTest, SkipsWithoutVersusVoiceOrRoster) {
    const std::vector<RosterMember> roster = {Member("me", 0), Member("blue2", 2)};
    // Each row takes away exactly one of the four conditions, so a false result can be traced to
    // that condition alone.
    struct Case {
        const char* name;
        bool pvp;
        bool feature;
        bool bound;
        bool provider;
        // Only the feature and binding rows expect the skip message; the other two return false
        // without that text.
        bool logsSkip;
    };
    const Case cases[] = {
        {"not versus", false, true, true, true, false},
        {"feature off", true, false, true, true, true},
        {"voice not bound", true, true, false, true, true},
        {"no roster source", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Every row gets its own service, bound by hand. Its call list then holds just that bind,
        // and a size of 1 further down proves that no mute was requested.
        FakeVoiceChatService service;
        service.BindAsync(PlayerId("me"), "L2");
        VoiceChat::SetActive(c.bound ? &service : nullptr);
        VoiceTeamMute::IsPvpMode = c.pvp;
        VoiceChatFeature::SetEnabled(c.feature);
        Logs.Clear();
        VoiceTeamMute::RosterProvider provider;
        if (c.provider) {
            provider = Counting(roster);
        }
        EXPECT_FALSE(Await(VoiceTeamMute::TryApplyOnMatchBeginAsync("me", provider, 3, 300))) << c.name;
        EXPECT_EQ(Logs.Contains("PvP team mute skip \u2014 feature off or not bound"), c.logsSkip) << c.name;
        EXPECT_TRUE(VoiceTeamMute::LastLocalUidForTeamMute.empty()) << c.name << ": no context stored";
        EXPECT_EQ(service.Calls().size(), 1u) << c.name;
        // The service is local to this loop pass, so it must be detached before it is destroyed.
        VoiceChat::SetActive(nullptr);
        VoiceChatFeature::ResetStatics();
    }
    // No row asked the provider, not even those that had one, so the conditions are checked before
    // the roster is read.
    EXPECT_EQ(RosterLooks, 0);
}

TEST_F(VoiceTeamMuteTest, ARosterSourceThatThrowsEndsTheApplication) {
    const Task<bool> apply = VoiceTeamMute::TryApplyOnMatchBeginAsync(
        "me", []() -> std::vector<RosterMember> { throw std::runtime_error("roster gone"); }, 3, 300);
    // Time does not move here, so a task that is already faulted shows that the exception is not
    // retried after a wait.
    Scheduler.RunUntilIdle();
    EXPECT_TRUE(apply.IsFaulted());
}

TEST_F(VoiceTeamMuteTest, MutingKeepsOnlyValidIdsAndFollowsTheServiceAnswer) {
    // A default-built PlayerId counts as invalid. With nothing left after filtering, the answer is
    // false and the service's list keeps only the earlier bind.
    EXPECT_FALSE(Await(VoiceTeamMute::MuteOppositeTeamAsync({PlayerId(), PlayerId()})));
    EXPECT_EQ(Service.Calls().size(), 1u) << "nothing valid, nothing asked";

    // The request goes out but the service refuses it, so the flag must stay off.
    Service.SetResult(false);
    EXPECT_FALSE(Await(VoiceTeamMute::MuteOppositeTeamAsync({PlayerId("b")})));
    EXPECT_FALSE(VoiceTeamMute::TeamReceiveMuted);

    Service.SetResult(true);
    EXPECT_TRUE(Await(VoiceTeamMute::MuteOppositeTeamAsync({PlayerId(), PlayerId("b")})));
    // The refused and the accepted request both count. Their text is the same because the invalid
    // id was dropped from the second.
    EXPECT_EQ(CallCount("MuteMembersReceiveAsync(b;true)"), 2);
    EXPECT_TRUE(VoiceTeamMute::TeamReceiveMuted);
}

TEST_F(VoiceTeamMuteTest, ClearIsFalseWhenTheActiveServiceChangedMeanwhile) {
    ASSERT_TRUE(Await(VoiceTeamMute::MuteOppositeTeamAsync({PlayerId("b")})));

    Service.SetResult(false);
    EXPECT_FALSE(Await(VoiceTeamMute::ClearAsync()));
    EXPECT_TRUE(VoiceTeamMute::TeamReceiveMuted) << "a failed clear keeps the flag";

    Service.SetResult(true);
    // Holding the answer keeps the clear in flight while the active service is swapped below.
    Service.HoldAnswers(true);
    const Task<bool> clear = VoiceTeamMute::ClearAsync();
    FakeVoiceChatService other;
    other.BindAsync(PlayerId("me"), "L2");
    VoiceChat::SetActive(&other);
    // The old service reports success, yet the clear returns false and keeps the flag, because
    // another service is active by now.
    Service.ReleaseOldest(true);
    EXPECT_FALSE(Await(clear));
    EXPECT_TRUE(VoiceTeamMute::TeamReceiveMuted);
    // The fixture's service goes back in before the local one leaves scope, and the last clear has
    // to reach it.
    VoiceChat::SetActive(&Service);
    Service.HoldAnswers(false);

    EXPECT_TRUE(Await(VoiceTeamMute::ClearAsync()));
    EXPECT_FALSE(VoiceTeamMute::TeamReceiveMuted);
    EXPECT_TRUE(Service.ReceiveMutedMembers().empty());
}

TEST_F(VoiceTeamMuteTest, ToggleAndReapplyFlipTheTeamMute) {
    const std::vector<RosterMember> roster = {Member("me", 0), Member("blue2", 2)};
    // The toggle goes by the current flag: the first call finds it off and mutes, the second finds
    // it on and clears.
    EXPECT_TRUE(Await(VoiceTeamMute::ToggleTeamReceiveMuteAsync("me", Counting(roster))));
    EXPECT_TRUE(VoiceTeamMute::TeamReceiveMuted);
    EXPECT_TRUE(Await(VoiceTeamMute::ToggleTeamReceiveMuteAsync("me", Counting(roster))));
    EXPECT_FALSE(VoiceTeamMute::TeamReceiveMuted);

    Await(VoiceTeamMute::ReapplyTeamMuteAfterUnmuteAllAsync("me", Counting(roster)));
    // The one look belongs to the first toggle; neither the clearing toggle nor this re-apply read
    // the roster.
    EXPECT_EQ(RosterLooks, 1) << "nothing to re-apply while the team mute is off";
    // Setting the flag by hand sends no request, so the second matching call counted below comes
    // from the re-apply.
    VoiceTeamMute::TeamReceiveMuted = true;
    Await(VoiceTeamMute::ReapplyTeamMuteAfterUnmuteAllAsync("me", Counting(roster)));
    EXPECT_EQ(CallCount("MuteMembersReceiveAsync(blue2;true)"), 2);

    VoiceTeamMute::IsPvpMode = false;
    EXPECT_FALSE(Await(VoiceTeamMute::ToggleTeamReceiveMuteAsync("me", Counting(roster))));
}

TEST_F(VoiceTeamMuteTest, ResetsForgetTheMatch) {
    VoiceTeamMute::TeamReceiveMuted = true;
    // An empty roster is enough here, since the test only checks whether a provider is stored, not
    // what it returns.
    VoiceTeamMute::RememberRosterContext("me", Counting({}));
    VoiceTeamMute::ResetTeamMuteState();
    EXPECT_TRUE(VoiceTeamMute::IsPvpMode) << "the match-state reset leaves the mode to its caller";
    EXPECT_FALSE(VoiceTeamMute::TeamReceiveMuted);
    EXPECT_TRUE(VoiceTeamMute::LastLocalUidForTeamMute.empty());
    EXPECT_FALSE(VoiceTeamMute::LastRosterProvider);
    VoiceTeamMute::ResetStatics();
    EXPECT_FALSE(VoiceTeamMute::IsPvpMode);
}

}  // namespace
}  // namespace Hobnook::Net::Voice
