#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Gameplay::Maps {

// Checks of a user map before it is published or played.
class UgcMapValidator {
public:
    // The raw ingredient a processed item comes from: the name without the
    // first processing suffix it ends with ("bread_sliced" gives "bread",
    // "meat_un_cooked" gives "meat"); other names come back unchanged.
    static std::string IngredientSourceKey(std::string_view itemType);
};

}  // namespace Hobnook::Gameplay::Maps
