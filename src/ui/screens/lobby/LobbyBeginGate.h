#pragma once

#include <string>
#include <vector>

#include "net/lobby/LobbyMemberSnapshot.h"
#include "net/lobby/RosterMember.h"

namespace HN::UI::Screens {

// The owner's decision to begin the match, evaluated on every roster event
// and after the owner's own ready press: every expected member is in the
// committed roster and ready, at least two of them unless the room plays
// solo, exactly four in a two-against-two room, and the level may be
// published. A room with a user-made map passes to the screen's map checks
// (agreement and every member's proof) instead, which then check the level.
// Pure; the screen does the begin.
class LobbyBeginGate {
public:
    static constexpr const char* RecoveryStatus = "Match recovery in progress \u2014 returning to menu";
    static constexpr const char* MapSyncFailedStatus = "Map sync failed \u2014 press Ready to retry";
    static constexpr const char* LevelLockedStatus = "Cannot start \u2014 level locked or not host";
    static constexpr const char* PvpNeedsFour = "PvP requires exactly four players";

    struct Input {
        bool owner = false;
        bool terminalFailure = false;
        std::string terminalReason;
        bool matchLoadInFlight = false;
        bool hostBeginInFlight = false;
        bool convertingToSolo = false;
        std::vector<Hobnook::Net::Lobby::LobbyMemberSnapshot> members;
        std::vector<Hobnook::Net::Lobby::RosterMember> committedRoster;
        int configuredMaxMembers = 0;
        bool twoVsTwo = false;
        bool singleplay = false;
        // The room advertises a user-made map (a map id or a content hash).
        bool roomHasCustomMap = false;
        // The selected level may be published by this owner.
        bool levelPublishable = false;
    };

    struct Result {
        bool begin = false;
        // The gate's state for the once-per-change log; empty for none.
        std::string logState;
        // The status line to show; empty for none.
        std::string status;
        // The ids the match begins with, in ordinal order (only when begin).
        std::vector<std::string> gatedIds;
        // The room plays a user-made map: the screen runs its map checks before the begin.
        bool mapAgreementRequired = false;
    };

    static Result Evaluate(const Input& input);
    // "True" or "False", as the gate's log writes flags.
    static const char* Flag(bool value) { return value ? "True" : "False"; }
};

// Remembers the last state written so a gate that runs every second writes
// its reason once per change.
class LobbyGateLogOnce {
public:
    // True (and remembered) when state differs from the last one written.
    bool Changed(const std::string& state);
    void Forget() { _last.clear(); }
    const std::string& Last() const { return _last; }

private:
    std::string _last;
};

}  // namespace HN::UI::Screens
