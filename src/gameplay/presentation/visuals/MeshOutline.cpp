/*
 * Gives a model its outline through one material copy that all its renderers share, so a single
 * property write changes the outline everywhere. Awake copies the template, fills in keywords and
 * properties, finds the targets and puts the material on them; OnDestroy takes it off again.
 * Configure and SetOutline always store their values but touch the material only if Awake created
 * one. Hiding the outline sets "_Enabled" to 0 and leaves the material on the renderers.
 */
#include "gameplay/presentation/visuals/MeshOutline.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "gameplay/presentation/visuals/VisualTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Hobnook::Gameplay::Visual {

namespace {

using Platform::Render::Material;
using Platform::Render::MeshFilter;
using Platform::Render::MeshRenderer;
using Platform::Render::Renderer;
using Platform::Render::SkinnedMeshRenderer;

constexpr float MinScale = 0.0001f;

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    auto lower = [](std::string value) {
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return value;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

// Materials or shaders that are missing are passed over; one billboard shader among the materials
// is enough.
bool ShowsBillboard(const Renderer& renderer) {
    for (const auto& material : renderer.SharedMaterials()) {
        if (material && material->GetShader() && ContainsIgnoringCase(material->GetShader()->Name(), "Billboard")) {
            return true;
        }
    }
    return false;
}

// The name must start with "HNOutline" and the shader must match. InstanceName has that prefix, so
// a slot filled by another MeshOutline of the same shader counts too.
bool IsOutlineMaterialLike(const std::shared_ptr<Material>& candidate, const Material& outline) {
    return candidate && candidate->GetShader() == outline.GetShader() && candidate->Name().rfind("HNOutline", 0) == 0;
}

float LargestAbsComponent(const Platform::Engine::Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Half the diagonal of the mesh's own bounds, before any transform scale. A renderer without a
// mesh gives 0, which ResolvedSize treats as unknown.
float MeshRadius(const Renderer& renderer) {
    std::shared_ptr<Platform::Render::Mesh> mesh;
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        mesh = skinned->SharedMesh();
    } else if (const MeshFilter* filter = renderer.GetComponent<MeshFilter>()) {
        mesh = filter->SharedMesh();
    }
    return mesh ? mesh->GetBounds().extents.Magnitude() : 0.0f;
}

}  // namespace

void MeshOutline::Awake() {
    const std::string path = mode == OutlineMode::Scale ? ScaleTemplatePath : NormalTemplatePath;
    const std::shared_ptr<const Material> outlineTemplate = VisualTemplates::Find(path);
    if (!outlineTemplate) {
        Platform::Engine::Log::Warning("[MeshOutline] Outline template missing: Resources/Shaders/HNOutline*.");
        return;
    }
    // A copy, so colour and size changes stay with this model and never reach the shared template.
    _outlineMat = std::make_shared<Material>(*outlineTemplate);
    _outlineMat->SetName(InstanceName);
    ApplyModeKeywords();
    ApplyProperties();
    _outlineMat->SetFloat("_Enabled", alwaysOn ? 1.0f : 0.0f);
    // Preset targets are used as they are, without the billboard filter that CollectTargets
    // applies.
    if (targetRenderers.empty()) {
        CollectTargets();
    }
    // ApplyProperties ran before the targets were collected, so the size is worked out again now
    // that their scales and meshes are known.
    _outlineMat->SetFloat("_Size", ResolvedSize());
    AttachMaterial();
    SetOutline(alwaysOn);
}

void MeshOutline::OnDestroy() {
    if (_outlineMat) {
        for (const auto& [renderer, index] : _slots) {
            Renderer* live = renderer.Get();
            if (live == nullptr) {
                continue;
            }
            std::vector<std::shared_ptr<Material>> materials = live->SharedMaterials();
            // Searched by pointer, not by the stored index, because other code may have reordered
            // the materials since. A renderer that no longer holds the material is left unchanged.
            auto found = std::find(materials.begin(), materials.end(), _outlineMat);
            if (found != materials.end()) {
                materials.erase(found);
                live->SetSharedMaterials(std::move(materials));
            }
        }
    }
    _slots.clear();
    _outlineMat.reset();
}

void MeshOutline::Configure(OutlineMode newMode, const Color& newColor, float newSize, bool newAlwaysOn,
                            float newBrightness, float newWhiteFilter) {
    mode = newMode;
    color = newColor;
    size = newSize;
    alwaysOn = newAlwaysOn;
    brightness = newBrightness;
    whiteFilter = newWhiteFilter;
    if (!_outlineMat) {
        return;
    }
    ApplyModeKeywords();
    ApplyProperties();
    // An outline already showing stays on even when alwaysOn is turned off; only SetOutline(false)
    // hides it.
    SetOutline(alwaysOn || _visible);
}

void MeshOutline::SetOutline(bool visible) {
    _visible = visible;
    if (_outlineMat) {
        _outlineMat->SetFloat("_Enabled", visible ? 1.0f : 0.0f);
    }
}

// The two keywords exclude each other, so one is always disabled when the other is enabled. The
// "_OutlineMode" float is kept in step with them.
void MeshOutline::ApplyModeKeywords() {
    const bool normal = mode == OutlineMode::NormalOffset;
    if (normal) {
        _outlineMat->EnableKeyword("_OUTLINEMODE_NORMALOFFSET");
        _outlineMat->DisableKeyword("_OUTLINEMODE_SCALE");
    } else {
        _outlineMat->EnableKeyword("_OUTLINEMODE_SCALE");
        _outlineMat->DisableKeyword("_OUTLINEMODE_NORMALOFFSET");
    }
    _outlineMat->SetFloat("_OutlineMode", normal ? 0.0f : 1.0f);
}

void MeshOutline::ApplyProperties() {
    _outlineMat->SetColor("_Color", color);
    _outlineMat->SetFloat("_Size", ResolvedSize());
    _outlineMat->SetFloat("_Brightness", brightness);
    _outlineMat->SetFloat("_WhiteFilter", whiteFilter);
}

// Scale mode passes size through. Otherwise the size is divided by the largest target scale, so
// that scaling the model does not thicken the outline: 0.02 at scale 2 gives 0.01. The result is
// then capped at MaxHullFraction of the smallest mesh radius: a size of 0.5 at scale 1 with radius
// 0.866 comes out near 0.052.
float MeshOutline::ResolvedSize() const {
    if (mode == OutlineMode::Scale) {
        return size;
    }
    float largestScale = 0.0f;
    float smallestRadius = 0.0f;
    for (const RendererHandle& target : targetRenderers) {
        const Renderer* renderer = target.Get();
        if (renderer == nullptr) {
            continue;
        }
        largestScale = std::max(largestScale, LargestAbsComponent(renderer->GetTransform().LossyScale()));
        const float radius = MeshRadius(*renderer);
        if (radius > 0.0f && (smallestRadius <= 0.0f || radius < smallestRadius)) {
            smallestRadius = radius;
        }
    }
    // With no live target, or with all of them scaled to zero, this object's own x scale stands
    // in, and MinScale keeps the division away from zero.
    if (!(largestScale > 0.0f)) {
        largestScale = std::max(GetTransform().LossyScale().x, MinScale);
    }
    float resolved = size / std::max(largestScale, MinScale);
    if (smallestRadius > 0.0f) {
        resolved = std::min(resolved, MaxHullFraction * smallestRadius);
    }
    return resolved;
}

void MeshOutline::CollectTargets() {
    targetRenderers.clear();
    auto add = [this](Renderer* renderer) {
        if (!ShowsBillboard(*renderer)) {
            targetRenderers.emplace_back(renderer);
        }
    };
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(true)) {
        add(renderer);
    }
    for (SkinnedMeshRenderer* renderer : GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        add(renderer);
    }
}

void MeshOutline::AttachMaterial() {
    _slots.clear();
    for (const RendererHandle& target : targetRenderers) {
        Renderer* renderer = target.Get();
        if (renderer == nullptr) {
            continue;
        }
        std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
        int index = -1;
        for (std::size_t i = 0; i < materials.size(); ++i) {
            // The first outline slot is taken over, so a renderer that already has one does not
            // get a second. Its old material is not kept for later.
            if (IsOutlineMaterialLike(materials[i], *_outlineMat)) {
                index = static_cast<int>(i);
                break;
            }
        }
        if (index >= 0) {
            materials[static_cast<std::size_t>(index)] = _outlineMat;
        } else {
            materials.push_back(_outlineMat);
            index = static_cast<int>(materials.size()) - 1;
        }
        renderer->SetSharedMaterials(std::move(materials));
        _slots.emplace_back(target, index);
    }
}

}  // namespace Hobnook::Gameplay::Visual
