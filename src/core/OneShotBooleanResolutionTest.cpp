/*
 * Checks that only the first TryResolve counts, whether nobody listens, a listener has left, or a
 * listener calls back in.
 */
#include "core/OneShotBooleanResolution.h"

#include <gtest/gtest.h>

#include <vector>

namespace Hobnook::Core {
namespace {

TEST(OneShotBooleanResolution, ResolvesOnceWithTheFirstAnswer) {
    OneShotBooleanResolution answer;
    std::vector<bool> heard;
    answer.Resolved.Subscribe([&heard](bool value) { heard.push_back(value); });
    EXPECT_FALSE(answer.IsResolved());

    EXPECT_TRUE(answer.TryResolve(true));
    EXPECT_TRUE(answer.IsResolved());
    // Both a different and an equal second answer are refused, and the list still holds one entry.
    EXPECT_FALSE(answer.TryResolve(false));
    EXPECT_FALSE(answer.TryResolve(true));
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST(OneShotBooleanResolution, WorksWithoutSubscribersAndAfterUnsubscribe) {
    OneShotBooleanResolution unheard;
    EXPECT_TRUE(unheard.TryResolve(false));
    EXPECT_TRUE(unheard.IsResolved());

    OneShotBooleanResolution answer;
    int calls = 0;
    const auto id = answer.Resolved.Subscribe([&calls](bool) { ++calls; });
    answer.Resolved.Unsubscribe(id);
    EXPECT_TRUE(answer.TryResolve(false));
    EXPECT_EQ(calls, 0);
}

// The handler calls TryResolve while the first call is still raising the event. The flag is set
// before the raise, so the inner call returns false; set afterwards, it would raise again without
// end. Starting nested at true proves the handler ran.
TEST(OneShotBooleanResolution, AHandlerResolvingAgainIsRefused) {
    OneShotBooleanResolution answer;
    std::vector<bool> heard;
    bool nested = true;
    answer.Resolved.Subscribe([&](bool value) {
        heard.push_back(value);
        nested = answer.TryResolve(!value);
    });
    EXPECT_TRUE(answer.TryResolve(false));
    EXPECT_FALSE(nested);
    EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace
}  // namespace Hobnook::Core
