#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Feel {

// The eases the effects use. Values outside the list evaluate as Linear.
enum class FeelEaseKind : std::uint8_t {
    Linear = 0,
    QuadOut = 1,
    BackOut = 2,
    ElasticOut = 3,
    CubicIn = 4,
    CubicOut = 5,
    BounceOut = 6,
    SineInOut = 7,
    SineOut = 8,
    SineIn = 9,
};

}  // namespace Hobnook::Gameplay::Feel
