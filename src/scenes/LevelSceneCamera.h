#pragma once

namespace Platform::Render {
class Camera;
}

namespace Hobnook::Core {

// The camera every level scene starts with: the match's follow camera is installed on the
// scene's main camera, so a kitchen without one would be filmed by nobody. It starts on the
// kitchen's overview, which the follow camera then replaces with the match's own framing.
class LevelSceneCamera {
public:
    static constexpr const char* ObjectName = "Main Camera";
    // Above and behind the kitchen, looking down on it.
    static constexpr float OverviewHeight = 14.0f;
    static constexpr float OverviewDistance = -10.0f;
    static constexpr float OverviewPitchDegrees = 50.0f;

    // Adds the camera to the scene being built, tagged as its main camera.
    static Platform::Render::Camera* Create();
};

}  // namespace Hobnook::Core
