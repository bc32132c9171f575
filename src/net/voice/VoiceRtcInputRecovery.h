#pragma once

#include <functional>
#include <map>
#include <string>

#include "net/lobby/PlayerId.h"
#include "platform/async/Task.h"

namespace Hobnook::Net::Voice {

// How each local user last entered a lobby's voice room. A player without
// the recording permission enters with manual audio input, so no device
// microphone is opened; once the permission is granted the first unmute has
// to enter the room again with the device's own input. This remembers the
// entries, says when that re-entry is needed and runs its steps in order,
// each only while the unmute may still go on.
//
// Main thread only. The entries live for the process: they survive unbinding,
// leaving lobbies and scene changes.
class VoiceRtcInputRecovery {
public:
    using Step = std::function<Platform::Async::Task<bool>()>;

    // The lobby client calls it when its create or join commits for the local
    // user (manual: the room was entered with manual audio input), and the
    // voice service after a successful re-entry (manual false). An invalid
    // user or an empty lobby id is ignored; a new entry replaces the old one.
    static void RecordEntry(const Lobby::PlayerId& user, const std::string& lobbyId, bool manual);

    // False only for a known entry into this very lobby made with the
    // device's own input: anything unknown needs the re-entry.
    static bool IsRequired(const Lobby::PlayerId& user, const std::string& lobbyId);

    // Leave, join with native input, restore; canContinue is asked before
    // each step and once at the end. False as soon as a step fails or the
    // unmute may no longer go on. A step's fault passes to the caller.
    static Platform::Async::Task<bool> RecoverAsync(std::function<bool()> canContinue, Step leaveRoom,
                                                    Step joinMutedWithNativeInput, Step restoreRoom);

    static void Reset() { _entries.clear(); }

private:
    struct Entry {
        std::string LobbyId;
        bool Manual = false;
    };

    static inline std::map<std::string, Entry> _entries;
};

}  // namespace Hobnook::Net::Voice
