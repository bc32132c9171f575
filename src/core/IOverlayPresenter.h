#pragma once

#include <string>

namespace Platform::Engine {
class GameObject;
}

namespace Hobnook::Core {

// What shows the toasts and the blocking loading overlay that any area asks
// for through Utils. The UI installs one at start-up, so the backend, save and
// net can toast without knowing the UI.
class IOverlayPresenter {
public:
    virtual ~IOverlayPresenter() = default;
    // The text is already translated.
    virtual void EnqueueNotification(const std::string& message, float seconds) = 0;
    virtual Platform::Engine::GameObject* SpawnLoadingScene() = 0;
    virtual void DestroyLoadingScene() = 0;
    virtual void DestroyLoadingSceneOnNextSceneChange() = 0;
    virtual Platform::Engine::GameObject* CurrentLoadingScene() const = 0;
};

}  // namespace Hobnook::Core
