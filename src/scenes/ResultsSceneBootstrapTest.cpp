// The results scene's start-up against the packaged results screens, with
// the results ports, the backend submission and the sounds faked.

#include "scenes/ResultsSceneBootstrap.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/rules/ServerAdsFlags.h"
#include "gameplay/kitchen/MatchRoundSession.h"
#include "gameplay/levels/LevelSession.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Label.h"
#include "shell/match/MatchResult.h"
#include "ui/screens/results/FakeResultsFlowEnvironment.h"
#include "ui/screens/results/GameOverPvpScreen.h"
#include "ui/screens/results/GameOverTeamScreen.h"
#include "ui/screens/results/IResultsRoundSummary.h"
#include "ui/screens/results/ResultsCues.h"
#include "ui/screens/results/ResultsDocument.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Core {
namespace {

namespace Doc = Platform::UI::Document;
using Gameplay::Audio::AudioCueId;
using HN::UI::Screens::GameOverPvpScreen;
using HN::UI::Screens::GameOverTeamScreen;
using HN::UI::Screens::ResultsLeaveGuard;
using Outcome = std::optional<Config::LevelSubmitOutcome>;

// A missing view or element gives a text naming it, so a failed comparison tells a lost element
// from an empty label.
std::string Text(Doc::Element* view, const std::string& name) {
    auto* label = view != nullptr ? view->Q<Doc::TextElement>(name) : nullptr;
    return label != nullptr ? label->Text() : "<missing " + name + ">";
}

// The screens are the packaged ones, while their surroundings are replaced. A test records a
// match, calls Start, then decides when and how the pending submission is answered.
class ResultsSceneBootstrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UI::Canvas::Screen::Set(1600.0f, 1000.0f);
        HN::UI::HNUIAssets::SetStore(&store);
        HN::UI::ToolkitTemplates::Reset();
        MatchResult::Clear();
        LevelSession::ResetStatics();
        Gameplay::Kitchen::MatchRoundSession::Clear();
        Config::ServerAdsFlags::Reset();
        // The fakes are members of the fixture and are installed by address, so TearDown takes
        // them out again before they are destroyed.
        HN::UI::Screens::ResultsFlowEnvironment::Install(&environment);
        HN::UI::Screens::ResultsAdsPort::Install(&ads);
        HN::UI::Screens::ResultsCues::SetPlayer([this](AudioCueId cue) { cues.push_back(cue); });
        // Notes what was sent and returns a task that stays open until the test completes the
        // shared source. That lets a test look at the screen before the answer as well as after
        // it.
        ResultsSceneBootstrap::SetSubmitter([this](int level, int stars) {
            submitted.push_back({level, stars});
            return submission.Task();
        });
    }
    void TearDown() override {
        // A submission left unanswered would keep its waiting reward step alive.
        submission.TrySetResult(std::nullopt);
        // The waiting coroutine finishes here, while the submitter, the ports and the store it may
        // use are still installed.
        scheduler.RunUntilIdle();
        ResultsSceneBootstrap::SetSubmitter(nullptr);
        HN::UI::Screens::ResultsCues::SetPlayer(nullptr);
        HN::UI::Screens::ResultsFlowEnvironment::Install(nullptr);
        HN::UI::Screens::ResultsAdsPort::Install(nullptr);
        // One test registers a round summary popup, and another depends on none being registered,
        // so the registry is emptied after each test.
        HN::UI::HNUIScreenRegistry::Clear();
        Config::ServerAdsFlags::Reset();
        MatchResult::Clear();
        LevelSession::ResetStatics();
        Gameplay::Kitchen::MatchRoundSession::Clear();
        ResultsLeaveGuard::Reset();
        HN::UI::ToolkitTemplates::Reset();
        // The cached references are released while the store they came from is still set.
        HN::UI::HNUIMemory::ReleaseCacheReferences();
        HN::UI::HNUIAssets::SetStore(nullptr);
        Platform::UI::Canvas::Screen::Reset();
    }

    void Start() {
        Platform::Engine::GameObject::Create("ResultsSceneBootstrap")->AddComponent<ResultsSceneBootstrap>();
        // The component's start-up runs with the first frame and not when it is added, so one
        // frame is needed before the screen exists.
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A frame is 0.1 s of simulated time, so 30 frames give the count-up and the stars 3 s
            // to finish.
            clock->Advance(0.1);
            runtime.RunFrame();
            // Runs the coroutine steps that became ready in this frame, such as the one that binds
            // the reward.
            scheduler.RunUntilIdle();
        }
    }
    GameOverTeamScreen* Team() const {
        // Goes through the current screen, so a null result also means that another kind of screen
        // was shown.
        Platform::Engine::GameObject* current = HN::UI::UIManager::Instance().CurrentScreen();
        return current != nullptr ? current->GetComponent<GameOverTeamScreen>() : nullptr;
    }
    GameOverPvpScreen* Pvp() const {
        Platform::Engine::GameObject* current = HN::UI::UIManager::Instance().CurrentScreen();
        return current != nullptr ? current->GetComponent<GameOverPvpScreen>() : nullptr;
    }
    void RecordCoop(int score, int stars) {
        // Set takes no thresholds, so they are written to the record separately. Stars can then be
        // computed from the score: 120 passes only the first threshold, 250 the first two.
        MatchResult::Set(score, stars, 6, 1);
        MatchResult::StarThreshold1 = 100;
        MatchResult::StarThreshold2 = 200;
        MatchResult::StarThreshold3 = 300;
    }
    // The co-op results of level 2, one star scored, with the server allowing the match bonus.
    GameOverTeamScreen* ShowLevelTwoWithTheBonusAllowed() {
        // Level 2 and not the default 1, so the reward tests show that the selected level is the
        // one submitted and matched.
        LevelSession::SelectCoopIndex(2);
        RecordCoop(120, 1);
        Config::ServerAdsFlags::SetMatchBonusEnabled(true);
        Start();
        return Team();
    }

    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    // The runtime is given this manual clock, so time moves only when Frames advances it.
    Platform::Engine::Runtime runtime{clock};
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::ResourceStore store{HOBNOOK_RESOURCE_DIR};
    Platform::Engine::LogCapture log;
    HN::UI::Screens::FakeResultsFlowEnvironment environment;
    HN::UI::Screens::FakeResultsAdsPort ads;
    std::vector<AudioCueId> cues;
    std::vector<std::pair<int, int>> submitted;
    Platform::Async::TaskCompletionSource<Outcome> submission;
};

