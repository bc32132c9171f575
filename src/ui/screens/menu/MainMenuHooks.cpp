/*
 * Keeps the services the main menu borrows in file-level storage, filled by setters and read back
 * when a control needs one. The device pointers are raw and not owned, so whoever sets them must
 * keep them alive until they are replaced or reset. The room question alone has a fallback here:
 * without an installed function, the live session state answers.
 */
#include "ui/screens/menu/MainMenuHooks.h"

#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"

namespace HN::UI::Screens {

namespace {

MainMenuHooks::Hooks g_hooks;
Platform::Device::IClipboard* g_clipboard = nullptr;
Platform::Device::IUrlOpener* g_urlOpener = nullptr;
std::string g_discordLink;

}  // namespace

// Replaces the whole set: a function the new set leaves empty is gone, even if an earlier Install
// had provided it.
void MainMenuHooks::Install(Hooks hooks) { g_hooks = std::move(hooks); }

const MainMenuHooks::Hooks& MainMenuHooks::Get() { return g_hooks; }

void MainMenuHooks::SetDevices(Platform::Device::IClipboard* clipboard, Platform::Device::IUrlOpener* opener) {
    g_clipboard = clipboard;
    g_urlOpener = opener;
}

Platform::Device::IClipboard* MainMenuHooks::Clipboard() { return g_clipboard; }

Platform::Device::IUrlOpener* MainMenuHooks::UrlOpener() { return g_urlOpener; }

void MainMenuHooks::SetDiscordLink(std::string link) { g_discordLink = std::move(link); }

const std::string& MainMenuHooks::DiscordLink() { return g_discordLink; }

void MainMenuHooks::ResetStatics() {
    g_hooks = {};
    g_clipboard = nullptr;
    g_urlOpener = nullptr;
    g_discordLink.clear();
}

// Tested before the call because calling an empty std::function throws.
bool MainMenuHooks::HasRoomSession() { return g_hooks.HasRoomSession ? g_hooks.HasRoomSession() : HasLiveRoomSession(); }

bool MainMenuHooks::HasLiveRoomSession() {
    const Hobnook::Net::Session::SessionOrchestrator* orchestrator =
        Hobnook::Net::Session::SessionOrchestrator::Instance();
    // Nothing in this build installs the orchestrator's own room flow; the
    // rooms are the product lobby session's, so its presence counts too.
    return orchestrator != nullptr &&
           (orchestrator->Room() != nullptr || Hobnook::Net::Session::ProductLobbySession::Instance() != nullptr);
}

}  // namespace HN::UI::Screens
