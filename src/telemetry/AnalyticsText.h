#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Hobnook::Telemetry {

// A text argument of an analytics builder that may be absent. Some events
// send a default for an absent text ("blue", "saved_credentials") but keep an
// empty one, so absent and empty stay distinct. It only views the caller's
// text for the length of the call.
class AnalyticsText {
public:
    AnalyticsText() = default;
    AnalyticsText(std::nullptr_t) {}
    AnalyticsText(const char* text)
        : _text(text != nullptr ? std::string_view(text) : std::string_view()), _isNull(text == nullptr) {}
    AnalyticsText(std::string_view text) : _text(text), _isNull(false) {}
    AnalyticsText(const std::string& text) : _text(text), _isNull(false) {}

    bool IsNull() const { return _isNull; }
    bool IsNullOrEmpty() const { return _isNull || _text.empty(); }
    std::string_view View() const { return _text; }
    std::string OrEmpty() const { return std::string(_text); }
    // The text, or the fallback when absent (an empty text stays empty).
    std::string OrWhenNull(std::string_view fallback) const {
        return _isNull ? std::string(fallback) : std::string(_text);
    }

private:
    std::string_view _text;
    bool _isNull = true;
};

}  // namespace Hobnook::Telemetry