TEST_F(ResultsSceneBootstrapTest, StartFreesAGuardLeftTakenByAnEarlierResultsScene) {
    // Takes the guard as a leave that never ended would, and does not release it.
    ASSERT_TRUE(ResultsLeaveGuard::TryBegin());
    Start();
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
}

TEST_F(ResultsSceneBootstrapTest, WithoutARecordTheCoopScreenShowsZerosAndSubmitsNothingUseful) {
    Start();
    GameOverTeamScreen* screen = Team();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->View(), "score"), "0");
    // Without a record the threshold is unknown, so a dash is shown and not a zero that would look
    // like a real goal.
    EXPECT_EQ(Text(screen->View(), "threshold2"), "\u2014");
    EXPECT_FALSE(screen->IsStarShown(0));
    // Something is still sent: the default level 1 with 0 stars.
    EXPECT_EQ(submitted, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(ResultsSceneBootstrapTest, StarsAreTheLargerOfTheRecordedAndTheComputed) {
    RecordCoop(250, 1);
    // The score of 250 lies between 200 and 300 and so earns 2 stars, more than the 1 recorded.
    EXPECT_EQ(ResultsSceneBootstrap::ResolveTeamStars(), 2);
    Start();
    GameOverTeamScreen* screen = Team();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsStarShown(0));
    EXPECT_TRUE(screen->IsStarShown(1));
    EXPECT_FALSE(screen->IsStarShown(2));
    // The score counts up and the stars appear over time, so the final text and the number of cues
    // are checked only after 3 s.
    Frames(30);
    EXPECT_EQ(Text(screen->View(), "score"), "250");
    EXPECT_EQ(std::count(cues.begin(), cues.end(), AudioCueId::StarClaim), 2) << "one cue per star, none from the count";
    // The computed 2 goes to the backend, not the recorded 1, so the server hears what the player
    // saw.
    EXPECT_EQ(submitted, (std::vector<std::pair<int, int>>{{1, 2}}));

    // 50 is below the first threshold and computes to no stars at all.
    RecordCoop(50, 3);
    EXPECT_EQ(ResultsSceneBootstrap::ResolveTeamStars(), 3) << "the recorded stars win when higher";
}

