#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Save {

// Finds the type of a push message without a JSON parser: only the top level
// of one JSON object is read, so a "messageType" inside a nested object never
// counts. Anything else gives "" and nothing throws.
class SessionPushClassifier {
public:
    static constexpr const char* MessageTypeSessionReplaced = "session_replaced";
    static constexpr const char* MessageTypePong = "pong";

    static std::string ExtractMessageType(std::string_view message);
    static bool IsSessionReplaced(std::string_view message);
    static bool IsPong(std::string_view message);
};

}  // namespace Hobnook::Save
