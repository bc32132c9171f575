#include "net/transports/reliable_udp/kit/ApplicationStateService.h"

#include "net/transports/reliable_udp/kit/ApplicationState.h"
#include "net/transports/reliable_udp/kit/IdeApplicationState.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace Plumwise::Environment {
namespace {

// A state a test can make raise focus changes, and whose Quit returns.
class FakeState : public IdeApplicationState {
public:
    int SubscribeFocusChanged(FocusChangeEventHandler handler) override {
        return _focus.Subscribe(std::move(handler));
    }
    void UnsubscribeFocusChanged(int token) override { _focus.Unsubscribe(token); }
    void Quit() override { ++QuitCalls; }
    void RaiseFocus(bool isFocused) { _focus.Raise(isFocused); }

    int QuitCalls = 0;

private:
    Types::HandlerList<bool> _focus;
};

class ApplicationStateServiceTest : public ::testing::Test {
protected:
    void TearDown() override {
        ApplicationStateService::UseApplicationState(std::make_shared<IdeApplicationState>());
    }
};

TEST_F(ApplicationStateServiceTest, InstalledStateAnswersAsTheEditor) {
    EXPECT_TRUE(ApplicationState::IsEditor());
    EXPECT_FALSE(ApplicationState::IsDevelopmentBuild());
    EXPECT_FALSE(ApplicationState::IsGuiBuild());
    EXPECT_FALSE(ApplicationState::IsHeadlessBuild());
    EXPECT_TRUE(ApplicationState::IsPlaying());
    EXPECT_FALSE(ApplicationState::IsQuitting());
    EXPECT_NE(ApplicationStateService::IsPlaying(), ApplicationStateService::IsQuitting());
}

TEST_F(ApplicationStateServiceTest, ReplacementRaisesSetOnceAndMovesFocusForwarding) {
    std::vector<bool> heard;
    const int focusToken =
        ApplicationState::FocusChanged().Subscribe([&heard](bool focused) { heard.push_back(focused); });

    auto first = std::make_shared<FakeState>();
    auto second = std::make_shared<FakeState>();
    ApplicationStateService::UseApplicationState(first);

    std::vector<std::pair<ApplicationStateService::StatePointer, ApplicationStateService::StatePointer>>
        sets;
    const int setToken = ApplicationStateService::ApplicationStateSet().Subscribe(
        [&sets](const auto& previous, const auto& next) { sets.emplace_back(previous, next); });
    ApplicationStateService::UseApplicationState(second);
    ApplicationStateService::ApplicationStateSet().Unsubscribe(setToken);

    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].first, first);
    EXPECT_EQ(sets[0].second, second);

    first->RaiseFocus(true);    // replaced: no longer heard
    second->RaiseFocus(false);  // current: heard
    ApplicationState::FocusChanged().Unsubscribe(focusToken);
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(ApplicationStateServiceTest, EmptyStateFailsEveryQueryAndStopsFocus) {
    std::vector<bool> heard;
    const int focusToken =
        ApplicationState::FocusChanged().Subscribe([&heard](bool focused) { heard.push_back(focused); });
    auto old = std::make_shared<FakeState>();
    ApplicationStateService::UseApplicationState(old);
    ApplicationStateService::UseApplicationState(nullptr);

    const std::function<void()> queries[] = {
        [] { ApplicationStateService::IsQuitting(); },
        [] { ApplicationStateService::IsPlaying(); },
        [] { ApplicationStateService::Quit(); },
        [] { ApplicationStateService::IsEditor(); },
        [] { ApplicationStateService::IsDevelopmentBuild(); },
        [] { ApplicationStateService::IsGuiBuild(); },
        [] { ApplicationStateService::IsHeadlessBuild(); },
        [] { ApplicationState::IsEditor(); },
    };
    for (const auto& query : queries) {
        try {
            query();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(),
                         "[ApplicationState] is null. Use [ApplicationStateService] to set a service.");
        }
    }
    old->RaiseFocus(true);
    ApplicationState::FocusChanged().Unsubscribe(focusToken);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ApplicationStateServiceTest, QuitReturnsWhenTheStateDoes) {
    auto state = std::make_shared<FakeState>();
    ApplicationStateService::UseApplicationState(state);
    ApplicationStateService::Quit();
    ApplicationState::Quit();
    EXPECT_EQ(state->QuitCalls, 2);
}

TEST(IdeApplicationState, QuitEndsTheProcessWithCodeZero) {
    EXPECT_EXIT(IdeApplicationState().Quit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Plumwise::Environment
