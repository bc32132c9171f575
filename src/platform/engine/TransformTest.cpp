/*
 * Checks the transform maths against poses worked out by hand. Each test starts from the same
 * parent, which is moved, turned and scaled at once, so that a wrong order of these steps shows up
 * in the numbers. The tests cover deriving a child's world pose, going from local to world and
 * back, and changing the parent with and without keeping the world pose.
 */
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/VectorNear.h"

namespace Platform::Engine {
namespace {

using Testing::Near;

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        parent = &GameObject::Create("Parent")->GetTransform();
        parent->SetPosition(Vector3(10, 0, 0));
        parent->SetRotation(Quaternion::AngleAxis(90, Vector3::Up()));
        parent->SetLocalScale(Vector3(2, 2, 2));
    }

    // Members are initialized before the constructor's body runs, so this Runtime exists by the
    // time the body creates the parent object.
    Runtime runtime{std::make_shared<ManualClock>()};
    Transform* parent = nullptr;
};

TEST_F(TransformTest, ChildPoseFollowsAScaledRotatedParent) {
    Transform& child = GameObject::Create("Child", parent)->GetTransform();
    child.SetLocalPosition(Vector3(0, 0, 1));
    child.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    // (0,0,1) scaled by 2, turned a quarter right, moved by 10 on X.
    EXPECT_TRUE(Near(child.Position(), Vector3(12, 0, 0)));
    // The parent's and the child's quarter turns add up to 180 degrees about Y, which turns
    // forward into back and right into left.
    EXPECT_TRUE(Near(child.Forward(), Vector3::Back()));
    EXPECT_TRUE(Near(child.Right(), Vector3::Left()));
    EXPECT_TRUE(Near(child.LossyScale(), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(child.EulerAngles(), Vector3(0, 180, 0), 1e-3f));
}

TEST_F(TransformTest, RoundTripsBetweenLocalAndWorld) {
    Transform& child = GameObject::Create("Child", parent)->GetTransform();
    child.SetLocalPosition(Vector3(1, 2, 3));
    child.SetLocalRotation(Quaternion::Euler(20, 40, 60));
    // A different scale on each axis makes points and vectors depend on the order of scaling and
    // turning, while directions must ignore it.
    child.SetLocalScale(Vector3(0.5f, 1, 3));
    const Vector3 samples[] = {{0, 0, 0}, {1, 0, 0}, {-3, 2.5f, 7}, {100, -50, 0.25f}};
    for (const Vector3& p : samples) {
        EXPECT_TRUE(Near(child.InverseTransformPoint(child.TransformPoint(p)), p)) << "point";
        EXPECT_TRUE(Near(child.InverseTransformVector(child.TransformVector(p)), p)) << "vector";
        EXPECT_TRUE(Near(child.InverseTransformDirection(child.TransformDirection(p)), p)) << "direction";
        EXPECT_TRUE(Near(
            child.WorldToLocalMatrix().MultiplyPoint3x4(child.LocalToWorldMatrix().MultiplyPoint3x4(p)), p))
            << "matrices";
        EXPECT_NEAR(child.TransformDirection(p).Magnitude(), p.Magnitude(), 1e-4f)
            << "directions keep length";
    }
    // Setting the world pose writes the matching local pose.
    const Vector3 target(-4, 5, 6);
    const Quaternion facing = Quaternion::Euler(0, 30, 0);
    child.SetPositionAndRotation(target, facing);
    EXPECT_TRUE(Near(child.Position(), target));
    EXPECT_TRUE(Quaternion::Approximately(child.Rotation(), facing));
    EXPECT_TRUE(Near(child.LocalToWorldMatrix().GetPosition(), target));
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPose) {
    struct Case {
        bool worldPositionStays;
        Vector3 expectedWorld;
        Vector3 expectedLocal;
    };
    // The parent's quarter turn takes local (x, 0, z) to (z, 0, -x). Keeping the world pose, (4,
    // 0, 4) less the parent's position is (-6, 0, 4), turned back (-4, 0, -6), and halved (-2, 0,
    // -3). Keeping the local pose, (4, 0, 4) doubles to (8, 0, 8), turns to (8, 0, -8) and moves
    // to (18, 0, -8).
    const Case cases[] = {
        {true, Vector3(4, 0, 4), Vector3(-2, 0, -3)},   // world kept; local rewritten under the parent
        {false, Vector3(18, 0, -8), Vector3(4, 0, 4)},  // local kept; world follows the parent
    };
    for (const Case& c : cases) {
        Transform& object = GameObject::Create("Loose")->GetTransform();
        object.SetPosition(Vector3(4, 0, 4));
        object.SetLocalScale(Vector3(4, 4, 4));
        ASSERT_TRUE(object.SetParent(parent, c.worldPositionStays));
        EXPECT_EQ(object.Parent(), parent);
        EXPECT_TRUE(Near(object.Position(), c.expectedWorld)) << c.worldPositionStays;
        EXPECT_TRUE(Near(object.LocalPosition(), c.expectedLocal)) << c.worldPositionStays;
        // Keeping the world scale of 4 stores a local 2 under the parent's 2; keeping the local 4
        // gives 8 in the world.
        EXPECT_TRUE(Near(object.LossyScale(), c.worldPositionStays ? Vector3(4, 4, 4) : Vector3(8, 8, 8)))
            << c.worldPositionStays;
        EXPECT_EQ(parent->GetChild(parent->ChildCount() - 1), &object) << "joins as the last child";
        // Also takes the object away from the shared parent again, so the next case starts with a
        // childless one.
        ASSERT_TRUE(object.SetParent(nullptr, true));
        EXPECT_TRUE(Near(object.Position(), c.expectedWorld)) << "unparenting keeps the world pose";
        EXPECT_EQ(object.GetGameObject().GetScene(), runtime.ActiveScene());
    }
}

}  // namespace
}  // namespace Platform::Engine
