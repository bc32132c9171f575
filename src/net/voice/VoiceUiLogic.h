#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/voice/VoiceToggleResult.h"

namespace Hobnook::Net::Voice {

// The voice rules the screens, the lobby service and the voice service share.
class VoiceUiLogic {
public:
    static constexpr float ReadyIconAlpha = 1.0f;
    static constexpr float NotReadyIconAlpha = 0.45f;

    // Success means the toggle may go on.
    static VoiceToggleResult GateToggle(bool featureEnabled, bool isReady, bool isBusy);
    static bool WantMuteAfterToggle(bool currentlyMuted) { return !currentlyMuted; }
    static bool IsUnmuteGesture(bool currentlyMuted) { return currentlyMuted; }
    static bool MayUnmuteWhileOverlay(std::int32_t overlayDepth) { return overlayDepth < 1; }
    static bool ShouldPromptHeadphone(bool headphonesConnected, bool sessionConsentStillValid) {
        return !headphonesConnected && !sessionConsentStillValid;
    }
    static bool MayUnmuteWithoutHeadphoneConfirm(bool needHeadphonePrompt, bool confirmCallbackAvailable) {
        return !needHeadphonePrompt || confirmCallbackAvailable;
    }
    static bool ShouldApplyIconAfterToggle(VoiceToggleResult result) {
        return result == VoiceToggleResult::Success;
    }
    static bool ShouldShowVoiceChrome(bool featureEnabled) { return featureEnabled; }
    static float VoiceIconAlpha(bool isReady) { return isReady ? ReadyIconAlpha : NotReadyIconAlpha; }

    // Lobbies are created and joined with their voice room while the feature is on.
    static bool ShouldEnableRtcRoom(bool featureEnabled) { return featureEnabled; }
    // The local input always enters the room muted; only an explicit unmute opens it.
    static bool LocalRtcStartMuted() { return true; }
    // Without the permission the room is entered with manual input, so no microphone is opened.
    static bool UseManualAudioInput(bool hasMicrophonePermission) { return !hasMicrophonePermission; }

    static bool ShouldUseTeamMuteForSpeaker(bool isPvpMode) { return isPvpMode; }
    static bool EffectiveSpeakerMuted(bool isPvpMode, bool teamReceiveMuted, bool volumeMuted) {
        return volumeMuted || (isPvpMode && teamReceiveMuted);
    }
    static bool WantTeamMutedAfterToggle(bool currentlyTeamMuted) { return !currentlyTeamMuted; }

    static bool ShouldReattachSameLobby(bool isActive, std::string_view boundLobbyId,
                                        std::string_view newLobbyId, std::string_view boundLocalUid,
                                        std::string_view newLocalUid);
    static bool ShouldReportTalking(std::string_view participantPuid, std::string_view localPuid,
                                    bool speaking, bool audioStatusDisabled);
    // The slot of the speaking player; -1 when unknown.
    static std::int32_t ResolveSpeakingSlot(
        std::string_view puid, const std::map<std::string, std::int32_t, std::less<>>* uidToSlot);

    // Fills the player slots with the first members in their order; returns
    // how many were placed. A missing output gives 0 and is left alone.
    template <typename Member>
    static std::int32_t MapMembersToSlots(const std::vector<Member>* members, std::int32_t maxSlots,
                                          std::vector<Member>* orderedOut) {
        if (orderedOut == nullptr) {
            return 0;
        }
        orderedOut->clear();
        if (maxSlots <= 0 || members == nullptr) {
            return 0;
        }
        const std::size_t count = std::min(members->size(), static_cast<std::size_t>(maxSlots));
        orderedOut->assign(members->begin(), members->begin() + static_cast<std::ptrdiff_t>(count));
        return static_cast<std::int32_t>(count);
    }
};

}  // namespace Hobnook::Net::Voice
