/*
 * Shows a sky material on this object's Skybox and a soft shadow quad under the kitchen floors.
 * RebuildShadow collects the floors and creates the materials, masks and quad; UpdateSilhouette
 * then draws the visible floors into one mask and blurs it into a second, which the quad's
 * material reads. LateUpdate compares the floors with the state stored at the last drawing and
 * redraws only on a change. The floor, matrix and visibility lists run in parallel by index and
 * must be filled and cleared together. OnDisable restores the sky and releases everything built
 * here.
 */
#include "gameplay/presentation/visuals/PastelKitchenBackdrop.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/Bounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector4.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Skybox.h"

namespace Hobnook::Gameplay::Environment {

namespace {

using Platform::Engine::Bounds;
using Platform::Engine::GameObject;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Engine::Vector4;
using Platform::Render::Camera;
using Platform::Render::CameraClearFlags;
using Platform::Render::Material;
using Platform::Render::MeshRenderer;
using Platform::Render::RenderTexture;
using Platform::Render::Shader;
using Platform::Render::Skybox;

// World units added on each side of the floors, which leaves the blurred edge room to fade inside
// the mask.
constexpr float Margin = 3.0f;
constexpr float BlurStep = 0.22f;

bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
    const std::string p(prefix);
    if (text.size() < p.size()) {
        return false;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(p[i]))) {
            return false;
        }
    }
    return true;
}

bool IsFloorName(const std::string& name) {
    return StartsWithIgnoringCase(name, "floor_inside") || StartsWithIgnoringCase(name, "floor_outside") ||
           name == "Floor";
}

// Walks up through the parents, so a mesh counts as floor when any object above it carries a floor
// name.
bool NamedAsFloor(const Transform& start) {
    for (const Transform* node = &start; node != nullptr; node = node->Parent()) {
        if (IsFloorName(node->GetGameObject().Name())) {
            return true;
        }
    }
    return false;
}

bool HasMesh(const MeshRenderer& renderer) {
    const auto* filter = renderer.GetComponent<Platform::Render::MeshFilter>();
    return filter != nullptr && filter->SharedMesh() != nullptr;
}

// Compares column by column. The limit applies to the squared length: a shift of 0.001 gives 1e-6
// and counts as moved, while one of 0.000001 gives 1e-12 and is ignored.
bool SameColumns(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column) {
        float squared = 0.0f;
        for (int row = 0; row < 4; ++row) {
            const float d = a.At(row, column) - b.At(row, column);
            squared += d * d;
        }
        if (squared >= 1e-10f) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<RenderTexture> MakeMask(const char* name) {
    Platform::Render::RenderTextureDescriptor descriptor;
    descriptor.width = PastelKitchenBackdrop::MaskSize;
    descriptor.height = PastelKitchenBackdrop::MaskSize;
    descriptor.depthBufferBits = 0;
    descriptor.format = Platform::Render::RenderTextureFormat::ARGB32;
    auto texture = std::make_shared<RenderTexture>(descriptor);
    texture->SetName(name);
    // Clamping stops blur samples beyond one edge from picking up the silhouette at the opposite
    // edge.
    texture->SetWrapMode(Platform::Render::TextureWrapMode::Clamp);
    texture->SetFilter(Platform::Render::FilterMode::Bilinear);
    texture->Create();
    return texture;
}

std::shared_ptr<Material> MakeMaterial(const std::shared_ptr<Shader>& shader) {
    auto material = std::make_shared<Material>(shader);
    material->SetHideAndDontSave(true);
    return material;
}

}  // namespace

// Once this is called, the given list replaces the search by name for good. An empty list is still
// a list and means no floors, hence no shadow.
void PastelKitchenBackdrop::SetFloorRenderers(const std::vector<MeshRenderer*>& renderers) {
    std::vector<RendererHandle> floors;
    for (MeshRenderer* renderer : renderers) {
        floors.emplace_back(renderer);
    }
    _explicitFloors = std::move(floors);
    RebuildShadow();
}

