#pragma once

#include <optional>
#include <string>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {

// Small helpers of the senders that build action parameters.
class LambdaParams {
public:
    // A missing text as JSON null, else the text.
    static Json Text(const std::optional<std::string>& text);
    // The trimmed text; missing stays missing.
    static std::optional<std::string> Trimmed(const std::optional<std::string>& text);
    // Missing, empty or blanks only.
    static bool IsBlank(const std::optional<std::string>& text);
    // A paging or context object worth sending: an object with members.
    static bool IsNonEmptyObject(const Json* value);
};

}  // namespace Hobnook::Backend
