/*
 * Decides, without any state of its own, whether a toggle may go on, a lobby binding can be
 * reused, a speaker is shown and in which slot. Missing input leads to the cautious answer: false
 * or -1.
 */
#include "net/voice/VoiceUiLogic.h"

namespace Hobnook::Net::Voice {

// The order sets which reason wins: with the feature off, a busy and unready service still gives
// FeatureOff.
VoiceToggleResult VoiceUiLogic::GateToggle(bool featureEnabled, bool isReady, bool isBusy) {
    if (!featureEnabled) {
        return VoiceToggleResult::FeatureOff;
    }
    if (!isReady) {
        return VoiceToggleResult::NotConnected;
    }
    if (isBusy) {
        return VoiceToggleResult::Busy;
    }
    return VoiceToggleResult::Success;
}

bool VoiceUiLogic::ShouldReattachSameLobby(bool isActive, std::string_view boundLobbyId,
                                           std::string_view newLobbyId, std::string_view boundLocalUid,
                                           std::string_view newLocalUid) {
    // Two empty ids would compare equal below, so they are ruled out first.
    if (!isActive || boundLobbyId.empty() || newLobbyId.empty() || boundLocalUid.empty() ||
        newLocalUid.empty()) {
        return false;
    }
    return boundLobbyId == newLobbyId && boundLocalUid == newLocalUid;
}

bool VoiceUiLogic::ShouldReportTalking(std::string_view participantPuid, std::string_view localPuid,
                                       bool speaking, bool audioStatusDisabled) {
    if (participantPuid.empty()) {
        return false;
    }
    // With an empty local id nobody can be recognised as the local player, so any named speaker
    // passes.
    if (!localPuid.empty() && participantPuid == localPuid) {
        return false;
    }
    return speaking && !audioStatusDisabled;
}

std::int32_t VoiceUiLogic::ResolveSpeakingSlot(
    std::string_view puid, const std::map<std::string, std::int32_t, std::less<>>* uidToSlot) {
    if (puid.empty() || uidToSlot == nullptr) {
        return -1;
    }
    const auto slot = uidToSlot->find(puid);
    return slot == uidToSlot->end() ? -1 : slot->second;
}

}  // namespace Hobnook::Net::Voice
