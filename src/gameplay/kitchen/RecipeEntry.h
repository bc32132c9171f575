#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/kitchen/ItemTypeId.h"
#include "gameplay/kitchen/KitchenActionType.h"

namespace Hobnook::Gameplay::Kitchen {

// One recipe of the recipe book. The field names are also the keys of the
// stored asset.
struct RecipeEntry {
    ItemTypeId output;
    // The ingredient tokens, as a multiset.
    TokenList ingredients;
    // What a cooking station turns the output into when it burns.
    ItemTypeId failOutput;
    // Score of a delivered order; base of the expiry penalty.
    std::int32_t point = 0;
    // Chops for Chop/Pan; cooking seconds for Fry, Oven and NoiCom.
    float step = 0.0f;
    // Patience of an order for this output, in seconds.
    float waitingTime = 20.0f;
    KitchenActionType actionType = KitchenActionType::None;
    // A multi-ingredient dish is served on a plate and counts one "plate"
    // token; false makes every matcher ignore plates.
    bool addPlate = true;
    // Offered as a deliverable dish in map deliver rules.
    bool useInRule = false;
    // For display, ingredients that are recipe outputs show their own ingredients.
    bool extractIngredient = false;
    // A delivery matches an order on the type alone.
    bool justCompareOutput = false;
    // Carried in the data; nothing reads it.
    bool customPoint = false;

    bool operator==(const RecipeEntry&) const = default;
};

}  // namespace Hobnook::Gameplay::Kitchen
