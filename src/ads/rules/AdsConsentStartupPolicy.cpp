/*
 * Picks the next startup step from three flags, with consent checked first so that a refusal also
 * rules out the tracking question.
 */
#include "ads/rules/AdsConsentStartupPolicy.h"

namespace Hobnook::Config {

AdsConsentStartupPolicy::Action AdsConsentStartupPolicy::Resolve(bool canRequestAds,
                                                                 bool iosTrackingPrepromptNeeded,
                                                                 bool mainMenuAliveAndActive) {
    if (!canRequestAds) {
        return Action::Stop;
    }
    if (!iosTrackingPrepromptNeeded) {
        return Action::InitializeAds;
    }
    // Reached only with consent given and the question still open.
    return mainMenuAliveAndActive ? Action::PresentIosTrackingPreprompt : Action::RequestIosTrackingDirectly;
}

}  // namespace Hobnook::Config
