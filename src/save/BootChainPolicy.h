#pragma once

namespace Hobnook::Save {

// Progress of the start-up task chain and the decisions around a failed task.
class BootChainPolicy {
public:
    static constexpr const char* EosBootTaskName = "Init EOS";
    static constexpr const char* ReadyStatus = "Ready";

    // completedCount counts the task that has just finished.
    static float ProgressAfterTask(int completedCount, int totalTasks);
    static bool ShouldShowBootFailedPopup(bool taskOk, bool taskCritical);
    // Retry restarts the chain; the other choice quits the app.
    static bool ShouldRestartChainOnBootFailedChoice(bool userChoseRetry) { return userChoseRetry; }
    // Whether a failed task stops start-up follows from the task's critical
    // flag in the chain's table; a failed online-services start never blocks
    // on its own.
    static bool ShouldBlockBootOnEosFailure(bool eosInitSucceeded);
};

}  // namespace Hobnook::Save
