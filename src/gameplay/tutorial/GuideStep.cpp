/*
 * Renders a step as short text, naming the item, action and product just for the kinds that use
 * them.
 */
#include "gameplay/tutorial/GuideStep.h"

namespace Hobnook::Gameplay::Tutorial {

std::string GuideStep::ToString() const {
    switch (Kind) {
        case GuideStepKind::GetItem: return "GetItem(" + Item + ")";
        case GuideStepKind::ProcessItem:
            return "Process(" + Item + "-" + std::string(Kitchen::KitchenActionTypeNames::ToString(Action)) + "->" +
                   Produces + ")";
        case GuideStepKind::AddToDish: return "AddToDish(" + Item + ")";
        case GuideStepKind::PickPlate: return "PickPlate";
        case GuideStepKind::PlacePlate: return "PlacePlate";
        case GuideStepKind::Deliver: return "Deliver";
    }
    // Reached when Kind holds a number outside the enumerators, as a cast could give; the switch
    // has no default.
    return "Unknown";
}

}  // namespace Hobnook::Gameplay::Tutorial
