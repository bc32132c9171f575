#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Hobnook::Gameplay::Maps {

// The reply to a like or unlike, or the error that stood in for it.
struct UgcMapLikePayload {
    nlohmann::json Data;
    std::string Error;

    UgcMapLikePayload() = default;
    UgcMapLikePayload(nlohmann::json data, std::string error) : Data(std::move(data)), Error(std::move(error)) {}

    bool IsError() const { return !Error.empty(); }
};

}  // namespace Hobnook::Gameplay::Maps
