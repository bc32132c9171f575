/*
 * Shows queued notifications one after another and keeps at most one loading overlay, both on a
 * persistent canvas made on first use. A message joins the queue, a routine takes the front one,
 * shows it as a toast or a popup, waits, and then starts the next. The overlay is removed either
 * at once or through a one-time subscription to the next scene change. Install has to run before
 * Utils can reach this object.
 */
#include "ui/toolkit/UtilsRuntime.h"

#include <memory>

#include "core/RuntimeSingleton.h"
#include "core/Utils.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Utf16Text.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/NotificationPopup.h"

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Utils;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

namespace {

Handle<UtilsRuntime> g_instance;

}  // namespace

// The handle reads as empty once the component is gone, so a later call builds a new one instead
// of returning a dead reference.
UtilsRuntime& UtilsRuntime::Instance() {
    if (UtilsRuntime* existing = g_instance.Get()) {
        return *existing;
    }
    UtilsRuntime* created = Hobnook::Core::RuntimeSingleton::Create<UtilsRuntime>("[UtilsRuntime]");
    g_instance = created;
    return *created;
}

bool UtilsRuntime::HasInstance() {
    return g_instance.IsAlive();
}

UtilsRuntime& UtilsRuntime::Install() {
    UtilsRuntime& runtime = Instance();
    Utils::SetOverlayPresenter(&runtime);
    return runtime;
}

// The limit itself still fits: 50 units make a toast, 51 a popup.
bool UtilsRuntime::FitsToast(const std::string& message) {
    return Platform::Engine::Utf16Text::Length(message) <= static_cast<std::size_t>(LongMessageThreshold);
}

Canvas::RectTransform* UtilsRuntime::OverlayRoot() {
    if (!_overlayCanvas) {
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("UtilsOverlayCanvas", OverlaySortingOrder);
        Hobnook::Core::RuntimeSingleton::Persist(&canvas->GetGameObject());
        _overlayCanvas = canvas;
    }
    return &Canvas::RectTransform::Of(_overlayCanvas->GetGameObject());
}

void UtilsRuntime::EnqueueNotification(const std::string& message, float seconds) {
    _queue.push_back({message, seconds});
    TryShowNextNotification();
}

// Runs on each arrival and after each finished message. While one is showing it does nothing,
// because FinishShowing will call it again.
void UtilsRuntime::TryShowNextNotification() {
    if (_showing || _queue.empty()) {
        return;
    }
    StartRoutine(ShowNext());
}

Platform::Engine::Routine UtilsRuntime::ShowNext() {
    _showing = true;
    // Copied, because pop_front destroys the queue entry while its text and time are still needed
    // below.
    const Pending next = _queue.front();
    _queue.pop_front();
    if (FitsToast(next.message)) {
        Screens::NotificationPopup::Notify(*OverlayRoot(), next.message, next.seconds);
        // Real time, so a toast also ends while the game's time scale is zero.
        co_await Platform::Engine::WaitForSecondsRealtime{next.seconds};
    } else {
        // Shared: the popup may outlive this routine.
        auto answered = std::make_shared<bool>(false);
        Screens::ConfirmPopup* popup =
            Screens::ConfirmPopup::Show("Notification", "", nullptr, nullptr, OverlayRoot());
        // Set after opening so that the text appears as written, with any markup left unread.
        popup->SetLiteralMessage(next.message);
        popup->SubscribeChoiceMade([answered](bool) { *answered = true; });
        if (Canvas::Button* cancel = popup->CancelButton.Get()) {
            // Hides the frame around the cancel button, not just the button, so no empty frame
            // stays behind.
            if (Platform::Engine::Transform* frame = cancel->GetTransform().Parent()) {
                frame->GetGameObject().SetActive(false);
            }
        }
        // The popup answers once whatever closes it, so this wait always ends.
        // Named first: GCC 12 miscompiles a lambda inside a co_await expression.
        Platform::Engine::WaitUntil untilAnswered{[answered] { return *answered; }};
        co_await untilAnswered;
    }
    FinishShowing();
}

void UtilsRuntime::FinishShowing() {
    // Has to come first: with the flag still set, the next call would return at once and the queue
    // would stall.
    _showing = false;
    TryShowNextNotification();
}

GameObject* UtilsRuntime::SpawnLoadingScene() {
    if (GameObject* existing = _loading.Get()) {
        Utils::AttentionLog("Loading scene already exists, not spawning duplicate");
        return existing;
    }
    GameObject* overlay = Screens::LoadingPopup::Build(*OverlayRoot());
    _loading = overlay;
    Utils::ReportLoadingScreenShown();
    Hobnook::Telemetry::AnalyticsEvents::TrackLoadingScreenShown();
    Utils::Log("Loading scene spawned");
    return overlay;
}

void UtilsRuntime::DestroyLoadingScene() {
    GameObject* overlay = _loading.Get();
    if (overlay == nullptr) {
        Utils::AttentionLog("No loading scene to destroy");
        return;
    }
    // Cleared before the destruction, so code that runs during it already sees no current overlay.
    _loading = nullptr;
    DestroyImmediate(overlay);
    Utils::ReportLoadingScreenDismissed();
    Hobnook::Telemetry::AnalyticsEvents::TrackLoadingScreenDismissed();
    Utils::Log("Loading scene destroyed");
}

void UtilsRuntime::DestroyLoadingSceneOnNextSceneChange() {
    if (!_loading) {
        Utils::AttentionLog("No loading scene to destroy after scene change");
        return;
    }
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    // A second request before the scene changes adds no second subscription.
    if (_removalArmed || runtime == nullptr) {
        return;
    }
    _removalArmed = true;
    Handle<UtilsRuntime> self(this);
    _sceneChangeToken =
        runtime->ActiveSceneChanged.Subscribe([self](Platform::Engine::Scene*, Platform::Engine::Scene&) {
            if (UtilsRuntime* owner = self.Get()) {
                // Unsubscribes first, so the removal happens for one scene change and can then be
                // armed again.
                owner->Disarm();
                owner->DestroyLoadingScene();
            }
        });
}

void UtilsRuntime::Disarm() {
    if (_sceneChangeToken != 0) {
        if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
            runtime->ActiveSceneChanged.Unsubscribe(_sceneChangeToken);
        }
    }
    _sceneChangeToken = 0;
    _removalArmed = false;
}

void UtilsRuntime::OnDestroy() {
    Disarm();
    if (Utils::OverlayPresenter() == this) {
        Utils::SetOverlayPresenter(nullptr);
    }
    // Clears the handle if it points here or is already dead, but leaves a newer live instance in
    // place.
    if (g_instance.Get() == this || !g_instance.IsAlive()) {
        g_instance = nullptr;
    }
}

}  // namespace HN::UI
