#pragma once

namespace Platform::Engine {
class Transform;
}
namespace Platform::Render {
class Camera;
}

namespace Hobnook::Gameplay::Cameras {

class FollowCamera;

// Makes sure the scene's main camera carries a working follow camera when a
// character becomes active: installs one where the scene has none, switches
// a disabled one back on, and gives a static overview camera the match
// framing.
class MatchPlayCameraEnsure {
public:
    static FollowCamera* Ensure();
    static FollowCamera* EnsureAndBind(Platform::Engine::Transform* target);
    // Binds the main registry's active character, when there is one.
    static FollowCamera* EnsureAndRebindActive();
    static bool IsUsable(const FollowCamera* followCamera);
    static Platform::Render::Camera* ResolveMainCamera(bool includeDisabled);
    // Whether anything had to be switched on.
    static bool TryReenableFollowStack(FollowCamera* followCamera, Platform::Render::Camera* camera);

private:
    static void ApplyMatchFraming(FollowCamera& followCamera);
};

}  // namespace Hobnook::Gameplay::Cameras