TEST_F(ResultsSceneBootstrapTest, TheRewardAndTheBonusOfferFollowTheOutcomeForThisLevelOnly) {
    GameOverTeamScreen* screen = ShowLevelTwoWithTheBonusAllowed();
    ASSERT_NE(screen, nullptr);
    // The first number is the level: this outcome speaks of level 3 while the screen shows level
    // 2. It carries coins, so only the mismatch can keep them off the screen.
    submission.TrySetResult(Config::LevelSubmitOutcome(3, 1, 80, 80, 0));
    Frames(2);
    EXPECT_FALSE(HN::UI::Screens::ResultsDocument::IsShown(screen->View()->Q("reward")))
        << "an outcome for another level changes nothing";
    EXPECT_FALSE(screen->BonusOffered());
}

TEST_F(ResultsSceneBootstrapTest, AnOutcomeForThisLevelShowsTheCoinsAndTheAllowedBonus) {
    GameOverTeamScreen* screen = ShowLevelTwoWithTheBonusAllowed();
    ASSERT_NE(screen, nullptr);
    // The same outcome as in the test before but for the level, which now matches. The reward of
    // 80 coins and the offer both appear.
    submission.TrySetResult(Config::LevelSubmitOutcome(2, 1, 80, 80, 0));
    Frames(2);
    EXPECT_EQ(Text(screen->View(), "amount"), "+80");
    EXPECT_TRUE(HN::UI::Screens::ResultsDocument::IsShown(screen->View()->Q("reward")));
    EXPECT_TRUE(screen->BonusOffered());
    EXPECT_EQ(Text(screen->View(), "bonus-label"), "x2 Reward");
}

TEST_F(ResultsSceneBootstrapTest, NoBonusWithoutServerAdsOrTheServerFlagAndNoneAfterAFailedSubmit) {
    // No level is selected here, so the default applies and the outcome below has to name level 1.
    RecordCoop(120, 1);
    ads.adsEnabled = false;
    Config::ServerAdsFlags::SetMatchBonusEnabled(true);
    Start();
    submission.TrySetResult(Config::LevelSubmitOutcome(1, 1, 80, 80, 0));
    Frames(2);
    // The coins arrive although ads are off: the ads switch holds back the offer, not the reward.
    EXPECT_EQ(Text(Team()->View(), "amount"), "+80");
    EXPECT_FALSE(Team()->BonusOffered());

    // Removed at once, so that Team() below can only return the screen of the second start.
    Platform::Engine::Object::DestroyImmediate(&Team()->GetGameObject());
    // The returned task has already failed, so the exception comes out of the await in the reward
    // step and has to be caught there.
    ResultsSceneBootstrap::SetSubmitter([](int, int) {
        return Platform::Async::Task<Outcome>::FromException(std::make_exception_ptr(std::runtime_error("offline")));
    });
    Start();
    Frames(2);
    EXPECT_TRUE(log.Contains("[ResultsSceneBootstrap] submit threw: offline", Platform::Engine::LogLevel::Warning));
    // The reward stays hidden because the failed step ends before any coins are set.
    EXPECT_FALSE(HN::UI::Screens::ResultsDocument::IsShown(Team()->View()->Q("reward")));
}

