#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/maps/UgcMapRecord.h"

namespace Hobnook::Gameplay::Maps {

// Kind-checked reads of backend map JSON shared by the catalog readers. Each
// one tests a value's kind before reading it, so none of them throws.
class UgcMapJsonRead {
public:
    // The member under the key; null when the value is not an object or has
    // no such key (a member holding JSON null is returned).
    static const nlohmann::json* Member(const nlohmann::json* object, std::string_view key);
    // The member when it is an object; null otherwise.
    static const nlohmann::json* ObjectMember(const nlohmann::json* object, std::string_view key);
    // Some key holds JSON true; missing and null keys count as false.
    static bool AnyTrue(const nlohmann::json* object, UgcMapRecord::Keys keys);
    // A value as text: a string as it is, a number or bool as its JSON text,
    // anything else empty.
    static std::string Text(const nlohmann::json& value);
    // The first present key read as text, trimmed; empty when none is present.
    static std::string FirstPresentText(const nlohmann::json* object, UgcMapRecord::Keys keys);
};

}  // namespace Hobnook::Gameplay::Maps
