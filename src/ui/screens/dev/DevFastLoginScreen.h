#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "save/FastLoginEntry.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens::Dev {

class DevFastLoginItem;
class DevLoginGate;

// The developer start screen of desktop builds, shown before the boot
// chain: the saved quick-login accounts (edited in place, each keystroke
// stored through FastLoginStore), a login with one of them, the main menu
// with a local profile, a normal start, a wipe of the saved account and a
// fresh start with the tutorial forced. One login at a time, and the chain
// is continued once at most from one screen. Main thread only.
class DevFastLoginScreen : public Platform::Engine::Component {
public:
    // Logged once when the screen is shown as the start screen.
    static constexpr std::string_view WaitingLine =
        "[DevFastLoginScreen] waiting on the developer start screen for a choice (Login, Skip Login, "
        "Start as normal); headless, start with \"-hnAuto=host\" or \"-hnAuto=join\" (`make run` plays both) "
        "to let the autopilot sign in and play past it";
    // What the screen reaches above it. Left empty, each goes to the live
    // service: the app root's ContinueBootChain, the UI manager's main
    // menu, and the session orchestrator's online-services start-up.
    struct Hooks {
        std::function<void()> ContinueBootChain;
        std::function<void()> ShowMainMenu;
        std::function<void()> StartOnlineServices;
    };
    static void SetHooks(Hooks hooks);
    static void ResetStatics();
    static void ContinueBootChain();
    static void ShowMainMenu();
    static void StartOnlineServices();

    // The screen's root under parent, the entries loaded and the status shown.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // The desktop road of the app root: built under the UI manager and made its current screen.
    static void ShowAsStartScreen();

    void LoadEntries();
    void RebuildRows();
    void Persist();
    void RemoveEntry(const std::shared_ptr<Hobnook::Save::FastLoginEntry>& entry);
    void OnAddNew();
    void RefreshStatus();

    void OnStartAsNormal();
    void OnSkipLoginToMainMenu();
    void OnClearSaveData();
    void OnQuickStartFresh();

    int EntryCount() const { return static_cast<int>(_entries.size()); }
    const std::shared_ptr<DevLoginGate>& Gate() const { return _gate; }

private:
    void AddRow(const std::shared_ptr<Hobnook::Save::FastLoginEntry>& entry);

    // Shared with the rows, which edit their entry in place.
    std::vector<std::shared_ptr<Hobnook::Save::FastLoginEntry>> _entries;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _content;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _statusLabel;
    std::shared_ptr<DevLoginGate> _gate;
};

}  // namespace HN::UI::Screens::Dev
