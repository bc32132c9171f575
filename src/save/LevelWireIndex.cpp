/*
 * Shifts story level numbers between device and backend numbering and reads the backend's JSON
 * list of owned levels. ParseOwnedLevels passes bare integers to WholeNumber directly and object
 * members through ReadMember, then applies FromWire before storing. A number that does not fit
 * comes back as an empty optional or the malformed flag, so the loop can go on to the next
 * element.
 */
#include "save/LevelWireIndex.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace Hobnook::Save {

namespace {

// A member read as an optional integer: absent when missing or null; an error
// when it holds something that is not a whole number in range.
struct OptionalInteger {
    std::optional<int> value;
    bool malformed = false;
};

// The unsigned test must come first, because the library also counts unsigned values as integers:
// 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass the range check.
std::optional<int> WholeNumber(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    // 2.0 reads as 2 and 1.5 is refused; NaN fails the trunc comparison and infinity the range
    // check.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    return std::nullopt;
}

// A malformed value under the first name is final; the capitalised one is not tried.
OptionalInteger ReadMember(const nlohmann::json& object, const char* name, const char* capitalisedName) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        found = object.find(capitalisedName);
    }
    if (found == object.end() || found->is_null()) {
        return {};
    }
    const std::optional<int> number = WholeNumber(*found);
    return number ? OptionalInteger{number, false} : OptionalInteger{std::nullopt, true};
}

}  // namespace

std::vector<int> LevelWireIndex::ToWireMany(const std::vector<int>& levels) {
    std::vector<int> wire;
    wire.reserve(levels.size());
    for (const int level : levels) {
        wire.push_back(ToWire(level));
    }
    return wire;
}

bool LevelWireIndex::ParseOwnedLevels(const nlohmann::json& levels, std::set<int>& owned,
                                      std::map<int, int>& stars) {
    if (!levels.is_array()) {
        return false;
    }
    bool allRead = true;
    for (const nlohmann::json& element : levels) {
        if (element.is_number_integer() || element.is_number_unsigned()) {
            const std::optional<int> wireLevel = WholeNumber(element);
            // The largest int is refused because FromWire adds 1 and would overflow.
            if (!wireLevel || *wireLevel == std::numeric_limits<int>::max()) {
                allRead = false;
                continue;
            }
            owned.insert(FromWire(*wireLevel));
            continue;
        }
        if (!element.is_object()) {
            continue;
        }
        // Both members are read before anything is stored, so bad stars also keep the level out.
        const OptionalInteger level = ReadMember(element, "level", "Level");
        const OptionalInteger starCount = ReadMember(element, "stars", "Stars");
        if (level.malformed || starCount.malformed) {
            allRead = false;
            continue;
        }
        if (!level.value || *level.value < 0 || *level.value == std::numeric_limits<int>::max()) {
            continue;
        }
        const int deviceLevel = FromWire(*level.value);
        owned.insert(deviceLevel);
        // A repeated level takes its last positive star count; zero or absent stars leave an
        // earlier count alone.
        if (starCount.value && *starCount.value > 0) {
            stars[deviceLevel] = *starCount.value;
        }
    }
    return allRead;
}

}  // namespace Hobnook::Save