struct VersusCase {
    const char* name;
    int blue, red;
    const char* localUid;  // "b2" plays Blue (join order 2), "r0" Red (join order 0), else absent
    const char* outcomeBlue;
    const char* outcomeRed;
    bool blueWinner, redWinner;
    std::optional<AudioCueId> cue;
};

// The fixture already derives from the test base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class ResultsSceneVersusTest : public ResultsSceneBootstrapTest, public ::testing::WithParamInterface<VersusCase> {};

// The test library finds this by argument lookup and prints the case by name; otherwise it would
// dump the struct's bytes.
void PrintTo(const VersusCase& c, std::ostream* out) { *out << c.name; }

TEST_P(ResultsSceneVersusTest, Ribbons) {
    const VersusCase& c = GetParam();
    // This call is used because it takes the red team's score along with the blue one's. It also
    // marks the record as a round summary, which is undone below.
    MatchResult::SetRoundSummary(c.blue, 0, 5, 1, 1, 1, 100, 200, 300, true, c.red, 4, 2);
    // Join orders 0 and 1 play Red, 2 and 3 play Blue, and 5 has no team. Each side should
    // therefore end up with two cards out of the five players.
    MatchResult::CapturePlayers(
        std::vector<Net::Lobby::RosterMember>{{"r0", "Rosa", "cat", "", true, 0},
                                              {"r1", "Rex", "dog", "", true, 1},
                                              {"b2", "Bea", "deer", "", true, 2},
                                              {"b3", "Bo", "sheep", "", true, 3},
                                              {"x5", "Late", "duck", "", true, 5}},
        c.localUid);
    // With the mark removed the record counts as a final versus result, and Start picks the versus
    // screen.
    MatchResult::IsRoundSummary = false;
    Start();
    GameOverPvpScreen* screen = Pvp();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->View(), "outcome-blue"), c.outcomeBlue);
    EXPECT_EQ(Text(screen->View(), "outcome-red"), c.outcomeRed);
    EXPECT_EQ(screen->View()->Q("blue")->ClassListContains("winner"), c.blueWinner);
    EXPECT_EQ(screen->View()->Q("red")->ClassListContains("winner"), c.redWinner);
    // The whole list is compared, so a second or an unexpected sound fails the case as well as a
    // missing one.
    EXPECT_EQ(cues, c.cue ? std::vector<AudioCueId>{*c.cue} : std::vector<AudioCueId>{});
    EXPECT_EQ(screen->PlayerContainerBlue()->ChildCount(), 2);
    EXPECT_EQ(screen->PlayerContainerRed()->ChildCount(), 2) << "join order 5 gets no card";
}

// The two ties have the same score and differ only in the local player. Each shows the other team
// as winner and plays the losing cue. In the last case the uid matches nobody, so labels, winner
// marks and sound are all absent.
INSTANTIATE_TEST_SUITE_P(
    Versus, ResultsSceneVersusTest,
    ::testing::Values(VersusCase{"LocalBlueWins", 120, 80, "b2", "Win", "Lose", true, false, AudioCueId::WinGame},
                      VersusCase{"LocalRedLoses", 120, 80, "r0", "Win", "Lose", true, false, AudioCueId::LoseGame},
                      VersusCase{"TieLocalBlue", 100, 100, "b2", "Lose", "Win", false, true, AudioCueId::LoseGame},
                      VersusCase{"TieLocalRed", 100, 100, "r0", "Win", "Lose", true, false, AudioCueId::LoseGame},
                      VersusCase{"LocalAbsent", 120, 80, "zz", "", "", false, false, std::nullopt}),
    [](const ::testing::TestParamInfo<VersusCase>& info) { return std::string(info.param.name); });

// A round summary popup that records what it was shown.
class FakeRoundSummary : public Platform::Engine::Component, public HN::UI::Screens::IResultsRoundSummary {
public:
    std::string day;
    // Starts outside the range from 0 to 1, so a summary that was never shown cannot pass for one
    // with no progress.
    float progress = -1.0f;
    int round = 0;
    // Keeps the subscribed handler, so the test can press Next by calling it.
    std::function<void()> next;

