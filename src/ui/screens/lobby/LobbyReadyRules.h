#pragma once

#include <optional>
#include <string>

namespace HN::UI::Screens {

// What the lobby's ready button says and whether it can be pressed. The
// button is the one control every member presses before a match: in a room
// it shows the member's ready flag and the head count, in solo play it
// starts the level. Pure: the screen hands in what it sees.
class LobbyReadyRules {
public:
    static constexpr const char* WaitingText = "WAITING\u2026";
    static constexpr const char* SoloPlayLevelKey = "Play level {0}";
    static constexpr const char* SoloCustomStartText = "START";
    static constexpr const char* SoloCustomReadyText = "READY (solo)";

    struct Input {
        bool solo = false;
        bool showingCustomMap = false;
        bool localReadySolo = false;
        int selectedLevel = 1;
        bool hasSession = false;
        bool inLobby = false;
        bool connecting = false;
        int memberCount = 0;
        int maxMembers = 4;  // the visible slot count the room resolves to
        bool localReady = false;
        bool twoVsTwo = false;
        bool busy = false;
    };

    // A text key, and the level it is formatted with (solo play only).
    struct Label {
        std::string key;
        std::optional<int> levelArgument;
        bool operator==(const Label&) const = default;
    };

    static Label ResolveLabel(const Input& input);
    static bool IsStartEnabled(const Input& input);
};

}  // namespace HN::UI::Screens
