#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/lobby/PlayerId.h"
#include "net/lobby/RosterMember.h"
#include "platform/async/Task.h"

namespace Hobnook::Net::Voice {

// The team mute of versus matches: the local player stops hearing the other
// team while both teams share the lobby's voice room. The team rules are
// VoiceTeamRules; this keeps the state (versus mode, whether the other team
// is muted, the roster context of the last application) and drives the
// active voice service through the facade. Main thread only.
class VoiceTeamMute {
public:
    using RosterProvider = std::function<std::vector<Lobby::RosterMember>()>;

    // The current or coming match is a versus match.
    static inline bool IsPvpMode = false;
    // The other team's voices are receive-muted for the local player.
    static inline bool TeamReceiveMuted = false;
    // What the last application was given; empty and absent for none. The
    // speaker toggle and the match HUD read them later.
    static inline std::string LastLocalUidForTeamMute;
    static inline RosterProvider LastRosterProvider;

    // Receive-mutes the valid ids; false when none is valid or the service
    // refused.
    static Platform::Async::Task<bool> MuteOppositeTeamAsync(std::vector<Lobby::PlayerId> ids);
    // In versus mode with voice ready: up to maxRetries + 1 looks at the
    // roster, retryDelayMs apart, until the other team shows up; then one
    // mute request for all of it. A fault of the provider ends it.
    static Platform::Async::Task<bool> TryApplyOnMatchBeginAsync(std::string localUid,
                                                                 RosterProvider provider,
                                                                 std::int32_t maxRetries,
                                                                 std::int32_t retryDelayMs);
    static Platform::Async::Task<bool> TryApplyOnMatchBeginAsync(std::string localUid,
                                                                 std::vector<Lobby::RosterMember> roster,
                                                                 std::int32_t maxRetries,
                                                                 std::int32_t retryDelayMs);
    static Platform::Async::Task<bool> ToggleTeamReceiveMuteAsync(std::string localUid,
                                                                  RosterProvider provider);
    // After all incoming voice was unmuted again: mutes the other team anew
    // when it was muted.
    static Platform::Async::Task<void> ReapplyTeamMuteAfterUnmuteAllAsync(std::string localUid,
                                                                          RosterProvider provider);
    // Drops the per-member receive mutes. True only when the service that
    // was active at the start still is and cleared them.
    static Platform::Async::Task<bool> ClearAsync();

    static void RememberRosterContext(std::string localUid, RosterProvider provider);
    static void ResetTeamMuteState();
    // Once at start-up: versus mode off, then ResetTeamMuteState.
    static void ResetStatics();
    // A match or the stay in a lobby is over: versus mode off and the team
    // mute state reset.
    static void EndVersusMode();
    // Once at start-up: the session's intent reaches EndVersusMode through
    // its voice port (LobbySessionIntent::EndVoiceVersusMode).
    static void BindSessionIntent();

private:
    static bool VoiceUsable();
};

}  // namespace Hobnook::Net::Voice
