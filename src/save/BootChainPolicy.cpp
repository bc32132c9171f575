/*
 * Stateless rules for the boot sequence: progress from 0 to 1, and whether a failure is shown or
 * stops the boot.
 */
#include "save/BootChainPolicy.h"

namespace Hobnook::Save {

float BootChainPolicy::ProgressAfterTask(int completedCount, int totalTasks) {
    // Having no tasks counts as finished, which also keeps zero out of the division below.
    if (totalTasks <= 0) {
        return 1.0f;
    }
    if (completedCount < 1) {
        return 0.0f;
    }
    // With 4 tasks, 3 completed give 0.75; a count above the total stays at 1.
    if (completedCount < totalTasks) {
        return static_cast<float>(completedCount) / static_cast<float>(totalTasks);
    }
    return 1.0f;
}

bool BootChainPolicy::ShouldShowBootFailedPopup(bool taskOk, bool taskCritical) {
    return !taskOk && taskCritical;
}

bool BootChainPolicy::ShouldBlockBootOnEosFailure(bool /*eosInitSucceeded*/) {
    return false;
}

}  // namespace Hobnook::Save
