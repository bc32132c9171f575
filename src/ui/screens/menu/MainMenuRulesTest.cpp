/*
 * Checks the main menu's rule classes with GoogleTest by calling their static functions directly,
 * with no screen built. The mode-selection tests send an action through Resolve and Apply and then
 * read the static fields of LobbySessionIntent, so they clear that shared state before and after
 * to stay independent of test order. The remaining tests compare returned values, above all at the
 * edges where an answer flips: 99 and 100 unread messages, widths 999 and 1000, drag lengths below
 * and at 10, waits of 29.5 and 30 seconds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/session/intent/LobbySessionIntent.h"
#include "ui/screens/menu/BeginnerBundlePreviewPolicy.h"
#include "ui/screens/menu/ChatBubbleDragRules.h"
#include "ui/screens/menu/JoinCodeRules.h"
#include "ui/screens/menu/MainMenuLayoutRules.h"
#include "ui/screens/menu/MainMenuRules.h"
#include "ui/screens/menu/SelectModeIntentRules.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Lobby::GameMode;
using Hobnook::Net::Session::LobbyConnectIntent;
using Hobnook::Net::Session::LobbySessionIntent;
using Action = SelectModeIntentRules::Action;

// What the intent holds after one action, field by field.
struct IntentCase {
    // Streamed into each expectation, because all rows share one test body and a bare mismatch
    // would not name its row.
    const char* what;
    Action action;
    GameMode mode;
    // Whether the room should be public. Among the rows only Create Room obeys it: with false the
    // private row expects isPublic false, while the two-player tile, Start Game and the custom-map
    // variant also pass false and still expect true.
    bool toggle;
    const char* joinId;
    LobbyConnectIntent intent;
    const char* joinLobbyId;
    // Normally the name of the passed mode; the custom-map row passes FourPlayers yet expects
    // "TwoPlayers", so that action fixes its own mode.
    const char* modeLabel;
    bool pvp;
    bool singleplay;
    bool isPublic;
};

class SelectModeIntentTable : public ::testing::TestWithParam<IntentCase> {
protected:
    void SetUp() override {
        // A stale join target and a private flag that every setter must overwrite.
        LobbySessionIntent::Clear();
        LobbySessionIntent::JoinLobbyId = "stale-lobby";
        LobbySessionIntent::IsPublicRoom = false;
        LobbySessionIntent::ModeLabel = "stale";
        LobbySessionIntent::IsSingleplay = false;
    }
    // The fields are static and outlive the test, so they are cleared for whichever test runs next
    // in the process.
    void TearDown() override { LobbySessionIntent::Clear(); }
};

TEST_P(SelectModeIntentTable, WritesEveryFieldOfTheConnectIntent) {
    const IntentCase& c = GetParam();
    // Two steps: Resolve picks the write for the action, Apply carries it out. Random Match with
    // Singleplay, for example, ends with connect intent None and the label "Singleplay", not with
    // JoinRandom.
    SelectModeIntentRules::Apply(SelectModeIntentRules::Resolve(c.action, c.mode, c.toggle, c.joinId));
    EXPECT_EQ(LobbySessionIntent::Intent, c.intent) << c.what;
    EXPECT_EQ(LobbySessionIntent::JoinLobbyId, c.joinLobbyId) << c.what;
    EXPECT_EQ(LobbySessionIntent::ModeLabel, c.modeLabel) << c.what;
    EXPECT_EQ(LobbySessionIntent::IsPvpModeSelected, c.pvp) << c.what;
    EXPECT_EQ(LobbySessionIntent::IsSingleplay, c.singleplay) << c.what;
    EXPECT_EQ(LobbySessionIntent::IsPublicRoom, c.isPublic) << c.what;
}

// Patterns the rows fix: Singleplay gives None for the tile, Start Game and Random Match alike,
// TwoVsTwo alone sets pvp, and a join id comes through for Join Room. A new action or mode needs
// its own row here to be covered.
INSTANTIATE_TEST_SUITE_P(
    EveryTileAndButton, SelectModeIntentTable,
    ::testing::Values(
        IntentCase{"single-play tile", Action::Tile, GameMode::Singleplay, true, "", LobbyConnectIntent::None, "",
                   "Singleplay", false, true, true},
        IntentCase{"two-player tile", Action::Tile, GameMode::TwoPlayers, false, "", LobbyConnectIntent::Host, "",
                   "TwoPlayers", false, false, true},
        IntentCase{"four-player tile", Action::Tile, GameMode::FourPlayers, true, "", LobbyConnectIntent::Host, "",
                   "FourPlayers", false, false, true},
        IntentCase{"versus tile", Action::Tile, GameMode::TwoVsTwo, true, "", LobbyConnectIntent::Host, "",
                   "TwoVsTwo", true, false, true},
        IntentCase{"Create Room, four players", Action::CreateRoom, GameMode::FourPlayers, true, "",
                   LobbyConnectIntent::Host, "", "FourPlayers", false, false, true},
        IntentCase{"Create Room, private toggle", Action::CreateRoom, GameMode::TwoVsTwo, false, "",
                   LobbyConnectIntent::Host, "", "TwoVsTwo", true, false, false},
        IntentCase{"Start Game in single play", Action::StartGame, GameMode::Singleplay, false, "",
                   LobbyConnectIntent::None, "", "Singleplay", false, true, true},
        IntentCase{"Random Match, versus", Action::RandomMatch, GameMode::TwoVsTwo, true, "",
                   LobbyConnectIntent::JoinRandom, "", "TwoVsTwo", true, false, true},
        IntentCase{"Random Match in single play", Action::RandomMatch, GameMode::Singleplay, true, "",
                   LobbyConnectIntent::None, "", "Singleplay", false, true, true},
        IntentCase{"Join Room", Action::JoinById, GameMode::FourPlayers, true, "lobby-123",
                   LobbyConnectIntent::JoinById, "lobby-123", "FourPlayers", false, false, true},
        IntentCase{"custom-map variant", Action::PrepareForCreateMap, GameMode::FourPlayers, false, "",
                   LobbyConnectIntent::Host, "", "TwoPlayers", false, false, true}));

TEST(SelectModeIntentRulesTest, JoinByCodeWritesNothing) {
    LobbySessionIntent::Clear();
    // Seeds a mode unlike the TwoVsTwo passed to Resolve, so a write by Apply would show as a
    // changed label or intent.
    LobbySessionIntent::SetJoinRandom("FourPlayers", false);
    const auto intent = SelectModeIntentRules::Resolve(Action::JoinByCode, GameMode::TwoVsTwo, true);
    EXPECT_EQ(intent.write, SelectModeIntentRules::Write::None);
    SelectModeIntentRules::Apply(intent);
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinRandom);
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "FourPlayers");
    LobbySessionIntent::Clear();
}

TEST(SelectModeIntentRulesTest, TrimCutsBlanksAtBothEndsOnly) {
    EXPECT_EQ(SelectModeIntentRules::Trim("  AB CD\t\n"), "AB CD");
    EXPECT_EQ(SelectModeIntentRules::Trim(" \t "), "");
    EXPECT_EQ(SelectModeIntentRules::Trim(""), "");
}

TEST(JoinCodeRulesTest, KeepsOnlyTheAlphabetUpperCased) {
    // '1' and 'o' are dropped and the rest is upper-cased: a, b, c, 2 become ABC2.
    EXPECT_EQ(JoinCodeRules::Filter("abc1o2"), "ABC2");
    EXPECT_EQ(JoinCodeRules::Filter("il0IL1"), "") << "the look-alikes are refused in either case";
    // 'q' is in the alphabet, so it is the length limit of six that drops it.
    EXPECT_EQ(JoinCodeRules::Filter("xyz789q"), "XYZ789") << "a seventh character is refused";
    EXPECT_EQ(JoinCodeRules::NormalizeChar('\0'), '\0');
    EXPECT_EQ(JoinCodeRules::NormalizeChar(' '), '\0');
    EXPECT_EQ(JoinCodeRules::NormalizeChar('\xC3'), '\0') << "no byte of a non-ASCII letter is let in";
}

TEST(JoinCodeRulesTest, TheAlphabetHasThirtyOneDistinctCharacters) {
    const std::set<char> distinct(JoinCodeRules::Alphabet.begin(), JoinCodeRules::Alphabet.end());
    EXPECT_EQ(distinct.size(), 31u);
    int accepted = 0;
    // Counts in int because a char could not reach 256 to end the loop; the cast then covers each
    // byte value, including those that are negative where char is signed.
    for (int c = 0; c < 256; ++c) {
        const char normalized = JoinCodeRules::NormalizeChar(static_cast<char>(c));
        if (normalized != '\0') {
            ++accepted;
            EXPECT_TRUE(distinct.count(normalized) == 1);
        }
    }
    // 31 is 8 digits plus 23 letters; with the lower-case letters 54 of the 256 byte values are
    // accepted.
    EXPECT_EQ(accepted, 31 + 23) << "the 23 letters again in lower case";
    EXPECT_TRUE(JoinCodeRules::IsComplete("ABC234"));
    EXPECT_FALSE(JoinCodeRules::IsComplete("ABC23"));
}

TEST(MainMenuLayoutRulesTest, UnreadBadge) {
    EXPECT_FALSE(MainMenuLayoutRules::UnreadBadge(0).visible);
    EXPECT_FALSE(MainMenuLayoutRules::UnreadBadge(-3).visible);
    EXPECT_TRUE(MainMenuLayoutRules::UnreadBadge(1).visible);
    EXPECT_EQ(MainMenuLayoutRules::UnreadBadge(99).text, "99");
    EXPECT_EQ(MainMenuLayoutRules::UnreadBadge(100).text, "99+");
    EXPECT_EQ(MainMenuLayoutRules::UnreadBadge(5000).text, "99+");
}

TEST(MainMenuLayoutRulesTest, WidthClasses) {
    struct Case {
        float width, height;
        bool compact, narrow;
    };
    // Compact holds below 1300 wide or below 620 high, narrow below 1000 wide. So 1300 x 619 is
    // compact through its height alone, and 1000 x 800 is compact but not yet narrow.
    for (const Case& c : {Case{1299, 700, true, false}, Case{999, 700, true, true}, Case{1300, 620, false, false},
                          Case{1300, 619, true, false}, Case{1000, 800, true, false}}) {
        const auto classes = MainMenuLayoutRules::ResolveClasses(c.width, c.height);
        EXPECT_EQ(classes.compact, c.compact) << c.width << "x" << c.height;
        EXPECT_EQ(classes.narrow, c.narrow) << c.width << "x" << c.height;
    }
}

TEST(MainMenuLayoutRulesTest, SafeMarginsScaleThePixelInsetsToPanelUnits) {
    // A 3000 x 1400 screen with a notch of 100 px left, 60 px bottom, 40 px top; view of 1500 x 700.
    const auto margins = MainMenuLayoutRules::SafeMargins(1500, 700, 100, 60, 2900, 1300, 3000, 1400);
    EXPECT_FLOAT_EQ(margins.left, 50.0f);
    EXPECT_FLOAT_EQ(margins.right, 0.0f);
    // Screen y counts from the bottom: 1400 - 60 - 1300 leaves 40 px on top, and the factor 700 /
    // 1400 halves it to 20.
    EXPECT_FLOAT_EQ(margins.top, 20.0f);
    EXPECT_FLOAT_EQ(margins.bottom, 30.0f);
    const auto none = MainMenuLayoutRules::SafeMargins(1500, 700, 0, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(none.left + none.right + none.top + none.bottom, 0.0f) << "a zero screen divides by nothing";
}

// The bundle is the six levels after the start, so start 8 gives 9 to 14; the unusable starts
// below get that same list.
TEST(BeginnerBundlePreviewPolicyTest, FollowsTheServerStartLevel) {
    EXPECT_EQ(BeginnerBundlePreviewPolicy::BundleLevels(8), (std::vector<int>{9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(BeginnerBundlePreviewPolicy::BundleLevels(5), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(BeginnerBundlePreviewPolicy::BundleLevels(std::nullopt), (std::vector<int>{9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(BeginnerBundlePreviewPolicy::BundleLevels(-1), (std::vector<int>{9, 10, 11, 12, 13, 14}))
        << "an unknown start counts as none";
    EXPECT_EQ(BeginnerBundlePreviewPolicy::BundleLevels(0), (std::vector<int>{9, 10, 11, 12, 13, 14}))
        << "start 0 bundles nothing on the server, so the preview falls back too";
}

TEST(BeginnerBundlePreviewPolicyTest, LeavesOutOwnedLevels) {
    const auto owned = [](int level) { return level == 9 || level == 12; };
    // Owned 9 and 12 are taken out without later levels filling in, so four remain.
    EXPECT_EQ(BeginnerBundlePreviewPolicy::PreviewLevels(8, owned), (std::vector<int>{10, 11, 13, 14}));
    EXPECT_EQ(BeginnerBundlePreviewPolicy::PreviewLevels(8, nullptr), (std::vector<int>{9, 10, 11, 12, 13, 14}))
        << "without a user all six";
    EXPECT_TRUE(BeginnerBundlePreviewPolicy::PreviewLevels(2, [](int) { return true; }).empty());
}

// The straight-line length counts, not either axis, and exactly 10 is already a drag.
TEST(ChatBubbleDragRulesTest, NineIsATapTenIsADrag) {
    EXPECT_FALSE(ChatBubbleDragRules::IsDrag({9.0f, 0.0f}));
    EXPECT_FALSE(ChatBubbleDragRules::IsDrag({6.0f, 7.0f})) << "length 9.2";
    EXPECT_TRUE(ChatBubbleDragRules::IsDrag({10.0f, 0.0f}));
    EXPECT_TRUE(ChatBubbleDragRules::IsDrag({6.0f, 8.0f})) << "length 10";
}

TEST(ChatBubbleDragRulesTest, MovesInsideTheSafeAreaAndSnapsToTheNearerSide) {
    // Width and height of the area, then of the bubble. The limits below follow: x up to 1500 - 96
    // = 1404, y from 80 to 700 - 96 - 100 = 504.
    const ChatBubbleDragRules::Area area{1500.0f, 700.0f, 96.0f, 96.0f};
    const Platform::Engine::Vector2 origin{24.0f, 400.0f};
    EXPECT_EQ(ChatBubbleDragRules::DragPosition(origin, {5.0f, 5.0f}, area).x, 24.0f) << "a tap moves nothing";
    const auto moved = ChatBubbleDragRules::DragPosition(origin, {10.0f, 0.0f}, area);
    EXPECT_FLOAT_EQ(moved.x, 34.0f);
    EXPECT_FLOAT_EQ(moved.y, 400.0f);
    EXPECT_FLOAT_EQ(ChatBubbleDragRules::DragPosition(origin, {0.0f, -600.0f}, area).y, 80.0f) << "never above 80";
    EXPECT_FLOAT_EQ(ChatBubbleDragRules::DragPosition(origin, {0.0f, 600.0f}, area).y, 504.0f) << "100 above the bottom";
    EXPECT_FLOAT_EQ(ChatBubbleDragRules::DragPosition(origin, {-200.0f, 0.0f}, area).x, 0.0f);
    EXPECT_FLOAT_EQ(ChatBubbleDragRules::DragPosition(origin, {2000.0f, 0.0f}, area).x, 1404.0f);
    EXPECT_FLOAT_EQ(ChatBubbleDragRules::SnapLeft(34.0f, area), 24.0f);
    EXPECT_FLOAT_EQ(ChatBubbleDragRules::SnapLeft(900.0f, area), 1500.0f - 96.0f - 24.0f);
    const ChatBubbleDragRules::Area cramped{1500.0f, 200.0f, 96.0f, 96.0f};
    // The upper bound is 200 - 96 - 100 = 4, below the lower bound of 80. The wanted -200 is first
    // raised to 80, then cut to 4.
    EXPECT_FLOAT_EQ(ChatBubbleDragRules::DragPosition(origin, {0.0f, -600.0f}, cramped).y, 4.0f)
        << "too short an area: the lower bound first, then the upper one wins";
}

TEST(MainMenuRulesTest, DisplayUserName) {
    EXPECT_EQ(MainMenuRules::DisplayUserName("Cook", "Saved"), "Cook");
    EXPECT_EQ(MainMenuRules::DisplayUserName("", "Saved"), "Saved");
    EXPECT_EQ(MainMenuRules::DisplayUserName("", "null"), "");
    EXPECT_EQ(MainMenuRules::DisplayUserName("", ""), "");
}

// Starts from the one accepted combination and breaks a single condition per line; request 2
// against current 3 is a reply overtaken by a newer request.
TEST(MainMenuRulesTest, WalletRefreshAppliesOnlyWhenCurrentAliveAndEnabled) {
    EXPECT_TRUE(MainMenuRules::ShouldApplyWalletUiRefresh(3, 3, true, true));
    EXPECT_FALSE(MainMenuRules::ShouldApplyWalletUiRefresh(2, 3, true, true));
    EXPECT_FALSE(MainMenuRules::ShouldApplyWalletUiRefresh(3, 3, false, true));
    EXPECT_FALSE(MainMenuRules::ShouldApplyWalletUiRefresh(3, 3, true, false));
    EXPECT_FALSE(MainMenuRules::RatePollTimedOut(29.5f));
    EXPECT_TRUE(MainMenuRules::RatePollTimedOut(30.0f));
}

}  // namespace
}  // namespace HN::UI::Screens
