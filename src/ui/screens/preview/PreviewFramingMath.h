#pragma once

#include "platform/engine/Bounds.h"
#include "platform/engine/Vector3.h"

namespace HN::UI::Screens {

// The numbers of the character preview: padding floors, where the camera
// stands to frame a box, how a pending turn eases out and how a flick
// carries on as inertia. Plain inputs and results, no scene.
class PreviewFramingMath {
public:
    static constexpr float AttachPaddingFloor = 0.9f;
    static constexpr float TexturePaddingFloor = 0.65f;
    static constexpr float PodiumPaddingFloor = 0.82f;
    static constexpr float MaxDragVelocity = 240.0f;       // degrees per second
    static constexpr float MinDragInterval = 1.0f / 120.0f;  // seconds
    static constexpr float InertiaReleaseWindow = 0.1f;    // seconds since the last drag move
    static constexpr float RigSpacing = 64.0f;

    // Where the rig of a slot stands, far from everything else.
    static Platform::Engine::Vector3 RigPosition(int slot);

    static float Padding(float framePad, bool podium, bool headCloseup);
    static float Elevation(bool podium, bool headCloseup);
    // (0, elevation, 1) normalised: from the target towards the camera.
    static Platform::Engine::Vector3 ViewDirection(float elevation);
    static float Distance(const Platform::Engine::Bounds& bounds, float fieldOfViewDegrees, float padding);
    // The camera target moved along the camera's up axis so that a point
    // keeps its viewport height.
    static Platform::Engine::Vector3 KeepPointAtViewportHeight(const Platform::Engine::Vector3& target,
                                                               const Platform::Engine::Vector3& up,
                                                               const Platform::Engine::Vector3& forward,
                                                               const Platform::Engine::Vector3& point,
                                                               float fieldOfViewDegrees, float viewportY);
    // How far the camera eases to its target in one step.
    static float FramingBlend(float dt);

    struct Step {
        float degrees = 0.0f;  // to turn now
        float rest = 0.0f;     // pending turn or velocity left
    };
    static Step PendingTurn(float remaining, float dt);
    static Step Inertia(float velocity, float dt);
    static float DragVelocity(float degrees, float secondsSinceLastDrag);
    static bool KeepsInertia(bool cancelled, float secondsSinceLastDrag);
};

}  // namespace HN::UI::Screens
