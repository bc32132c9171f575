/*
 * Pins the shared voice rules with tables that change one input at a time, plus direct checks for
 * the one-line rules. The functions under test are static and depend only on their arguments, so
 * the tests need no fixture and can run in any order. The expected values are written out as
 * literals, so a changed rule or constant shows up here.
 */
#include "net/voice/VoiceUiLogic.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::Net::Voice {
namespace {

TEST(VoiceUiLogic, GateToggleChecksFeatureThenReadinessThenBusy) {
    struct Case {
        bool feature, ready, busy;
        VoiceToggleResult result;
    };
    // The first row has the feature off and the service busy at once, and the third is both
    // unready and busy. They fix which reason is reported when several apply.
    const Case cases[] = {
        {false, true, true, VoiceToggleResult::FeatureOff},
        {false, false, false, VoiceToggleResult::FeatureOff},
        {true, false, true, VoiceToggleResult::NotConnected},
        {true, true, true, VoiceToggleResult::Busy},
        {true, true, false, VoiceToggleResult::Success},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VoiceUiLogic::GateToggle(c.feature, c.ready, c.busy), c.result)
            << "feature " << c.feature << " ready " << c.ready << " busy " << c.busy;
    }
    // The icon changes only on Success; a refused toggle such as Busy leaves it as it was.
    EXPECT_TRUE(VoiceUiLogic::ShouldApplyIconAfterToggle(VoiceToggleResult::Success));
    EXPECT_FALSE(VoiceUiLogic::ShouldApplyIconAfterToggle(VoiceToggleResult::Busy));
}

TEST(VoiceUiLogic, UnmuteNeedsNoOverlayAndHeadphonesOrConsent) {
    struct Case {
        bool headphones, consent, confirmAvailable;
        bool prompt, mayUnmute;
    };
    // Connected headphones or a valid consent each remove the prompt, and then a missing confirm
    // callback does no harm. In the last row the prompt is needed but nobody can answer it, so the
    // unmute is refused.
    const Case cases[] = {
        {true, false, false, false, true},
        {false, true, false, false, true},
        {false, false, true, true, true},
        {false, false, false, true, false},
    };
    for (const Case& c : cases) {
        const bool prompt = VoiceUiLogic::ShouldPromptHeadphone(c.headphones, c.consent);
        EXPECT_EQ(prompt, c.prompt) << "headphones " << c.headphones << " consent " << c.consent;
        EXPECT_EQ(VoiceUiLogic::MayUnmuteWithoutHeadphoneConfirm(prompt, c.confirmAvailable), c.mayUnmute)
            << "headphones " << c.headphones << " consent " << c.consent << " confirm " << c.confirmAvailable;
    }
    // The rule is a depth below 1, so a negative depth counts as no overlay just as 0 does.
    for (int depth : {-1, 0}) {
        EXPECT_TRUE(VoiceUiLogic::MayUnmuteWhileOverlay(depth)) << depth;
    }
    for (int depth : {1, 3}) {
        EXPECT_FALSE(VoiceUiLogic::MayUnmuteWhileOverlay(depth)) << depth;
    }
    // The argument is the current state: an open microphone will be muted next, and a toggle on a
    // muted one is an unmute.
    EXPECT_TRUE(VoiceUiLogic::WantMuteAfterToggle(false));
    EXPECT_TRUE(VoiceUiLogic::IsUnmuteGesture(true));
}

TEST(VoiceUiLogic, RoomEntryFailsClosed) {
    EXPECT_TRUE(VoiceUiLogic::LocalRtcStartMuted());
    EXPECT_TRUE(VoiceUiLogic::UseManualAudioInput(false)) << "no permission: no microphone is opened";
    EXPECT_FALSE(VoiceUiLogic::UseManualAudioInput(true));
    EXPECT_TRUE(VoiceUiLogic::ShouldEnableRtcRoom(true));
    EXPECT_FALSE(VoiceUiLogic::ShouldEnableRtcRoom(false));
    // The literals repeat the header's constants on purpose, and exact float comparison works
    // because the values are returned without arithmetic.
    EXPECT_EQ(VoiceUiLogic::VoiceIconAlpha(false), 0.45f);
    EXPECT_EQ(VoiceUiLogic::VoiceIconAlpha(true), 1.0f);
}

