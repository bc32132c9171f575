/*
 * Keeps the match camera framed on its target and sets up its lens. Set-up stores the live
 * instance, then builds the lens from the saved zoom and mode; after that LateUpdate passes
 * unscaled time to Follow, which advances the shake and then eases the position toward the target.
 * The lens is recomputed from a base size or angle times the zoom, so repeated changes do not
 * compound. Shakes run either as a fresh random offset each step or as eased segments, and both
 * write the shake offset that following and retargeting read.
 */
#include "gameplay/player/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/player/MatchPlayCameraPolicy.h"
#include "gameplay/player/PlayerFeelHooks.h"
#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::Cameras {

using Platform::Engine::Quaternion;
using Feel::FeelMotionMath;

namespace {

FollowCamera* g_instance = nullptr;

// A zoom that is not a number would blank the view; it reads as the default.
float SaneZoom(float multiplier) {
    if (!std::isfinite(multiplier)) {
        return FollowCamera::DefaultZoom;
    }
    // The floor keeps the lens size above zero: a saved zoom of 0 becomes 0.01, which gives 6.5 *
    // 0.01 = 0.065.
    return std::max(multiplier, FollowCamera::MinZoom);
}

}  // namespace

FollowCamera* FollowCamera::Instance() {
    return g_instance;
}

void FollowCamera::Awake() {
    Bootstrap();
    // The effects layer shakes whichever follow camera is live.
    Player::PlayerFeelHooks::Current().OfferCameraShake([](float intensity, float duration, bool continuous) {
        // The callback captures no camera and looks one up on each call, so it does nothing once
        // the live camera has been destroyed.
        if (FollowCamera* live = FollowCamera::Instance()) {
            live->ApplyShake(intensity, duration, continuous);
        }
    });
}

