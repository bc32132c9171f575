/*
 * Keeps the installed ads port in one slot and gives the base port's answers, which are finished
 * tasks, so a caller awaiting them goes straight on.
 */
#include "ui/screens/results/ResultsAdsPort.h"

namespace HN::UI::Screens {

namespace {

ResultsAdsPort*& Installed() {
    static ResultsAdsPort* installed = nullptr;
    return installed;
}

}  // namespace

ResultsAdsPort& ResultsAdsPort::Current() {
    static ResultsAdsPort withoutAds;
    return Installed() != nullptr ? *Installed() : withoutAds;
}

void ResultsAdsPort::Install(ResultsAdsPort* port) { Installed() = port; }

Platform::Async::Task<bool> ResultsAdsPort::TryShowLevelCompleteInterstitial(const std::string&) {
    // True lets the leave go on; false would hold the player on the results.
    return Platform::Async::FromResult(true);
}

Platform::Async::Task<MatchBonusAdResult> ResultsAdsPort::WatchMatchBonusAd(const std::string&, bool,
                                                                            std::function<void()>,
                                                                            std::function<void()>) {
    // The default result: not shown, 0 coins, 0 gems. Neither loading callback runs.
    return Platform::Async::FromResult(MatchBonusAdResult{});
}

}  // namespace HN::UI::Screens
