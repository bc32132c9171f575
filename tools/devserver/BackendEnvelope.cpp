#include "BackendEnvelope.h"

#include "platform/engine/JsonDepthGate.h"

namespace Hobnook::DevServer {

using nlohmann::json;
using Platform::Engine::JsonDepthGate;

std::optional<BackendEnvelope> BackendEnvelope::Read(std::string_view body) {
    // Both the body and the parameter text inside it pass the depth gate
    // before they are parsed; the parameters are then moved, never copied.
    json document = JsonDepthGate::Parse(body);
    if (!document.is_object()) {
        return std::nullopt;
    }
    const auto function = document.find("function");
    if (function == document.end() || !function->is_string() || function->get<std::string>().empty()) {
        return std::nullopt;
    }
    BackendEnvelope envelope;
    envelope.Function = function->get<std::string>();
    const auto params = document.find("params");
    if (params == document.end() || params->is_null()) {
        return envelope;
    }
    if (params->is_object()) {
        envelope.Params = std::move(*params);
        return envelope;
    }
    if (!params->is_string()) {
        return std::nullopt;
    }
    const std::string& text = params->get_ref<const std::string&>();
    if (text.empty()) {
        return envelope;
    }
    json inner = JsonDepthGate::Parse(text);
    if (!inner.is_object()) {
        return std::nullopt;
    }
    envelope.Params = std::move(inner);
    return envelope;
}

}  // namespace Hobnook::DevServer
