#pragma once

#include <string>
#include <string_view>

namespace Platform::Engine {
class IPreferenceStore;
}

namespace Hobnook::App {

// The main menu's community link ("Join Discord"), a setting of the app read
// at start-up from the preference "community_link". No address ships with
// the game, so by default there is none and the menu does not offer the
// control. The browser is only ever sent to an https address: anything else
// counts as no link.
class CommunityLinkSetting {
public:
    static constexpr const char* PreferenceKey = "community_link";
    static constexpr const char* DefaultLink = "";

    // The stored value, trimmed, when it is an https address; else empty.
    static std::string Resolve(std::string_view stored);
    static std::string Read(const Platform::Engine::IPreferenceStore& preferences);
    // Gives the main menu the link the preferences hold (or none).
    static void Install(const Platform::Engine::IPreferenceStore& preferences);
};

}  // namespace Hobnook::App
