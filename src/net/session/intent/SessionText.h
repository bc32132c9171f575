#pragma once

#include <string>
#include <string_view>

#include "platform/engine/AsciiText.h"

namespace Hobnook::Net::Session {

// Small text helpers the session rules share; ASCII only, as the ids,
// labels and error codes they read are, whatever the process locale.
class SessionText {
public:
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        return Platform::Engine::AsciiText::EqualsIgnoringCase(a, b);
    }
    static std::string_view Trim(std::string_view text) { return Platform::Engine::AsciiText::Trim(text); }
    static bool IsBlank(std::string_view text) { return Trim(text).empty(); }
    static std::string ToLower(std::string_view text) { return Platform::Engine::AsciiText::ToLower(text); }
};

}  // namespace Hobnook::Net::Session
