#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "telemetry/AnalyticsPayload.h"

namespace Hobnook::Telemetry {

// The analytics service's limits. Lengths count UTF-16 units, as the service
// does: a character outside the basic plane counts two.
class AnalyticsLimitRules {
public:
    static constexpr std::size_t MaxEventNameUnits = 40;
    static constexpr std::size_t MaxKeys = 25;
    static constexpr std::size_t MaxTextUnits = 100;

    static std::size_t Utf16Length(std::string_view utf8);
    // The longest prefix of whole characters that fits in maxUnits. A
    // character that would straddle the limit is left out whole, so the cut
    // never leaves half a surrogate pair or a broken UTF-8 sequence.
    static std::string CutToUtf16Units(std::string_view utf8, std::size_t maxUnits);

    static bool IsEventNameTooLong(std::string_view name) { return Utf16Length(name) > MaxEventNameUnits; }
    // Drops the keys after the 25th and cuts every long text value.
    static void Apply(AnalyticsPayload& payload);
};

}  // namespace Hobnook::Telemetry
