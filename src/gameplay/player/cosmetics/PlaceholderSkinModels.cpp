/*
 * Generates a two-bone, two-box character from a skin's profile rows and registers it for catalog
 * skins whose resources do not load. RegisterForCatalog gives each such skin a template whose
 * callback runs Build on a root object. Build derives its dimensions from the head box, then makes
 * the bones, the weighted mesh and last the renderer. Head comes before hips in the bone indices,
 * bind poses and bone list alike, and the three must keep the same order.
 */
#include "gameplay/player/cosmetics/PlaceholderSkinModels.h"

#include <memory>
#include <vector>

#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CharacterSkinResources.h"
#include "gameplay/player/cosmetics/CharacterHatProfiles.h"
#include "gameplay/player/cosmetics/CharacterHeadCoverProfiles.h"
#include "gameplay/player/cosmetics/CharacterWearableProfiles.h"
#include "gameplay/player/cosmetics/GeneratedRunArmClearance.h"
#include "gameplay/player/cosmetics/PlaceholderMeshes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::GameObject;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Vector3;
using Platform::Render::BoneWeight;
using Platform::Render::Mesh;

namespace {

// Supplies the shape for a skin without rows of its own. Its wearable and head-cover rows must
// exist, since the result of the second lookup is not checked.
constexpr const char* FallbackSkin = "duck.default";

struct HeadShape {
    Vector3 min;
    Vector3 max;
};

// The head box: its front face on the glasses anchor, its top at the hat anchor.
HeadShape HeadFor(const std::string& skinId) {
    Vector3 hat;
    Vector3 glasses;
    float hatWidth = 0.0f;
    float glassesWidth = 0.0f;
    if (!CharacterWearableProfiles::TryGet(skinId, hat, hatWidth, glasses, glassesWidth)) {
        CharacterWearableProfiles::TryGet(FallbackSkin, hat, hatWidth, glasses, glassesWidth);
    }
    // A hat-table row overrides the wearable anchor. It is read into a separate variable so that a
    // miss leaves the anchor already found intact.
    Vector3 measured;
    float width = 0.0f;
    Vector3 rotation;
    if (CharacterHatProfiles::TryGet(skinId, measured, width, rotation)) {
        hat = measured;
    }
    Vector3 size;
    if (!CharacterHeadCoverProfiles::TryGet(skinId, size)) {
        CharacterHeadCoverProfiles::TryGet(FallbackSkin, size);
    }
    // For example, rabbit.tripo-1-strawberry has its hat at y = 1.41991 and a cover height of
    // 0.83886, which puts the underside of its head at about 0.581. Only y is taken from the hat
    // anchor.
    return {{glasses.x - size.x * 0.5f, hat.y - size.y, glasses.z - size.z},
            {glasses.x + size.x * 0.5f, hat.y, glasses.z}};
}

}  // namespace

void PlaceholderSkinModels::Build(GameObject& root, const std::string& skinId) {
    const HeadShape head = HeadFor(skinId);
    const Vector3 headCentre = (head.min + head.max) * 0.5f;
    const Vector3 headBone(0.0f, headCentre.y, headCentre.z);
    const Vector3 hipsBone(0.0f, head.min.y * 0.5f, headCentre.z);

    GameObject* hips = GameObject::Create(HipsBoneName, &root.GetTransform());
    hips->GetTransform().SetLocalPosition(hipsBone);
    GameObject* headObject = GameObject::Create("mixamorig:Head", &hips->GetTransform());
    // Local to the hips, so their offset is subtracted to leave the head bone at headBone in root
    // space.
    headObject->GetTransform().SetLocalPosition(headBone - hipsBone);

    auto mesh = std::make_shared<Mesh>(root.Name() + "_body");
    PlaceholderMeshes::AddBox(*mesh, head.min, head.max);
    // Must be read between the two AddBox calls: boxes are appended, so vertices below this count
    // belong to the head and the rest to the body.
    const int headVertices = mesh->VertexCount();
    const float bodyHalf = (head.max.x - head.min.x) * 0.35f;
    PlaceholderMeshes::AddBox(*mesh, {headCentre.x - bodyHalf, 0.0f, headCentre.z - bodyHalf},
                              {headCentre.x + bodyHalf, head.min.y, headCentre.z + bodyHalf});
    std::vector<BoneWeight> weights(static_cast<size_t>(mesh->VertexCount()));
    for (size_t v = 0; v < weights.size(); ++v) {
        weights[v].boneIndex[0] = static_cast<int>(v) < headVertices ? 0 : 1;
        weights[v].weight[0] = 1.0f;
    }
    mesh->SetBoneWeights(std::move(weights));
    // The bones start unrotated, so each bind pose is just the inverse of the bone's translation;
    // in the rest pose the two cancel and the boxes stay where they were built.
    mesh->SetBindPoses({Matrix4x4::Translate(-headBone), Matrix4x4::Translate(-hipsBone)});

    GameObject* body = GameObject::Create(BodyName, &root.GetTransform());
    auto* renderer = body->AddComponent<Platform::Render::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones({&headObject->GetTransform(), &hips->GetTransform()});
    renderer->SetRootBone(&hips->GetTransform());
    // Keeps running hands out of the head, as on the skins' own models.
    root.AddComponent<GeneratedRunArmClearance>();
}

Platform::Engine::ObjectTemplate PlaceholderSkinModels::Template(const std::string& skinId) {
    std::string name = skinId;
    for (char& c : name) {
        if (c == '.') {
            c = '_';
        }
    }
    // The callback holds its own copy of skinId, so the template may outlive the argument. Only
    // the name loses its dots; Build still gets the dotted id that keys the profile tables.
    return {name, [skinId](GameObject& root) { Build(root, skinId); }};
}

int PlaceholderSkinModels::RegisterForCatalog(const Config::CharacterCatalog& catalog,
                                              Platform::Engine::ResourceStore& store) {
    int registered = 0;
    for (const Config::CharacterCatalog::CharacterDef& character : catalog.Characters()) {
        for (const Config::CharacterCatalog::SkinDef& skin : character.skins) {
            const std::string& path = skin.resourcesPath;
            if (path.empty() || Config::CharacterSkinResources::Load(path) != nullptr) {
                continue;
            }
            const std::string modelPath = path + ModelFolder;
            // The template has to be in the store before LoadTemplate can return it for the same
            // path.
            store.RegisterTemplate(modelPath, Template(character.characterId + "." + skin.EffectiveId()));
            auto resources = std::make_shared<Config::CharacterSkinResources>();
            resources->model.objectTemplate = store.LoadTemplate(modelPath);
            if (resources->model.objectTemplate != nullptr &&
                Config::CharacterSkinResources::Register(path, std::move(resources))) {
                ++registered;
            }
        }
    }
    return registered;
}

}  // namespace Hobnook::Gameplay::Player
