#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Gameplay::Kitchen {

// The string id of an item or dish type ("plate", "bread", "cheese_burger").
// Ids are compared exactly, case-sensitive; an empty id matches nothing.
using ItemTypeId = std::string;

// The ingredient tokens of an item, in the order they were added. Matching
// always compares them as a multiset.
using TokenList = std::vector<std::string>;

// A "plate" token in an item's list means the item is plated.
inline constexpr std::string_view PlateItemType = "plate";

}  // namespace Hobnook::Gameplay::Kitchen
