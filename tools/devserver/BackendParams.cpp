/*
 * Reads typed members out of an action's JSON parameters. Each reader looks its member up through
 * Find, which treats a missing member and a null one alike, then checks kind and bounds, and
 * leaves through Refuse when a check fails. The JSON is held by reference, so it must outlive this
 * object and whatever Object returns.
 */
#include "BackendParams.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

// Marked as never returning, so readers can use a value right after its check without another
// branch.
[[noreturn]] void Refuse() {
    throw BackendRefusal(BackendRefusal::BadRequest);
}

}  // namespace

// Parameters that are not an object act as if each member were absent: optional readers give their
// fallback, required ones refuse.
const json* BackendParams::Find(const char* name) const {
    if (!_params.is_object()) {
        return nullptr;
    }
    const auto found = _params.find(name);
    return found == _params.end() || found->is_null() ? nullptr : &*found;
}

std::string BackendParams::Text(const char* name) const {
    std::optional<std::string> text = OptionalText(name);
    if (!text) {
        Refuse();
    }
    // The move is spelled out because *text is not a plain local variable, so returning it would
    // copy.
    return std::move(*text);
}

std::optional<std::string> BackendParams::OptionalText(const char* name) const {
    return OptionalLongText(name, MaxTextLength);
}

std::string BackendParams::LongText(const char* name, std::size_t maxLength) const {
    std::optional<std::string> text = OptionalLongText(name, maxLength);
    if (!text) {
        Refuse();
    }
    return std::move(*text);
}

// Length is counted in bytes, not characters, and exactly maxLength passes. An empty string is a
// present value, so Text accepts it too.
std::optional<std::string> BackendParams::OptionalLongText(const char* name, std::size_t maxLength) const {
    const json* value = Find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string() || value->get_ref<const std::string&>().size() > maxLength) {
        Refuse();
    }
    return value->get<std::string>();
}

// The fallback is not held to the range, so a caller may pick one outside it to mark absence.
std::int64_t BackendParams::OptionalInt(const char* name, std::int64_t min, std::int64_t max,
                                        std::int64_t fallback) const {
    return Find(name) == nullptr ? fallback : Int(name, min, max);
}

std::int64_t BackendParams::Int(const char* name, std::int64_t min, std::int64_t max) const {
    const json* value = Find(name);
    if (value == nullptr || !value->is_number_integer()) {
        Refuse();
    }
    // An unsigned value above the signed range is refused, not wrapped.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(max < 0 ? 0 : max)) {
        Refuse();
    }
    // An unsigned number that gets here is at most max, or 0 when max is negative, so the
    // conversion keeps its value.
    const std::int64_t number = value->get<std::int64_t>();
    if (number < min || number > max) {
        Refuse();
    }
    return number;
}

// A value of another kind, such as 1 or "true", is refused and does not become the fallback.
bool BackendParams::Bool(const char* name, bool fallback) const {
    const json* value = Find(name);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Refuse();
    }
    return value->get<bool>();
}

const json& BackendParams::Object(const char* name) const {
    const json* value = Find(name);
    if (value == nullptr || !value->is_object()) {
        Refuse();
    }
    return *value;
}

// One bad element refuses the whole array. An empty array passes, and order and duplicates are
// kept.
std::vector<std::int64_t> BackendParams::IntArray(const char* name, std::int64_t min, std::int64_t max,
                                                  std::size_t maxCount) const {
    const json* value = Find(name);
    if (value == nullptr || !value->is_array() || value->size() > maxCount) {
        Refuse();
    }
    std::vector<std::int64_t> numbers;
    for (const json& element : *value) {
        if (!element.is_number_integer() || (element.is_number_unsigned() && element.get<std::uint64_t>() >
                                                                                 static_cast<std::uint64_t>(max))) {
            Refuse();
        }
        const std::int64_t number = element.get<std::int64_t>();
        if (number < min || number > max) {
            Refuse();
        }
        numbers.push_back(number);
    }
    return numbers;
}

}  // namespace Hobnook::DevServer
