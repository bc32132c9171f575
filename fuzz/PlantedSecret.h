#pragma once

#include <cstddef>
#include <string_view>

#include "backend/LambdaJson.h"

namespace Hobnook::Fuzz {

// The secret the reply fuzz targets plant in a reply, to check that nothing shown of it
// (a redacted form, a log line, an error text) contains it.
inline constexpr std::string_view PlantedSecret = "hn-secret-Q7f3Zx";

// Adds the secret under the key to every object of the value, at any depth.
inline void PlantSecret(Backend::Json& value, const char* key) {
    if (value.is_object()) {
        for (auto& [name, member] : value.items()) {
            PlantSecret(member, key);
        }
        value[key] = PlantedSecret;
    } else if (value.is_array()) {
        for (Backend::Json& element : value) {
            PlantSecret(element, key);
        }
    }
}

inline bool ShowsPlantedSecret(std::string_view text) {
    return text.find(PlantedSecret) != std::string_view::npos;
}

}  // namespace Hobnook::Fuzz
