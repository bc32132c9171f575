/*
 * Runs the startup decision through a table of flag combinations and compares the chosen action.
 */
#include "ads/rules/AdsConsentStartupPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Config {
namespace {

using Action = AdsConsentStartupPolicy::Action;

TEST(AdsConsentStartupPolicy, ConsentDecidesAndThePrepromptNeedsALiveMenu) {
    struct Case {
        bool canRequestAds;
        bool prepromptNeeded;
        bool menuAlive;
        Action action;
    };
    // With consent, all four combinations of the other two flags are listed. The second and third
    // rows from the top show that the menu's state matters only when the pre-prompt is needed.
    const Case cases[] = {
        {false, false, true, Action::Stop},
        {false, true, true, Action::Stop},  // no consent: no tracking question either
        {true, false, true, Action::InitializeAds},
        {true, false, false, Action::InitializeAds},
        {true, true, true, Action::PresentIosTrackingPreprompt},
        {true, true, false, Action::RequestIosTrackingDirectly},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdsConsentStartupPolicy::Resolve(c.canRequestAds, c.prepromptNeeded, c.menuAlive), c.action)
            << c.canRequestAds << c.prepromptNeeded << c.menuAlive;
    }
}

}  // namespace
}  // namespace Hobnook::Config
