/*
 * Converts points between world, camera, viewport and screen space, finds cameras in the current
 * runtime, and renders by raising events around a fill or creation of the target. A point goes
 * from world to camera space to viewport to pixels, and the reverse functions undo those steps, so
 * both directions must use the same HalfHeightAt and Aspect. The screen size is static and shared
 * by the cameras that have no target texture.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Platform::Render {
namespace {

int s_screenWidth = 1500;
int s_screenHeight = 700;

constexpr float DegreesToRadians = 0.017453292f;

}  // namespace

Platform::Engine::EngineEvent<Camera&> Camera::BeginCameraRendering;
Platform::Engine::EngineEvent<Camera&> Camera::EndCameraRendering;

Camera* Camera::Main() {
    for (Camera* camera : AllCameras(false)) {
        if (camera->GetGameObject().CompareTag(MainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras(bool includeDisabled) {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return {};
    }
    std::vector<Camera*> cameras = runtime->FindObjectsOfType<Camera>(includeDisabled);
    if (!includeDisabled) {
        // The search takes the same flag, but the component's own Enabled state is still checked
        // here, which Main relies on.
        std::erase_if(cameras, [](const Camera* camera) { return !camera->Enabled(); });
    }
    return cameras;
}

void Camera::SetScreenSize(int width, int height) {
    // Sizes below 1 become 1, because Aspect and the screen-to-viewport conversions divide by
    // them.
    s_screenWidth = width > 0 ? width : 1;
    s_screenHeight = height > 0 ? height : 1;
}

int Camera::ScreenWidth() {
    return s_screenWidth;
}

int Camera::ScreenHeight() {
    return s_screenHeight;
}

int Camera::PixelWidth() const {
    return _target != nullptr ? _target->Width() : s_screenWidth;
}

int Camera::PixelHeight() const {
    return _target != nullptr ? _target->Height() : s_screenHeight;
}

float Camera::Aspect() const {
    // Zero or less means no override, which is how ResetAspect returns to the pixel ratio.
    if (_aspect > 0.0f) {
        return _aspect;
    }
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

float Camera::HalfHeightAt(float distance) const {
    if (_orthographic) {
        return _orthographicSize;
    }
    // At 60 degrees and distance 10 this is 10 * tan(30 degrees), about 5.77.
    return distance * std::tan(_fieldOfView * 0.5f * DegreesToRadians);
}

Vector3 Camera::ToCameraSpace(const Vector3& world) const {
    const auto& transform = GetTransform();
    return Platform::Engine::Quaternion::Inverse(transform.Rotation()) * (world - transform.Position());
}

Vector3 Camera::FromCameraSpace(const Vector3& local) const {
    const auto& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = ToCameraSpace(world);
    // The orthographic size ignores distance, so 1.0f is only a filler. Behind a perspective
    // camera local.z is negative, which makes both half sizes negative and mirrors x and y; the
    // returned z stays negative too.
    const float halfHeight = HalfHeightAt(_orthographic ? 1.0f : local.z);
    const float halfWidth = halfHeight * Aspect();
    if (halfHeight == 0.0f) {
        return {0.5f, 0.5f, local.z};  // a point in the camera's own plane has no place on screen
    }
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfHeight = HalfHeightAt(_orthographic ? 1.0f : viewport.z);
    const float halfWidth = halfHeight * Aspect();
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
    return FromCameraSpace(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    if (_orthographic) {
        return Ray(nearPoint, GetTransform().Forward());
    }
    // A second point one unit deeper gives the direction, and works even when the near distance is
    // 0. With a 90 degree view and aspect 2, viewport (1, 1) gives a camera-space difference of
    // (2, 1, 1).
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, _near + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), 0.0f});
}

void Camera::Render() {
    BeginCameraRendering.Raise(*this);
    // Counted after the begin event, so a begin handler still sees the old count and an end
    // handler the new one.
    ++_renderCount;
    if (_target != nullptr && _clearFlags == CameraClearFlags::SolidColor) {
        _target->FillColor(_background);
    } else if (_target != nullptr) {
        // Other clear modes leave the colour unfilled here and only call Create on the target.
        _target->Create();
    }
    EndCameraRendering.Raise(*this);
}

}  // namespace Platform::Render
