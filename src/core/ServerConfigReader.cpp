/*
 * Reads level prices and the beginner bundle out of a server's JSON config without trusting its
 * shape: a missing member or one of the wrong type gives an empty or default result. IntegerOf,
 * TextOf and ObjectMember do the type checks, and the public methods combine them with an order of
 * preference among alternative names. Nothing is cached, so each call searches the config it is
 * given.
 */
#include "core/ServerConfigReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace Hobnook::Core {

namespace {

using nlohmann::json;

// Tried in this order; the first name present in the bundle decides.
constexpr const char* StartLevelNames[] = {"start_level", "startLevel", "lockedFromLevel", "lock_from_level"};

// An integer, an integral real or a text holding only an integer, within int32.
std::optional<int> IntegerOf(const json& value) {
    constexpr auto Min = static_cast<double>(std::numeric_limits<int>::min());
    constexpr auto Max = static_cast<double>(std::numeric_limits<int>::max());
    if (value.is_number_integer()) {
        // An unsigned value is read as such, because one above the int64 range would otherwise
        // turn negative and could slip past the range check.
        const double asReal = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                                         : static_cast<double>(value.get<std::int64_t>());
        if (asReal < Min || asReal > Max) {
            return std::nullopt;
        }
        return static_cast<int>(value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        const double real = value.get<double>();
        // The range is checked before the cast, since converting a real that does not fit an int
        // is undefined. 5.0 gives 5; 5.5 gives none.
        if (!std::isfinite(real) || std::floor(real) != real || real < Min || real > Max) {
            return std::nullopt;
        }
        return static_cast<int>(real);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::size_t start = text.find_first_not_of(" \t");
        std::size_t end = text.find_last_not_of(" \t");
        if (start == std::string::npos) {
            return std::nullopt;
        }
        // std::from_chars takes a minus sign but no plus sign, so the plus is skipped by hand: "
        // +12 " gives 12.
        if (text[start] == '+') {
            ++start;
        }
        int parsed = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end + 1;
        const auto result = std::from_chars(first, last, parsed);
        // Stopping before the end means other characters follow, as in "12a", and the text is
        // refused.
        if (result.ec != std::errc() || result.ptr != last) {
            return std::nullopt;
        }
        return parsed;
    }
    return std::nullopt;
}

std::string TextOf(const json& object, const char* name) {
    if (!object.is_object()) {
        return "";
    }
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        return "";
    }
    return found->get<std::string>();
}

// The pointer leads into the given object, so it is good only while that object lives unchanged.
const json* ObjectMember(const json& object, const char* name) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(name);
    if (found == object.end() || !found->is_object()) {
        return nullptr;
    }
    return &*found;
}

// With duplicate levels the first entry wins. The result points into config, so callers must use
// it while config lives.
const json* FirstEntryForLevel(int level, const json& config) {
    if (!config.is_object()) {
        return nullptr;
    }
    const auto levels = config.find("levels");
    if (levels == config.end() || !levels->is_array()) {
        return nullptr;
    }
    for (const json& entry : *levels) {
        if (!entry.is_object()) {
            continue;
        }
        const auto value = entry.find("level");
        // An unreadable level gives an empty optional, which equals no number, so the entry is
        // passed over.
        if (value != entry.end() && IntegerOf(*value) == level) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// Returns copies in config order; entries that are not objects are left out.
std::vector<json> ServerConfigReader::GetLevelEntries(const json& config) {
    std::vector<json> entries;
    if (!config.is_object()) {
        return entries;
    }
    const auto levels = config.find("levels");
    if (levels == config.end() || !levels->is_array()) {
        return entries;
    }
    for (const json& entry : *levels) {
        if (entry.is_object()) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// Being listed is enough; the entry may still lack a price.
bool ServerConfigReader::IsLevelPurchasable(int level, const json& config) {
    return FirstEntryForLevel(level, config) != nullptr;
}

std::string ServerConfigReader::GetLevelPriceFromConfig(int level, const json& config) {
    const json* entry = FirstEntryForLevel(level, config);
    return entry == nullptr ? "" : TextOf(*entry, "price");
}

// A candidate that is present but not an object is passed over for the next. The empty object at
// the end lets callers search the result without checking for null.
json ServerConfigReader::GetBeginnerBundleConfig(const json& config) {
    if (const json* bundle = ObjectMember(config, "beginnerBundle")) {
        return *bundle;
    }
    if (const json* bundle = ObjectMember(config, "beginner_bundle")) {
        return *bundle;
    }
    if (const json* bundles = ObjectMember(config, "bundles")) {
        if (const json* bundle = ObjectMember(*bundles, "beginner")) {
            return *bundle;
        }
    }
    return json::object();
}

int ServerConfigReader::GetBeginnerBundleStartLevel(const json& config) {
    const json bundle = GetBeginnerBundleConfig(config);
    for (const char* name : StartLevelNames) {
        const auto found = bundle.find(name);
        if (found != bundle.end()) {
            // A name that is present settles the matter: an unreadable value gives -1, and neither
            // the other names nor the level list are consulted.
            return IntegerOf(*found).value_or(-1);
        }
    }
    std::optional<int> smallest;
    for (const json& entry : GetLevelEntries(config)) {
        const auto value = entry.find("level");
        if (value == entry.end()) {
            continue;
        }
        // A null level counts as -1 instead of being skipped, so levels 5, null and 3 give -1,
        // while 5, "x" and 3 give 3.
        std::optional<int> level = value->is_null() ? std::optional<int>(-1) : IntegerOf(*value);
        if (!level.has_value()) {
            continue;  // not an integer: skipped
        }
        if (!smallest.has_value() || *level < *smallest) {
            smallest = level;
        }
    }
    return smallest.value_or(-1);
}

// The start level itself is not included: with a start of 3, level 4 is the first to pass. A start
// of 0 or below, including the -1 for none, matches no level. The subtraction is done in long long
// so that the smallest int cannot overflow.
bool ServerConfigReader::IsBeginnerBundleLevel(int level, const json& config) {
    const int start = GetBeginnerBundleStartLevel(config);
    return start > 0 && static_cast<long long>(level) - 1 >= start;
}

// The bundle's own price comes first, then the top-level one, then the default. A price written as
// a number reads as empty and falls through to the next source.
std::string ServerConfigReader::GetBeginnerBundlePriceFromConfig(const json& config,
                                                                 std::string_view defaultPrice) {
    std::string price = TextOf(GetBeginnerBundleConfig(config), "price");
    if (price.empty()) {
        price = TextOf(config, "beginner_bundle_price");
    }
    if (price.empty()) {
        price = std::string(defaultPrice);
    }
    return price;
}

}  // namespace Hobnook::Core
