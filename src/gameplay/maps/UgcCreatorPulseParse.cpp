/*
 * Turns a creator statistics reply into plain 32-bit figures. TryParse unwraps the reply, checks
 * that it holds at least one known key, picks the objects for totals, deltas and the weekly
 * window, and reads each figure through ReadInt. ReadInt tries alternative spellings of a key and
 * limits the number to 0 through the largest 32-bit value.
 */
#include "gameplay/maps/UgcCreatorPulseParse.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "gameplay/maps/UgcMapJsonRead.h"

namespace Hobnook::Gameplay::Maps {

using Json = nlohmann::json;

namespace {

// The presence of a key is enough, whatever its value: a null "totals" passes. Likes, plays and
// coins standing alone on the reply do not.
constexpr std::string_view PresenceKeys[] = {"totals", "deltas", "window7d", "window_7d", "revenue_gems", "revenueGems"};

std::int32_t ClampToInt32(double value) {
    constexpr double Max = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Written as a negation so that NaN also ends as 0. The upper limit is tested before the cast,
    // since casting a double outside the integer's range is undefined.
    if (!(value > 0.0)) {
        return 0;
    }
    return value >= Max ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(value);
}

}  // namespace

bool UgcCreatorPulseParse::TryParse(const Json* data, Metrics* metrics) {
    Metrics parsed;
    // Clears the caller's figures before the early returns, so a failed parse leaves no old
    // values.
    if (metrics != nullptr) {
        *metrics = parsed;
    }
    if (data == nullptr || !data->is_object()) {
        return false;
    }
    const Json* body = UgcMapJsonRead::ObjectMember(data, "body");
    const Json* reply = body != nullptr ? body : data;
    bool present = false;
    for (const std::string_view key : PresenceKeys) {
        present = present || UgcMapJsonRead::Member(reply, key) != nullptr;
    }
    if (!present) {
        return false;
    }
    const Json* totalsObject = UgcMapJsonRead::ObjectMember(reply, "totals");
    // Without a totals object the figures are read from the reply itself. An empty totals object
    // still wins, and its figures are then 0.
    const Json* totals = totalsObject != nullptr ? totalsObject : reply;
    const Json* deltas = UgcMapJsonRead::ObjectMember(reply, "deltas");
    const Json* window = UgcMapJsonRead::ObjectMember(reply, "window7d");
    if (window == nullptr) {
        window = UgcMapJsonRead::ObjectMember(reply, "window_7d");
    }
    parsed.TotalGems = ReadInt(totals, GemsKeys);
    parsed.TotalCoins = ReadInt(totals, CoinsKeys);
    parsed.TotalLikes = ReadInt(totals, LikesKeys);
    parsed.TotalPlays = ReadInt(totals, PlaysKeys);
    parsed.DeltaGems = ReadInt(deltas, GemsKeys);
    parsed.DeltaCoins = ReadInt(deltas, CoinsKeys);
    parsed.DeltaLikes = ReadInt(deltas, LikesKeys);
    parsed.DeltaPlays = ReadInt(deltas, PlaysKeys);
    parsed.WeeklyCoins = ReadInt(window, CoinsKeys);
    parsed.WeeklyGems = ReadInt(window, GemsKeys);
    if (metrics != nullptr) {
        *metrics = parsed;
    }
    return true;
}

std::int32_t UgcCreatorPulseParse::ReadInt(const Json* object, UgcMapRecord::Keys keys) {
    // The first number ends the search even when it is negative and becomes 0; text under a key
    // moves on to the next spelling.
    for (const std::string_view key : keys) {
        const Json* value = UgcMapJsonRead::Member(object, key);
        if (value == nullptr || !value->is_number()) {
            continue;
        }
        // Tested first because the library also reports unsigned numbers as integers, and reading
        // one above the signed 64-bit range as signed would turn it negative.
        if (value->is_number_unsigned()) {
            const std::uint64_t number = value->get<std::uint64_t>();
            return number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                       ? std::numeric_limits<std::int32_t>::max()
                       : static_cast<std::int32_t>(number);
        }
        if (value->is_number_integer()) {
            const std::int64_t number = value->get<std::int64_t>();
            return ClampToInt32(static_cast<double>(number));
        }
        // A fraction counts its whole part.
        return ClampToInt32(std::trunc(value->get<double>()));
    }
    return 0;
}

}  // namespace Hobnook::Gameplay::Maps
