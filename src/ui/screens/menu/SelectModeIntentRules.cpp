/*
 * Turns a picker action plus the selected mode into one write of the lobby session intent. Resolve
 * builds an Intent value without touching shared state, and Apply hands it to the single
 * LobbySessionIntent setter that matches its write kind. Each setter gets just the fields it
 * takes, so isPublic matters for Host alone and joinId for JoinById alone. Trim stands apart: a
 * pasted id has to go through it before Resolve, which copies the id unchanged.
 */
#include "ui/screens/menu/SelectModeIntentRules.h"

#include "net/session/intent/LobbySessionIntent.h"

namespace HN::UI::Screens {

using Hobnook::Net::Lobby::GameMode;
using Hobnook::Net::Session::LobbySessionIntent;

std::string SelectModeIntentRules::ModeLabel(GameMode mode) {
    switch (mode) {
        case GameMode::Singleplay:
            return "Singleplay";
        case GameMode::TwoPlayers:
            return "TwoPlayers";
        case GameMode::FourPlayers:
            return "FourPlayers";
        case GameMode::TwoVsTwo:
            return "TwoVsTwo";
    }
    // Reached by a value outside the four cases, which then reads as two players.
    return "TwoPlayers";
}

SelectModeIntentRules::Intent SelectModeIntentRules::Resolve(Action action, GameMode mode, bool isPublic,
                                                            std::string_view joinId) {
    Intent intent;
    intent.label = ModeLabel(mode);
    intent.versus = IsVersus(mode);
    const bool solo = mode == GameMode::Singleplay;
    // The cases that return here come before the solo check, so an id pasted while Singleplay is
    // selected still resolves to JoinById, not Solo.
    switch (action) {
        case Action::JoinByCode:
            intent.write = Write::None;
            return intent;
        case Action::PrepareForCreateMap:
            intent.write = Write::Host;
            intent.label = ModeLabel(GameMode::TwoPlayers);
            intent.versus = false;
            return intent;
        case Action::JoinById:
            intent.write = Write::JoinById;
            intent.joinId = std::string(joinId);
            return intent;
        case Action::Tile:
        case Action::CreateRoom:
        case Action::StartGame:
        case Action::RandomMatch:
            break;
    }
    if (solo) {
        intent.write = Write::Solo;
        intent.label = "Singleplay";
        intent.versus = false;
        return intent;
    }
    if (action == Action::RandomMatch) {
        intent.write = Write::JoinRandom;
        return intent;
    }
    intent.write = Write::Host;
    // A tile press hosts publicly whatever the caller passes; Create Room and Start Game keep the
    // caller's choice.
    intent.isPublic = action == Action::Tile ? true : isPublic;
    return intent;
}

void SelectModeIntentRules::Apply(const Intent& intent) {
    switch (intent.write) {
        case Write::None:
            return;
        case Write::Solo:
            LobbySessionIntent::SetSolo(intent.label);
            return;
        case Write::Host:
            LobbySessionIntent::SetHost(intent.label, intent.versus, intent.isPublic);
            return;
        case Write::JoinRandom:
            LobbySessionIntent::SetJoinRandom(intent.label, intent.versus);
            return;
        case Write::JoinById:
            LobbySessionIntent::SetJoinById(intent.joinId, intent.label, intent.versus);
            return;
    }
}

std::string SelectModeIntentRules::Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(Blanks);
    // Both ends are inclusive, hence the + 1: "  lobby-42 \t" has first 2 and last 9, so 8
    // characters are kept.
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace HN::UI::Screens
