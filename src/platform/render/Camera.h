#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/LayerTable.h"
#include "platform/render/RenderTexture.h"

namespace Platform::Render {

using Platform::Engine::Color;
using Platform::Engine::Ray;
using Platform::Engine::Vector3;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the scene. It looks along its transform's forward axis (z) with
// y up; its scale is ignored. Screen points are pixels from the bottom-left
// corner of its target (the render texture, else the screen size set with
// SetScreenSize); viewport points run 0..1 over it; the z of either is the
// distance in front of the camera along its forward axis.
class Camera : public Platform::Engine::Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    // The first active and enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    static std::vector<Camera*> AllCameras(bool includeDisabled);

    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Width over height: from the target unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0.0f; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }
    Platform::Physics::LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(Platform::Physics::LayerMask mask) { _cullingMask = mask; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }
    bool Antialiasing() const { return _antialiasing; }
    void SetAntialiasing(bool fxaa) { _antialiasing = fxaa; }
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }

    int PixelWidth() const;
    int PixelHeight() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the screen point (x, y; z ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Renders once: raises the pipeline's begin and end events around it and
    // clears the target to the background colour when the clear mode asks.
    void Render();
    int RenderCount() const { return _renderCount; }

    static Platform::Engine::EngineEvent<Camera&> BeginCameraRendering;
    static Platform::Engine::EngineEvent<Camera&> EndCameraRendering;

private:
    // The camera-space point (x right, y up, z forward) of a world point.
    Vector3 ToCameraSpace(const Vector3& world) const;
    Vector3 FromCameraSpace(const Vector3& local) const;
    // Half the view's height and width at one unit in front (perspective) or in total (orthographic).
    float HalfHeightAt(float distance) const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _aspect = 0.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Platform::Physics::LayerMask _cullingMask = Platform::Physics::AllLayers;
    std::shared_ptr<RenderTexture> _target;
    bool _antialiasing = false;
    int _depth = 0;
    int _renderCount = 0;
};

}  // namespace Platform::Render
