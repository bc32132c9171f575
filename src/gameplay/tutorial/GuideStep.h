#pragma once

#include <cstdint>
#include <string>

#include "gameplay/kitchen/KitchenActionType.h"

namespace Hobnook::Gameplay::Tutorial {

enum class GuideStepKind : std::int32_t {
    PickPlate = 0,
    PlacePlate = 1,
    GetItem = 2,
    ProcessItem = 3,
    AddToDish = 4,
    Deliver = 5,
};

// One action of a planned recipe: take an item, process it into another,
// add it to the dish, and so on.
struct GuideStep {
    GuideStepKind Kind = GuideStepKind::PickPlate;
    std::string Item;
    std::string Produces;
    Kitchen::KitchenActionType Action = Kitchen::KitchenActionType::None;

    GuideStep() = default;
    GuideStep(GuideStepKind kind, std::string item, std::string produces, Kitchen::KitchenActionType action)
        : Kind(kind), Item(std::move(item)), Produces(std::move(produces)), Action(action) {}

    bool operator==(const GuideStep&) const = default;

    // "GetItem(bread)", "Process(cheese-Chop->cheese_slide)", "AddToDish(bread)", "PickPlate"...
    std::string ToString() const;
};

}  // namespace Hobnook::Gameplay::Tutorial
