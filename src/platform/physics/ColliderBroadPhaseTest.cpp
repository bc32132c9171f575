/*
 * Checks the broad phase against a plain scan of every collider, in scenes drawn from a seeded
 * generator. Each test seeds the generator, builds a scene, then alternates between comparing
 * answers and changing a few objects, so the filing has to follow small updates as well as full
 * rebuilds. The scene, the generator and the lists of live and changed objects are shared by the
 * helpers. Because every draw comes from that one generator, adding or reordering a draw changes
 * everything a seed produces after it.
 */
#include "platform/physics/ColliderBroadPhase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTestScene.h"

namespace Platform::Physics {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;

// Picked with Pick(4), so the count there has to follow the length of this array. 8, 9 and 11 are
// layers that PhysicsTestScene names.
constexpr int Layers[] = {0, 8, 9, 11};

// Random kitchens, changed between rounds the ways a match changes them, and
// every query asked twice: through the broad phase and over every collider.
// The answers must be the same colliders in the same order.
class ColliderBroadPhaseTest : public ::testing::Test {
protected:
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    // Both ends of the distribution are inclusive, hence count - 1: Pick(3) gives 0, 1 or 2. The
    // count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    bool Chance(float probability) { return Uniform(0.0f, 1.0f) < probability; }
    // Spread only widens x and z; y stays between -1 and 3 whatever the spread. Used as an offset,
    // it therefore drifts upwards, by 1 on average.
    Vector3 Somewhere(float spread) {
        return {Uniform(-spread, spread), Uniform(-1.0f, 3.0f), Uniform(-spread, spread)};
    }

