#pragma once

#include <string>
#include <utility>

namespace Hobnook::Gameplay::Maps {

// A downloaded map's JSON, or why there is none.
struct UgcMapDownloadPayload {
    std::string Json;
    std::string Error;

    UgcMapDownloadPayload() = default;
    UgcMapDownloadPayload(std::string json, std::string error) : Json(std::move(json)), Error(std::move(error)) {}

    bool Ok() const { return !Json.empty() && Error.empty(); }
};

}  // namespace Hobnook::Gameplay::Maps
