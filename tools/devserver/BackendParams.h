#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BackendRefusal.h"

namespace Hobnook::DevServer {

// The parameter object of one action. A member of the wrong kind, or a
// required one that is missing, refuses the action as "bad_request".
class BackendParams {
public:
    static constexpr std::size_t MaxTextLength = 4096;

    explicit BackendParams(const nlohmann::json& params) : _params(params) {}

    // A required text, at most MaxTextLength bytes.
    std::string Text(const char* name) const;
    // Absent or null: none.
    std::optional<std::string> OptionalText(const char* name) const;
    // The same for a text allowed to be longer (a map document).
    std::string LongText(const char* name, std::size_t maxLength) const;
    std::optional<std::string> OptionalLongText(const char* name, std::size_t maxLength) const;
    // Absent or null: the fallback; else as Int.
    std::int64_t OptionalInt(const char* name, std::int64_t min, std::int64_t max, std::int64_t fallback) const;
    // A required JSON integer within [min, max].
    std::int64_t Int(const char* name, std::int64_t min, std::int64_t max) const;
    // Absent or null: the fallback.
    bool Bool(const char* name, bool fallback) const;
    // A required object.
    const nlohmann::json& Object(const char* name) const;
    // A required array of integers within [min, max], at most maxCount long.
    std::vector<std::int64_t> IntArray(const char* name, std::int64_t min, std::int64_t max,
                                       std::size_t maxCount) const;

    const nlohmann::json& Raw() const { return _params; }

private:
    const nlohmann::json* Find(const char* name) const;

    const nlohmann::json& _params;
};

}  // namespace Hobnook::DevServer
