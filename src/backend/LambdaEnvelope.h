#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Backend {

// The body of every action request: {"function":"<name>","params":"<text>"},
// where the parameters travel as compact JSON text inside a JSON string.
class LambdaEnvelope {
public:
    static constexpr const char* ContentType = "application/json; charset=utf-8";

    // The session token goes inside the parameters as their last member
    // "token" (trimmed), unless they hold one already or the saved token is
    // empty or "null". Empty text stands for {}. Text that is not a JSON
    // object is returned unchanged; an object always comes back compact.
    static std::string InjectDefaultToken(std::string_view parametersJson, std::string_view savedToken);

    static std::string Build(std::string_view funcName, std::string_view parametersJson);

    // The request's log form: "params" as the redacted parameter value itself.
    static std::string LogForm(std::string_view funcName, std::string_view parametersJson);

    // A saved or current id counts when, trimmed, it is not empty and not
    // the text "null" (exact).
    static bool IsUsableId(std::string_view id);
};

}  // namespace Hobnook::Backend
