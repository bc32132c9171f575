#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Hobnook::DevServer {

// One action request as the game posts it: {"function": name, "params":
// the parameter object as compact JSON text}. "params" is also taken as an
// object, and missing, null or empty text stands for {}.
struct BackendEnvelope {
    std::string Function;
    nlohmann::json Params = nlohmann::json::object();

    // None for a body that is not a JSON object, lacks a text "function",
    // or whose parameters are not an object, and for a body or parameter
    // text nested deeper than JsonDepthGate::MaxDepth.
    static std::optional<BackendEnvelope> Read(std::string_view body);
};

}  // namespace Hobnook::DevServer
