#pragma once

#include <functional>
#include <string>

namespace Hobnook::Save {

// The toast the profile and the session guard show the player. The app
// installs its notification queue, which translates the English text;
// without one the text is only logged.
class ProfileToast {
public:
    using Hook = std::function<void(const std::string& text, float seconds)>;

    static void Install(Hook hook);
    // Never throws: a failing hook is logged.
    static void Show(const std::string& text, float seconds);
    static void ResetStatics();
};

}  // namespace Hobnook::Save
