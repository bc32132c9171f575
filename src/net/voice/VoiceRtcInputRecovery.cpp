/*
 * Keeps the last room entry of each user and uses it to decide whether a re-entry is due, then
 * runs that re-entry as three awaited steps that stop at the first failure.
 */
#include "net/voice/VoiceRtcInputRecovery.h"

#include <utility>

namespace Hobnook::Net::Voice {

using Platform::Async::Task;

void VoiceRtcInputRecovery::RecordEntry(const Lobby::PlayerId& user, const std::string& lobbyId, bool manual) {
    if (!user.IsValid() || lobbyId.empty()) {
        return;
    }
    _entries[user.Value] = Entry{lobbyId, manual};
}

bool VoiceRtcInputRecovery::IsRequired(const Lobby::PlayerId& user, const std::string& lobbyId) {
    if (!user.IsValid()) {
        return true;
    }
    const auto found = _entries.find(user.Value);
    // One entry is kept per user, so entering another lobby replaces it and the earlier lobby
    // counts as unknown again.
    if (found == _entries.end() || found->second.LobbyId != lobbyId) {
        return true;
    }
    return found->second.Manual;
}

// Written out step by step: each wait is followed by its own check.
Task<bool> VoiceRtcInputRecovery::RecoverAsync(std::function<bool()> canContinue, Step leaveRoom,
                                               Step joinMutedWithNativeInput, Step restoreRoom) {
    if (!canContinue()) {
        co_return false;
    }
    const Task<bool> left = leaveRoom();
    // The player may leave during the wait, so canContinue is asked again even after a successful
    // step.
    if (!co_await left || !canContinue()) {
        co_return false;
    }
    const Task<bool> joined = joinMutedWithNativeInput();
    if (!co_await joined || !canContinue()) {
        co_return false;
    }
    const Task<bool> restored = restoreRoom();
    if (!co_await restored) {
        co_return false;
    }
    co_return canContinue();
}

}  // namespace Hobnook::Net::Voice
