/*
 * Keeps one table of modes and searches it row by row, by mode for seats and label and by label
 * for the way back.
 */
#include "net/lobby/GameModes.h"

namespace Hobnook::Net::Lobby {

namespace {

struct ModeRow {
    GameMode mode;
    std::string_view label;
    int maxMembers;
};

// A new GameMode needs a row here: without one it reads as an unknown value, with
// DefaultMaxMembers seats, an empty label and no way back from text.
constexpr ModeRow ModeTable[] = {
    {GameMode::Singleplay, "Singleplay", 1},
    {GameMode::TwoPlayers, "TwoPlayers", 2},
    {GameMode::FourPlayers, "FourPlayers", 4},
    {GameMode::TwoVsTwo, "TwoVsTwo", 4},
};

// The pointer leads into the static table, so it stays valid after the return; null means no row.
const ModeRow* FindRow(GameMode mode) {
    for (const ModeRow& row : ModeTable) {
        if (row.mode == mode) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

int GameModes::MaxMembers(GameMode mode) {
    const ModeRow* row = FindRow(mode);
    return row != nullptr ? row->maxMembers : DefaultMaxMembers;
}

std::string_view GameModes::Label(GameMode mode) {
    const ModeRow* row = FindRow(mode);
    return row != nullptr ? row->label : std::string_view();
}

std::optional<GameMode> GameModes::FromLabel(std::string_view label) {
    for (const ModeRow& row : ModeTable) {
        if (row.label == label) {
            return row.mode;
        }
    }
    return std::nullopt;
}

}  // namespace Hobnook::Net::Lobby
