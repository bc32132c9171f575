/*
 * Looks up a field by key, checks its JSON type and range, and writes the target only once the
 * value is known to fit. The outcome travels back as text, so an absent field and a good one look
 * the same to the caller: both give an empty string.
 */
#include "gameplay/kitchen/JsonFieldReader.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Json = nlohmann::json;

std::string FieldError(std::string_view key, std::string_view problem) {
    std::string text = "\"";
    text += key;
    text += "\" ";
    text += problem;
    return text;
}

// Anything that is not a JSON object counts as having no fields, so the readers then report
// success. A field holding null is found and fails the type check instead. The pointer refers into
// the object and must not outlive it.
const Json* FindField(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string ReadFloatValue(const Json& value, std::string_view key, float& out) {
    if (!value.is_number()) {
        return FieldError(key, "must be a number");
    }
    const double number = value.get<double>();
    // Tested while still a double, because narrowing a value outside the float range is undefined.
    // 1e39 is refused here, while a tiny 1e-50 passes and becomes 0.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return FieldError(key, "is out of range");
    }
    out = static_cast<float>(number);
    return {};
}

}  // namespace

std::string JsonFieldReader::ReadString(const Json& object, std::string_view key, std::string& out) {
    const Json* field = FindField(object, key);
    if (field == nullptr) {
        return {};
    }
    if (!field->is_string()) {
        return FieldError(key, "must be a string");
    }
    out = field->get<std::string>();
    return {};
}

std::string JsonFieldReader::ReadTokens(const Json& object, std::string_view key, TokenList& out) {
    const Json* field = FindField(object, key);
    if (field == nullptr) {
        return {};
    }
    if (!field->is_array()) {
        return FieldError(key, "must be a list of strings");
    }
    // Collected apart so that a bad token halfway through leaves the target whole. An empty array
    // is valid and replaces the target with an empty list.
    TokenList tokens;
    for (const Json& token : *field) {
        if (!token.is_string()) {
            return FieldError(key, "must be a list of strings");
        }
        tokens.push_back(token.get<std::string>());
    }
    out = std::move(tokens);
    return {};
}

std::string JsonFieldReader::ReadInt32(const Json& object, std::string_view key, std::int32_t& out) {
    const Json* field = FindField(object, key);
    if (field == nullptr) {
        return {};
    }
    // The library stores 3.0 as a floating-point number, so it is refused although it is whole.
    if (!field->is_number_integer()) {
        return FieldError(key, "must be a whole number");
    }
    constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
    // Checked as unsigned first: 18446744073709551615 read as a signed 64-bit value would turn
    // into -1 and pass the range test below.
    const bool tooLarge =
        field->is_number_unsigned() && field->get<std::uint64_t>() > static_cast<std::uint64_t>(Highest);
    const std::int64_t value = tooLarge ? 0 : field->get<std::int64_t>();
    if (tooLarge || value < Lowest || value > Highest) {
        return FieldError(key, "is out of range");
    }
    out = static_cast<std::int32_t>(value);
    return {};
}

std::string JsonFieldReader::ReadFloat(const Json& object, std::string_view key, float& out) {
    const Json* field = FindField(object, key);
    if (field == nullptr) {
        return {};
    }
    return ReadFloatValue(*field, key, out);
}

std::string JsonFieldReader::ReadBool(const Json& object, std::string_view key, bool& out) {
    const Json* field = FindField(object, key);
    if (field == nullptr) {
        return {};
    }
    if (!field->is_boolean()) {
        return FieldError(key, "must be true or false");
    }
    out = field->get<bool>();
    return {};
}

std::string JsonFieldReader::ReadVector3(const Json& object, std::string_view key,
                                         Platform::Engine::Vector3& out) {
    const Json* field = FindField(object, key);
    if (field == nullptr) {
        return {};
    }
    if (!field->is_object()) {
        return FieldError(key, "must be an object with x, y and z");
    }
    // Works on a copy, so one bad component discards all three.
    Platform::Engine::Vector3 value = out;
    const std::string errors[] = {
        ReadFloat(*field, "x", value.x),
        ReadFloat(*field, "y", value.y),
        ReadFloat(*field, "z", value.z),
    };
    for (const std::string& error : errors) {
        if (!error.empty()) {
            // The component's error is nested behind the outer key, as in "offset" "x" must be a
            // number; the first failure in x, y, z order is the one reported.
            return FieldError(key, error);
        }
    }
    out = value;
    return {};
}

}  // namespace Hobnook::Gameplay::Kitchen
