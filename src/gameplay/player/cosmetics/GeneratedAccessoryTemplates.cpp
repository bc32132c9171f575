/*
 * Describes hats and glasses as object templates with code-made meshes and registers them by path.
 * A template pairs a name with a function that fills in a root object, so mesh and material are
 * built when that function runs, not on registration. RegisterForCatalog walks the accessory
 * catalog and adds what the store lacks.
 */
#include "gameplay/player/cosmetics/GeneratedAccessoryTemplates.h"

#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "gameplay/player/cosmetics/HeadCoverFit.h"
#include "gameplay/player/cosmetics/PlaceholderMeshes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResourceStore.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace Hobnook::Gameplay::Player {

using Config::GeneratedAccessoryCatalog;
using Platform::Engine::GameObject;
using Platform::Engine::Vector3;

namespace {

// A textured stand-in material, so that the model host's body material
// (which fills untextured slots) does not paint the accessory in the skin's colours.
std::shared_ptr<Platform::Render::Material> PlaceholderMaterial(const std::string& name) {
    auto material = std::make_shared<Platform::Render::Material>(
        Platform::Render::Shader::Find("Universal Render Pipeline/Unlit"));
    material->SetName(name + " (placeholder)");
    material->SetTexture("_BaseMap", std::make_shared<Platform::Render::Texture2D>(2, 2));
    return material;
}

void AddMesh(GameObject& root, std::shared_ptr<Platform::Render::Mesh> mesh) {
    GameObject* child = GameObject::Create(GeneratedAccessoryTemplates::MeshObjectName, &root.GetTransform());
    // The name is copied before the mesh pointer is moved into the filter, after which the pointer
    // may be empty.
    const std::string name = mesh->Name();
    child->AddComponent<Platform::Render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    child->AddComponent<Platform::Render::MeshRenderer>()->SetSharedMaterial(PlaceholderMaterial(name));
}

}  // namespace

Platform::Engine::ObjectTemplate GeneratedAccessoryTemplates::Hat(const std::string& variant) {
    // The box stands on the socket's origin, from -0.5 to 0.5 in x and z and upwards from 0 in y.
    // The head-cover test counts on a helmet that is 1 wide and 1 high. The lambda copies both
    // values, since the template outlives this call.
    const float height = HeadCoverFit::IsHeadCover(variant) ? 1.0f : 0.5f;
    return {variant, [variant, height](GameObject& root) {
                AddMesh(root, PlaceholderMeshes::Box(variant, Vector3(-0.5f, 0.0f, -0.5f),
                                                     Vector3(0.5f, height, 0.5f)));
            }};
}

Platform::Engine::ObjectTemplate GeneratedAccessoryTemplates::Glasses(const std::string& variant) {
    return {variant, [variant](GameObject& root) { AddMesh(root, PlaceholderMeshes::Glasses(variant)); }};
}

int GeneratedAccessoryTemplates::RegisterForCatalog(Platform::Engine::ResourceStore& store) {
    int registered = 0;
    for (const GeneratedAccessoryCatalog::Item& item : GeneratedAccessoryCatalog::Items()) {
        const std::string variant = item.Variant();
        const bool isHat = item.category == GeneratedAccessoryCatalog::HatsCategory;
        const bool isGlasses = item.category == GeneratedAccessoryCatalog::GlassesCategory;
        // Equip refuses ids that fail IsSafeId, so a template registered for one could not be
        // worn.
        if ((!isHat && !isGlasses) || variant.empty() || !GeneratedCosmeticEquipment::IsSafeId(variant)) {
            continue;
        }
        // Equip builds its lookup path from the same parts, so the two must stay alike: variant
        // 07-bucket of the hats becomes "GeneratedAccessories/hats/07-bucket".
        const std::string path =
            std::string(GeneratedCosmeticEquipment::TemplateFolder) + item.category + "/" + variant;
        // A path that is already taken keeps its template and is not counted, so a second call on
        // the same store and catalog returns 0.
        if (store.LoadTemplate(path) != nullptr) {
            continue;
        }
        store.RegisterTemplate(path, isHat ? Hat(variant) : Glasses(variant));
        ++registered;
    }
    return registered;
}

}  // namespace Hobnook::Gameplay::Player
