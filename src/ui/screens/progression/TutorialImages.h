#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace HN::UI::Screens {

// The tutorial's instruction cards: card key to picture (a UI sprite path).
class TutorialImages {
public:
    static constexpr const char* BurgerCheese = "burger_cheese";
    static constexpr const char* DishWash = "dish_wash";
    static constexpr const char* Pizza = "pizza";

    // The picture of a known card; none for any other key.
    static std::optional<std::string> PicturePath(std::string_view cardKey);
};

}  // namespace HN::UI::Screens
