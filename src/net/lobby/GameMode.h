#pragma once

namespace Hobnook::Net::Lobby {

// The kind of room a player picked. The numbers are stable: they travel in
// saves and analytics.
enum class GameMode : int { Singleplay = 0, TwoPlayers = 1, FourPlayers = 2, TwoVsTwo = 3 };

}  // namespace Hobnook::Net::Lobby
