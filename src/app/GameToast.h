#pragma once

#include <string>

namespace Hobnook::App {

// The game's toast entry point. The core has no notification queue yet, so
// until the popups land a toast is one log line, "[Toast] <text>"; the popups
// replace Show with their queue and every area that toasts through the root
// follows without a change.
class GameToast {
public:
    static constexpr const char* LogPrefix = "[Toast] ";

    // The text is already in English; the queue that replaces this translates it.
    static void Show(const std::string& text, float seconds);
};

}  // namespace Hobnook::App
