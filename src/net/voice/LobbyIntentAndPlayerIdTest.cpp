// The lobby and session folders have no build of their own yet; their
// small shared types are tested here, where voice relies on them.
#include <gtest/gtest.h>

#include "net/lobby/PlayerId.h"
#include "net/lobby/RosterMember.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/voice/VoiceTeamMute.h"

namespace Hobnook::Net {
namespace {

using Session::LobbyConnectIntent;
using Session::LobbySessionIntent;

// The session intent and the team mute keep their state in statics, so whatever one test writes
// would be seen by the next. Clearing before and after each test keeps them independent of the
// order they run in.
class LobbySessionIntentTest : public ::testing::Test {
protected:
    void SetUp() override { LobbySessionIntent::Clear(); }
    void TearDown() override {
        LobbySessionIntent::Clear();
        // The hook is taken out by hand so that a test which binds the voice port does not leave
        // it bound for the test that needs it unbound.
        LobbySessionIntent::EndVoiceVersusMode = nullptr;
        Voice::VoiceTeamMute::ResetStatics();
    }

    // A versus match under way with the other team muted.
    static void VersusMatchUnderWay() {
        // Only the label marks this as versus here; the team mute's own flags are static fields of
        // another class and are set one by one below.
        LobbySessionIntent::SetHost("TwoVsTwo", true, false);
        Voice::VoiceTeamMute::IsPvpMode = true;
        Voice::VoiceTeamMute::TeamReceiveMuted = true;
        Voice::VoiceTeamMute::LastLocalUidForTeamMute = "puid-local";
    }
};

// Runs the two ways out of a match against the same starting state. Match over ends the versus
// voice state but keeps intent and label, while leaving also drops the intent, the label and the
// rejoin mark.
TEST_F(LobbySessionIntentTest, MatchOverAndLeaveStatesReachTheTeamMuteThroughTheVoicePort) {
    Voice::VoiceTeamMute::BindSessionIntent();

    VersusMatchUnderWay();
    LobbySessionIntent::ApplyMatchOverVoiceState();
    EXPECT_FALSE(Voice::VoiceTeamMute::IsPvpMode);
    EXPECT_FALSE(Voice::VoiceTeamMute::TeamReceiveMuted);
    EXPECT_EQ(Voice::VoiceTeamMute::LastLocalUidForTeamMute, "");
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::Host) << "the way back to the lobby keeps the intent";
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "TwoVsTwo");

    // The first half has already cleared the voice flags, so they are staged again; otherwise the
    // checks after the leave would pass without it doing anything.
    VersusMatchUnderWay();
    LobbySessionIntent::IsRejoinAttempt = true;
    LobbySessionIntent::ApplyProductLeaveState();
    EXPECT_FALSE(Voice::VoiceTeamMute::IsPvpMode);
    EXPECT_FALSE(Voice::VoiceTeamMute::TeamReceiveMuted);
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::None);
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "");
    EXPECT_FALSE(LobbySessionIntent::IsPvpModeSelected);
    EXPECT_FALSE(LobbySessionIntent::IsRejoinAttempt);
    EXPECT_TRUE(LobbySessionIntent::IsPublicRoom);
}

TEST_F(LobbySessionIntentTest, WithoutTheVoicePortTheLeaveStillClearsTheIntent) {
    VersusMatchUnderWay();
    LobbySessionIntent::ApplyProductLeaveState();
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::None);
    // The flag stays true because nothing connects the leave to the team mute here. TearDown
    // resets it through ResetStatics.
    EXPECT_TRUE(Voice::VoiceTeamMute::IsPvpMode) << "voice untouched until it is bound";
}

// Comparison is case-sensitive, and a default-built id is invalid and prints a placeholder instead
// of a blank, which keeps log lines readable.
TEST(PlayerId, ComparesExactlyAndPrintsNoneWhenEmpty) {
    EXPECT_EQ(Lobby::PlayerId("abc"), Lobby::PlayerId("abc"));
    EXPECT_NE(Lobby::PlayerId("abc"), Lobby::PlayerId("ABC"));
    EXPECT_TRUE(Lobby::PlayerId("abc").IsValid());
    EXPECT_FALSE(Lobby::PlayerId().IsValid());
    EXPECT_EQ(Lobby::PlayerId().ToString(), "<none>");
    EXPECT_EQ(Lobby::PlayerId("abc").ToString(), "abc");

    // The arguments are positional: 2 lands in JoinOrder and the last one given in HatId, while
    // the glasses after it fall back to their default. Reordering the constructor's parameters
    // would show here.
    const Lobby::RosterMember member("puid", "Kim", "duck.default", "Male", true, 2, "hat_a");
    EXPECT_EQ(member.HatId, "hat_a");
    EXPECT_EQ(member.GlassesId, "");
    EXPECT_EQ(member.JoinOrder, 2);
}