    // Only the day label and the progress are kept; the unnamed arguments are ignored.
    void ShowSummary(const std::string& dayLabel, int, int, int, float progress01, int, const std::string&,
                     const std::string&) override {
        day = dayLabel;
        progress = progress01;
    }
    void SetCurrentLevelText(int shownRound) override { round = shownRound; }
    void SubscribeNextPressed(std::function<void()> handler) override { next = std::move(handler); }
};

TEST_F(ResultsSceneBootstrapTest, WithoutARoundSummaryPopupTheSceneStopsAfterItsHost) {
    // Round 2 of 3 with no popup registered. The summary path is taken, but the search for a
    // builder finds nothing.
    MatchResult::SetRoundSummary(50, 1, 3, 0, 2, 3, 100, 200, 300, false, 0, 0, 0);
    Start();
    Platform::Engine::GameObject* current = HN::UI::UIManager::Instance().CurrentScreen();
    ASSERT_NE(current, nullptr);
    // The host was made current before that search, so it is there although nothing could be put
    // beside it.
    EXPECT_EQ(current->Name(), "RoundSummaryHost");
    EXPECT_TRUE(log.Contains("no round summary popup is registered"));
}

TEST_F(ResultsSceneBootstrapTest, RoundTwoOfThreeShowsItsDayAndNextKeepsTheSeriesGoing) {
    // Registered under the name the scene looks up. The builder is handed the screen root as
    // parent, which is why the popup ends up beside the host and not inside it.
    HN::UI::HNUIScreenRegistry::Register("RoundSummaryPopup", [](Platform::UI::Canvas::RectTransform& parent) {
        Platform::Engine::GameObject* object =
            &HN::UI::HNUIFactory::CreateRect("RoundSummaryPopup", &parent)->GetGameObject();
        object->AddComponent<FakeRoundSummary>();
        return object;
    });
    MatchResult::SetRoundSummary(50, 1, 3, 0, 2, 3, 100, 200, 300, false, 0, 0, 0);
    Start();
    FakeRoundSummary* summary = runtime.FindFirstObjectOfType<FakeRoundSummary>();
    ASSERT_NE(summary, nullptr);
    // The label puts the round and the total under the word DAY, on a line of their own.
    EXPECT_EQ(summary->day, "DAY\n2/3");
    EXPECT_NEAR(summary->progress, 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(summary->round, 2);
    // The empty host is the current screen; the summary is its sibling under
    // the screen root, not its child and not on the popup stack.
    HN::UI::UIManager& ui = HN::UI::UIManager::Instance();
    const Platform::Engine::Transform* screenRoot = &ui.ScreenRoot()->GetGameObject().GetTransform();
    ASSERT_NE(ui.CurrentScreen(), nullptr);
    EXPECT_EQ(ui.CurrentScreen()->Name(), "RoundSummaryHost");
    EXPECT_EQ(ui.CurrentScreen()->GetTransform().Parent(), screenRoot);
    EXPECT_EQ(summary->GetGameObject().GetTransform().Parent(), screenRoot);
    EXPECT_EQ(ui.PopupCount(), 0);
    // Calling an empty function object would throw, so the subscription is checked first.
    ASSERT_TRUE(summary->next);
    // This fixture creates no scene router, so the effect is read from the series and the record
    // and not from a scene load.
    summary->next();
    EXPECT_TRUE(Gameplay::Kitchen::MatchRoundSession::HasActiveSeries());
    // Round 2 is done and round 3 is the last of three, so the series goes on. The advance must
    // have read the round before the record was cleared, which the next check confirms has
    // happened.
    EXPECT_EQ(Gameplay::Kitchen::MatchRoundSession::NextRoundIndex1Based, 3);
    EXPECT_FALSE(MatchResult::HasValue);
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight()) << "the guard is freed after the continue";
}

}  // namespace
}  // namespace Hobnook::Core
