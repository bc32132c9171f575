/*
 * Runs the belt through its whole life on a real renderer: choosing a slot, swapping the material,
 * changing speed and handing the slot back on destruction. The first test repeats this for three
 * slot values and, in one of them, has another material take the slot first. The second removes
 * the shader and expects a warning with the renderer untouched.
 */
#include "gameplay/presentation/visuals/ScrollingUVBelt.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/presentation/visuals/VisualsTestFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Visual {
namespace {

using Testing::VisualsTest;
using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::Object;
using Platform::Render::Material;
using Platform::Render::MeshFilter;
using Platform::Render::MeshRenderer;
using Platform::Render::PrimitiveType;
using Platform::Render::Primitives;
using Platform::Render::Shader;
using MaterialPtr = std::shared_ptr<Material>;

TEST_F(VisualsTest, BeltReplacesItsSlotAndGivesItBackOnlyWhenStillItsOwn) {
    struct Case {
        int slot;
        int expected;
    };
    // The renderer gets two materials, so -3 is below the range and 5 above it, and both land on
    // 0. Slot 1 is valid and kept.
    const Case cases[] = {{-3, 0}, {5, 0}, {1, 1}};
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Belt");
        // Kept inactive while it is put together, so that Awake runs at SetActive(true) and sees
        // the materials and the chosen slot. On an active object it would run inside AddComponent,
        // with the slot still at its default.
        object->SetActive(false);
        object->AddComponent<MeshFilter>();
        MeshRenderer* beltRenderer = object->AddComponent<MeshRenderer>();
        auto first = std::make_shared<Material>(litShader);
        auto texture = std::make_shared<Platform::Render::Texture2D>(4, 4);
        first->SetTexture("_BaseMap", texture);
        auto second = std::make_shared<Material>(litShader);
        beltRenderer->SetSharedMaterials({first, second});
        ScrollingUVBelt* belt = object->AddComponent<ScrollingUVBelt>();
        belt->materialSlot = c.slot;
        object->SetActive(true);
        EXPECT_EQ(belt->Slot(), c.expected) << c.slot;
        const MaterialPtr beltMaterial = belt->BeltMaterial();
        ASSERT_TRUE(beltMaterial);
        EXPECT_EQ(beltRenderer->SharedMaterials()[static_cast<std::size_t>(c.expected)], beltMaterial);
        EXPECT_EQ(beltMaterial->Name(), "HNScrollingUV (instance)");
        // Only the first material was given a texture, so slot 1 has none to carry over.
        if (c.expected == 0) {
            EXPECT_EQ(beltMaterial->GetTexture("_BaseMap"), texture);
        }
        belt->SetSpeed(ScrollingUVBelt::DeliverySpeed);
        EXPECT_FLOAT_EQ(beltMaterial->GetFloat("_Speed"), 1.2f);
        if (c.slot == 1) {
            auto other = std::make_shared<Material>(litShader);
            // Takes the belt's material out of slot 1 before the belt goes; putting the original
            // back now would wipe out the newcomer.
            beltRenderer->SetSharedMaterials({first, other});
            Object::DestroyImmediate(belt);
            EXPECT_EQ(beltRenderer->SharedMaterials()[1], other) << "someone else's slot is left alone";
        } else {
            Object::DestroyImmediate(belt);
            EXPECT_EQ(beltRenderer->SharedMaterials()[0], first);
        }
    }
}

TEST_F(VisualsTest, BeltWithoutItsShaderWarnsAndLeavesTheRenderer) {
    // Empties the registry so that Awake finds no shader. The capture starts before AddComponent
    // because the object is active and the warning comes during that call.
    Shader::ResetRegistry();
    LogCapture logs;
    GameObject* object = GameObject::Create("Conveyor");
    object->AddComponent<MeshFilter>();
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(litShader);
    renderer->SetSharedMaterials({material});
    object->AddComponent<ScrollingUVBelt>();
    EXPECT_TRUE(logs.Contains("[ScrollingUVBelt] Shader HN/Unlit/ScrollingUV not found on Conveyor"));
    EXPECT_EQ(renderer->SharedMaterials()[0], material);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Visual
