#include "backend/LambdaEnvelope.h"

#include <nlohmann/json.hpp>

#include "backend/LambdaJson.h"
#include "backend/LogRedaction.h"
#include "backend/TextRules.h"

namespace Hobnook::Backend {

std::string LambdaEnvelope::InjectDefaultToken(std::string_view parametersJson, std::string_view savedToken) {
    const std::string trimmed = TextRules::Trim(parametersJson);
    Json parameters = Json::object();
    if (!trimmed.empty()) {
        std::optional<Json> parsed = LambdaJson::TryParseJson(trimmed);
        if (!parsed || !parsed->is_object()) {
            return std::string(parametersJson);
        }
        parameters = std::move(*parsed);
    }
    if (!parameters.contains("token") && IsUsableId(savedToken)) {
        parameters["token"] = TextRules::Trim(savedToken);
    }
    return LambdaJson::Write(parameters);
}

std::string LambdaEnvelope::Build(std::string_view funcName, std::string_view parametersJson) {
    Json envelope = Json::object();
    envelope["function"] = std::string(funcName);
    envelope["params"] = std::string(parametersJson);
    return LambdaJson::Write(envelope);
}

std::string LambdaEnvelope::LogForm(std::string_view funcName, std::string_view parametersJson) {
    Json logged = Json::object();
    logged["function"] = std::string(funcName);
    logged["params"] = LogRedaction::SanitizeJsonStringForLog(parametersJson);
    return LambdaJson::Write(logged);
}

bool LambdaEnvelope::IsUsableId(std::string_view id) {
    const std::string trimmed = TextRules::Trim(id);
    return !trimmed.empty() && trimmed != "null";
}

}  // namespace Hobnook::Backend
