#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Transform;
}
namespace Platform::Render {
class Camera;
}

namespace Hobnook::Gameplay::Cameras {

// The match camera: a fixed angle over the kitchen that follows the active
// local character with exponential smoothing on unscaled time, the player's
// zoom and projection settings, and the effects layer's camera shakes.
// Nothing here is networked; each peer frames its own player.
class FollowCamera : public Platform::Engine::Component {
public:
    using Vector3 = Platform::Engine::Vector3;

    static constexpr const char* ZoomPrefKey = "UserSetting.visual.camera_zoom";
    static constexpr const char* ModePrefKey = "UserSetting.visual.camera_mode";
    static constexpr float DefaultZoom = 1.0f;
    static constexpr const char* DefaultMode = "orthogonal";
    static constexpr const char* PerspectiveMode = "perspective";
    static constexpr float PerspectiveModeFieldOfView = 75.0f;
    static constexpr float OrthographicNearClip = -20.0f;
    static constexpr float PerspectiveNearClip = 0.3f;
    static constexpr float MinZoom = 0.01f;
    static constexpr int ShakeSteps = 4;

    float height = 6.0f;
    float smoothSpeed = 5.0f;
    Vector3 offset{0.0f, 0.0f, -4.0f};
    float pitchDegrees = 45.0f;
    float yawDegrees = 0.0f;
    float orthographicSize = 6.5f;
    Platform::Render::Camera* camera = nullptr;

    // The follow camera that last ran its set-up; cleared when it goes.
    static FollowCamera* Instance();

    // Absent once the followed object is destroyed (a despawned player).
    Platform::Engine::Transform* FollowTarget() const { return _target.Get(); }
    float BaseOrthographicSize() const { return _baseOrthographicSize > 0.0f ? _baseOrthographicSize : orthographicSize; }
    float ZoomMultiplier() const { return _zoom; }
    Vector3 ShakeOffset() const { return _shakeOffset; }
    bool IsShaking() const { return _shakeTimeRemaining > 0.0f; }
    Vector3 DesiredPosition() const;

    // With a target the camera jumps to it at once.
    void SetTarget(Platform::Engine::Transform* target);
    void ApplyCameraMode(std::string_view mode);
    void ApplyZoomMultiplier(float multiplier);
    void ApplyShake(float intensity, float duration, bool continuous);
    void ApplyGodotPolicyFraming();
    void SnapRestPoseIfUntargeted();
    // Reads the zoom and mode preferences and sets the lens up.
    void Bootstrap();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // One follow step with the given unscaled frame time (LateUpdate's work).
    void Follow(float unscaledDt);

private:
    void ApplyLens();
    void ApplyRuntimeLens();
    void ApplyFixedRotation();
    void UpdateShake(float unscaledDt);
    void UpdateSteppedShake(float unscaledDt);
    void BeginShakeStep();
    void EndShake();
    Vector3 RandomPlanarOffset(float extent) const;

    Platform::Engine::Handle<Platform::Engine::Transform> _target;
    float _baseOrthographicSize = 0.0f;
    float _zoom = DefaultZoom;

    float _shakeTimeRemaining = 0.0f;
    float _shakeDuration = 0.0f;
    float _shakeIntensity = 0.0f;
    Vector3 _shakeOffset;
    bool _shakeContinuous = false;
    int _stepIndex = 0;
    int _stepCount = 0;
    float _stepDuration = 0.0f;
    float _timeIntoStep = 0.0f;
    Vector3 _stepStart;
    Vector3 _stepEnd;
};

}  // namespace Hobnook::Gameplay::Cameras
