#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Kitchen {

// The two teams of a match. Co-operative play uses Blue; team-indexed
// counts and scores treat every value other than Red as Blue.
enum class TeamType : std::int32_t { Red = 0, Blue = 1 };

}  // namespace Hobnook::Gameplay::Kitchen