TEST_F(LobbySessionIntentTest, VersusMatchFollowsTheLevelIdOnly) {
    struct Case {
        bool pvpSelected;
        const char* levelId;
        bool pvp;
    };
    // The player's selection is overruled both ways. The id has to start with "pvp_" in either
    // case: "PVP_Kitchen" counts, "pvp" lacks the underscore and "xpvp_a" has the text in the
    // wrong place.
    const Case cases[] = {{false, "pvp_kitchen", true}, {false, "PVP_Kitchen", true},
                          {true, "Level_3", false},     {true, "", false},
                          {false, "pvp", false},        {false, "xpvp_a", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(LobbySessionIntent::ResolveIsPvpMatch(c.pvpSelected, c.levelId), c.pvp)
            << c.levelId << " selected " << c.pvpSelected;
    }
}

TEST_F(LobbySessionIntentTest, SettersWriteEveryField) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // with a capture would not convert.
        void (*set)();
        LobbyConnectIntent intent;
        const char* lobbyId;
        const char* label;
        bool pvp, single, isPublic;
        LobbyConnectIntent resolved;
    };
    // Each row gives the full state expected after one setter. A blank solo label becomes
    // "Singleplay", a host call with a solo label ends as singleplay with no intent, and
    // "TwoVsTwo" gives versus although both flags passed are false.
    const Case cases[] = {
        {"solo blank", [] { LobbySessionIntent::SetSolo("  "); }, LobbyConnectIntent::None, "", "Singleplay",
         false, true, true, LobbyConnectIntent::None},
        {"host private versus", [] { LobbySessionIntent::SetHost("TwoVsTwo", false, false); },
         LobbyConnectIntent::Host, "", "TwoVsTwo", true, false, false, LobbyConnectIntent::Host},
        {"host solo label", [] { LobbySessionIntent::SetHost("solo", true, false); },
         LobbyConnectIntent::None, "", "solo", false, true, true, LobbyConnectIntent::None},
        {"join random", [] { LobbySessionIntent::SetJoinRandom("FourPlayers", true); },
         LobbyConnectIntent::JoinRandom, "", "FourPlayers", true, false, true,
         LobbyConnectIntent::JoinRandom},
        {"join by id", [] { LobbySessionIntent::SetJoinById("L42", "", false); },
         LobbyConnectIntent::JoinById, "L42", "", false, false, true, LobbyConnectIntent::JoinById},
        {"join by id with a solo label",
         [] { LobbySessionIntent::SetJoinById("L42", "SinglePlayer", false); }, LobbyConnectIntent::JoinById,
         "L42", "SinglePlayer", false, false, true, LobbyConnectIntent::None},
    };
    for (const Case& c : cases) {
        LobbySessionIntent::Clear();
        // Preset to false so that a row expecting a public room passes only if the setter itself
        // wrote true.
        LobbySessionIntent::IsPublicRoom = false;
        c.set();
        EXPECT_EQ(LobbySessionIntent::Intent, c.intent) << c.name;
        EXPECT_EQ(LobbySessionIntent::JoinLobbyId, c.lobbyId) << c.name;
        EXPECT_EQ(LobbySessionIntent::ModeLabel, c.label) << c.name;
        EXPECT_EQ(LobbySessionIntent::IsPvpModeSelected, c.pvp) << c.name;
        EXPECT_EQ(LobbySessionIntent::IsSingleplay, c.single) << c.name;
        EXPECT_EQ(LobbySessionIntent::IsPublicRoom, c.isPublic) << c.name;
        // The stored and the resolved intent differ in the last row: JoinById stays in the field,
        // but the solo label "SinglePlayer" makes it resolve to None.
        EXPECT_EQ(LobbySessionIntent::ResolveConnectIntent(), c.resolved) << c.name;
    }
}

// Walks through three results in a row: a failed join by id keeps its intent, a failed host loses
// only the intent, and a success clears the whole selection.
TEST_F(LobbySessionIntentTest, ConsumingAResultKeepsAFailedJoinById) {
    LobbySessionIntent::SetJoinById("L1", "TwoPlayers", false);
    LobbySessionIntent::ConsumeConnectIntentOnResult(false);
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinById);

    LobbySessionIntent::SetHost("TwoPlayers", false, true);
    LobbySessionIntent::ConsumeConnectIntentOnResult(false);
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::None);
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "TwoPlayers") << "only the intent is dropped";

    LobbySessionIntent::LastMatchWasSolo = true;
    LobbySessionIntent::IsRejoinAttempt = true;
    LobbySessionIntent::SetJoinById("L1", "TwoVsTwo", true);
    // This has to follow SetJoinById, which writes true to the same field; set earlier, it would
    // be overwritten and the final check would prove nothing.
    LobbySessionIntent::IsPublicRoom = false;
    LobbySessionIntent::ConsumeConnectIntentOnResult(true);
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::None);
    EXPECT_EQ(LobbySessionIntent::JoinLobbyId, "");
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "");
    EXPECT_FALSE(LobbySessionIntent::IsPvpModeSelected);
    EXPECT_FALSE(LobbySessionIntent::IsRejoinAttempt);
    EXPECT_TRUE(LobbySessionIntent::IsPublicRoom);
    EXPECT_TRUE(LobbySessionIntent::LastMatchWasSolo) << "no clearing touches it";
    // Put back by hand, because the Clear in TearDown leaves this field alone and the value would
    // reach later tests.
    LobbySessionIntent::LastMatchWasSolo = false;
}

}  // namespace
}  // namespace Hobnook::Net
