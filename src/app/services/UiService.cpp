/*
 * Connects the UI kit to process-wide registries and hooks when the game starts, supplies checks
 * that those connections hold, and takes them down at stop. Each guarded binding in Start has a
 * port name, and DeclarePorts registers a check under that same name, so the two lists have to
 * change together. The state lives in the kit's statics, apart from one flag that records whether
 * this service set the session guard's popup callback. Stop detaches that callback first, then
 * destroys the UI objects, then resets the statics.
 */
#include "app/services/UiService.h"

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "app/services/StartupHooks.h"
#include "core/LocalizationRefreshHub.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/TweenDriver.h"
#include "platform/ui/canvas/TextSettings.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "profile/SessionGuard.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/InputTextPopup.h"
#include "ui/toolkit/ShippedFonts.h"
#include "ui/toolkit/SystemScreens.h"
#include "ui/toolkit/UIManager.h"
#include "ui/toolkit/UtilsRuntime.h"

namespace Hobnook::App {
namespace {

using Platform::Engine::StartupPhase;

// The UI kit's boot hooks, before the first scene.
constexpr const char* UiMemoryHookName = "HNUIMemory.Initialize";
constexpr const char* LocalizationRefreshHookName = "LocalizationRefreshHub.Hook";

}  // namespace

// A true answer from LeaveUnbound skips that one binding and leaves the others alone. The returned
// text is empty on every path, so a skipped binding is not reported from here.
std::string UiService::Start(GameContext& context) {
    if (!context.LeaveUnbound("UiRaycasters")) {
        Platform::UI::UiRaycasters::Register();
    }
    if (!context.LeaveUnbound("TextSettings fonts")) {
        HN::UI::ShippedFonts::RegisterAll(Platform::Engine::ResourceStore::Shared());
    }
    if (!context.LeaveUnbound("HNUIScreenRegistry InputTextPopup")) {
        HN::UI::HNUIScreenRegistry::Register("InputTextPopup", &HN::UI::InputTextPopup::Build);
    }
    // The hooks outlive this game (a later start finds them registered), so
    // they reach the booting runtime, not this one.
    if (!context.LeaveUnbound(UiMemoryHookName)) {
        // The lambda captures nothing and asks for the current runtime when the hook runs. With no
        // runtime at that moment it does nothing.
        StartupHooks::RegisterOnce(StartupPhase::BeforeFirstScene, UiMemoryHookName, [] {
            if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
                HN::UI::HNUIMemory::Initialize(*runtime);
            }
        });
    }
    if (!context.LeaveUnbound(LocalizationRefreshHookName)) {
        StartupHooks::RegisterOnce(StartupPhase::BeforeFirstScene, LocalizationRefreshHookName,
                                   [] { Core::LocalizationRefreshHub::Hook(); });
    }
    if (!context.LeaveUnbound("UIManager system popups")) {
        HN::UI::SystemScreens::RegisterBuilders();
    }
    if (!context.LeaveUnbound("Utils overlay presenter")) {
        // Toasts and the loading overlay from any area reach the screen through Utils.
        HN::UI::UtilsRuntime::Install();
    }
    if (!context.LeaveUnbound("SessionGuard popups clear")) {
        // The manager is looked up at each call instead of being captured, so the callback keeps
        // no pointer to one that Stop destroys, and a call without a manager has no effect.
        Save::SessionGuard::SetClearPopups([] {
            if (HN::UI::UIManager* manager = HN::UI::UIManager::Existing()) {
                manager->ClearPopups();
            }
        });
        _clearPopupsBound = true;
    }
    // The shared tween driver joins the runtime on first use.
    Platform::Tween::TweenDriver::Shared();
    return {};
}

void UiService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("UiRaycasters", [] { return Platform::UI::UiRaycasters::Registered(); });
    ports.Require("TextSettings fonts",
                  [] { return Platform::UI::Canvas::TextSettings::DefaultFont() != nullptr; });
    ports.Require("HNUIScreenRegistry InputTextPopup",
                  [] { return HN::UI::HNUIScreenRegistry::Has("InputTextPopup"); });
    // This looks at the hook registry, so a hook registered by an earlier start in the same
    // process satisfies it too.
    ports.Require(UiMemoryHookName, [] {
        return StartupHooks::IsRegistered(StartupPhase::BeforeFirstScene, UiMemoryHookName);
    });
    ports.Require(LocalizationRefreshHookName, [] {
        return StartupHooks::IsRegistered(StartupPhase::BeforeFirstScene, LocalizationRefreshHookName);
    });
    // The flag stands in for a query of the guard. Capturing this means the service must outlive
    // the stored check.
    ports.Require("SessionGuard popups clear", [this] { return _clearPopupsBound; });
    // Having an instance is not enough: Utils must point at that very one. HasInstance comes first
    // so that Instance is not called without one.
    ports.Require("Utils overlay presenter", [] {
        return HN::UI::UtilsRuntime::HasInstance() &&
               Core::Utils::OverlayPresenter() == &HN::UI::UtilsRuntime::Instance();
    });
    ports.Require("UIManager system popups", [] {
        return HN::UI::HNUIScreenRegistry::Has("ConfirmPopup") &&
               HN::UI::HNUIScreenRegistry::Has("NotificationPopup");
    });
}

// The callback goes before the manager it would reach. The resets at the end run whether or not
// Start made the matching bindings, while the two boot hooks stay registered.
void UiService::Stop(GameContext&) {
    if (_clearPopupsBound) {
        Save::SessionGuard::SetClearPopups({});
        _clearPopupsBound = false;
    }
    if (HN::UI::UtilsRuntime::HasInstance()) {
        Platform::Engine::Object::DestroyImmediate(&HN::UI::UtilsRuntime::Instance().GetGameObject());
    }
    if (HN::UI::UIManager* manager = HN::UI::UIManager::Existing()) {
        Platform::Engine::Object::DestroyImmediate(&manager->GetGameObject());
    }
    HN::UI::HNButtonScale::ResetStatics();
    Core::LocalizationRefreshHub::Unhook();
    HN::UI::HNUIScreenRegistry::Clear();
    Platform::UI::UiRaycasters::Unregister();
    Platform::UI::Canvas::TextSettings::Reset();
}

}  // namespace Hobnook::App
