#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Save {

// The recipe outputs the player has already been taught by a round's intro
// orders, so that no intro order is shown twice. Stored in the save as the
// output ids in ordinal order, joined by ",".
class TaughtRecipeStore {
public:
    // Count as taught from the start and are never stored.
    static constexpr std::array<std::string_view, 2> SeededOutputs = {"meat_burger_complete",
                                                                      "cheese_burger"};

    // Sorted, without duplicates, empty ids or ids holding ",".
    static std::string Encode(const std::vector<std::string>& outputs);
    static std::set<std::string> Decode(std::string_view text);

    static std::set<std::string> Load();
    // True for an empty id, a seeded output or a stored one.
    static bool IsTaught(std::string_view output);
    // True only when the stored set grew.
    static bool MarkTaught(std::string_view output);
    static void Clear();
};

}  // namespace Hobnook::Save