TEST(VoiceUiLogic, SpeakerStateInVersusCountsTheTeamMute) {
    struct Case {
        bool pvp, teamMuted, volumeMuted, effective;
    };
    // In the first row the team flag is on outside versus mode and must not count. The volume mute
    // counts in either mode, as the last two rows show.
    const Case cases[] = {
        {false, true, false, false}, {true, true, false, true}, {true, false, false, false},
        {false, false, true, true},  {true, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VoiceUiLogic::EffectiveSpeakerMuted(c.pvp, c.teamMuted, c.volumeMuted), c.effective)
            << "pvp " << c.pvp << " team " << c.teamMuted << " volume " << c.volumeMuted;
    }
    EXPECT_TRUE(VoiceUiLogic::ShouldUseTeamMuteForSpeaker(true));
    EXPECT_TRUE(VoiceUiLogic::WantTeamMutedAfterToggle(false));
}

TEST(VoiceUiLogic, ReattachOnlyToTheSameLobbyAndUser) {
    struct Case {
        bool active;
        const char *boundLobby, *newLobby, *boundUser, *newUser;
        bool reattach;
    };
    // Two empty lobby ids are equal but must not count as the same lobby. "L1" and "l1" differ
    // because the comparison is case-sensitive, and a changed user blocks the reattach even in the
    // same lobby.
    const Case cases[] = {
        {true, "L1", "L1", "u1", "u1", true},  {false, "L1", "L1", "u1", "u1", false},
        {true, "L1", "L1", "u1", "", false},   {true, "", "", "u1", "u1", false},
        {true, "L1", "l1", "u1", "u1", false}, {true, "L1", "L2", "u1", "u1", false},
        {true, "L1", "L1", "u1", "u2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            VoiceUiLogic::ShouldReattachSameLobby(c.active, c.boundLobby, c.newLobby, c.boundUser, c.newUser),
            c.reattach)
            << c.active << " " << c.boundLobby << "/" << c.newLobby << " " << c.boundUser << "/" << c.newUser;
    }
}

TEST(VoiceUiLogic, TalkingIsReportedForRemoteSpeakersOnly) {
    struct Case {
        const char *participant, *local;
        bool speaking, disabled, report;
    };
    // The local player's own speech is not reported. With an empty local id "p1" still is, while a
    // disabled audio status silences a participant who is speaking.
    const Case cases[] = {
        {"", "me", true, false, false}, {"me", "me", true, false, false},  {"p1", "me", true, false, true},
        {"p1", "", true, false, true},  {"p1", "me", false, false, false}, {"p1", "me", true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VoiceUiLogic::ShouldReportTalking(c.participant, c.local, c.speaking, c.disabled), c.report)
            << c.participant << " local " << c.local << " speaking " << c.speaking << " disabled "
            << c.disabled;
    }
}

TEST(VoiceUiLogic, SpeakingSlotsAndMemberSlots) {
    // The transparent comparator lets the map be searched with a string_view, without building a
    // string for the key.
    const std::map<std::string, std::int32_t, std::less<>> slots = {{"a", 0}, {"b", 3}};
    EXPECT_EQ(VoiceUiLogic::ResolveSpeakingSlot("b", &slots), 3);
    EXPECT_EQ(VoiceUiLogic::ResolveSpeakingSlot("c", &slots), -1);
    EXPECT_EQ(VoiceUiLogic::ResolveSpeakingSlot("", &slots), -1);
    // "a" does have a slot in the map above, so -1 here comes from the null map alone.
    EXPECT_EQ(VoiceUiLogic::ResolveSpeakingSlot("a", nullptr), -1);

    const std::vector<std::string> members = {"m1", "m2", "m3", "m4", "m5", "m6"};
    // The leftover entry proves that the output is replaced, not appended to.
    std::vector<std::string> out = {"stale"};
    EXPECT_EQ(VoiceUiLogic::MapMembersToSlots(&members, 4, &out), 4);
    EXPECT_EQ(out, (std::vector<std::string>{"m1", "m2", "m3", "m4"}));
    // Eight slots for six members: the count is capped by the member list, and the output is not
    // padded to eight.
    EXPECT_EQ(VoiceUiLogic::MapMembersToSlots(&members, 8, &out), 6);
    EXPECT_EQ(out.size(), 6u);
    // Zero slots still clears the six entries left by the call before.
    EXPECT_EQ(VoiceUiLogic::MapMembersToSlots(&members, 0, &out), 0);
    EXPECT_TRUE(out.empty());
    out = {"stale"};
    // The template argument is spelled out because a bare nullptr gives the compiler no element
    // type to deduce.
    EXPECT_EQ(VoiceUiLogic::MapMembersToSlots<std::string>(nullptr, 4, &out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(VoiceUiLogic::MapMembersToSlots<std::string>(&members, 4, nullptr), 0);
}

}  // namespace
}  // namespace Hobnook::Net::Voice
