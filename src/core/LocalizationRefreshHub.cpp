/*
 * Re-translates what is on screen whenever the locale changes or a scene finishes loading. Hook
 * registers both triggers and keeps their tokens in one process-wide HubState; Unhook uses these
 * to unregister and then resets the state. Both triggers end in RefreshAll, which first applies
 * the LocalizedText bindings and then asks components that implement ILocalizableUI to refresh
 * themselves.
 */
#include "core/LocalizationRefreshHub.h"

#include <exception>
#include <string>

#include "core/ILocalizableUI.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Core {

namespace {

struct HubState {
    bool hooked = false;
    // Manager tokens start at 1, so -1 means that no handler is registered.
    int localeToken = -1;
    Platform::Engine::Runtime* runtime = nullptr;
    std::uint64_t sceneToken = 0;
};

HubState& State() {
    static HubState state;
    return state;
}

// "Game::Ui::Shop" gives "Shop"; a name without "::" stays whole.
std::string ShortTypeName(const Platform::Engine::Component& component) {
    std::string name = component.TypeName();
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

void LocalizationRefreshHub::Hook(Platform::Engine::Runtime& runtime) {
    HubState& state = State();
    // A second call changes nothing, which prevents double refreshes and lost tokens.
    if (state.hooked) {
        return;
    }
    state.hooked = true;
    state.localeToken =
        LocalizationManager::Shared().AddLocaleChangedHandler([](const std::string&) { OnLocaleChanged(); });
    state.runtime = &runtime;
    state.sceneToken = runtime.SceneLoaded.Subscribe([](Platform::Engine::Scene&) { RefreshAll(); });
}

void LocalizationRefreshHub::Hook() {
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        Hook(*runtime);
        return;
    }
    // With no current runtime only locale changes are followed. The runtime pointer stays null, so
    // Unhook has no scene subscription to remove.
    HubState& state = State();
    if (state.hooked) {
        return;
    }
    state.hooked = true;
    state.localeToken =
        LocalizationManager::Shared().AddLocaleChangedHandler([](const std::string&) { OnLocaleChanged(); });
}

bool LocalizationRefreshHub::Hooked() {
    return State().hooked;
}

void LocalizationRefreshHub::OnLocaleChanged() {
    RefreshAll();
}

void LocalizationRefreshHub::RefreshAll() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    for (LocalizedText* binding : runtime->FindObjectsOfType<LocalizedText>(true)) {
        binding->Apply();
    }
    for (Platform::Engine::Component* component : runtime->FindObjectsOfType<Platform::Engine::Component>(false)) {
        // A cross-cast: the interface is looked for in the component's dynamic type, and null
        // means it is not implemented.
        auto* screen = dynamic_cast<ILocalizableUI*>(component);
        if (screen == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        // A screen that throws is logged by its short type name and the loop goes on to the
        // others.
        try {
            screen->RefreshLocalization();
        } catch (const std::exception& error) {
            Platform::Engine::Log::Warning(std::string(LogPrefix) + "Refresh failed on " +
                                           ShortTypeName(*component) + ": " + error.what());
        } catch (...) {
            Platform::Engine::Log::Warning(std::string(LogPrefix) + "Refresh failed on " +
                                           ShortTypeName(*component) + ": unknown error");
        }
    }
}

void LocalizationRefreshHub::Unhook() {
    HubState& state = State();
    if (state.localeToken >= 0) {
        LocalizationManager::Shared().RemoveLocaleChangedHandler(state.localeToken);
    }
    // The stored pointer is compared before it is used, so a runtime that is no longer current is
    // not touched.
    if (state.runtime != nullptr && state.runtime == Platform::Engine::Runtime::Current()) {
        state.runtime->SceneLoaded.Unsubscribe(state.sceneToken);
    }
    // Clears hooked as well, so a later Hook registers afresh.
    state = HubState{};
}

}  // namespace Hobnook::Core