    GameObject* AddRandomCollider() {
        GameObject* object = GameObject::Create("Thing" + std::to_string(objects.size()));
        object->SetLayer(Layers[Pick(4)]);
        // About a quarter of the things hang below an earlier one, possibly several levels deep.
        // Moving a parent then moves colliders whose own local pose was never touched, and the
        // filing has to notice that too. The first thing has no possible parent, so the list is
        // checked before Pick.
        if (!objects.empty() && Chance(0.25f)) {
            object->GetTransform().SetParent(&objects[static_cast<std::size_t>(Pick(static_cast<int>(objects.size())))]->GetTransform(), false);
            object->GetTransform().SetLocalPosition(Somewhere(1.5f));
        } else {
            object->GetTransform().SetPosition(Somewhere(15.0f));
        }
        if (Chance(0.4f)) {
            object->GetTransform().SetRotation(Quaternion::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)));
        }
        Collider* collider = nullptr;
        switch (Pick(3)) {
            case 0: {
                auto* box = object->AddComponent<BoxCollider>();
                box->SetSize({Uniform(0.2f, 3.0f), Uniform(0.2f, 3.0f), Uniform(0.2f, 3.0f)});
                collider = box;
                break;
            }
            case 1: {
                auto* sphere = object->AddComponent<SphereCollider>();
                sphere->SetRadius(Uniform(0.1f, 1.5f));
                collider = sphere;
                break;
            }
            default: {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                capsule->SetRadius(Uniform(0.1f, 0.8f));
                capsule->SetHeight(Uniform(0.5f, 3.0f));
                collider = capsule;
                break;
            }
        }
        collider->SetIsTrigger(Chance(0.15f));
        collider->SetEnabled(!Chance(0.1f));
        if (Chance(0.1f)) {
            scene.AddBodyTo(collider);
        }
        objects.push_back(object);
        return object;
    }

    void BuildKitchen(int count) {
        // The floor spans 60 units each way, at least 30 by 30 = 900 cells of size 2, which is
        // over MaxCellsPerCollider (256), so it takes the oversized path. The far box exercises
        // large and negative cell coordinates. Neither goes into objects, so ChangeKitchen never
        // picks them.
        scene.AddBox("Floor", {0, -0.5f, 0}, {60, 1, 60});
        scene.AddBox("FarAway", {5000, 0, -7000}, {1, 1, 1});
        for (int i = 0; i < count; ++i) {
            AddRandomCollider();
        }
    }

    // Moves, turns, resizes or hides a thing, or (with structural) also adds
    // or destroys one, which rebuilds the broad phase's filing.
    void ChangeKitchen(bool structural) {
        for (int change = 0; change < 8; ++change) {
            GameObject* object = objects[static_cast<std::size_t>(Pick(static_cast<int>(objects.size())))];
            // The same object may be listed several times; std::erase below removes every copy.
            changed.push_back(object);
            // Cases 0 to 3 keep the set of colliders as it is; only a structural call can draw 4
            // or 5.
            switch (Pick(structural ? 6 : 4)) {
                case 0:
                    object->GetTransform().SetPosition(object->GetTransform().Position() + Somewhere(3.0f));
                    break;
                case 1:
                    object->GetTransform().SetRotation(Quaternion::Euler(0, Uniform(0, 360), 0));
                    break;
                case 2:
                    // Factors compound over repeated picks: a side of 3 scaled twice by nearly 4
                    // approaches 48 units, about 24 by 24 = 576 cells, so a box can cross the
                    // oversized limit and, when shrunk, come back. Capsules match neither branch
                    // and keep their size.
                    if (auto* box = object->GetComponent<BoxCollider>()) {
                        box->SetSize(box->Size() * Uniform(0.3f, 4.0f));
                    } else if (auto* sphere = object->GetComponent<SphereCollider>()) {
                        sphere->SetRadius(sphere->Radius() * Uniform(0.3f, 4.0f));
                    }
                    break;
                case 3:
                    object->SetActive(!object->ActiveSelf());
                    break;
                case 4:
                    AddRandomCollider();
                    break;
                default:
                    // Only a thing without children goes, since destruction takes children along
                    // and would leave their pointers in objects. Both lists drop the pointer
                    // before the object dies. Structural calls come 6 times per seed with 8
                    // changes each, so at most 48 of the 150 things vanish and Pick never sees an
                    // empty list.
                    if (object->GetTransform().ChildCount() == 0) {
                        std::erase(objects, object);
                        std::erase(changed, object);
                        Platform::Engine::Object::DestroyImmediate(object);
                    }
                    break;
            }
        }
    }

    template <typename Query>
    void ExpectSameBothWays(Query query) {
        // The switch is left on at the end, so the same filing carries over to the next change and
        // is updated rather than started afresh. The query must have no effect on the scene, or
        // the second run would answer for a different one.
        scene.world.SetBroadPhaseEnabled(true);
        const auto near = query();
        scene.world.SetBroadPhaseEnabled(false);
        const auto everything = query();
        scene.world.SetBroadPhaseEnabled(true);
        ExpectSame(near, everything);
    }

    static void ExpectSame(const Vector3& a, const Vector3& b) {
        // Compared exactly, with no tolerance: both ways run the same arithmetic on the same
        // collider, so any difference means another collider or another order of work. A NaN fails
        // even against itself.
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
    static void ExpectSame(const RaycastHit& a, const RaycastHit& b) {
        EXPECT_EQ(a.collider, b.collider);
        EXPECT_EQ(a.distance, b.distance);
        ExpectSame(a.point, b.point);
        ExpectSame(a.normal, b.normal);
    }
    static void ExpectSame(const std::optional<RaycastHit>& a, const std::optional<RaycastHit>& b) {
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) {
            ExpectSame(*a, *b);
        }
    }
    static void ExpectSame(const std::vector<RaycastHit>& a, const std::vector<RaycastHit>& b) {
        // The assertion leaves this helper on a mismatch, which keeps the loop from indexing past
        // the end of the shorter list.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            ExpectSame(a[i], b[i]);
        }
    }
    static void ExpectSame(const std::vector<Collider*>& a, const std::vector<Collider*>& b) { EXPECT_EQ(a, b); }

    void AskEveryQuery() {
        for (int ask = 0; ask < 6; ++ask) {
            // Mostly aimed at a thing, often one just changed, so that queries hit what the filing must follow.
            const std::vector<GameObject*>& pool = !changed.empty() && Chance(0.5f) ? changed : objects;
            const Vector3 target =
                pool[static_cast<std::size_t>(Pick(static_cast<int>(pool.size())))]->GetTransform().Position();
            const Vector3 origin = Chance(0.8f) ? target + Somewhere(3.0f) : Somewhere(18.0f);
            // Usually points from the origin straight at the target, so the ray passes through
            // that thing's position. It is not normalized; the casts get it at whatever length it
            // has.
            const Vector3 direction = Chance(0.8f) ? target - origin : Somewhere(1.0f);
            const float reach = Chance(0.2f) ? PhysicsWorld::MaxDistance : Uniform(0.0f, 12.0f);
            const float radius = Uniform(0.0f, 1.2f);
            // Half the asks take a single layer, for example 1 << 11 = 2048, so that candidates
            // near the region still have to be filtered.
            const LayerMask mask = Chance(0.5f) ? AllLayers : (LayerMask{1} << Layers[Pick(4)]);
            const TriggerQuery triggers = Chance(0.5f) ? TriggerQuery::Collide : TriggerQuery::Ignore;
            PhysicsWorld& world = scene.world;
            ExpectSameBothWays([&] { return world.Raycast(origin, direction, reach, mask, triggers); });
            ExpectSameBothWays([&] { return world.RaycastAll(origin, direction, reach, mask, triggers); });
            ExpectSameBothWays([&] { return world.SphereCast(origin, radius, direction, reach, mask, triggers); });
            // A reach that is not finite is replaced by 12 for box casts, the upper end of the
            // ordinary random reach.
            const float boxReach = std::isfinite(reach) ? reach : 12.0f;
            ExpectSameBothWays([&] {
                return world.BoxCast(origin, {radius, radius * 0.5f, radius}, direction, boxReach, mask, triggers);
            });
            ExpectSameBothWays([&] { return world.OverlapSphere(origin, radius * 2.0f, mask, triggers); });
        }
    }

    // What one move produced, held by value so that the second move cannot overwrite the hits of
    // the first.
    struct MoveResult {
        Vector3 position;
        unsigned flags = 0;
        std::vector<ControllerColliderHit> hits;
    };

    MoveResult MoveFrom(CharacterController& capsule, const Vector3& start, const Vector3& motion) {
        // Both runs must begin at the same place; without this the second would continue from
        // where the first ended.
        capsule.GetTransform().SetPosition(start);
        MoveResult result;
        result.flags = capsule.Move(motion);
        result.position = capsule.GetTransform().Position();
        result.hits = capsule.LastHits();
        return result;
    }

    // A cook with an item in hand walks (or is dropped into something) from a random place.
    void MoveCookBothWays(CharacterController& cook) {
        const Vector3 start = Somewhere(16.0f);
        // One move in five is long, up to 4 units along x and z instead of 0.3. The vertical part
        // runs from -1 to 3 in both cases.
        const Vector3 motion = Chance(0.2f) ? Somewhere(4.0f) : Somewhere(0.3f);
        scene.world.SetBroadPhaseEnabled(true);
        const MoveResult near = MoveFrom(cook, start, motion);
        scene.world.SetBroadPhaseEnabled(false);
        const MoveResult everything = MoveFrom(cook, start, motion);
        scene.world.SetBroadPhaseEnabled(true);
        ExpectSame(near.position, everything.position);
        EXPECT_EQ(near.flags, everything.flags);
        ASSERT_EQ(near.hits.size(), everything.hits.size());
        for (std::size_t i = 0; i < near.hits.size(); ++i) {
            EXPECT_EQ(near.hits[i].collider, everything.hits[i].collider);
            ExpectSame(near.hits[i].point, everything.hits[i].point);
            ExpectSame(near.hits[i].normal, everything.hits[i].normal);
        }
    }

    // The capsule's centre is at half its height, so its feet sit at the object's origin. The held
    // box is a child and moves with the cook; it spans 0.45 to 0.75 along local z, just outside
    // the capsule's radius of 0.4. The cook is not put into objects, so changes never move or
    // destroy it.
    CharacterController* AddCook() {
        GameObject* player = GameObject::Create("Cook");
        player->SetLayer(9);
        auto* capsule = player->AddComponent<CharacterController>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        GameObject* held = GameObject::Create("Held");
        held->SetLayer(11);
        held->GetTransform().SetParent(&player->GetTransform(), false);
        held->GetTransform().SetLocalPosition({0, 1.0f, 0.6f});
        held->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        return capsule;
    }

    PhysicsTestScene scene;
    std::mt19937 random;
    // Raw pointers to live things; whoever destroys one must take it out of here and out of
    // changed first, or clear both before the next pick.
    std::vector<GameObject*> objects;
    std::vector<GameObject*> changed;  // since the kitchen was built
};

