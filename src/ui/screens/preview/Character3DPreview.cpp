/*
 * Attach or AttachTexture builds a rig of camera, lamp and turntable, and ShowModel then puts a
 * new or cached model on the turntable, frames it and switches the picture on. FrameCamera works
 * out a camera place from the model's bounds and either jumps there or leaves a target for Update
 * to glide to. Drags, pending turns and inertia all turn the model through RotatePreview, and
 * Update holds back the last two while a drag runs. The rig slots are one static set shared by the
 * previews, and OnDestroy gives a slot back. OnEnable and OnDisable switch the rig together with
 * the render hooks that work the lamp.
 */
#include "ui/screens/preview/Character3DPreview.h"

#include <cmath>
#include <vector>

#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/cosmetics/CharacterAccessorySockets.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryAttachment.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/canvas/RawImage.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/preview/PreviewFramingMath.h"
#include "ui/screens/preview/StorePreviewPodium.h"

namespace HN::UI::Screens {

using Hobnook::Gameplay::Player::CharacterAccessorySockets;
using Hobnook::Gameplay::Player::CharacterSkinApplier;
using Hobnook::Gameplay::Player::GeneratedAccessoryAttachment;
using Hobnook::Gameplay::Player::GeneratedCosmeticEquipment;
using Hobnook::Gameplay::Visual::RuntimeAssetOwner;
using Platform::Engine::Bounds;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Render::Camera;
using Platform::Render::Renderer;

namespace {

// A function-local static is built on first use, so the set exists whenever a preview asks for a
// slot, whatever the order of static initialization. It has no lock.
std::set<int>& Slots() {
    static std::set<int> slots;
    return slots;
}

// Unscaled time keeps the drag timing right when the game's time scale is slowed or zero, for
// instance behind a pause menu.
float Now() {
    return Platform::Engine::Time::UnscaledTime();
}

// A layer belongs to one object and does not pass down to its children, so the whole tree is
// walked.
void SetLayerRecursively(Transform& transform, int layer) {
    transform.GetGameObject().SetLayer(layer);
    for (Transform* child : transform.Children()) {
        SetLayerRecursively(*child, layer);
    }
}

}  // namespace

// ------------------------------------------------------------------ creation

const std::set<int>& Character3DPreview::LiveRigSlots() {
    return Slots();
}

Character3DPreview* Character3DPreview::Attach(Platform::UI::Canvas::RectTransform& host, bool interactive,
                                               float framePad) {
    Platform::UI::Canvas::RectTransform& rect = Platform::UI::Canvas::RectTransform::Create("Character3DPreview", &host);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    Character3DPreview* preview = rect.GetGameObject().AddComponent<Character3DPreview>();
    preview->_interactive = interactive;
    // A smaller padding is raised to the floor. BuildRig comes after both fields because it reads
    // _interactive for the image's raycast target.
    preview->_framePad = std::max(framePad, PreviewFramingMath::AttachPaddingFloor);
    preview->BuildRig(true);
    return preview;
}

Character3DPreview* Character3DPreview::AttachTexture(Transform& owner, float framePad) {
    GameObject* object = GameObject::Create("LobbyCharacterPreview", &owner);
    Character3DPreview* preview = object->AddComponent<Character3DPreview>();
    preview->_interactive = false;
    preview->_framePad = std::max(framePad, PreviewFramingMath::TexturePaddingFloor);
    preview->BuildRig(false);
    return preview;
}

// Makes the texture, takes a slot and builds the rig, with camera, lamp and image all switched
// off. SetShown later enables camera and image, and the render hooks the lamp. Meant to run once
// per preview, since it overwrites the texture, slot and handles without releasing earlier ones.
void Character3DPreview::BuildRig(bool createImage) {
    Platform::Render::RenderTextureDescriptor descriptor;
    descriptor.width = TextureSize;
    descriptor.height = TextureSize;
    descriptor.depthBufferBits = 16;
    descriptor.format = Platform::Render::RenderTextureFormat::ARGB32;
    descriptor.msaaSamples = 1;
    _texture = std::make_shared<Platform::Render::RenderTexture>(descriptor);
    _texture->SetName("CharPreviewRT");
    if (createImage) {
        auto* image = GetGameObject().AddComponent<Platform::UI::Canvas::RawImage>();
        image->texture = _texture->Name();
        image->raycastTarget = _interactive;
        image->SetEnabled(false);
        _image = image;
    }
    // Takes the lowest free slot, so gaps left by destroyed previews are filled: with 0, 1 and 3
    // in use, the loop stops at 2. The slot decides the rig's position, so two live rigs must not
    // share one.
    int slot = 0;
    while (Slots().count(slot) != 0) {
        ++slot;
    }
    Slots().insert(slot);
    _rigSlot = slot;

    GameObject* root = GameObject::Create("CharPreviewRig");
    root->SetLayer(PreviewLayer);
    root->GetTransform().SetPosition(PreviewFramingMath::RigPosition(slot));
    _rigRoot = root;
    // The texture goes with the rig's runtime assets.
    RuntimeAssetOwner::Own(root, _texture);

    GameObject* turntable = GameObject::Create("ModelParent", &root->GetTransform());
    turntable->SetLayer(PreviewLayer);
    _modelParent = &turntable->GetTransform();
    // Kept as the rotation that ResetTurntable goes back to when a model changes.
    _originalRotation = turntable->GetTransform().LocalRotation();

    GameObject* eye = GameObject::Create("PreviewCamera", &root->GetTransform());
    eye->SetLayer(PreviewLayer);
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(Platform::Render::CameraClearFlags::SolidColor);
    // Zero alpha leaves the texture transparent around the model, so the menu behind it can show
    // through.
    camera->SetBackgroundColor(Platform::Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The camera draws only the preview layer. Anything added to the rig or the model later must
    // be put on that layer too, or it stays invisible here.
    camera->SetCullingMask(Platform::Physics::LayerMask(1u << PreviewLayer));
    camera->SetFieldOfView(FieldOfView);
    camera->SetNearClipPlane(0.05f);
    camera->SetFarClipPlane(50.0f);
    camera->SetTargetTexture(_texture);
    camera->SetAntialiasing(true);
    camera->SetEnabled(false);
    _camera = camera;

    GameObject* lamp = GameObject::Create("PreviewLight", &root->GetTransform());
    lamp->SetLayer(PreviewLayer);
    lamp->GetTransform().SetLocalEulerAngles({45.0f, -25.0f, 0.0f});
    auto* light = lamp->AddComponent<Platform::Render::Light>();
    light->SetType(Platform::Render::LightType::Directional);
    light->SetIntensity(1.1f);
    light->SetCullingMask(Platform::Physics::LayerMask(1u << PreviewLayer));
    light->SetRenderingLayerMask(PreviewRenderingLayer);
    light->SetShadows(Platform::Render::LightShadows::None);
    // The lamp stays off outside this rig's own camera pass. All rigs share one layer and a
    // directional light has no range limit, so a lamp left on would also light the models of other
    // previews.
    light->SetEnabled(false);
    _light = light;

    // A preview built while inactive keeps its rig asleep until OnEnable wakes it.
    if (!IsActiveAndEnabled()) {
        root->SetActive(false);
    }
}

// ------------------------------------------------------------------ lifecycle

void Character3DPreview::Subscribe() {
    // An id of 0 means not subscribed, so a second call adds no second hook. The callbacks capture
    // this, which is why both OnDisable and OnDestroy must unsubscribe.
    if (_beginRenderId == 0) {
        _beginRenderId = Camera::BeginCameraRendering.Subscribe([this](Camera& camera) {
            // The event is raised for other cameras as well, so the lamp reacts only to this
            // preview's own.
            if (&camera == _camera.Get() && _light.Get() != nullptr) {
                _light->SetEnabled(true);
            }
        });
    }
    if (_endRenderId == 0) {
        _endRenderId = Camera::EndCameraRendering.Subscribe([this](Camera& camera) {
            if (&camera == _camera.Get() && _light.Get() != nullptr) {
                _light->SetEnabled(false);
            }
        });
    }
}

void Character3DPreview::Unsubscribe() {
    if (_beginRenderId != 0) {
        Camera::BeginCameraRendering.Unsubscribe(_beginRenderId);
        _beginRenderId = 0;
    }
    if (_endRenderId != 0) {
        Camera::EndCameraRendering.Unsubscribe(_endRenderId);
        _endRenderId = 0;
    }
}

void Character3DPreview::OnEnable() {
    if (GameObject* root = _rigRoot.Get()) {
        root->SetActive(true);
    }
    Subscribe();
}

// Ends motion as well as drawing: the drag, the pending turn and the inertia are dropped, so the
// model does not start spinning when the preview is enabled again.
void Character3DPreview::OnDisable() {
    _dragging = false;
    _turnRemaining = 0.0f;
    _angularVelocity = 0.0f;
    // A glide in progress is completed at once, so the camera is already at its target when the
    // rig comes back.
    if (_framing) {
        if (Camera* camera = _camera.Get()) {
            camera->GetTransform().SetPositionAndRotation(_frameTarget, _frameRotation);
        }
        _framing = false;
    }
    if (GameObject* root = _rigRoot.Get()) {
        root->SetActive(false);
    }
    Unsubscribe();
}

// The order matters: the hooks go first because they use this object, and the camera lets go of
// the texture before the texture is released. The slot is freed last, when the old rig is already
// inactive, so a new preview cannot take the place of a rig still being drawn.
void Character3DPreview::OnDestroy() {
    Unsubscribe();
    ReleaseCache();
    if (Camera* camera = _camera.Get()) {
        camera->SetTargetTexture(nullptr);
    }
    if (_texture != nullptr) {
        _texture->Release();
        _texture.reset();
    }
    if (GameObject* root = _rigRoot.Get()) {
        root->SetActive(false);
        RuntimeAssetOwner::ReleaseAll(root);
        Platform::Engine::Object::Destroy(root);
    }
    _rigRoot = nullptr;
    if (_rigSlot >= 0) {
        Slots().erase(_rigSlot);
        // With -1 set, a second call cannot erase a slot that another preview has taken since.
        _rigSlot = -1;
    }
}

// ------------------------------------------------------------------ models

std::string Character3DPreview::SkinKey(const SkinDef* skin) {
    return skin != nullptr ? skin->resourcesPath + "#" + skin->EffectiveId() : std::string();
}

// The first catalog entry with the same resourcesPath wins and gives characterId, a dot and the
// skin's id, such as fox.red. Without a match the path itself serves, with the folder name cut
// out: CharacterSkins/fox becomes fox. A null skin or an empty path gives an empty id, and
// ShowModel then adds no sockets.
std::string Character3DPreview::SocketSkinId(const SkinDef* skin) {
    if (skin == nullptr || skin->resourcesPath.empty()) {
        return {};
    }
    // The tables know skins by their full id; find it from the catalog entry with this path.
    if (const Hobnook::Config::CharacterCatalog* catalog = Hobnook::Config::CharacterCatalog::Instance()) {
        for (const auto& character : catalog->Characters()) {
            for (const SkinDef& entry : character.skins) {
                if (entry.resourcesPath == skin->resourcesPath) {
                    return character.characterId + "." + entry.EffectiveId();
                }
            }
        }
    }
    std::string id = skin->resourcesPath;
    static constexpr std::string_view Folder = "CharacterSkins/";
    for (size_t at = id.find(Folder); at != std::string::npos; at = id.find(Folder)) {
        id.erase(at, Folder.size());
    }
    return id;
}

// Runtime assets owned by the model are released while the object still exists, then the object is
// destroyed. The handle is cleared in either case, so calling this on an empty one is harmless.
void Character3DPreview::ReleaseModel(Handle<GameObject>& model) {
    if (GameObject* object = model.Get()) {
        RuntimeAssetOwner::ReleaseAll(object);
        Platform::Engine::Object::Destroy(object);
    }
    model = nullptr;
}

void Character3DPreview::ReleaseCache() {
    ReleaseModel(_cachedModel);
    _cachedTemplate = nullptr;
    _cachedSkin.reset();
}

// Sets both masks: the object layer that the camera and the lamp cull by, and the rendering layer
// that the lamp is limited to. Inactive renderers are included so that parts switched on later are
// drawn and lit as well.
void Character3DPreview::PutOnPreviewLayer(GameObject& model) {
    SetLayerRecursively(model.GetTransform(), PreviewLayer);
    for (Renderer* renderer : model.GetComponentsInChildren<Renderer>(true)) {
        renderer->SetRenderingLayerMask(PreviewRenderingLayer);
    }
}

void Character3DPreview::ResetTurntable() {
    if (!PreserveRotationOnModelChange) {
        if (Transform* turntable = _modelParent.Get()) {
            turntable->SetLocalRotation(_originalRotation);
        }
    }
}

void Character3DPreview::SetShown(bool shown) {
    if (auto* image = _image.Get()) {
        image->SetEnabled(shown);
    }
    if (Camera* camera = _camera.Get()) {
        camera->SetEnabled(shown);
    }
}

// Template and skin key together identify a model. The same pair returns early while its model
// still exists, which keeps its pose, accessories and rotation. Only path and id are compared, so
// a skin that differs in modelScale alone is not rebuilt.
void Character3DPreview::ShowModel(const Platform::Engine::ObjectTemplate* modelTemplate, const SkinDef* skin,
                                   std::shared_ptr<Platform::Anim::RuntimeAnimatorController> baseController) {
    const std::string key = SkinKey(skin);
    const std::string currentKey = _currentSkin ? SkinKey(&*_currentSkin) : std::string();
    if (modelTemplate != nullptr && modelTemplate == _currentTemplate && key == currentKey && HasModel()) {
        return;
    }
    // A matching cached model is taken out of the cache before the shown one is stored. Otherwise
    // the ReleaseCache below would destroy the very model about to be shown.
    Handle<GameObject> reused;
    const std::string cachedKey = _cachedSkin ? SkinKey(&*_cachedSkin) : std::string();
    if (CachePreviousModel && modelTemplate != nullptr && modelTemplate == _cachedTemplate && key == cachedKey &&
        _cachedModel.Get() != nullptr) {
        reused = _cachedModel;
        _cachedModel = nullptr;
        _cachedTemplate = nullptr;
        _cachedSkin.reset();
    }
    if (GameObject* shown = _model.Get()) {
        shown->SetActive(false);
        // The cache holds one model. With A shown and B cached, asking for C destroys B and caches
        // A, while asking for B swaps the two without building anything. _currentTemplate and
        // _currentSkin still describe the outgoing model here, so they may be overwritten only
        // after this block.
        if (CachePreviousModel && modelTemplate != nullptr) {
            ReleaseCache();
            _cachedModel = shown;
            _cachedTemplate = _currentTemplate;
            _cachedSkin = _currentSkin;
            _model = nullptr;
        } else {
            ReleaseModel(_model);
        }
    }
    _model = nullptr;
    _currentTemplate = modelTemplate;
    _currentSkin = skin != nullptr ? std::optional<SkinDef>(*skin) : std::nullopt;

    // Hiding keeps nothing: the shown model was released above and the cached one goes here. With
    // _hasFrame cleared, the next model is framed by a jump and not by a glide from an old view.
    if (modelTemplate == nullptr) {
        ReleaseCache();
        SetShown(false);
        _hasFrame = false;
        _framing = false;
        return;
    }
    // A cached model comes back as it was left, with its materials, sockets and accessories, so
    // only the turntable, the framing and the visibility need work. It must be active before
    // FrameCamera, because the bounds count active renderers only.
    if (GameObject* cached = reused.Get()) {
        _model = cached;
        cached->SetActive(true);
        ResetTurntable();
        FrameCamera();
        SetShown(true);
        return;
    }
    ResetTurntable();
    GameObject* model = GameObject::Instantiate(*modelTemplate, _modelParent.Get(), false);
    Transform& transform = model->GetTransform();
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalRotation(Quaternion::Identity());
    // A scale shorter than 0.01 counts as not set and becomes one, so a skin left at 0, 0, 0 does
    // not vanish. A scale of 1.2 on each axis has a squared length of 4.32 and is used.
    const bool scaled = skin != nullptr && skin->modelScale.SqrMagnitude() > 1e-4f;
    transform.SetLocalScale(scaled ? skin->modelScale : Vector3::One());
    _model = model;
    PutOnPreviewLayer(*model);

    CharacterSkinApplier::WireAnimator(model, skin, baseController);
    if (auto* animator = model->GetComponentInChildren<Platform::Anim::Animator>(true)) {
        // Keeps the animation running even when the model is judged to be out of view.
        animator->SetCullingMode(Platform::Anim::AnimatorCullingMode::AlwaysAnimate);
    }
    // The pose has to be in place before FrameCamera, which measures the renderers and bakes the
    // body to fit the podium.
    CharacterSkinApplier::SampleIdlePose(model);
    const std::string socketSkin = SocketSkinId(skin);
    if (!socketSkin.empty()) {
        CharacterAccessorySockets::Ensure(model, socketSkin);
    }
    CharacterSkinApplier::ApplyCatalogBodyMaterial(model, skin);
    CharacterSkinApplier::ApplyInGameCharacterPresentation(model);
    FrameCamera();
    SetShown(true);
}

// Returns false without a model or without its equipment component. Framing is left alone, so a
// tall hat does not move the camera until the next FrameCamera.
bool Character3DPreview::PreviewAccessories(const std::string& hat, const std::string& glasses) {
    GameObject* model = _model.Get();
    if (model == nullptr) {
        return false;
    }
    auto* equipment = model->GetComponentInChildren<GeneratedCosmeticEquipment>(true);
    if (equipment == nullptr) {
        return false;
    }
    // Both results are stored before they are combined. Calling the two inside one && would skip
    // the glasses whenever the hat failed.
    const bool hatTook = equipment->EquipHat(hat);
    const bool glassesTook = equipment->EquipGlasses(glasses);
    // Equipping may have added new objects, which need the preview layer and light mask as well.
    PutOnPreviewLayer(*model);
    return hatTook && glassesTook;
}

// ------------------------------------------------------------------ framing

Bounds Character3DPreview::ComputeBounds(const GameObject& model) {
    bool any = false;
    Bounds bounds;
    for (Renderer* renderer : model.GetComponentsInChildren<Renderer>()) {
        const Bounds world = renderer->WorldBounds();
        // The first box replaces the default one, whose own position would otherwise become part
        // of the union.
        if (!any) {
            bounds = world;
            any = true;
        } else {
            bounds.Encapsulate(world);
        }
    }
    if (!any) {
        return Bounds(model.GetTransform().Position() + Vector3(0.0f, 0.5f, 0.0f), Vector3::One());
    }
    return bounds;
}

Bounds Character3DPreview::PosedBodyBounds(const GameObject& model) {
    bool any = false;
    Bounds bounds;
    Platform::Render::Mesh baked;
    for (auto* skinned : model.GetComponentsInChildren<Platform::Render::SkinnedMeshRenderer>()) {
        // Bakes the current pose into one mesh that is reused for each renderer. The vertices are
        // local to that renderer, so each goes through its transform before joining the world box.
        skinned->BakeMesh(baked, true);
        const Transform& space = skinned->GetTransform();
        for (const Vector3& vertex : baked.Vertices()) {
            const Vector3 world = space.TransformPoint(vertex);
            if (!any) {
                // Starts as a box of no size at the first vertex and grows from there.
                bounds = Bounds(world, Vector3::Zero());
                any = true;
            } else {
                bounds.Encapsulate(world);
            }
        }
    }
    return any ? bounds : ComputeBounds(model);
}

// Does nothing if a podium exists or the rig is gone. Clearing _podiumModel makes the next
// FrameCamera fit the podium even to a model that is already shown.
void Character3DPreview::EnableStorePodium() {
    if (_podium.Get() != nullptr || _rigRoot.Get() == nullptr) {
        return;
    }
    _podium = StorePreviewPodium::Create(&_rigRoot->GetTransform());
    _podiumModel = nullptr;
    if (HasModel()) {
        FrameCamera();
    }
}

void Character3DPreview::SetFramePadding(float padding) {
    _framePad = std::max(padding, PreviewFramingMath::TexturePaddingFloor);
    if (HasModel()) {
        FrameCamera();
    }
}

// Does not move the camera itself. It drops the old frame, so the next FrameCamera, reached
// through SetFramePadding for example, jumps to the new view.
void Character3DPreview::SetHeadCloseup(bool closeup) {
    if (closeup == _headCloseup) {
        return;
    }
    _headCloseup = closeup;
    _hasFrame = false;
    _framing = false;
}

// Measures what should be in view, then derives the camera's place from it. Without a model or a
// camera it changes nothing, so callers need no check of their own.
void Character3DPreview::FrameCamera() {
    GameObject* model = _model.Get();
    Camera* camera = _camera.Get();
    if (model == nullptr || camera == nullptr) {
        return;
    }
    Bounds bounds = ComputeBounds(*model);
    StorePreviewPodium* podium = _podium.Get();
    if (podium != nullptr) {
        podium->GetGameObject().SetActive(!_headCloseup);
        // The podium is fitted once per model, since baking every vertex is costly. A later change
        // of pose or accessories does not refit it.
        if (_podiumModel.Get() != model) {
            podium->Fit(PosedBodyBounds(*model), &model->GetTransform());
            _podiumModel = model;
        }
        if (!_headCloseup) {
            bounds.Encapsulate(podium->GetBounds());
        }
    }
    if (_headCloseup) {
        auto* equipment = model->GetComponentInChildren<GeneratedCosmeticEquipment>(true);
        GeneratedAccessoryAttachment* hat = equipment != nullptr ? equipment->hatSocket.Get() : nullptr;
        GeneratedAccessoryAttachment* glasses = equipment != nullptr ? equipment->glassesSocket.Get() : nullptr;
        // The closeup needs both sockets; without them the bounds stay those of the whole body.
        // The box is centred halfway between hat and glasses and sized from the glasses: heights
        // of 1.8 and 1.6 give a centre at 1.7, and a uniformScale of 0.2 gives sides of 0.26. Worn
        // items then widen it, so a large hat still fits.
        if (hat != nullptr && glasses != nullptr) {
            const Vector3 centre = (hat->GetTransform().Position() + glasses->GetTransform().Position()) * 0.5f;
            const float size = glasses->uniformScale * 1.3f;
            bounds = Bounds(centre, Vector3(size, size, size));
            for (GeneratedAccessoryAttachment* socket : {hat, glasses}) {
                for (Renderer* renderer : socket->GetGameObject().GetComponentsInChildren<Renderer>()) {
                    bounds.Encapsulate(renderer->WorldBounds());
                }
            }
        }
    }
    const bool stage = podium != nullptr;
    const float padding = PreviewFramingMath::Padding(_framePad, stage, _headCloseup);
    const Vector3 direction = PreviewFramingMath::ViewDirection(PreviewFramingMath::Elevation(stage, _headCloseup));
    const float distance = PreviewFramingMath::Distance(bounds, camera->FieldOfView(), padding);
    // The camera sits out from the centre along the view direction and looks back along its
    // opposite, so the centre of the bounds is in the middle of the picture.
    Vector3 target = bounds.center + direction * distance;
    const Quaternion rotation = Quaternion::LookRotation(-direction, Vector3::Up());
    // The middle of the box's underside: a centre height of 0.9 with a half height of 0.9 puts it
    // at 0.
    const Vector3 feet(bounds.center.x, bounds.center.y - bounds.extents.y, bounds.center.z);
    _frameRotation = rotation;
    // Jumps when gliding is off, when there is no earlier frame to glide from, and in every
    // closeup.
    if (!SmoothFraming || !_hasFrame || _headCloseup) {
        camera->GetTransform().SetPositionAndRotation(target, rotation);
        _frameTarget = target;
        // Read only after the camera has been placed, since it depends on that view. Glides do not
        // update it, so the models that follow are aligned to the same foot line.
        _footViewportY = camera->WorldToViewportPoint(feet).y;
        _hasFrame = true;
        _framing = false;
        return;
    }
    // Without a podium the target is shifted so that the feet stay at the stored height in the
    // picture while models of different sizes change places.
    if (!stage) {
        target = PreviewFramingMath::KeepPointAtViewportHeight(target, rotation * Vector3::Up(), -direction, feet,
                                                               camera->FieldOfView(), _footViewportY);
    }
    _frameTarget = target;
    _framing = true;
}

// ------------------------------------------------------------------ turning

void Character3DPreview::Update() {
    // Caps a long frame: after a hitch of 0.2 seconds the motion advances by 0.05 and does not
    // leap.
    const float dt = std::min(Platform::Engine::Time::UnscaledDeltaTime(), 0.05f);
    if (_framing) {
        if (Camera* camera = _camera.Get()) {
            Transform& eye = camera->GetTransform();
            const float k = PreviewFramingMath::FramingBlend(dt);
            const Vector3 position = Vector3::Lerp(eye.Position(), _frameTarget, k);
            const Quaternion rotation = Quaternion::Slerp(eye.Rotation(), _frameRotation, k);
            // A blend only approaches its target, so within 0.001 units (1e-6 squared) the camera
            // is set exactly and the glide ends.
            if ((position - _frameTarget).SqrMagnitude() < 1e-6f) {
                eye.SetPositionAndRotation(_frameTarget, _frameRotation);
                _framing = false;
            } else {
                eye.SetPositionAndRotation(position, rotation);
            }
        }
    }
    // Comes after the camera glide, which therefore goes on during a drag, while pending turns and
    // inertia wait.
    if (_dragging || _modelParent.Get() == nullptr) {
        return;
    }
    // A pending turn is used up before inertia is looked at. A remainder of 0.01 degrees or less
    // is left unturned and is added to the next TurnPreview.
    if (std::fabs(_turnRemaining) > 0.01f) {
        const PreviewFramingMath::Step step = PreviewFramingMath::PendingTurn(_turnRemaining, dt);
        RotatePreview(step.degrees);
        _turnRemaining = step.rest;
        return;
    }
    const PreviewFramingMath::Step spin = PreviewFramingMath::Inertia(_angularVelocity, dt);
    if (spin.degrees != 0.0f) {
        RotatePreview(spin.degrees);
    }
    _angularVelocity = spin.rest;
}

void Character3DPreview::RotatePreview(float degrees) {
    if (Transform* turntable = _modelParent.Get()) {
        // Multiplying on the right turns the model about the turntable's own up axis, on top of
        // the rotation it already has.
        turntable->SetLocalRotation(turntable->LocalRotation() * Quaternion::AngleAxis(degrees, Vector3::Up()));
    }
}

// Taking hold stops any motion at once. The time is noted so that the first DragRotation has a
// start to measure from.
void Character3DPreview::BeginRotationDrag() {
    _turnRemaining = 0.0f;
    _angularVelocity = 0.0f;
    _dragging = true;
    _lastDragTime = Now();
}

void Character3DPreview::DragRotation(float degrees) {
    if (!_dragging) {
        return;
    }
    RotatePreview(degrees);
    const float now = Now();
    // Speed comes from this step and the time since the previous one, so _lastDragTime must be
    // moved on only afterwards. The latest step replaces the earlier speed, with no averaging.
    _angularVelocity = PreviewFramingMath::DragVelocity(degrees, now - _lastDragTime);
    _lastDragTime = now;
}

// The speed of the last step survives as inertia only if KeepsInertia agrees, given whether the
// drag was cancelled and how long ago the last movement was.
void Character3DPreview::EndRotationDrag(bool cancelled) {
    _dragging = false;
    if (!PreviewFramingMath::KeepsInertia(cancelled, Now() - _lastDragTime)) {
        _angularVelocity = 0.0f;
    }
}

// Turns add up, so two quick calls with 45 leave 90 degrees to go. A running drag is ended, and
// DragRotation is ignored until BeginRotationDrag is called again.
void Character3DPreview::TurnPreview(float degrees) {
    _turnRemaining += degrees;
    _dragging = false;
    _angularVelocity = 0.0f;
}

// Turns the model directly, with no inertia and without setting _dragging. Moving 40 pixels to the
// right gives -20 degrees. A preview that is not interactive returns false and leaves the event
// unused.
bool Character3DPreview::OnDrag(Platform::UI::Canvas::PointerEventData& data) {
    if (!_interactive) {
        return false;
    }
    RotatePreview(-RotationSpeed * data.delta.x);
    return true;
}

}  // namespace HN::UI::Screens
