/*
 * Lights the model on the store stage: it swaps the model's materials for studio ones and draws
 * its silhouette into a texture that the stage surface reads as a shadow. Fit must come first,
 * since it stores the model and stage and creates the texture, mask and command buffer; until then
 * LateUpdate does nothing. Each LateUpdate then records and runs the mask draws anew, which picks
 * up renderers added later.
 */
#include "ui/screens/preview/StorePreviewLighting.h"

#include <string>
#include <vector>

#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "ui/screens/preview/StorePreviewShaders.h"

namespace HN::UI::Screens {

using Hobnook::Gameplay::Visual::RuntimeAssetOwner;
using Platform::Engine::Vector3;
using Platform::Engine::Vector4;
using Platform::Render::Material;

void StorePreviewLighting::Fit(Platform::Engine::Transform* current, std::shared_ptr<Material> surface,
                               float stageRadius, float stageY) {
    _model = current;
    _wood = std::move(surface);
    _radius = stageRadius;
    _height = stageY;
    // Created on the first Fit only; later calls reuse the texture, mask and commands and change
    // just the model, surface and stage size.
    if (_shadow == nullptr) {
        Platform::Render::RenderTextureDescriptor descriptor;
        descriptor.width = ShadowTextureSize;
        descriptor.height = ShadowTextureSize;
        descriptor.depthBufferBits = 0;
        descriptor.format = Platform::Render::RenderTextureFormat::R8;
        _shadow = RuntimeAssetOwner::Own(&GetGameObject(), std::make_shared<Platform::Render::RenderTexture>(descriptor));
        _shadow->SetName(ShadowTextureName);
        _shadow->SetFilter(Platform::Render::FilterMode::Bilinear);
        _shadow->SetWrapMode(Platform::Render::TextureWrapMode::Clamp);
        _mask = RuntimeAssetOwner::Own(
            &GetGameObject(), std::make_shared<Material>(StorePreviewShaders::Load(StorePreviewShaders::ShadowMask)));
        _mask->SetName("Store silhouette mask");
        _commands = std::make_shared<Platform::Render::CommandBuffer>(CommandBufferName);
    }
    // Done on each Fit and not only at creation, because the surface may be a new material that
    // has no shadow texture yet.
    if (_wood != nullptr) {
        _wood->SetTexture("_StageShadow", _shadow);
    }
}

std::shared_ptr<Material> StorePreviewLighting::StudioFor(const std::shared_ptr<Material>& source) {
    // Slots that share a source share one studio copy. The copy takes texture, tiling and colour
    // once, so later changes to the source don't reach it. The source must not be null.
    if (const auto found = _materials.find(source); found != _materials.end()) {
        return found->second;
    }
    auto studio = RuntimeAssetOwner::Own(
        &GetGameObject(), std::make_shared<Material>(StorePreviewShaders::Load(StorePreviewShaders::Studio)));
    studio->SetName(source->Name() + " (Studio)");
    const char* textureName = source->HasProperty("_BaseMap") ? "_BaseMap" : "_MainTex";
    studio->SetTexture("_BaseMap", source->GetTexture(textureName));
    studio->SetTextureScale("_BaseMap", source->GetTextureScale(textureName));
    studio->SetTextureOffset("_BaseMap", source->GetTextureOffset(textureName));
    const char* colorName = source->HasProperty("_BaseColor") ? "_BaseColor" : "_Color";
    studio->SetColor("_BaseColor", source->GetColor(colorName));
    _materials[source] = studio;
    return studio;
}

void StorePreviewLighting::LateUpdate() {
    Platform::Engine::Transform* model = _model.Get();
    if (model == nullptr || _shadow == nullptr || _commands == nullptr) {
        return;
    }
    const Vector3 origin = GetTransform().Position() + GetTransform().Up() * _height;
    // The fourth component carries the stage radius times 1.8, so a radius of 2 gives 3.6. Mask
    // and surface get the same vector, so that both place the shadow alike.
    const Vector4 stage(origin.x, origin.y, origin.z, _radius * 1.8f);
    _mask->SetVector("_StageOrigin", stage);
    if (_wood != nullptr) {
        _wood->SetVector("_StageOrigin", stage);
    }
    // Without this the draws of earlier frames would stay in the buffer and pile up.
    _commands->Clear();
    _commands->SetRenderTarget(_shadow);
    // Clears colour only, as the texture was made without depth bits.
    _commands->ClearRenderTarget(false, true, Platform::Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    for (Platform::Render::Renderer* renderer :
         model->GetGameObject().GetComponentsInChildren<Platform::Render::Renderer>()) {
        if (!renderer->Enabled() || renderer->SharedMaterials().empty()) {
            continue;
        }
        // A copy, so slots can be replaced here and written back in one go.
        std::vector<std::shared_ptr<Material>> slots = renderer->SharedMaterials();
        bool changed = false;
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            const std::shared_ptr<Material>& material = slots[slot];
            if (material == nullptr) {
                continue;
            }
            const std::string shaderName = material->GetShader() != nullptr ? material->GetShader()->Name() : "";
            // Outline slots keep their material and stay out of the mask, so the shadow follows
            // the body and not its outline.
            if (shaderName.find("Outline") != std::string::npos) {
                continue;
            }
            // Slots swapped in an earlier frame already use the studio shader and are only drawn.
            // A newly added accessory is swapped on the first pass that finds it.
            if (shaderName != StorePreviewShaders::StudioShaderName) {
                // The reference named material points at this same slot, so from here on it means
                // the studio copy.
                slots[slot] = StudioFor(material);
                changed = true;
            }
            _commands->DrawRenderer(renderer, _mask, static_cast<int>(slot));
        }
        if (changed) {
            renderer->SetSharedMaterials(std::move(slots));
        }
    }
    _commands->Execute();
}

void StorePreviewLighting::OnDestroy() {
    // Both are still null if Fit was not called. Resetting them also makes a later LateUpdate
    // return early.
    if (_commands != nullptr) {
        _commands->Release();
        _commands.reset();
    }
    if (_shadow != nullptr) {
        _shadow->Release();
        _shadow.reset();
    }
}

}  // namespace HN::UI::Screens
