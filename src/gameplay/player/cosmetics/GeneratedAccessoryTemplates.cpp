#include "gameplay/player/cosmetics/GeneratedAccessoryTemplates.h"

#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "gameplay/player/cosmetics/HeadCoverFit.h"
#include "gameplay/player/cosmetics/PlaceholderMeshes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResourceStore.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Hobnook::Gameplay::Player {

using Config::GeneratedAccessoryCatalog;
using Platform::Engine::GameObject;
using Platform::Engine::Vector3;

namespace {

void AddMesh(GameObject& root, std::shared_ptr<Platform::Render::Mesh> mesh) {
    GameObject* child = GameObject::Create(GeneratedAccessoryTemplates::MeshObjectName, &root.GetTransform());
    child->AddComponent<Platform::Render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    child->AddComponent<Platform::Render::MeshRenderer>();
}

}  // namespace

Platform::Engine::ObjectTemplate GeneratedAccessoryTemplates::Hat(const std::string& variant) {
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
        if ((!isHat && !isGlasses) || variant.empty() || !GeneratedCosmeticEquipment::IsSafeId(variant)) {
            continue;
        }
        const std::string path =
            std::string(GeneratedCosmeticEquipment::TemplateFolder) + item.category + "/" + variant;
        if (store.LoadTemplate(path) != nullptr) {
            continue;
        }
        store.RegisterTemplate(path, isHat ? Hat(variant) : Glasses(variant));
        ++registered;
    }
    return registered;
}

}  // namespace Hobnook::Gameplay::Player