void PastelKitchenBackdrop::OnEnable() {
    SetUpSky();
    RebuildShadow();
}

void PastelKitchenBackdrop::Start() {
    // OnEnable may have run before the floors or shaders existed, so a missing shadow gets a
    // second try here.
    if (!_shadow) {
        RebuildShadow();
    }
}

void PastelKitchenBackdrop::SetUpSky() {
    // Running twice would save our own sky as the previous one, and OnDisable could then no longer
    // restore the real one.
    if (_sky) {
        return;
    }
    Camera* camera = GetComponent<Camera>();
    const std::shared_ptr<Shader> shader = Shader::Find(SkyShader);
    if (!shader) {
        Platform::Engine::Log::Error("[PastelBackdrop] Missing background shader.");
        return;
    }
    _sky = MakeMaterial(shader);
    _sky->SetName("Pastel kitchen sky (runtime)");
    Skybox* skybox = GetComponent<Skybox>();
    if (skybox == nullptr) {
        skybox = GetGameObject().AddComponent<Skybox>();
        // A skybox added here starts disabled, so the state saved below is "off" and OnDisable
        // switches it off again.
        skybox->SetEnabled(false);
    }
    // Material, enabled state and clear flags must be read before the lines below overwrite them.
    _previousSky = skybox->GetMaterial();
    _previousEnabled = skybox->Enabled();
    if (camera != nullptr) {
        _previousClear = static_cast<int>(camera->ClearFlags());
    }
    skybox->SetMaterial(_sky);
    skybox->SetEnabled(true);
    if (camera != nullptr) {
        camera->SetClearFlags(CameraClearFlags::Skybox);
    }
}

// Renderers without a mesh are dropped on both paths, since they have nothing to draw into the
// mask.
std::vector<MeshRenderer*> PastelKitchenBackdrop::Candidates() const {
    std::vector<MeshRenderer*> candidates;
    if (_explicitFloors) {
        for (const RendererHandle& floor : *_explicitFloors) {
            if (MeshRenderer* renderer = floor.Get(); renderer != nullptr && HasMesh(*renderer)) {
                candidates.push_back(renderer);
            }
        }
        return candidates;
    }
    const Platform::Engine::Scene* scene = GetGameObject().GetScene();
    if (scene == nullptr) {
        return candidates;
    }
    for (GameObject* root : scene->RootObjects()) {
        // Inactive floors are collected too; they stay out of the silhouette until LateUpdate sees
        // them become visible.
        for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
            if (HasMesh(*renderer) && NamedAsFloor(renderer->GetTransform())) {
                candidates.push_back(renderer);
            }
        }
    }
    return candidates;
}

void PastelKitchenBackdrop::RebuildShadow() {
    // Clears the previous quad, masks and lists first, so repeated calls neither stack shadows nor
    // append to old floors.
    ReleaseShadow();
    for (MeshRenderer* renderer : Candidates()) {
        _floors.emplace_back(renderer);
        _floorMatrices.emplace_back();
        _floorVisible.push_back(false);
    }
    if (_floors.empty()) {
        return;
    }
    const std::shared_ptr<Shader> shadowShader = Shader::Find(ShadowShader);
    const std::shared_ptr<Shader> maskShader = Shader::Find(MaskShader);
    const std::shared_ptr<Shader> blurShader = Shader::Find(BlurShader);
    // Without all three shaders no quad is made. The empty _shadow handle then keeps LateUpdate
    // idle.
    if (!shadowShader || !maskShader || !blurShader) {
        return;
    }
    _shadowMaterial = MakeMaterial(shadowShader);
    _maskMaterial = MakeMaterial(maskShader);
    _blurMaterial = MakeMaterial(blurShader);
    _floorMask = MakeMask("Floor silhouette");
    _softMask = MakeMask("Soft floor silhouette");
    // Bound once: later redraws write into the same two textures, so the material needs no update.
    _shadowMaterial->SetTexture("_FloorMask", _softMask);
    _shadowMaterial->SetTexture("_RawFloorMask", _floorMask);

    GameObject* shadow = Platform::Render::Primitives::Create(Platform::Render::PrimitiveType::Quad);
    shadow->SetName(ShadowName);
    shadow->SetHideAndDontSave(true);
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        // Puts the quad in the backdrop's own scene, which need not be the one where new objects
        // are created.
        if (Platform::Engine::Scene* scene = GetGameObject().GetScene()) {
            runtime->MoveToScene(shadow, scene);
        }
    }
    for (Platform::Physics::Collider* collider : shadow->GetComponents<Platform::Physics::Collider>()) {
        collider->SetEnabled(false);
        Platform::Engine::Object::DestroyImmediate(collider);
    }
    auto* renderer = shadow->GetComponent<MeshRenderer>();
    // The quad is itself the shadow, so it neither casts nor receives any and takes no probe
    // lighting.
    renderer->SetSharedMaterial(_shadowMaterial);
    renderer->SetShadowCasting(Platform::Render::ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);
    renderer->SetLightProbes(Platform::Render::ProbeUsage::Off);
    renderer->SetReflectionProbes(Platform::Render::ProbeUsage::Off);
    _shadow = Platform::Engine::Handle<GameObject>(shadow);
    UpdateSilhouette();
}

