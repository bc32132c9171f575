#pragma once

#include <string>

namespace Hobnook::App {

// The game's toast entry point for areas the root hands a toast function to:
// the toast goes to Utils' notification queue (a toast, or a "Notification"
// popup for a long text); with no overlay installed Utils logs it as
// "[Toast] <text>".
class GameToast {
public:
    // The text is English or a localisation key; the queue translates it.
    static void Show(const std::string& text, float seconds);
};

}  // namespace Hobnook::App
