/*
 * Turns loosely typed JSON into C++ values, giving null, an empty text or an empty optional
 * instead of an error. Member does the lookup for ObjectMember and StringMember, while the two
 * integer conversions share WholeNumber and differ only in their range. Texts are trimmed before
 * they are read.
 */
#include "ads/rules/AdsJsonRead.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/AsciiText.h"

namespace Hobnook::Config {

namespace {

using Platform::Engine::AsciiText;

// A JSON number as a whole number of type T, rounding a real half to even as the backend's own
// conversions do; empty when it falls outside T.
template <typename T>
std::optional<T> WholeNumber(const Json& value) {
    // Must be tested first, because the library also counts unsigned values as integers. Read as
    // signed, 18446744073709551615 would turn into -1.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return std::nullopt;
        }
        return static_cast<T>(number);
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
            return std::nullopt;
        }
        return static_cast<T>(number);
    }
    const double real = value.get<double>();
    // NaN has to be refused here, as it would pass both range comparisons below.
    if (!std::isfinite(real)) {
        return std::nullopt;
    }
    // Rounding comes before the range check: for 32 bits, 2147483647.4 becomes 2147483647 and
    // fits, while 2147483647.5 becomes 2147483648 and is refused.
    const double rounded = std::nearbyint(real);
    // The upper bound is exclusive: T's maximum plus one is exact as a double, T's maximum may not be.
    const double lowest = static_cast<double>(std::numeric_limits<T>::min());
    const double beyond = -lowest;
    if (rounded < lowest || rounded >= beyond) {
        return std::nullopt;
    }
    return static_cast<T>(rounded);
}

}  // namespace

// Accepts null so that lookups can be chained without checks between them. The result points into
// the given value and is valid only as long as that value lives unchanged.
const Json* AdsJsonRead::Member(const Json* value, std::string_view key) {
    if (value == nullptr || !value->is_object()) {
        return nullptr;
    }
    const auto found = value->find(key);
    if (found == value->end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

const Json* AdsJsonRead::ObjectMember(const Json* value, std::string_view key) {
    const Json* member = Member(value, key);
    return member != nullptr && member->is_object() ? member : nullptr;
}

std::string AdsJsonRead::StringMember(const Json* value, std::string_view key) {
    const Json* member = Member(value, key);
    if (member == nullptr || !member->is_string()) {
        return "";
    }
    return member->get<std::string>();
}

std::optional<std::int32_t> AdsJsonRead::ToInt32(const Json& value) {
    if (value.is_number()) {
        return WholeNumber<std::int32_t>(value);
    }
    // Texts go to an integer parser, so the text "1.0" is refused although the number 1.0 converts
    // to 1.
    if (value.is_string()) {
        return AsciiText::ParseInt32(AsciiText::Trim(value.get_ref<const std::string&>()));
    }
    return std::nullopt;
}

std::optional<std::int64_t> AdsJsonRead::ToInt64(const Json& value) {
    if (value.is_number()) {
        return WholeNumber<std::int64_t>(value);
    }
    if (value.is_string()) {
        return AsciiText::ParseInt64(AsciiText::Trim(value.get_ref<const std::string&>()));
    }
    return std::nullopt;
}

std::optional<bool> AdsJsonRead::ToBool(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number()) {
        return value.get<double>() != 0.0;
    }
    // Only the two words count: the text "1" gives no value, while the number 1 is true.
    if (value.is_string()) {
        const std::string_view text = AsciiText::Trim(value.get_ref<const std::string&>());
        if (AsciiText::EqualsIgnoringCase(text, "true")) {
            return true;
        }
        if (AsciiText::EqualsIgnoringCase(text, "false")) {
            return false;
        }
    }
    return std::nullopt;
}

std::optional<Json> AdsJsonRead::ParseObject(std::string_view text) {
    // The last argument turns exceptions off; invalid text then yields a discarded value, which is
    // tested next.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace Hobnook::Config
