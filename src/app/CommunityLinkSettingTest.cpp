/*
 * Checks the filter for stored links on its own, then the whole way from a preference store to the
 * main menu's static link.
 */
#include "app/CommunityLinkSetting.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "ui/screens/menu/MainMenuHooks.h"

namespace Hobnook::App {
namespace {

TEST(CommunityLinkSetting, OnlyAnHttpsAddressIsTaken) {
    struct Case {
        const char* stored;
        const char* link;
    };
    const Case cases[] = {
        {"https://community.example/invite", "https://community.example/invite"},
        {"  HTTPS://community.example/invite \n", "HTTPS://community.example/invite"},
        {"", ""},
        {"   ", ""},
        {"https://", ""},
        {"http://community.example/invite", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://community.example/a b", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommunityLinkSetting::Resolve(c.stored), c.link) << '"' << c.stored << '"';
    }
}

TEST(CommunityLinkSetting, TheMenuGetsThePreferencesLinkOrNoneByDefault) {
    Platform::Engine::LogCapture log;
    Platform::Engine::MemoryPreferenceStore preferences;
    // A link is already in place, so the empty result below shows that Install overwrites it.
    HN::UI::Screens::MainMenuHooks::SetDiscordLink("left over");
    CommunityLinkSetting::Install(preferences);
    EXPECT_EQ(HN::UI::Screens::MainMenuHooks::DiscordLink(), "") << "no address ships with the game";

    preferences.SetString(CommunityLinkSetting::PreferenceKey, "https://community.example/invite");
    CommunityLinkSetting::Install(preferences);
    EXPECT_EQ(HN::UI::Screens::MainMenuHooks::DiscordLink(), "https://community.example/invite");

    // A refused address must also remove the good link installed just before, not leave it
    // standing.
    preferences.SetString(CommunityLinkSetting::PreferenceKey, "ftp://community.example");
    CommunityLinkSetting::Install(preferences);
    EXPECT_EQ(HN::UI::Screens::MainMenuHooks::DiscordLink(), "");
    EXPECT_TRUE(log.Contains("the community link is not an https address"));
    // Clears the menu's static state for later tests.
    HN::UI::Screens::MainMenuHooks::ResetStatics();
}

}  // namespace
}  // namespace Hobnook::App
