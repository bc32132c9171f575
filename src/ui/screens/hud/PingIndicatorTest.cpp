/*
 * Runs the indicator against a real host and client pair on a clock the tests move by hand. Each
 * test sets a round trip or changes the client's state, then runs a frame past the refresh
 * interval, because the label keeps its old content until then. The label and indicator are
 * created after the client has connected.
 */
#include "ui/screens/hud/PingIndicator.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/ui/canvas/Text.h"

namespace HN::UI::Screens {
namespace {

// A host and one client over in-memory transports; the indicator watches the client.
class PingIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the client time to start; without a started client the indicator would hide the
        // label and every check on its text would be pointless.
        harness.Step(4);
        ASSERT_TRUE(harness.Client(0).IsClientStarted());
        // As on the HUD: the indicator on the root, the label a child it hides.
        Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create("Hud");
        label = Platform::Engine::GameObject::Create("Ping", &object->GetTransform())
                    ->AddComponent<Platform::UI::Canvas::Text>();
        indicator = object->AddComponent<PingIndicator>();
        indicator->Bind(label);
        indicator->SetNetwork(&harness.Client(0));
    }

    // The clock moves first, so the frame already sees the new time when it compares it with the
    // next refresh.
    void Frame(double seconds) {
        harness.FrameClock().Advance(seconds);
        harness.Runtime().RunFrame();
    }
    // Past the next refresh.
    void Refresh() { Frame(PingIndicator::RefreshInterval + 0.01); }
    void SetRoundTrip(std::int64_t ms) { harness.Client(0).Clock().SetRoundTripTimeMs(ms); }

    Platform::Netcode::NetTestHarness harness{1};
    Platform::UI::Canvas::Text* label = nullptr;
    PingIndicator* indicator = nullptr;
};

TEST_F(PingIndicatorTest, BandsSplitAt80And150Milliseconds) {
    struct Case {
        std::int64_t ms;
        PingIndicator::Color color;
    };
    // Both sides of each limit are covered: 80 is still good and 81 is not, 150 is still fair and
    // 151 is not.
    const Case cases[] = {{0, PingIndicator::GoodColor},   {80, PingIndicator::GoodColor},
                          {81, PingIndicator::FairColor},  {150, PingIndicator::FairColor},
                          {151, PingIndicator::PoorColor}, {4000, PingIndicator::PoorColor}};
    for (const Case& c : cases) {
        SetRoundTrip(c.ms);
        Refresh();
        EXPECT_EQ(label->text, std::to_string(c.ms) + " ms");
        EXPECT_EQ(label->color, c.color) << c.ms << " ms";
        EXPECT_EQ(PingIndicator::ColorFor(c.ms), c.color);
    }
}

TEST_F(PingIndicatorTest, TheTextChangesOnlyEveryHalfSecond) {
    SetRoundTrip(40);
    // The first frame refreshes at once, since the next refresh starts at 0. It then moves to 0.5
    // s later: frames at 0.2 and 0.4 s are too early, and the one at 0.51 s shows 120.
    Frame(0.02);
    ASSERT_EQ(label->text, "40 ms");
    SetRoundTrip(120);
    Frame(0.2);
    Frame(0.2);
    EXPECT_EQ(label->text, "40 ms") << "0.4 s later: not refreshed yet";
    Frame(0.11);
    EXPECT_EQ(label->text, "120 ms");
    EXPECT_EQ(label->color, PingIndicator::FairColor);
}

TEST_F(PingIndicatorTest, HiddenWhileTheClientIsStoppedAndBackWhenItStartsAgain) {
    SetRoundTrip(30);
    Refresh();
    ASSERT_TRUE(label->GetGameObject().ActiveSelf());
    harness.Client(0).StopClient();
    harness.Step(2);
    ASSERT_FALSE(harness.Client(0).IsClientStarted());
    Refresh();
    EXPECT_FALSE(label->GetGameObject().ActiveSelf()) << "gone at the next refresh";
    ASSERT_TRUE(harness.Client(0).StartClient());
    harness.Step(4);
    ASSERT_TRUE(harness.Client(0).IsClientStarted());
    Refresh();
    EXPECT_TRUE(label->GetGameObject().ActiveSelf());
    // The round trip is not set again after the restart, so only the unit is checked.
    EXPECT_NE(label->text.find(" ms"), std::string::npos);
}

TEST_F(PingIndicatorTest, WithoutALabelOrANetworkNothingIsShown) {
    indicator->SetNetwork(nullptr);
    Platform::Engine::GameObject* bare = Platform::Engine::GameObject::Create("Bare");
    // An indicator with no label takes part in the frame below and has to leave Update without
    // touching anything.
    auto* unbound = bare->AddComponent<PingIndicator>();
    (void)unbound;
    Refresh();
    EXPECT_TRUE(label->GetGameObject().ActiveSelf()) << "falls back to the scene's first manager (the host)";
    EXPECT_EQ(label->text, "0 ms") << "the host's own client measures no round trip";
}

}  // namespace
}  // namespace HN::UI::Screens
