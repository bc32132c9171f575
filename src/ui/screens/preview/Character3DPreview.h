#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "gameplay/player/appearance/CharacterCatalog.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/canvas/PointerEventData.h"

namespace Platform::Anim {
class RuntimeAnimatorController;
}
namespace Platform::Render {
class Camera;
class Light;
class RenderTexture;
}  // namespace Platform::Render
namespace Platform::UI::Canvas {
class RawImage;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

class StorePreviewPodium;

// A character shown in 3D inside a menu: the model renders into its own
// 512 x 512 texture through a private camera rig placed far away on a layer
// of its own, so that any number of previews live beside the game world.
// It frames the whole body (optionally on the shop's podium) or the head,
// turns by drag with inertia or by eased turn buttons, tries accessories on
// and keeps the previous model for an instant switch back. Everything it
// makes is owned and released with it.
class Character3DPreview : public Platform::Engine::Component, public Platform::UI::Canvas::IPointerHandler {
public:
    using SkinDef = Hobnook::Config::CharacterCatalog::SkinDef;

    static constexpr int PreviewLayer = 30;
    static constexpr std::uint32_t PreviewRenderingLayer = 128;
    static constexpr int TextureSize = 512;
    static constexpr float RotationSpeed = 0.5f;  // degrees per pixel of a pointer drag
    static constexpr float FieldOfView = 30.0f;

    // For canvas screens: a preview stretched over host, with its own image.
    static Character3DPreview* Attach(Platform::UI::Canvas::RectTransform& host, bool interactive = true,
                                      float framePad = 1.15f);
    // For screens that show Texture() themselves: no image, no pointer input.
    static Character3DPreview* AttachTexture(Platform::Engine::Transform& owner, float framePad = 1.15f);
    // The rig slots in use.
    static const std::set<int>& LiveRigSlots();

    // Shows a skin's model template; none hides the preview.
    void ShowModel(const Platform::Engine::ObjectTemplate* modelTemplate, const SkinDef* skin,
                   std::shared_ptr<Platform::Anim::RuntimeAnimatorController> baseController);
    // Accessory variants ("24-santa"); empty takes one off. True only when both took.
    bool PreviewAccessories(const std::string& hat, const std::string& glasses);
    void EnableStorePodium();
    void SetFramePadding(float padding);
    bool HeadCloseup() const { return _headCloseup; }
    void SetHeadCloseup(bool closeup);

    void BeginRotationDrag();
    void DragRotation(float degrees);
    void EndRotationDrag(bool cancelled);
    void TurnPreview(float degrees);
    void RotatePreview(float degrees);

    bool PreserveRotationOnModelChange = false;
    bool CachePreviousModel = false;
    bool SmoothFraming = false;

    const std::shared_ptr<Platform::Render::RenderTexture>& Texture() const { return _texture; }
    Platform::Engine::GameObject* PreviewModel() const { return _model.Get(); }
    Platform::Render::Camera* PreviewCamera() const { return _camera.Get(); }
    Platform::Render::Light* PreviewLight() const { return _light.Get(); }
    Platform::UI::Canvas::RawImage* Image() const { return _image.Get(); }
    Platform::Engine::Transform* Turntable() const { return _modelParent.Get(); }
    Platform::Engine::GameObject* RigRoot() const { return _rigRoot.Get(); }
    StorePreviewPodium* Podium() const { return _podium.Get(); }
    Platform::Engine::GameObject* CachedModel() const { return _cachedModel.Get(); }
    bool HasModel() const { return _model.Get() != nullptr; }
    int RigSlot() const { return _rigSlot; }
    float FramePadding() const { return _framePad; }
    bool Framing() const { return _framing; }
    float AngularVelocity() const { return _angularVelocity; }
    float PendingTurn() const { return _turnRemaining; }
    Platform::Engine::Vector3 FrameTarget() const { return _frameTarget; }

    // The union of the world bounds of the model's active renderers; a unit
    // box 0.5 above its origin without any.
    static Platform::Engine::Bounds ComputeBounds(const Platform::Engine::GameObject& model);
    // Around every vertex of the model's skinned meshes as posed now; ComputeBounds without any.
    static Platform::Engine::Bounds PosedBodyBounds(const Platform::Engine::GameObject& model);
    // The id the accessory tables know the skin by.
    static std::string SocketSkinId(const SkinDef* skin);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool OnDrag(Platform::UI::Canvas::PointerEventData& data) override;

private:
    void BuildRig(bool createImage);
    void FrameCamera();
    void SetShown(bool shown);
    void ResetTurntable();
    void ReleaseModel(Platform::Engine::Handle<Platform::Engine::GameObject>& model);
    void ReleaseCache();
    static void PutOnPreviewLayer(Platform::Engine::GameObject& model);
    static std::string SkinKey(const SkinDef* skin);
    void Subscribe();
    void Unsubscribe();

    int _rigSlot = -1;
    bool _interactive = true;
    float _framePad = 1.15f;
    Platform::Engine::Handle<StorePreviewPodium> _podium;
    Platform::Engine::Handle<Platform::Engine::GameObject> _podiumModel;
    Platform::Engine::Handle<Platform::Render::Camera> _camera;
    Platform::Engine::Handle<Platform::Render::Light> _light;
    std::shared_ptr<Platform::Render::RenderTexture> _texture;
    Platform::Engine::Handle<Platform::UI::Canvas::RawImage> _image;
    Platform::Engine::Handle<Platform::Engine::Transform> _modelParent;
    Platform::Engine::Handle<Platform::Engine::GameObject> _rigRoot;
    Platform::Engine::Handle<Platform::Engine::GameObject> _model;
    const Platform::Engine::ObjectTemplate* _currentTemplate = nullptr;
    std::optional<SkinDef> _currentSkin;
    Platform::Engine::Handle<Platform::Engine::GameObject> _cachedModel;
    const Platform::Engine::ObjectTemplate* _cachedTemplate = nullptr;
    std::optional<SkinDef> _cachedSkin;
    Platform::Engine::Quaternion _originalRotation;
    bool _headCloseup = false;
    Platform::Engine::Vector3 _frameTarget;
    Platform::Engine::Quaternion _frameRotation;
    bool _hasFrame = false;
    bool _framing = false;
    float _footViewportY = 0.0f;
    float _turnRemaining = 0.0f;
    float _angularVelocity = 0.0f;
    float _lastDragTime = 0.0f;
    bool _dragging = false;
    std::uint64_t _beginRenderId = 0;
    std::uint64_t _endRenderId = 0;
};

}  // namespace HN::UI::Screens
