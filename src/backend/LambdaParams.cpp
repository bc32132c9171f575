/*
 * Normalises optional texts and objects before they go into request parameters, keeping a missing
 * text distinct from an empty one.
 */
#include "backend/LambdaParams.h"

#include <nlohmann/json.hpp>

#include "backend/TextRules.h"

namespace Hobnook::Backend {

Json LambdaParams::Text(const std::optional<std::string>& text) {
    if (!text) {
        return Json(nullptr);
    }
    return Json(*text);
}

std::optional<std::string> LambdaParams::Trimmed(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return TextRules::Trim(*text);
}

bool LambdaParams::IsBlank(const std::optional<std::string>& text) {
    // The missing case is tested first, because the text is dereferenced right after.
    return !text || TextRules::Trim(*text).empty();
}

// Accepts a null pointer, and rejects arrays even when they hold elements.
bool LambdaParams::IsNonEmptyObject(const Json* value) {
    return value != nullptr && value->is_object() && !value->empty();
}

}  // namespace Hobnook::Backend
