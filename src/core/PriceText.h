#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::Core {

// A price as the backend writes it: "amount:currency" ("100:g", "250:c").
class PriceText {
public:
    // The amount before the colon; none when it is not an integer.
    static std::optional<int> Amount(std::string_view price);
    // The currency code after the colon ("c" coins, "g" gems); none without one.
    static std::optional<std::string> Currency(std::string_view price);
};

}  // namespace Hobnook::Core
