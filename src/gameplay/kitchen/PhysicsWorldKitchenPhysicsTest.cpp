/*
 * Runs the kitchen physics in a scene that holds a server and a client in one process, and checks
 * downward probes, body attachment, contacts between items and a client's own flight. Solids are
 * boxes of size 1, so each expected distance follows from a top or a face half a unit from the
 * centre. Layer numbers are mostly written out as plain figures, which makes a change to the
 * game's layers show up here.
 */
#include "gameplay/kitchen/PhysicsWorldKitchenPhysics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::CounterSpec;
using Testing::KitchenTestScene;
using Testing::Make;

class PhysicsWorldKitchenPhysicsTest : public ::testing::Test {
protected:
    KitchenTestScene scene{1, {{Vector3(3.0f, 0.0f, 0.0f), 20, Make<BaseCounter>()}}, RecipeBook(std::vector<RecipeEntry>{})};

    // A static solid box of size 1 centred at position, on the given layer.
    void AddSolid(const std::string& name, const Vector3& position, int layer, bool trigger = false) {
        Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        object->AddComponent<Platform::Physics::BoxCollider>()->SetIsTrigger(trigger);
    }
};

TEST_F(PhysicsWorldKitchenPhysicsTest, DownwardProbesHitTheFloorAndTheServersCountersThroughTheirMask) {
    // The boxes span y 0.5 to 1.5 and stand 2 apart along x, so a ray down through one centre
    // cannot touch its neighbour.
    AddSolid("PlayerBox", Vector3(10.0f, 1.0f, 0.0f), 9);
    AddSolid("BoundaryBox", Vector3(12.0f, 1.0f, 0.0f), 10);
    AddSolid("ItemBox", Vector3(14.0f, 1.0f, 0.0f), 11);
    AddSolid("Trigger", Vector3(16.0f, 1.0f, 0.0f), 0, true);
    AddSolid("Shelf", Vector3(18.0f, 1.0f, 0.0f), 0);
    CounterBase* serverCounter = &scene.ServerCounter(0);

    struct Case {
        const char* what;
        Vector3 origin;
        float length;
        std::optional<float> distance;
        CounterBase* counter;
    };
    // Rays start at y 2. A box centred at y 1 has its top at 1.5, so a hit on it reads 0.5, while
    // a box that is left out lets the ray through to the floor at 2. The counter's 1.5 puts its
    // top at y 0.5, out of reach for a ray of length 1.
    const Case cases[] = {
        {"the floor", Vector3(0.0f, 2.0f, 0.0f), 3.0f, 2.0f, nullptr},
        {"the server's counter top, not the client's copy", Vector3(3.0f, 2.0f, 0.0f), 3.0f, 1.5f, serverCounter},
        {"too short to reach the counter", Vector3(3.0f, 2.0f, 0.0f), 1.0f, std::nullopt, nullptr},
        {"players are left out", Vector3(10.0f, 2.0f, 0.0f), 3.0f, 2.0f, nullptr},
        {"the map boundary is left out", Vector3(12.0f, 2.0f, 0.0f), 3.0f, 2.0f, nullptr},
        {"kitchen items are left out", Vector3(14.0f, 2.0f, 0.0f), 3.0f, 2.0f, nullptr},
        {"triggers are left out", Vector3(16.0f, 2.0f, 0.0f), 3.0f, 2.0f, nullptr},
        {"any other solid is hit", Vector3(18.0f, 2.0f, 0.0f), 3.0f, 0.5f, nullptr},
        {"past the floor's edge", Vector3(0.0f, 2.0f, 2000.0f), 3.0f, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<KitchenRayHit> hit = IKitchenPhysics::ProbeDown(c.origin, c.length);
        // Asserting that both are present or both absent makes the reads of hit and distance below
        // valid.
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.what;
        if (hit) {
            EXPECT_NEAR(hit->distance, *c.distance, 1e-4f) << c.what;
            EXPECT_NEAR(hit->point.y, c.origin.y - *c.distance, 1e-4f) << c.what;
            EXPECT_EQ(hit->counter, c.counter) << c.what;
        }
    }
}

TEST_F(PhysicsWorldKitchenPhysicsTest, OnlyTheServersItemsGetABodyOnTheItemLayerAndPlayersPassThroughThem) {
    KitchenObject* bread = scene.ServerManager().SpawnToCounter(&scene.ServerCounter(0), "bread", {});
    ASSERT_NE(bread, nullptr);
    // The body comes with the first push to the world and not with the spawn, so frames must run
    // before it is looked up.
    scene.Frames(2);
    scene.Sync();

    const Platform::Physics::Rigidbody* body = bread->GetComponent<Platform::Physics::Rigidbody>();
    const Platform::Physics::BoxCollider* box = bread->GetComponent<Platform::Physics::BoxCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(bread->GetGameObject().Layer(), PhysicsLayers::KitchenObjectLayer);
    EXPECT_EQ(box->Size(), scene.tuning.hitDetectorBox);
    EXPECT_TRUE(body->IsKinematic()) << "an item on a counter does not fly";
    EXPECT_FALSE(box->Enabled()) << "nor does it collide";
    EXPECT_FLOAT_EQ(body->Mass(), scene.tuning.objectMass);

    KitchenObject* remote = scene.OnClient(0, bread);
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->GetComponent<Platform::Physics::Rigidbody>(), nullptr) << "clients never simulate items";
    // This is the rule PhysicsLayers::Setup applies when the physics component wakes; the server's
    // item body alone would not bring it.
    EXPECT_TRUE(scene.world->Layers().GetIgnoreLayerCollision(9, PhysicsLayers::KitchenObjectLayer));
}

