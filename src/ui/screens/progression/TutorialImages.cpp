/*
 * Maps a tutorial card's key to its sprite path through a small fixed table.
 */
#include "ui/screens/progression/TutorialImages.h"

#include <array>
#include <utility>

namespace HN::UI::Screens {

std::optional<std::string> TutorialImages::PicturePath(std::string_view cardKey) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Pictures = {{
        {BurgerCheese, "Textures/Icons/tutorial"},
        {DishWash, "Textures/Icons/tutorial2"},
        {Pizza, "Textures/Icons/tutorial_3"},
    }};
    // Matching is exact and case-sensitive; a new card needs its row in this table or it has no
    // picture.
    for (const auto& [key, path] : Pictures) {
        if (key == cardKey) {
            return std::string(path);
        }
    }
    return std::nullopt;
}

}  // namespace HN::UI::Screens
