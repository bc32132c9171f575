#pragma once

#include <cstdint>

namespace Hobnook::Config {

// When a watched ad's claim outcome never reached the wallet, so the screen must re-read it.
class WatchAdResultPolicy {
public:
    // A shown ad whose claim stayed indeterminate while the wallet revision did not move since
    // the attempt began.
    static bool ShouldReconcileGenericReward(bool shown, bool claimIndeterminate,
                                             std::int64_t operationStartRevision,
                                             std::int64_t currentRevision) {
        return shown && claimIndeterminate && operationStartRevision == currentRevision;
    }
};

}  // namespace Hobnook::Config