void FollowCamera::OnDestroy() {
    // A camera destroyed after a newer one has run Bootstrap must not clear the newer one's
    // registration.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

void FollowCamera::Bootstrap() {
    g_instance = this;
    if (camera == nullptr) {
        camera = GetComponent<Platform::Render::Camera>();
    }
    if (_baseOrthographicSize <= 0.0f) {
        _baseOrthographicSize = orthographicSize;
    }
    Platform::Engine::IPreferenceStore& preferences = Platform::Engine::Preferences::Store();
    _zoom = SaneZoom(preferences.GetFloat(ZoomPrefKey, DefaultZoom));
    // Goes before the saved mode because it switches to orthographic; an unknown mode string then
    // leaves that projection in place.
    ApplyLens();
    ApplyCameraMode(preferences.GetString(ModePrefKey, DefaultMode));
    _zoom = SaneZoom(_zoom);
    if (_baseOrthographicSize <= 0.0f) {
        _baseOrthographicSize = orthographicSize;
    }
    ApplyRuntimeLens();
}

void FollowCamera::ApplyLens() {
    if (camera == nullptr) {
        return;
    }
    camera->SetOrthographic(true);
    ApplyRuntimeLens();
    ApplyFixedRotation();
}

void FollowCamera::ApplyRuntimeLens() {
    if (camera == nullptr) {
        return;
    }
    if (camera->Orthographic()) {
        camera->SetOrthographicSize(BaseOrthographicSize() * _zoom);
        // The near plane has to change with the projection. An orthographic lens accepts a
        // negative distance and so also draws what lies behind the camera's position, while a
        // perspective lens needs a positive one.
        camera->SetNearClipPlane(OrthographicNearClip);
    } else {
        camera->SetFieldOfView(PerspectiveModeFieldOfView * _zoom);
        camera->SetNearClipPlane(PerspectiveNearClip);
    }
}

void FollowCamera::ApplyFixedRotation() {
    GetTransform().SetRotation(Quaternion::Euler(pitchDegrees, yawDegrees, 0.0f));
}

void FollowCamera::ApplyCameraMode(std::string_view mode) {
    if (camera == nullptr) {
        return;
    }
    if (mode == DefaultMode) {
        camera->SetOrthographic(true);
    } else if (mode == PerspectiveMode) {
        camera->SetOrthographic(false);
    } else {
        Platform::Engine::Log::Warning("[FollowCamera] Unknown camera mode '" + std::string(mode) + "', ignoring.");
        return;
    }
    ApplyRuntimeLens();
}

void FollowCamera::ApplyZoomMultiplier(float multiplier) {
    _zoom = SaneZoom(multiplier);
    if (_baseOrthographicSize <= 0.0f) {
        _baseOrthographicSize = orthographicSize;
    }
    ApplyRuntimeLens();
}

void FollowCamera::ApplyGodotPolicyFraming() {
    // Writes the base as well as the public field, because BaseOrthographicSize prefers the base
    // once it is positive. Only fields change here: the lens follows at the next ApplyRuntimeLens
    // and the angle at the next ApplyFixedRotation.
    _baseOrthographicSize = MatchPlayCameraPolicy::OrthographicSize;
    orthographicSize = MatchPlayCameraPolicy::OrthographicSize;
    height = MatchPlayCameraPolicy::Height;
    smoothSpeed = MatchPlayCameraPolicy::SmoothSpeed;
    offset = Vector3(MatchPlayCameraPolicy::OffsetX, MatchPlayCameraPolicy::OffsetY, MatchPlayCameraPolicy::OffsetZ);
    pitchDegrees = MatchPlayCameraPolicy::PitchDegrees;
    yawDegrees = MatchPlayCameraPolicy::YawDegrees;
}

void FollowCamera::SnapRestPoseIfUntargeted() {
    if (FollowTarget() != nullptr) {
        return;
    }
    // The same point DesiredPosition gives without a target; the default fields make it (0, 6,
    // -4).
    GetTransform().SetPosition(Vector3::Up() * height + offset);
    ApplyFixedRotation();
}

FollowCamera::Vector3 FollowCamera::DesiredPosition() const {
    const Platform::Engine::Transform* target = FollowTarget();
    const Vector3 base = target != nullptr ? target->Position() : Vector3::Zero();
    return base + Vector3::Up() * height + offset;
}

void FollowCamera::SetTarget(Platform::Engine::Transform* target) {
    _target = target;
    if (FollowTarget() != nullptr) {
        GetTransform().SetPosition(DesiredPosition() + _shakeOffset);
    }
}

void FollowCamera::LateUpdate() {
    Follow(Platform::Engine::Time::UnscaledDeltaTime());
}

void FollowCamera::Follow(float unscaledDt) {
    // Runs before the target check so that a shake also times out while there is nothing to
    // follow.
    UpdateShake(unscaledDt);
    if (FollowTarget() == nullptr) {
        return;
    }
    Platform::Engine::Transform& own = GetTransform();
    // Clamping stops the camera overshooting on long frames: at speed 5 a 1/60 s frame covers 1/12
    // of the distance, and 0.2 s or more covers all of it.
    const float t = Platform::Engine::Mathf::Clamp01(smoothSpeed * unscaledDt);
    const Vector3 base = own.Position() - _shakeOffset;
    own.SetPosition(base + (DesiredPosition() - base) * t + _shakeOffset);
    ApplyFixedRotation();
}

// ------------------------------------------------------------------ shake

void FollowCamera::ApplyShake(float intensity, float duration, bool continuous) {
    if (_shakeOffset.SqrMagnitude() > 1e-12f) {
        GetTransform().SetPosition(GetTransform().Position() - _shakeOffset);
        _shakeOffset = Vector3::Zero();
    }
    // UpdateShake divides by the duration, so it must not be zero.
    _shakeDuration = std::max(duration, 0.01f);
    _shakeIntensity = std::max(intensity, 0.01f);
    _shakeContinuous = continuous;
    if (continuous) {
        _shakeTimeRemaining = _shakeDuration;
        _stepCount = 0;
        return;
    }
    _stepCount = ShakeSteps;
    _stepDuration = FeelMotionMath::ShakeStepDuration(_shakeDuration, ShakeSteps);
    // The total is longer than the requested duration because a last segment back to rest follows
    // the random ones.
    _shakeTimeRemaining = FeelMotionMath::ShakeSteppedTotalDuration(_shakeDuration, ShakeSteps);
    _stepIndex = 0;
    _timeIntoStep = 0.0f;
    _stepStart = Vector3::Zero();
    BeginShakeStep();
}

FollowCamera::Vector3 FollowCamera::RandomPlanarOffset(float extent) const {
    const Platform::Engine::Transform& own = GetTransform();
    const float right = Platform::Engine::Random::Range(-extent, extent);
    const float up = Platform::Engine::Random::Range(-extent, extent);
    // Built from the camera's own axes, so the offset stays in the view plane. The extent limits
    // each axis separately, so a diagonal offset can be longer than it.
    return own.Right() * right + own.Up() * up;
}

void FollowCamera::BeginShakeStep() {
    _stepStart = _shakeOffset;
    // Indices 0 to 3 head for random points and index 4 heads for zero, which brings the shake
    // back to rest without a jump.
    _stepEnd = _stepIndex < _stepCount ? RandomPlanarOffset(_shakeIntensity) : Vector3::Zero();
}

void FollowCamera::EndShake() {
    _shakeTimeRemaining = 0.0f;
    _timeIntoStep = 0.0f;
    _shakeOffset = Vector3::Zero();
}

void FollowCamera::UpdateShake(float unscaledDt) {
    if (_shakeTimeRemaining <= 0.0f) {
        _shakeOffset = Vector3::Zero();
        return;
    }
    _shakeTimeRemaining -= unscaledDt;
    if (!_shakeContinuous) {
        UpdateSteppedShake(unscaledDt);
        return;
    }
    if (_shakeTimeRemaining <= 0.0f) {
        _shakeOffset = Vector3::Zero();
        return;
    }
    // The extent fades linearly with the time left: intensity 0.5 with 0.7 s of 1 s remaining
    // gives 0.35.
    const float k = Platform::Engine::Mathf::Clamp01(_shakeTimeRemaining / _shakeDuration) * _shakeIntensity;
    _shakeOffset = RandomPlanarOffset(k);
}

void FollowCamera::UpdateSteppedShake(float unscaledDt) {
    if (_stepDuration <= 0.0f) {
        EndShake();
        return;
    }
    _timeIntoStep += unscaledDt;
    // One long frame can cross several segments. With 0.05 s segments, 0.12 s passes two of them
    // and leaves 0.02 s in the third.
    for (int pass = 0; pass <= _stepCount && _timeIntoStep >= _stepDuration; ++pass) {
        _shakeOffset = _stepEnd;
        _timeIntoStep -= _stepDuration;
        ++_stepIndex;
        if (_stepIndex > _stepCount || _shakeTimeRemaining <= 0.0f) {
            EndShake();
            return;
        }
        BeginShakeStep();
    }
    // The timer can run out inside a segment, without a boundary having ended the shake above.
    if (_shakeTimeRemaining <= 0.0f) {
        _shakeOffset = Vector3::Zero();
        return;
    }
    const float u = Platform::Engine::Mathf::Clamp01(_timeIntoStep / _stepDuration);
    const float e = FeelMotionMath::EvaluateEase(Feel::FeelEaseKind::SineInOut, u);
    _shakeOffset = _stepStart + (_stepEnd - _stepStart) * e;
}

}  // namespace Hobnook::Gameplay::Cameras
