#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Hobnook::DevServer {

// A price text of the configuration: "amount:currency" (or the other way
// round), the currency "c" or "g" (also "coin(s)"/"gem(s)").
struct BackendPrice {
    std::int64_t Coins = 0;
    std::int64_t Gems = 0;

    // None for an unreadable text, a negative amount or more than a billion.
    static std::optional<BackendPrice> Parse(std::string_view text);
};

}  // namespace Hobnook::DevServer