TEST_F(ColliderBroadPhaseTest, QueriesFindWhatAScanOfEveryColliderFinds) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        BuildKitchen(150);
        for (int round = 0; round < 30; ++round) {
            AskEveryQuery();
            // Rounds 4, 9, 14, 19, 24 and 29 are structural; the runs between them test updates
            // without a rebuild.
            ChangeKitchen(round % 5 == 4);
        }
        // The roots first, then their destruction: a destroyed root takes its children along.
        std::vector<GameObject*> roots;
        for (GameObject* object : objects) {
            if (object->GetTransform().Parent() == nullptr) {
                roots.push_back(object);
            }
        }
        for (GameObject* root : roots) {
            Platform::Engine::Object::DestroyImmediate(root);
        }
        objects.clear();
        changed.clear();
    }
}

// Nothing is destroyed between seeds here, so each later seed adds 150 things and another cook to
// the crowd already there.
TEST_F(ColliderBroadPhaseTest, MovesTouchWhatAScanOfEveryColliderTouches) {
    for (const unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        BuildKitchen(150);
        CharacterController* cook = AddCook();
        for (int round = 0; round < 30; ++round) {
            for (int move = 0; move < 10; ++move) {
                MoveCookBothWays(*cook);
            }
            ChangeKitchen(round % 5 == 4);
        }
    }
}

}  // namespace
}  // namespace Platform::Physics
