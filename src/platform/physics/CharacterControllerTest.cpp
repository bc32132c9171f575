/*
 * Checks the controller in a small scene with a floor whose top is at y = 0 and a capsule whose
 * feet are at its object's position. Positions after a Move can therefore be compared directly
 * with surface heights. The cases cover walls, grounding, ceilings, ignored layers, disabling, and
 * a falling body that meets the capsule.
 */
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/PhysicsTestScene.h"

namespace Platform::Physics {
namespace {

class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        scene.AddBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        player = Platform::Engine::GameObject::Create("Player");
        player->SetLayer(9);
        // The small gap starts the capsule just clear of the floor, so contact comes from the
        // motion under test. With height 1.8, a center at 0.9 puts the feet at the origin.
        player->GetTransform().SetPosition({0, 0.001f, 0});
        capsule = player->AddComponent<CharacterController>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
    }

    PhysicsTestScene scene;
    Platform::Engine::GameObject* player = nullptr;
    CharacterController* capsule = nullptr;
};

TEST_F(CharacterControllerTest, StopsAtWallAndReportsItsNormal) {
    BoxCollider* wall = scene.AddBox("Wall", {2, 1, 0}, {0.2f, 2, 4});
    std::vector<ControllerColliderHit> reported;
    capsule->ColliderHit.Subscribe([&](const ControllerColliderHit& hit) { reported.push_back(hit); });

    // A forward move into the wall, with the usual downward push keeping it on the floor.
    const unsigned flags = capsule->Move({3, -0.04f, 0.5f});

    // Wall center less half its thickness less the capsule radius gives 1.5.
    EXPECT_NEAR(player->GetTransform().Position().x, 2.0f - 0.1f - 0.4f, 1e-3f) << "stopped at the wall";
    EXPECT_NEAR(player->GetTransform().Position().z, 0.5f, 1e-3f) << "slid along it";
    EXPECT_TRUE(flags & CollisionSides);
    EXPECT_TRUE(flags & CollisionBelow);
    EXPECT_TRUE(capsule->IsGrounded());
    const ControllerColliderHit* wallHit = nullptr;
    for (const ControllerColliderHit& hit : reported) {
        if (hit.collider == wall) {
            wallHit = &hit;
        }
    }
    ASSERT_NE(wallHit, nullptr);
    EXPECT_NEAR(wallHit->normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(wallHit->normal.y, 0.0f, 1e-3f);
    // The capsule meets floor and wall in many slices, yet each is reported once.
    EXPECT_EQ(reported.size(), capsule->LastHits().size()) << "each collider once";
    EXPECT_EQ(reported.size(), 2u) << "floor and wall";
}

TEST_F(CharacterControllerTest, GroundedOnlyWhileSomethingIsBelow) {
    struct Case {
        Vector3 start;
        Vector3 motion;
        bool grounded;
        float endY;
    };
    const Case cases[] = {
        {{0, 0.001f, 0}, {0, -0.05f, 0}, true, 0.0f},       // pressed into the floor
        {{0, 1, 0}, {0, -0.05f, 0}, false, 0.95f},          // in the air
        {{30, 0.001f, 0}, {0, -0.05f, 0}, false, -0.049f},  // past the floor's edge
        {{0, 0.001f, 0}, {0, 2, 0}, false, 2.001f},         // jumping up
    };
    // One controller runs all the rows in turn, so the second row also shows that Move drops the
    // grounded flag left by the first.
    for (const Case& c : cases) {
        player->GetTransform().SetPosition(c.start);
        capsule->Move(c.motion);
        EXPECT_EQ(capsule->IsGrounded(), c.grounded) << c.start.x << "," << c.start.y;
        // In the third row the floor ends at x = 10, so the full drop happens: 0.001 - 0.05 =
        // -0.049.
        EXPECT_NEAR(player->GetTransform().Position().y, c.endY, 1e-3f) << c.start.x << "," << c.start.y;
    }
}

TEST_F(CharacterControllerTest, CeilingAndIgnoredLayers) {
    scene.AddBox("Ceiling", {0, 2.5f, 0}, {4, 0.2f, 4});
    EXPECT_TRUE(capsule->Move({0, 1, 0}) & CollisionAbove);
    // The ceiling's underside is at 2.5 - 0.1 = 2.4, and the head is 1.8 above the feet, so the
    // rise of 1 is cut to about 0.6.
    EXPECT_NEAR(player->GetTransform().Position().y, 2.4f - 1.8f, 1e-3f);

    player->GetTransform().SetPosition({0, 0.001f, 0});
    scene.AddBox("Crate", {1, 0.5f, 0}, {0.4f, 1, 1}, 11);
    scene.world.Layers().IgnoreLayerCollision(9, 11);
    // The crate fills x from 0.8 to 1.2 on the path, so reaching 2 is possible only if the layer
    // pair is skipped.
    capsule->Move({2, 0, 0});
    EXPECT_NEAR(player->GetTransform().Position().x, 2.0f, 1e-3f) << "passes through an ignored layer";
}

TEST_F(CharacterControllerTest, DisabledCapsuleIgnoresMovesAndCanBePlaced) {
    capsule->SetEnabled(false);
    EXPECT_EQ(capsule->Move({1, 0, 0}), CollisionNone);
    EXPECT_NEAR(player->GetTransform().Position().x, 0.0f, 1e-6f);
    player->GetTransform().SetPosition({5, 3, 5});  // a respawn
    capsule->SetEnabled(true);
    // Ending at 3 - 0.1 = 2.9 shows that the move starts from the new place, with nothing
    // remembered from before the capsule was disabled.
    capsule->Move({0, -0.1f, 0});
    EXPECT_NEAR(player->GetTransform().Position().x, 5.0f, 1e-6f);
    EXPECT_NEAR(player->GetTransform().Position().y, 2.9f, 1e-4f);
}

TEST_F(CharacterControllerTest, ThrownItemsHitTheCapsule) {
    Rigidbody* item = scene.AddBodyTo(scene.AddBox("Item", {0, 3, 0}, {0.3f, 0.3f, 0.3f}, 11), 0.1f);
    scene.RunSeconds(2.0f);
    // The capsule top is at 1.8 + 0.001, and the item's center rests half its height, 0.15, above
    // that.
    EXPECT_NEAR(item->Position().y, 1.8f + 0.001f + 0.15f, 0.01f) << "lands on the player's head";
}

}  // namespace
}  // namespace Platform::Physics
