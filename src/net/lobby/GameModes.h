#pragma once

#include <optional>
#include <string_view>

#include "net/lobby/GameMode.h"

namespace Hobnook::Net::Lobby {

class GameModes {
public:
    static constexpr int DefaultMaxMembers = 4;

    // 1, 2, 4 and 4 for the known modes; 4 for any other value.
    static int MaxMembers(GameMode mode);
    // The mode's label is its enumerator name ("TwoVsTwo"); "" for an unknown value.
    static std::string_view Label(GameMode mode);
    // The mode a label names, exactly as Label writes it; empty otherwise.
    static std::optional<GameMode> FromLabel(std::string_view label);
};

}  // namespace Hobnook::Net::Lobby
