#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Device {
class IClipboard;
class IUrlOpener;
}  // namespace Platform::Device

namespace HN::UI::Screens {
class WalletRewardAnimatorFlight;
}

namespace Hobnook::App {

// The screens' side of the composition root: the shaders and builders each
// screen area registers by name, the start-up resets of their statics, and
// the hooks that join the screens to the app flow, the match exit and each
// other. The match-scene parts (the HUD on every level scene) stay with the
// screens' service, which reaches the peers they bind to.
class ScreenWiring {
public:
    using NamedReset = std::pair<std::string, std::function<void()>>;

    ScreenWiring();
    ~ScreenWiring();
    ScreenWiring(const ScreenWiring&) = delete;
    ScreenWiring& operator=(const ScreenWiring&) = delete;

    // Registered at subsystem registration, before anything subscribes.
    static const std::vector<NamedReset>& StartupResets();

    // Shaders, registry builders and cross-screen hooks; Uninstall undoes the hooks.
    void Install();
    void Uninstall();
    // The hooks the start-up resets above drop (the boot runs them after
    // Install): bound again once the boot's resets have run.
    void BindHooksOfStartupResets();

    // What the checklist reads: every builder the flow opens by name is there.
    static bool BuildersRegistered();
    static bool HooksInstalled();

private:
    static void InstallSettingsCamera();

    std::unique_ptr<Platform::Device::IUrlOpener> _urlOpener;
    std::unique_ptr<Platform::Device::IClipboard> _clipboard;
    std::unique_ptr<HN::UI::Screens::WalletRewardAnimatorFlight> _rewardFlight;
    bool _installed = false;
};

}  // namespace Hobnook::App
