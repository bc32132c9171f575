/*
 * Puts a scrolling material into one slot of a renderer for as long as the component lives. Awake
 * reads the public fields once, builds the material and remembers the one it displaced; OnDestroy
 * puts that one back. After Awake, speed and the on/off state reach the material through their
 * setters, while writing to the fields directly changes nothing on screen.
 */
#include "gameplay/presentation/visuals/ScrollingUVBelt.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Vector4.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace Hobnook::Gameplay::Visual {

using Platform::Render::Material;
using Platform::Render::Renderer;
using Platform::Render::Texture2D;

void ScrollingUVBelt::Awake() {
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) {
        return;
    }
    const std::shared_ptr<Platform::Render::Shader> shader = Platform::Render::Shader::Find(ShaderName);
    if (!shader) {
        Platform::Engine::Log::Warning(std::string("[ScrollingUVBelt] Shader HN/Unlit/ScrollingUV not found on ") +
                                       GetGameObject().Name());
        return;
    }
    std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
    if (materials.empty()) {
        return;
    }
    // Out-of-range slots fall back to the first: with two materials, -3 and 5 both become 0, and 1
    // stays 1.
    int slot = materialSlot < 0 ? 0 : materialSlot;
    if (slot >= static_cast<int>(materials.size())) {
        slot = 0;
    }
    // Set only once a usable slot is known; after an early return it is still -1 and OnDestroy
    // restores nothing.
    _slot = slot;
    _originalMaterial = materials[static_cast<std::size_t>(slot)];

    std::shared_ptr<Texture2D> texture;
    if (_originalMaterial) {
        // _MainTex is tried only when the material has no _BaseMap property, not when _BaseMap is
        // empty. A texture that is not a Texture2D casts to null and is not carried over.
        if (_originalMaterial->HasProperty("_BaseMap")) {
            texture = std::dynamic_pointer_cast<Texture2D>(_originalMaterial->GetTexture("_BaseMap"));
        } else if (_originalMaterial->HasProperty("_MainTex")) {
            texture = std::dynamic_pointer_cast<Texture2D>(_originalMaterial->GetTexture("_MainTex"));
        }
    }
    if (albedoOverride) {
        texture = albedoOverride;
    }

    _mat = std::make_shared<Material>(shader);
    _mat->SetName(InstanceName);
    _mat->SetFloat("_Speed", speed);
    _mat->SetVector("_ScrollDirection", Platform::Engine::Vector4(scrollDirection.x, scrollDirection.y, 0.0f, 0.0f));
    _mat->SetFloat("_TextureScale", textureScale);
    _mat->SetFloat("_Enabled", enabledScroll ? 1.0f : 0.0f);
    _mat->SetColor("_BaseColor", tint);
    if (texture) {
        _mat->SetTexture("_BaseMap", texture);
    }
    // The list is a local copy, so the swap takes effect only through SetSharedMaterials.
    materials[static_cast<std::size_t>(slot)] = _mat;
    renderer->SetSharedMaterials(std::move(materials));
}

void ScrollingUVBelt::OnDestroy() {
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer != nullptr && _mat && _slot >= 0) {
        std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
        // The list may have been shortened or the slot refilled since Awake, so both the size and
        // the identity of the material are checked before writing.
        if (_slot < static_cast<int>(materials.size()) && materials[static_cast<std::size_t>(_slot)] == _mat) {
            materials[static_cast<std::size_t>(_slot)] = _originalMaterial;
            renderer->SetSharedMaterials(std::move(materials));
        }
    }
    _mat.reset();
}

void ScrollingUVBelt::SetScrollEnabled(bool enabled) {
    // The field is stored even without a material, so a call made before Awake still counts when
    // Awake builds it.
    enabledScroll = enabled;
    if (_mat) {
        _mat->SetFloat("_Enabled", enabled ? 1.0f : 0.0f);
    }
}

void ScrollingUVBelt::SetSpeed(float newSpeed) {
    speed = newSpeed;
    if (_mat) {
        _mat->SetFloat("_Speed", speed);
    }
}

}  // namespace Hobnook::Gameplay::Visual