TEST_F(PhysicsWorldKitchenPhysicsTest, AThrownItemThatLandsOnALooseItemDropsDeadOnIt) {
    KitchenObject* loose = scene.ServerManager().SpawnObject("bread", {}, Vector3(0.0f, 0.115f, -7.0f));
    ASSERT_NE(loose, nullptr);
    scene.ServerManager().MakeFree(loose);
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -3.0f));
    KitchenObject* tomato = scene.ServerManager().SpawnToPlayer(&player, "tomato", {});
    scene.tuning.throwSpeed = 0.05f;  // 0.5 m/s: it comes down well within the loose item's top
    // The throw starts at z -6.9, just short of the loose item's centre at -7, and heads along
    // negative z from y 0.5, so it falls onto that item.
    ASSERT_TRUE(scene.ServerManager().TryThrow(&player, Vector3(0.0f, 0.5f, -6.9f), Vector3(0.0f, 0.0f, -1.0f)));

    scene.Seconds(1.0f);
    const Vector3 at = tomato->GetTransform().Position();
    // The loose item's centre is half a box height above the floor, so its top is at one box
    // height. The landed item's centre lies another half above that, which makes 1.5.
    const float restHeight = scene.tuning.hitDetectorBox.y * 1.5f;
    EXPECT_NEAR(at.y, restHeight, 1e-3f) << "on top of the loose item, not through it";
    EXPECT_GT(at.z, -7.9f) << "its flight ended at the contact";
    // The contact must have taken the sideways speed; the vertical part is not checked here.
    EXPECT_NEAR(tomato->Body().velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(tomato->Body().velocity.z, 0.0f, 1e-5f);
    EXPECT_EQ(loose->GetTransform().Position(), Vector3(0.0f, 0.115f, -7.0f)) << "a loose item is not pushed";
}

TEST(PhysicsWorldKitchenPhysicsFlight, AClientsOwnFlightStopsAtSolidsButNotAtPlayersOrTheMapBoundary) {
    struct Case {
        const char* what;
        int wallLayer;
        bool stops;
    };
    const Case cases[] = {
        {"a wall", 0, true},
        {"a player", 9, false},
        {"the map boundary", 10, false},
    };
    for (const Case& c : cases) {
        // Each case builds its own scene, so a wall or a thrown item from one cannot affect the
        // next.
        KitchenTestScene scene(1, {{Vector3(8.0f, 0.0f, 8.0f), 20, Make<BaseCounter>()}}, RecipeBook(std::vector<RecipeEntry>{}));
        Platform::Engine::GameObject* wall = Platform::Engine::GameObject::Create("Wall");
        wall->SetLayer(c.wallLayer);
        // The wall spans z -6 to -5, and the throw starts at z -4 heading towards it.
        wall->GetTransform().SetPosition(Vector3(0.0f, 1.0f, -5.5f));
        wall->AddComponent<Platform::Physics::BoxCollider>();
        KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -3.0f));
        KitchenObject* bread = scene.ServerManager().SpawnToPlayer(&player, "bread", {});
        scene.Sync();
        ASSERT_TRUE(scene.ServerManager().TryThrow(&player, Vector3(0.0f, 1.0f, -4.0f), Vector3(0.0f, 0.0f, -1.0f)));
        scene.Sync();
        KitchenObject* remote = scene.OnClient(0, bread);
        ASSERT_NE(remote, nullptr);
        // Without this check, an item that never took off would pass the wall case below, which
        // expects it not to be flying.
        ASSERT_TRUE(remote->IsFlyingLocally()) << c.what;

        scene.Frames(12);  // 0.2 s: 2 m along the throw
        const Vector3 at = remote->GetTransform().Position();
        if (c.stops) {
            EXPECT_FALSE(remote->IsFlyingLocally()) << c.what;
            // The near face is at -5 and the item's centre stops half a unit before it, at -4.5.
            // Unhindered, 2 m from -4 would bring it to -6, past the -5.5 asked for in the other
            // cases.
            EXPECT_NEAR(at.z, -4.5f, 1e-3f) << c.what << ": the box's front stops at the wall's face";
            // A height above 0.5 shows that the wall ended the flight and not the floor.
            EXPECT_GT(at.y, 0.5f) << c.what;
        } else {
            EXPECT_LT(at.z, -5.5f) << c.what << ": it flew on through";
        }
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
