#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "core/IOverlayPresenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class Canvas;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// Serves the toasts and the loading overlay of Utils: an overlay canvas above
// every screen and popup, toasts one at a time in order of arrival (a long
// one becomes a one-button "Notification" popup), at most one overlay.
// Lives on the persistent "[UtilsRuntime]" object. Main thread only.
class UtilsRuntime : public Platform::Engine::Component, public Hobnook::Core::IOverlayPresenter {
public:
    static constexpr int OverlaySortingOrder = 400;
    // Longer toasts (in UTF-16 units) become a popup.
    static constexpr int LongMessageThreshold = 50;

    static UtilsRuntime& Instance();
    static bool HasInstance();
    // Makes the instance and installs it as Utils' presenter.
    static UtilsRuntime& Install();
    // Whether a translated toast text is short enough for a toast.
    static bool FitsToast(const std::string& message);

    Platform::UI::Canvas::RectTransform* OverlayRoot();
    int QueuedCount() const { return static_cast<int>(_queue.size()); }
    bool NotificationShowing() const { return _showing; }

    void EnqueueNotification(const std::string& message, float seconds) override;
    void TryShowNextNotification();
    Platform::Engine::GameObject* SpawnLoadingScene() override;
    void DestroyLoadingScene() override;
    void DestroyLoadingSceneOnNextSceneChange() override;
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return _loading.Get(); }
    bool RemovalArmed() const { return _removalArmed; }

    void OnDestroy() override;

private:
    struct Pending {
        std::string message;
        float seconds = 0.0f;
    };

    Platform::Engine::Routine ShowNext();
    void FinishShowing();
    void Disarm();

    std::deque<Pending> _queue;
    Platform::Engine::Handle<Platform::UI::Canvas::Canvas> _overlayCanvas;
    bool _showing = false;
    Platform::Engine::Handle<Platform::Engine::GameObject> _loading;
    bool _removalArmed = false;
    std::uint64_t _sceneChangeToken = 0;
};

}  // namespace HN::UI
