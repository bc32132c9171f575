/*
 * Gives the preview tests a scene whose time moves only when they ask, and box models whose bounds
 * are known in advance. BoxesTemplate wraps BuildBoxes, so a model is built when the template is
 * used and not when it is declared. PreviewScene then steps the clock and the runtime together.
 */
#pragma once

// Shared by the preview tests: a runtime on a manual clock with the
// placeholder accessories and models, and simple skinned models built here.

#include <memory>
#include <string>
#include <vector>

#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/cosmetics/CosmeticsTestScene.h"
#include "gameplay/player/cosmetics/PlaceholderMeshes.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace HN::UI::Screens::Testing {

using Platform::Engine::GameObject;
using Platform::Engine::Vector3;

// A model of boxes, each given by its min and max corner, skinned to one root bone.
inline void BuildBoxes(GameObject& root, const std::vector<std::pair<Vector3, Vector3>>& boxes) {
    GameObject* bone = GameObject::Create("mixamorig:Hips", &root.GetTransform());
    auto mesh = std::make_shared<Platform::Render::Mesh>("boxes");
    for (const auto& [min, max] : boxes) {
        Hobnook::Gameplay::Player::PlaceholderMeshes::AddBox(*mesh, min, max);
    }
    // Sized after all boxes are added, because the mesh needs one entry per vertex. Each vertex
    // puts its full weight on one influence, so the boxes follow the bone rigidly.
    std::vector<Platform::Render::BoneWeight> weights(static_cast<size_t>(mesh->VertexCount()));
    for (auto& weight : weights) {
        weight.weight[0] = 1.0f;
    }
    mesh->SetBoneWeights(std::move(weights));
    // One bind pose for the one bone. Identity fits because the bone is created at the root's
    // origin, so the corners given are also the corners at rest.
    mesh->SetBindPoses({Platform::Engine::Matrix4x4::Identity()});
    GameObject* body = GameObject::Create("Body", &root.GetTransform());
    auto* renderer = body->AddComponent<Platform::Render::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones({&bone->GetTransform()});
    renderer->SetRootBone(&bone->GetTransform());
}

inline Platform::Engine::ObjectTemplate BoxesTemplate(std::string name,
                                                      std::vector<std::pair<Vector3, Vector3>> boxes) {
    // The boxes are captured by value, so the template stays valid after the caller's list is
    // gone.
    return {std::move(name), [boxes](GameObject& root) { BuildBoxes(root, boxes); }};
}

class PreviewScene : public Hobnook::Gameplay::Player::CosmeticsTest::Scene {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // Clears the shared catalog, so one set by an earlier test doesn't carry over.
    PreviewScene() { Hobnook::Config::CharacterCatalog::SetInstance(nullptr); }

    void Frames(int count, float seconds = FrameSeconds) {
        // The cast is to a reference, so a runtime on another clock throws std::bad_cast instead
        // of running with real time.
        auto& manual = dynamic_cast<Platform::Engine::ManualClock&>(runtime.Clock());
        for (int i = 0; i < count; ++i) {
            // Time moves first, so the frame that follows already sees it; Frames(12) makes 0.2 s.
            manual.Advance(seconds);
            runtime.RunFrame();
        }
    }

    // The packaged catalog's default duck.
    static const Hobnook::Config::CharacterCatalog::SkinDef* Duck() {
        const auto* catalog = Hobnook::Config::CharacterCatalog::Instance();
        const auto* duck = catalog != nullptr ? catalog->GetCharacter("duck") : nullptr;
        return duck != nullptr ? duck->GetDefaultSkin() : nullptr;
    }
};

}  // namespace HN::UI::Screens::Testing
