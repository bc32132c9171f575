#include "gameplay/maps/UgcMapValidator.h"

#include <array>

#include "gameplay/maps/MapText.h"

namespace Hobnook::Gameplay::Maps {

namespace {

// Tried in this order; the first suffix the name ends with is removed.
constexpr std::array<std::string_view, 10> ProcessingSuffixes = {
    "_chop", "_cooked", "_pan", "_sliced", "_cut", "_fried", "_slide", "_burned", "_uncook", "_raw",
};

}  // namespace

std::string UgcMapValidator::IngredientSourceKey(std::string_view itemType) {
    for (const std::string_view suffix : ProcessingSuffixes) {
        if (!MapText::EndsWith(itemType, suffix)) {
            continue;
        }
        std::string_view stem = itemType.substr(0, itemType.size() - suffix.size());
        // "meat_un_cooked" reads as "meat_un" + "_cooked".
        if (suffix == "_cooked" && MapText::EndsWith(stem, "_un")) {
            stem.remove_suffix(3);
        }
        return std::string(stem);
    }
    return std::string(itemType);
}

}  // namespace Hobnook::Gameplay::Maps
