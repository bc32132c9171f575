/*
 * Reads the community link from the preferences, filters it through Resolve and gives the result
 * to the main menu.
 */
#include "app/CommunityLinkSetting.h"

#include "platform/device/UrlOpenRules.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "ui/screens/menu/MainMenuHooks.h"

namespace Hobnook::App {

std::string CommunityLinkSetting::Resolve(std::string_view stored) {
    const std::string_view link = Platform::Engine::AsciiText::Trim(stored);
    return Platform::Device::UrlOpenRules::IsHttps(link) ? std::string(link) : std::string();
}

std::string CommunityLinkSetting::Read(const Platform::Engine::IPreferenceStore& preferences) {
    const std::string stored = preferences.GetString(PreferenceKey, DefaultLink);
    std::string link = Resolve(stored);
    // Only text that was present but refused is worth a warning; a blank setting just means no
    // link. Install still passes the empty result on, so it replaces any earlier link.
    if (link.empty() && !Platform::Engine::AsciiText::Trim(stored).empty()) {
        Platform::Engine::Log::Warning(
            std::string("[App] the community link is not an https address; none is offered"));
    }
    return link;
}

void CommunityLinkSetting::Install(const Platform::Engine::IPreferenceStore& preferences) {
    HN::UI::Screens::MainMenuHooks::SetDiscordLink(Read(preferences));
}

}  // namespace Hobnook::App
