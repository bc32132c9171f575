#pragma once

namespace Platform::Render {
class Camera;
}

namespace Hobnook::Gameplay::Counters {

// The scene's main camera, looked up at most twice a second for every bar
// and stove together.
class MainCameraCache {
public:
    static constexpr float CamCacheSeconds = 0.5f;

    static Platform::Render::Camera* Get();
    static void Reset();
};

}  // namespace Hobnook::Gameplay::Counters
