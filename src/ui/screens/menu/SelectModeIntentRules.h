#pragma once

#include <string>
#include <string_view>

#include "net/lobby/GameMode.h"

namespace HN::UI::Screens {

// What each control of the play-mode picker writes into the connect intent.
// Resolve is pure; Apply writes the result into LobbySessionIntent.
class SelectModeIntentRules {
public:
    enum class Action : int {
        Tile = 0,             // a mode tile taken
        CreateRoom,           // "Create Room"
        StartGame,            // "Start Game"
        RandomMatch,          // "Random Match"
        JoinById,             // "Join Room" with a pasted id
        JoinByCode,           // "Join by Code": the opener asks for the code
        PrepareForCreateMap,  // the custom-map variant opens
    };
    enum class Write : int { None = 0, Solo, Host, JoinRandom, JoinById };

    struct Intent {
        Write write = Write::None;
        std::string label;
        bool versus = false;
        bool isPublic = true;
        std::string joinId;
    };

    static std::string ModeLabel(Hobnook::Net::Lobby::GameMode mode);
    static bool IsVersus(Hobnook::Net::Lobby::GameMode mode) {
        return mode == Hobnook::Net::Lobby::GameMode::TwoVsTwo;
    }
    // isPublic is the "Public Room" toggle; joinId the pasted id, already trimmed.
    static Intent Resolve(Action action, Hobnook::Net::Lobby::GameMode mode, bool isPublic,
                          std::string_view joinId = {});
    static void Apply(const Intent& intent);
    // Blanks (space, tab, line breaks) cut from both ends.
    static std::string Trim(std::string_view text);
};

}  // namespace HN::UI::Screens
