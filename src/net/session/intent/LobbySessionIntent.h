#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "net/session/intent/SessionText.h"

namespace Hobnook::Net::Session {

enum class LobbyConnectIntent : int { None = 0, Host = 1, JoinRandom = 2, JoinById = 3 };

// What the menus asked the lobby screen to do: host, join a random room or a
// given one, or play alone. It lives for the run only and is never saved.
class LobbySessionIntent {
public:
    static inline LobbyConnectIntent Intent = LobbyConnectIntent::None;
    static inline std::string JoinLobbyId;
    // The room's mode label ("TwoPlayers", "TwoVsTwo", ...); empty for none.
    static inline std::string ModeLabel;
    static inline bool IsPvpModeSelected = false;
    static inline bool IsSingleplay = false;
    static inline bool IsPublicRoom = true;
    // The lobby screen clears it when it reads it.
    static inline bool IsRejoinAttempt = false;
    // Survives every clearing: the results screen reads it after the match.
    static inline bool LastMatchWasSolo = false;

    // The voice port: turns the voice layer's versus mode off and resets its
    // team mute. Voice sits above the session, so it installs this at
    // start-up (VoiceTeamMute::BindSessionIntent); unset, nothing is reset.
    static inline std::function<void()> EndVoiceVersusMode;
    // The voice port's other half: tells the voice layer whether the coming
    // match is a versus match (team mute applies); installed with the above.
    static inline std::function<void(bool)> SetVoiceVersusMode;

    static bool IsSingleplayLabel(std::string_view label) {
        return SessionText::EqualsIgnoringCase(label, "Singleplay") ||
               SessionText::EqualsIgnoringCase(label, "SinglePlayer") ||
               SessionText::EqualsIgnoringCase(label, "Solo");
    }
    static bool IsTwoVsTwoLabel(std::string_view label) {
        return SessionText::EqualsIgnoringCase(label, "TwoVsTwo");
    }

    // The intent's name as logs give it ("Host", "JoinById", ...).
    static const char* IntentName(LobbyConnectIntent intent) {
        switch (intent) {
            case LobbyConnectIntent::None:
                return "None";
            case LobbyConnectIntent::Host:
                return "Host";
            case LobbyConnectIntent::JoinRandom:
                return "JoinRandom";
            case LobbyConnectIntent::JoinById:
                return "JoinById";
        }
        return "None";
    }

    static void Clear() {
        Intent = LobbyConnectIntent::None;
        JoinLobbyId.clear();
        ModeLabel.clear();
        IsPvpModeSelected = false;
        IsSingleplay = false;
        IsRejoinAttempt = false;
        IsPublicRoom = true;
    }

    static void SetSolo(std::string_view label) {
        Intent = LobbyConnectIntent::None;
        JoinLobbyId.clear();
        ModeLabel = SessionText::IsBlank(label) ? std::string("Singleplay") : std::string(label);
        IsPvpModeSelected = false;
        IsSingleplay = true;
        IsPublicRoom = true;
    }

    static void SetHost(std::string_view label, bool isPvp, bool isPublic) {
        if (IsSingleplayLabel(label)) {
            Intent = LobbyConnectIntent::None;
            JoinLobbyId.clear();
            ModeLabel = std::string(label);
            IsPvpModeSelected = false;
            IsSingleplay = true;
            IsPublicRoom = true;
            return;
        }
        SetRoomIntent(LobbyConnectIntent::Host, {}, label, isPvp);
        IsPublicRoom = isPublic;
    }

    static void SetJoinRandom(std::string_view label, bool isPvp) {
        SetRoomIntent(LobbyConnectIntent::JoinRandom, {}, label, isPvp);
    }

    static void SetJoinById(std::string_view lobbyId, std::string_view label, bool isPvp) {
        SetRoomIntent(LobbyConnectIntent::JoinById, lobbyId, label, isPvp);
    }

    // Single play never connects to a room, whatever intent was left behind.
    static LobbyConnectIntent ResolveConnectIntent() {
        return ResolveIsSingleplay() ? LobbyConnectIntent::None : Intent;
    }
    static bool ResolveIsSingleplay() { return IsSingleplay || IsSingleplayLabel(ModeLabel); }

    // A match is a versus match when its level is a versus level; the
    // selection flag is deliberately not consulted.
    static bool ResolveIsPvpMatch(bool /*pvpSelected*/, std::string_view levelId) {
        return IsPvpLevelId(levelId);
    }
    static bool IsPvpLevelId(std::string_view levelId) {
        return levelId.size() >= 4 && SessionText::EqualsIgnoringCase(levelId.substr(0, 4), "pvp_");
    }

    // A solo match started straight from a menu: the results screen will
    // bring the player back to solo play. (The voice layer turns its
    // versus mode off itself.)
    static void ApplyDirectSoloMatchStarted(std::string_view label) {
        SetSolo(label);
        LastMatchWasSolo = true;
        IsPvpModeSelected = false;
    }

    // Leaving the product lobby for good: voice versus mode off, team mute
    // reset, and every intent field cleared.
    static void ApplyProductLeaveState() {
        ApplyMatchOverVoiceState();
        Clear();
    }

    // A match has ended: voice versus mode off and team mute reset; the
    // intent stays for the way back to the lobby.
    static void ApplyMatchOverVoiceState() {
        if (EndVoiceVersusMode) {
            EndVoiceVersusMode();
        }
    }

    // A success has been acted on; a failed join by id keeps its target so
    // the screen can offer a retry.
    static void ConsumeConnectIntentOnResult(bool success) {
        if (success) {
            Clear();
            return;
        }
        if (Intent != LobbyConnectIntent::JoinById) {
            Intent = LobbyConnectIntent::None;
        }
    }

private:
    static void SetRoomIntent(LobbyConnectIntent intent, std::string_view lobbyId, std::string_view label,
                              bool isPvp) {
        Intent = intent;
        JoinLobbyId = std::string(lobbyId);
        ModeLabel = std::string(label);
        IsPvpModeSelected = isPvp || IsTwoVsTwoLabel(label);
        IsSingleplay = false;
        IsPublicRoom = true;
    }
};

}  // namespace Hobnook::Net::Session
