#pragma once

#include <string_view>

namespace Hobnook::Backend {

// The backend client's log lines, tagged "LambdaAPI". Callers pass only
// redacted parameters and bodies (see LogRedaction).
class LambdaLog {
public:
    static constexpr const char* Tag = "LambdaAPI";

    // An error line, also kept among the retained server errors.
    static void Error(std::string_view text);
    static void Green(std::string_view text);
    static void Attention(std::string_view text);
};

}  // namespace Hobnook::Backend
