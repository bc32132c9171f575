/*
 * Checks the simulation and the queries on small scenes built from boxes, with expected positions
 * and distances worked out from the box sizes. Simulation tests set up bodies, run the scene for
 * some steps or seconds and then look at where things came to rest or which events arrived; query
 * tests cast into a scene directly, mostly without stepping it. Tests that loop over cases and
 * simulate build a new scene for each case, so that nothing carries over from one to the next.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/Rigidbody.h"

namespace Platform::Physics {
namespace {

// Masks in these tests are built from layer names, so the numbers have to agree with the names in
// LayerTable: counters on this layer are expected to be found through "Props".
constexpr int CounterLayer = 8;
constexpr int PlayerLayer = 9;
constexpr int ItemLayer = 11;

class PhysicsWorldTest : public ::testing::Test {
protected:
    // GoogleTest creates a new fixture object for each test, so each one starts with a scene of
    // its own.
    PhysicsTestScene scene;

    // One unit thick and centred at -0.5, which puts the top at y = 0.
    BoxCollider* Floor() { return scene.AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // A counter whose top is at y = 1.
    BoxCollider* Counter(const std::string& name, const Vector3& at) {
        // Only x and z of the given place are used; the height is fixed so that the box stands on
        // the floor.
        return scene.AddBox(name, {at.x, 0.5f, at.z}, {1, 1, 1}, CounterLayer);
    }
    // A cube of side 0.3, so at rest its centre is 0.15 above whatever holds it. The resting
    // heights expected below come from that.
    Rigidbody* Item(const Vector3& at, float mass = 0.1f) {
        return scene.AddBodyTo(scene.AddBox("Tomato", at, {0.3f, 0.3f, 0.3f}, ItemLayer), mass);
    }
};

// Covers a whole throw: impulse, flight, landing, friction and coming to rest. Leaving drag aside,
// the item falls the 0.45 to the counter in about 0.42 s and flies about 1.26 in x, which is over
// the top that spans 0.5 to 1.5. Friction then has to stop it before the edge.
TEST_F(PhysicsWorldTest, ThrownBoxSettlesOnCounterTop) {
    Floor();
    BoxCollider* counter = Counter("Counter", {1, 0, 0});
    Rigidbody* item = Item({0, 1.6f, 0});
    std::vector<Collision> entered;
    item->CollisionEntered.Subscribe([&](const Collision& collision) { entered.push_back(collision); });

    // The kitchen's throw: impulse = direction * throwSpeed + up * throwArcHeight on a 0.1 kg item.
    item->AddForce(Vector3{1, 0, 0} * 0.3f + Vector3::Up() * 0.1f, ForceMode::Impulse);
    // An impulse changes the velocity at once, before any step: 0.3 / 0.1 is 3 and 0.1 / 0.1 is 1.
    EXPECT_NEAR(item->Velocity().x, 3.0f, 1e-5f);
    EXPECT_NEAR(item->Velocity().y, 1.0f, 1e-5f);
    EXPECT_FALSE(item->IsSettled());

    scene.RunSeconds(3.0f);

    EXPECT_TRUE(item->IsSettled()) << "speed " << item->Velocity().Magnitude();
    const Vector3 rest = item->Position();
    EXPECT_NEAR(rest.y, 1.15f, 0.01f) << "resting on the top, not in it";
    EXPECT_GT(rest.x, 0.5f);
    EXPECT_LT(rest.x, 1.5f);
    ASSERT_FALSE(entered.empty());
    // The first contact must be the counter from above: hitting its side would give a sideways
    // normal, and missing it would report the floor.
    EXPECT_EQ(entered.front().collider, counter);
    EXPECT_NEAR(entered.front().normal.y, 1.0f, 1e-3f);
    // The event carries the speed before the contact removed it, so it still points down.
    EXPECT_LT(entered.front().relativeVelocity.y, 0.0f);
}

// At speed 25 the item covers 0.5 in a 0.02 s step, more than the 0.34 of item and shelf together,
// so a single jump could carry it from above the shelf to below it. Sub-steps have to catch it on
// the top, at 1 + 0.02.
TEST_F(PhysicsWorldTest, FastBodyDoesNotPassThroughThinTop) {
    scene.AddBox("Shelf", {0, 1, 0}, {2, 0.04f, 2}, CounterLayer);
    Rigidbody* item = Item({0, 3, 0});
    item->SetVelocity({0, -25, 0});
    scene.RunSeconds(1.0f);
    EXPECT_NEAR(item->Position().y, 1.02f + 0.15f, 0.01f);
}

TEST_F(PhysicsWorldTest, IgnoredLayerPairsPassThrough) {
    struct Case {
        bool ignored;
        float restingHeight;
    };
    // The player box is one unit high and stands on the floor. The item lands on it at 1.15 when
    // the layers collide, and drops through to the floor at 0.15 when the pair is ignored.
    const Case cases[] = {{false, 1.0f + 0.15f}, {true, 0.15f}};
    for (const Case& c : cases) {
        PhysicsTestScene local;
        local.AddBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
        local.AddBox("Player", {0, 0.5f, 0}, {1, 1, 1}, PlayerLayer);
        Rigidbody* item = local.AddBodyTo(local.AddBox("Item", {0, 2, 0}, {0.3f, 0.3f, 0.3f}, ItemLayer));
        local.world.Layers().IgnoreLayerCollision(PlayerLayer, ItemLayer, c.ignored);
        local.RunSeconds(2.0f);
        EXPECT_NEAR(item->Position().y, c.restingHeight, 0.01f) << "ignored " << c.ignored;
    }
}

TEST_F(PhysicsWorldTest, KinematicBodyMovesOncePerStepAndIgnoresForces) {
    Rigidbody* platform = scene.AddBodyTo(scene.AddBox("Platform", {0, 0, 0}, {2, 0.2f, 2}));
    platform->SetIsKinematic(true);
    // Given after the switch to kinematic, so it must leave no trace in the steps that follow.
    platform->AddForce({0, 100, 0}, ForceMode::Impulse);
    platform->MovePosition({0.5f, 0, 0});
    EXPECT_EQ(platform->Position(), (Vector3{0, 0, 0})) << "moves at the step, not at once";
    scene.RunSteps(1);
    // Compared exactly, because the step sets the requested position and does not integrate
    // towards it.
    EXPECT_EQ(platform->Position(), (Vector3{0.5f, 0, 0}));
    // These steps have no pending move, so the velocity derived from the first one falls back to
    // zero and the body counts as settled.
    scene.RunSteps(5);
    EXPECT_EQ(platform->Position(), (Vector3{0.5f, 0, 0})) << "no gravity, no impulse";
    EXPECT_TRUE(platform->IsSettled());
}

// Two modes divide by mass and two are spread over time. For 2 kg, a push of 4 and 0.02 s: Impulse
// 4 / 2 = 2, VelocityChange 4, Force 4 / 2 * 0.02 = 0.04, Acceleration 4 * 0.02 = 0.08.
TEST_F(PhysicsWorldTest, ForceModesChangeVelocity) {
    struct Case {
        ForceMode mode;
        Vector3 velocityAfterOneStep;
    };
    // A 2 kg body without gravity, pushed with (4, 0, 0) and stepped 0.02 s.
    const Case cases[] = {
        {ForceMode::Impulse, {2, 0, 0}},
        {ForceMode::VelocityChange, {4, 0, 0}},
        {ForceMode::Force, {0.04f, 0, 0}},
        {ForceMode::Acceleration, {0.08f, 0, 0}},
    };
    for (const Case& c : cases) {
        PhysicsTestScene local;
        Rigidbody* body = local.AddBodyTo(local.AddBox("Crate", {0, 5, 0}, {1, 1, 1}), 2.0f);
        // Gravity is off and the crate hangs free of anything else, so the push alone decides the
        // velocity.
        body->SetUseGravity(false);
        body->AddForce({4, 0, 0}, c.mode);
        local.RunSteps(1);
        EXPECT_NEAR(body->Velocity().x, c.velocityAfterOneStep.x, 1e-5f) << static_cast<int>(c.mode);
        // A second step must add nothing, which shows that the pending acceleration was cleared by
        // the first.
        local.RunSteps(1);
        EXPECT_NEAR(body->Velocity().x, c.velocityAfterOneStep.x, 1e-5f) << "forces last one step";
    }
}

TEST_F(PhysicsWorldTest, SphereCastAgainstInteractMaskPicksNearestCounter) {
    Floor();
    Counter("FarCounter", {0, 0, 2.2f});
    // Shifted sideways but still across the line of the cast, as it spans x from -0.2 to 0.8. Its
    // front is at z = 0.9, the far counter's at 1.7.
    BoxCollider* nearCounter = Counter("NearCounter", {0.3f, 0, 1.4f});
    // Closer, but not in the mask or a trigger the probe ignores.
    scene.AddBox("Wall", {0, 0.5f, 0.7f}, {0.1f, 0.1f, 0.1f}, 0)->GetGameObject().SetLayer(0);
    scene.AddBox("Zone", {0, 0.5f, 0.6f}, {0.5f, 0.5f, 0.1f}, CounterLayer)->SetIsTrigger(true);
    // The player's own body surrounds the start of the cast.
    scene.AddBox("Player", {0, 1, 0}, {0.6f, 2, 0.6f}, PlayerLayer);

    const LayerMask interactMask = scene.world.Layers().GetMask({"Props", "Items"});
    const auto hit =
        scene.world.SphereCast({0, 0.5f, 0}, 0.15f, {0, 0, 1}, 1.95f, interactMask, TriggerQuery::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, nearCounter);
    // The distance is how far the sphere's centre travels, so the radius comes off the gap: 0.9 -
    // 0.15 = 0.75.
    EXPECT_NEAR(hit->distance, 0.9f - 0.15f, 1e-3f);
    EXPECT_EQ(hit->HitTransform(), &nearCounter->GetTransform());

    // The default lets triggers count, and the zone's front at z = 0.55 comes before the counter.
    const auto withTriggers = scene.world.SphereCast({0, 0.5f, 0}, 0.15f, {0, 0, 1}, 1.95f, interactMask);
    ASSERT_TRUE(withTriggers.has_value());
    EXPECT_EQ(withTriggers->collider->Name(), "Zone");
    // The counter is met at 0.75, so a reach of 0.5 ends before it.
    EXPECT_FALSE(
        scene.world.SphereCast({0, 0.5f, 0}, 0.15f, {0, 0, 1}, 0.5f, interactMask, TriggerQuery::Ignore))
        << "beyond the reach";
}

TEST_F(PhysicsWorldTest, RaycastHonoursMaskTriggersAndEnabledState) {
    BoxCollider* counter = Counter("Counter", {0, 0, 0});
    BoxCollider* sensor = scene.AddBox("Sensor", {0, 1.5f, 0}, {1, 0.2f, 1}, CounterLayer);
    sensor->SetIsTrigger(true);
    const LayerTable& layers = scene.world.Layers();
    const Vector3 above{0, 3, 0};

    struct Case {
        std::string label;
        LayerMask mask;
        TriggerQuery triggers;
        std::string expected;
        float distance;
    };
    // From y = 3 the sensor's top at 1.6 is 1.4 away and the counter's top at 1 is 2 away. The
    // last two masks leave out the layer both boxes are on, so no hit is expected.
    const Case cases[] = {
        {"everything", AllLayers, TriggerQuery::Collide, "Sensor", 1.4f},
        {"triggers ignored", AllLayers, TriggerQuery::Ignore, "Counter", 2.0f},
        {"counters left out", layers.AllExcept({"Props"}), TriggerQuery::Collide, "", 0},
        {"items only", layers.GetMask({"Items"}), TriggerQuery::Collide, "", 0},
    };
    for (const Case& c : cases) {
        const auto hit = scene.world.Raycast(above, {0, -1, 0}, 10.0f, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), !c.expected.empty()) << c.label;
        if (hit) {
            EXPECT_EQ(hit->collider->Name(), c.expected) << c.label;
            EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.label;
            EXPECT_NEAR(hit->point.y, above.y - c.distance, 1e-3f) << c.label;
        }
    }
    counter->SetEnabled(false);
    EXPECT_FALSE(scene.world.Raycast(above, {0, -1, 0}, 10.0f, AllLayers, TriggerQuery::Ignore))
        << "disabled";
    // Enabled again first, so that the next check fails only because the object is inactive.
    counter->SetEnabled(true);
    counter->GetGameObject().SetActive(false);
    EXPECT_FALSE(scene.world.Raycast(above, {0, -1, 0}, 10.0f, AllLayers, TriggerQuery::Ignore))
        << "inactive";
    // The counter is still inactive, so the one hit left is the sensor, which counts because
    // triggers are included by default.
    EXPECT_EQ(scene.world.RaycastAll(above, {0, -1, 0}, 10.0f).size(), 1u);
}

TEST_F(PhysicsWorldTest, BoxCastReportsFirstObstacleAlongFlight) {
    scene.AddBox("Wall", {3, 1, 0}, {0.2f, 2, 2}, 0);
    // Nearer than the wall and right in the path, but on a layer the mask leaves out, so the cast
    // must go on past it.
    scene.AddBox("Boundary", {1.5f, 1, 0}, {0.2f, 2, 2}, 10);
    const LayerMask obstacles = scene.world.Layers().AllExcept({"Actors", "Bounds"});
    const auto hit = scene.world.BoxCast({0, 1, 0}, {0.15f, 0.15f, 0.15f}, {1, 0, 0}, 5.0f, obstacles,
                                         TriggerQuery::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), "Wall");
    // The wall's face is at 3 - 0.1, and the box's own half width of 0.15 touches it first, giving
    // 2.75. The normal faces back against the flight.
    EXPECT_NEAR(hit->distance, 3.0f - 0.1f - 0.15f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
}

// The body disappears in the middle of its own event. Exactly one call shows that neither a second
// enter nor a stay reaches it, in that step or in later ones.
TEST_F(PhysicsWorldTest, ContactHandlerThatDestroysTheBodyIsSafe) {
    Floor();
    Rigidbody* item = Item({0, 0.5f, 0});
    int calls = 0;
    item->CollisionEntered.Subscribe([&](const Collision&) {
        ++calls;
        Platform::Engine::Object::DestroyImmediate(&item->GetGameObject());
    });
    item->CollisionStayed.Subscribe([&](const Collision&) { ++calls; });
    scene.RunSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

// Something a component does from its Update (after the frame's physics step), once.
class UpdateAction : public Platform::Engine::Component {
public:
    std::function<void()> action;
    void Update() override {
        if (action) {
            // The action is taken out and cleared before it runs, so it happens once and may
            // itself set a new one. A moved-from std::function is left in an unspecified state,
            // hence the explicit nullptr.
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

TEST_F(PhysicsWorldTest, BodiesAndCollidersChangedMidFrameCountFromTheNextStep) {
    BoxCollider* floor = Floor();
    auto* actor = Platform::Engine::GameObject::Create("Actor")->AddComponent<UpdateAction>();
    Rigidbody* item = nullptr;
    // Runs in Update, which comes after the frame's physics step, so the new item has to stay
    // where it was put until the next frame.
    actor->action = [&] { item = Item({0, 0.5f, 0}); };
    scene.RunSteps(1);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->Position().y, 0.5f) << "this frame's step had already run";
    scene.RunSteps(1);
    EXPECT_LT(item->Position().y, 0.5f) << "the next step moves the new body";
    scene.RunSeconds(1.0f);
    EXPECT_NEAR(item->Position().y, 0.15f, 0.01f) << "resting on the floor";
    ASSERT_TRUE(scene.world.Raycast({5, 3, 5}, Vector3::Down()));

    // Destroy takes effect at the end of the frame, unlike DestroyImmediate. This frame's step
    // therefore still has the floor.
    actor->action = [&] { Platform::Engine::Object::Destroy(&floor->GetGameObject()); };
    scene.RunSteps(1);
    EXPECT_FALSE(scene.world.Raycast({5, 3, 5}, Vector3::Down())) << "destroyed at the end of the frame";
    // Ten steps are 0.2 s, enough to fall about 0.2 from the resting height of 0.15 and end below
    // where the floor's top was.
    scene.RunSteps(10);
    EXPECT_LT(item->Position().y, 0.0f) << "nothing holds the item up any more";
}

// The nearest body going up the parents owns a collider. No step runs between the changes, so the
// answer has to be right immediately after each add, destroy or new parent.
TEST_F(PhysicsWorldTest, ColliderFollowsItsBodyThroughAddsDestroysAndNewParents) {
    BoxCollider* box = scene.AddBox("Handle", {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    auto* pan = Platform::Engine::GameObject::Create("Pan");
    Rigidbody* panBody = pan->AddComponent<Rigidbody>();
    box->GetTransform().SetParent(&pan->GetTransform());
    EXPECT_EQ(box->AttachedRigidbody(), panBody) << "moved under a body";
    Rigidbody* own = scene.AddBodyTo(box);
    EXPECT_EQ(box->AttachedRigidbody(), own) << "a body on the collider's own object is nearer";
    Platform::Engine::Object::DestroyImmediate(own);
    EXPECT_EQ(box->AttachedRigidbody(), panBody);
    box->GetTransform().SetParent(nullptr);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsWorldTest, QueriesSeeCollidersMovedResizedOrMovedByTheirParent) {
    auto* tray = Platform::Engine::GameObject::Create("Tray");
    BoxCollider* box = scene.AddBox("Cup", {0, 0, 0}, {1, 1, 1});
    box->GetTransform().SetParent(&tray->GetTransform());
    // There is no floor in this scene, so any hit from above is the cup. Each call asks whether
    // the cup covers that x.
    auto hitX = [this](float x) { return scene.world.Raycast({x, 5, 0}, Vector3::Down()).has_value(); };
    ASSERT_TRUE(hitX(0.0f));
    EXPECT_FALSE(hitX(3.0f));

    // Only the parent is touched here, and no step follows; the query itself has to notice that
    // the child's bounds moved.
    tray->GetTransform().SetPosition({3, 0, 0});
    EXPECT_TRUE(hitX(3.0f)) << "moved with its parent";
    EXPECT_FALSE(hitX(0.0f));

    // Centred on x = 3 with a width of 9, the cup now covers -1.5 to 7.5.
    box->SetSize({9, 1, 1});
    EXPECT_TRUE(hitX(7.0f)) << "resized";
    // Half the width leaves 0.75 to 5.25, so 7 falls outside while 4.5 is still covered.
    tray->GetTransform().SetLocalScale({0.5f, 1, 1});
    EXPECT_FALSE(hitX(7.0f)) << "the parent's scale shrank it";
    EXPECT_TRUE(hitX(4.5f));

    // Passing false keeps the local pose and not the world pose, so the cup returns to x = 0 at
    // its full width, covering -4.5 to 4.5.
    box->GetTransform().SetParent(nullptr, false);
    EXPECT_TRUE(hitX(0.0f)) << "back to its local pose at the root";
    // Now it covers -8.5 to 0.5, which leaves 3 free although it was covered just before.
    box->GetTransform().SetLocalPosition({-4, 0, 0});
    EXPECT_TRUE(hitX(-4.0f));
    EXPECT_FALSE(hitX(3.0f));
}

}  // namespace
}  // namespace Platform::Physics
