/*
 * Checks that the backdrop lends the camera a sky and gives it back, and that the floor shadow
 * follows the tiles it covers. The fixture registers four shaders and creates a solid-colour
 * camera; each test then places its tiles before calling AddBackdrop, because the sky and shadow
 * are already inspected straight after that call. Later changes to tiles are seen only after Frame
 * has run. The redraw counter stands in for looking at pixels: it tells whether the mask was drawn
 * again.
 */
#include "gameplay/presentation/visuals/PastelKitchenBackdrop.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"
#include "platform/render/Skybox.h"

namespace Hobnook::Gameplay::Environment {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;
using Platform::Render::Camera;
using Platform::Render::CameraClearFlags;
using Platform::Render::MeshRenderer;
using Platform::Render::PrimitiveType;
using Platform::Render::Primitives;
using Platform::Render::Shader;
using Platform::Render::Skybox;

// The clock is declared before the runtime because members are initialised in declaration order
// and the runtime is built from the clock.
class PastelKitchenBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before any backdrop is added, so that its shaders are there when it is
        // enabled. The registry is static, hence the reset in TearDown.
        for (const char* name : {PastelKitchenBackdrop::SkyShader, PastelKitchenBackdrop::ShadowShader,
                                 PastelKitchenBackdrop::MaskShader, PastelKitchenBackdrop::BlurShader}) {
            Shader::Register(name, {});
        }
        cameraObject = GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        // A starting value other than Skybox, so that both the takeover and the return show up in
        // ClearFlags.
        camera->SetClearFlags(CameraClearFlags::SolidColor);
    }
    void TearDown() override { Shader::ResetRegistry(); }

    MeshRenderer* Tile(const char* name, float x, GameObject* parent = nullptr) {
        GameObject* tile = Primitives::Create(PrimitiveType::Cube, parent ? &parent->GetTransform() : nullptr);
        tile->SetName(name);
        tile->GetTransform().SetPosition({x, 0.0f, 0.0f});
        return tile->GetComponent<MeshRenderer>();
    }
    PastelKitchenBackdrop* AddBackdrop() { return cameraObject->AddComponent<PastelKitchenBackdrop>(); }
    void Frame() {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(PastelKitchenBackdropTest, SkyTakesOverTheCameraAndGivesItBackOnDisable) {
    PastelKitchenBackdrop* backdrop = AddBackdrop();
    // SetUp adds no Skybox, so one found here was added by the backdrop itself.
    Skybox* skybox = cameraObject->GetComponent<Skybox>();
    ASSERT_NE(skybox, nullptr);
    EXPECT_TRUE(skybox->Enabled());
    EXPECT_EQ(skybox->GetMaterial(), backdrop->Sky());
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::Skybox);
    EXPECT_EQ(backdrop->Shadow(), nullptr) << "nothing named as floor: no shadow";

    backdrop->SetEnabled(false);
    EXPECT_FALSE(skybox->Enabled()) << "the added sky component stays, disabled again";
    EXPECT_EQ(skybox->GetMaterial(), nullptr);
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
    backdrop->SetEnabled(true);
    EXPECT_EQ(skybox->GetMaterial(), backdrop->Sky());
}

TEST_F(PastelKitchenBackdropTest, MissingSkyShaderLogsAndLeavesTheCamera) {
    // Undoes the registration from SetUp, so the sky shader is missing when the backdrop is
    // enabled. The log capture has to exist before that moment.
    Shader::ResetRegistry();
    Platform::Engine::LogCapture logs;
    AddBackdrop();
    EXPECT_TRUE(logs.Contains("[PastelBackdrop] Missing background shader.", Platform::Engine::LogLevel::Error));
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
}

TEST_F(PastelKitchenBackdropTest, FloorsFoundByNameAreRedrawnOnlyWhenTheyChange) {
    GameObject* kitchen = GameObject::Create("Floor");
    MeshRenderer* a = Tile("tile_a", 0.0f, kitchen);
    MeshRenderer* b = Tile("FLOOR_INSIDE_2", 4.0f);
    // Matches no floor name, so it must stay out of both the count of 2 and the rectangle below.
    Tile("Counter", 8.0f);
    PastelKitchenBackdrop* backdrop = AddBackdrop();
    ASSERT_NE(backdrop->Shadow(), nullptr);
    EXPECT_EQ(backdrop->FloorCount(), 2);
    EXPECT_EQ(backdrop->SilhouetteRedrawCount(), 1);
    // With cubes one unit wide at x 0 and 4, the floor spans -0.5 to 4.5. The expected start of
    // -3.5 and width of 11 leave 3 units on each side: -0.5 - 3 = -3.5 and 5 + 6 = 11.
    const auto rect = backdrop->MaskMaterial()->GetVector("_WorldRect");
    EXPECT_FLOAT_EQ(rect.x, -3.5f);
    EXPECT_FLOAT_EQ(rect.z, 11.0f);

    Frame();
    Frame();
    EXPECT_EQ(backdrop->SilhouetteRedrawCount(), 1) << "nothing changed, nothing drawn";

    a->GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    b->GetTransform().SetPosition({4.0f, 0.0f, 1.0f});
    Frame();
    EXPECT_EQ(backdrop->SilhouetteRedrawCount(), 2) << "two tiles moved: one redraw";

    // An inactive object and a disabled renderer both count as hidden. With no visible tile left
    // the shadow object is switched off, not destroyed, so Shadow() still returns it.
    a->GetGameObject().SetActive(false);
    b->SetEnabled(false);
    Frame();
    EXPECT_FALSE(backdrop->Shadow()->ActiveSelf());
    b->SetEnabled(true);
    Frame();
    EXPECT_TRUE(backdrop->Shadow()->ActiveSelf());
    // Hiding both tiles and bringing one back adds a single redraw to the previous 2.
    EXPECT_EQ(backdrop->SilhouetteRedrawCount(), 3);
}

TEST_F(PastelKitchenBackdropTest, GivenFloorsReplaceTheSceneSearchAndAnEmptyListRemovesTheShadow) {
    // Stays in the scene throughout, so a renewed search would find it and bring the shadow back.
    Tile("Floor", 0.0f);
    PastelKitchenBackdrop* backdrop = AddBackdrop();
    ASSERT_NE(backdrop->Shadow(), nullptr);
    MeshRenderer* placed = Tile("editor_tile", 10.0f);
    backdrop->SetFloorRenderers({placed});
    EXPECT_EQ(backdrop->FloorCount(), 1) << "given floors need no name";
    // An empty list is still an explicit choice, different from never having called this, and it
    // has to survive the disable and enable below.
    backdrop->SetFloorRenderers({});
    EXPECT_EQ(backdrop->Shadow(), nullptr);
    backdrop->SetEnabled(false);
    backdrop->SetEnabled(true);
    EXPECT_EQ(backdrop->Shadow(), nullptr) << "the scene is not searched again";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Environment
