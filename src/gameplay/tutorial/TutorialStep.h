#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Tutorial {

// The steps of the first-run tutorial, in the order the player meets them.
// The values are reported to analytics, so they never change.
enum class TutorialStep : std::int32_t {
    PickPlate = 0,
    PlacePlate = 1,
    GetMeat = 2,
    CookMeat = 3,
    PlaceMeatOnPlate = 4,
    GetCheese = 5,
    CutCheese = 6,
    PlaceCheeseOnPlate = 7,
    GetBread = 8,
    Merge = 9,
    Deliver = 10,
    Completed = 11,
};

// The counter each step points the player at; one counter of the tutorial
// kitchen per role. "The table" is the Table counter, where the burger is built.
enum class TutorialCounterRole : std::int32_t {
    Plate = 0,
    Table = 1,
    Meat = 2,
    Stove = 3,
    Cheese = 4,
    Cutting = 5,
    Bread = 6,
    Deliver = 7,
};

}  // namespace Hobnook::Gameplay::Tutorial