bool PastelKitchenBackdrop::IsVisible(const RendererHandle& floor) {
    const MeshRenderer* renderer = floor.Get();
    return renderer != nullptr && renderer->Enabled() && renderer->GetGameObject().ActiveInHierarchy();
}

void PastelKitchenBackdrop::UpdateSilhouette() {
    GameObject* shadow = _shadow.Get();
    if (shadow == nullptr) {
        return;
    }
    std::optional<Bounds> area;
    for (std::size_t i = 0; i < _floors.size(); ++i) {
        const bool visible = IsVisible(_floors[i]);
        // Recorded for hidden floors as well, so that LateUpdate notices when one is shown again.
        // Their stored matrix goes stale, which does no harm because only visible floors are
        // compared by matrix.
        _floorVisible[i] = visible;
        if (!visible) {
            continue;
        }
        _floorMatrices[i] = _floors[i]->GetTransform().LocalToWorldMatrix();
        const Bounds bounds = _floors[i]->WorldBounds();
        if (area) {
            area->Encapsulate(bounds);
        } else {
            area = bounds;
        }
    }
    // With no visible floor the quad is hidden and the old masks are left as they are.
    shadow->SetActive(area.has_value());
    if (!area) {
        return;
    }
    const Vector3 min = area->Min();
    const Vector3 size = area->Size();
    const float width = size.x + 2.0f * Margin;
    const float depth = size.z + 2.0f * Margin;
    // The rectangle maps world x and z onto the mask. Floors from (0, 0) to (10, 6) give a start
    // of (-3, -3), a width of 16 and a depth of 12.
    _maskMaterial->SetVector("_WorldRect", Vector4(min.x - Margin, min.z - Margin, width, depth));
    // The mask is square but the area need not be, so the step is divided per axis to cover the
    // same world distance: 0.22 / 16 is about 0.0138 and 0.22 / 12 about 0.0183.
    _blurMaterial->SetVector("_BlurUV", Vector4(BlurStep / width, BlurStep / depth, 0.0f, 0.0f));
    Transform& quad = shadow->GetTransform();
    // Placed below the lowest floor point and shifted a little in x and z, so the shadow shows
    // beside the floor and not just beneath it.
    quad.SetPosition(Vector3(area->center.x - 0.55f, min.y - 1.35f, area->center.z - 0.5f));
    // Lays the upright quad flat. Its local y then runs along world z, which is why depth is the y
    // scale.
    quad.SetRotation(Platform::Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    quad.SetLocalScale(Vector3(width, depth, 1.0f));

    Platform::Render::CommandBuffer mask("Floor silhouette union");
    mask.SetRenderTarget(_floorMask);
    // Only colour is cleared, as the mask has no depth buffer. Without this the floors' former
    // positions would remain in it.
    mask.ClearRenderTarget(false, true, Platform::Engine::Color::Clear());
    for (std::size_t i = 0; i < _floors.size(); ++i) {
        // Uses the visibility recorded above, so each handle read below is known to be live.
        if (!_floorVisible[i]) {
            continue;
        }
        MeshRenderer* renderer = _floors[i].Get();
        const auto* filter = renderer->GetComponent<Platform::Render::MeshFilter>();
        const int subMeshes = filter != nullptr && filter->SharedMesh() ? filter->SharedMesh()->SubMeshCount() : 1;
        // Each sub-mesh is drawn with the mask material, since a floor with several materials
        // would otherwise leave holes in the silhouette.
        for (int subMesh = 0; subMesh < std::max(subMeshes, 1); ++subMesh) {
            mask.DrawRenderer(renderer, _maskMaterial, subMesh, 0);
        }
    }
    mask.Execute();
    mask.Release();

    // The active render target is remembered and put back, so later drawing does not land in a
    // mask.
    RenderTexture* previous = RenderTexture::Active();
    const std::shared_ptr<RenderTexture> temporary = RenderTexture::GetTemporary(_floorMask->Descriptor());
    Platform::Render::CommandBuffer blur("Floor silhouette blur");
    // Two passes through a temporary texture, so neither reads the texture it writes and the raw
    // mask stays sharp for "_RawFloorMask".
    blur.Blit(_floorMask, temporary, _blurMaterial, 0);
    blur.Blit(temporary, _softMask, _blurMaterial, 1);
    blur.Execute();
    RenderTexture::SetActive(previous);
    // Only after Execute, because the recorded blits still need the texture until then.
    RenderTexture::ReleaseTemporary(temporary);
    ++_redraws;
}

void PastelKitchenBackdrop::LateUpdate() {
    if (!_shadow) {
        return;
    }
    for (std::size_t i = 0; i < _floors.size(); ++i) {
        const bool visible = IsVisible(_floors[i]);
        // The matrix is read only for a visible floor, which also guards against a destroyed
        // renderer.
        const bool moved = visible && !SameColumns(_floors[i]->GetTransform().LocalToWorldMatrix(), _floorMatrices[i]);
        if (visible != _floorVisible[i] || moved) {
            // One redraw covers all floors and refreshes all stored states, so the remaining ones
            // need no check.
            UpdateSilhouette();
            return;
        }
    }
}

void PastelKitchenBackdrop::ReleaseShadow() {
    // The quad may already have been destroyed elsewhere; the handle is then empty and only the
    // rest is released.
    if (GameObject* shadow = _shadow.Get()) {
        Platform::Engine::Object::Destroy(shadow);
    }
    _shadow = {};
    for (const auto& texture : {_floorMask, _softMask}) {
        if (texture) {
            // Frees the GPU memory at once, even if something else still holds the texture object.
            texture->Release();
        }
    }
    _floorMask.reset();
    _softMask.reset();
    _shadowMaterial.reset();
    _maskMaterial.reset();
    _blurMaterial.reset();
    _floors.clear();
    _floorMatrices.clear();
    _floorVisible.clear();
}

void PastelKitchenBackdrop::OnDisable() {
    Skybox* skybox = GetComponent<Skybox>();
    // A sky that other code has set in the meantime is left in place.
    if (skybox != nullptr && _sky && skybox->GetMaterial() == _sky) {
        skybox->SetMaterial(_previousSky);
        skybox->SetEnabled(_previousEnabled);
    }
    // A set _sky means SetUpSky got as far as saving the clear flags; otherwise there is nothing
    // to restore.
    if (Camera* camera = GetComponent<Camera>(); camera != nullptr && _sky) {
        camera->SetClearFlags(static_cast<CameraClearFlags>(_previousClear));
    }
    ReleaseShadow();
    // Comes last because both restore steps test _sky. Once it is empty, the next OnEnable sets
    // the sky up afresh.
    _sky.reset();
}

}  // namespace Hobnook::Gameplay::Environment
