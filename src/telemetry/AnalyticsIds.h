#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Telemetry {

// Identifiers that tie events together: a fresh random 128-bit value as 32
// lower-case hexadecimal digits, or a prefix ("run_", "match_", "ads_") and
// the first 12 of those digits.
class AnalyticsIds {
public:
    static std::string NewHex32();
    static std::string NewPrefixedId(std::string_view prefix);
};

}  // namespace Hobnook::Telemetry
