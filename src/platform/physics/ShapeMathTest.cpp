/*
 * Checks ShapeMath against contacts worked out by hand: overlaps, sphere and ray casts, box sweeps
 * and world bounds. The overlap and sphere cast tests loop over tables of labelled cases, so a new
 * case is a new row, and the label names the failing row in the output. Casts that should miss,
 * and shapes that should not overlap, are tested beside those that should.
 */
#include "platform/physics/ShapeMath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Platform::Physics {
namespace {

// The faces lie at -0.5 and 0.5 on each axis, which the expected distances in the tables build on.
const CollisionShape UnitBox = CollisionShape::Box({0, 0, 0}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f});

// Compares component by component, so a failure shows which coordinate is off, and the label shows
// for which case.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

TEST(ShapeMath, PenetrationGivesPushOutDirectionAndDepth) {
    struct Case {
        std::string label;
        CollisionShape a;
        CollisionShape b;
        bool overlaps;
        // Read only for overlapping rows, and pointing the way a must move to leave b; swapping a
        // and b flips its sign.
        Vector3 normal;
        float depth;
    };
    // The sphere at (0.2, 0.9, 0) is 0.4 above the box top, so a radius of 0.5 gives a depth of
    // 0.1. The one at (0.9, 0.9, 0) is 0.4 past two faces at once, which makes 0.566 to the edge
    // and no overlap. The box turned by 45 degrees reaches 0.7071 in x, and 0.7071 + 0.5 falls
    // short of the 1.25 between the centres.
    const Case cases[] = {
        {"spheres apart",
         CollisionShape::Sphere({0, 0, 0}, 0.5f),
         CollisionShape::Sphere({1.1f, 0, 0}, 0.5f),
         false,
         {},
         0},
        {"spheres overlap",
         CollisionShape::Sphere({0, 0, 0}, 0.5f),
         CollisionShape::Sphere({0.8f, 0, 0}, 0.5f),
         true,
         {-1, 0, 0},
         0.2f},
        {"sphere resting into box top",
         CollisionShape::Sphere({0.2f, 0.9f, 0}, 0.5f),
         UnitBox,
         true,
         {0, 1, 0},
         0.1f},
        {"sphere centre inside box",
         CollisionShape::Sphere({0, 0, 0.4f}, 0.25f),
         UnitBox,
         true,
         {0, 0, 1},
         0.35f},
        {"sphere past box corner", CollisionShape::Sphere({0.9f, 0.9f, 0}, 0.5f), UnitBox, false, {}, 0},
        {"box sunk into box below",
         CollisionShape::Box({0.1f, 0.95f, 0}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}),
         UnitBox,
         true,
         {0, 1, 0},
         0.05f},
        {"box beside rotated box",
         CollisionShape::Box({-1.25f, 0, 0}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}),
         CollisionShape::Box({0, 0, 0}, Quaternion::Euler(0, 45, 0), {0.5f, 0.5f, 0.5f}),
         false,
         {},
         0},
        {"box into box pushed back",
         CollisionShape::Box({0, 0, -0.9f}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}),
         UnitBox,
         true,
         {0, 0, -1},
         0.1f},
        {"upright capsule against box side",
         CollisionShape::Capsule({0.8f, -0.2f, 0}, {0.8f, 0.6f, 0}, 0.4f),
         UnitBox,
         true,
         {1, 0, 0},
         0.1f},
        {"box under capsule (reversed)",
         UnitBox,
         CollisionShape::Capsule({0, 1.2f, 0}, {0, 2, 0}, 0.8f),
         true,
         {0, -1, 0},
         0.1f},
        {"crossed capsules",
         CollisionShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.3f),
         CollisionShape::Capsule({0, 0.5f, -1}, {0, 0.5f, 1}, 0.3f),
         true,
         {0, -1, 0},
         0.1f},
    };
    for (const Case& c : cases) {
        const std::optional<Penetration> contact = ShapeMath::Penetrate(c.a, c.b);
        // A wrong overlap result ends the whole test here, so later rows do not run; the checks
        // below let the loop carry on.
        ASSERT_EQ(contact.has_value(), c.overlaps) << c.label;
        if (contact) {
            ExpectNear(contact->normal, c.normal, 1e-4f, c.label);
            EXPECT_NEAR(contact->depth, c.depth, 1e-4f) << c.label;
        }
    }
}

TEST(ShapeMath, SphereCastStopsWhereTheSphereFirstTouches) {
    struct Case {
        std::string label;
        CollisionShape target;
        Vector3 origin;
        Vector3 direction;
        float radius;
        float maxDistance;
        // Empty when the cast should miss; the normal of such a row is not looked at.
        std::optional<float> distance;
        Vector3 normal;
    };
    // Expected distances are for the sphere's centre: a face 2.5 away is met after 2.25 with a
    // radius of 0.25. At x = 0.8 the path runs 0.3 beside the box, so a radius of 0.2 misses and
    // 0.35 touches. That grazing normal is the offset from the edge over the radius, (0.3, 0,
    // -0.18028) / 0.35.
    const Case cases[] = {
        {"ray to box face", UnitBox, {0, 0, -3}, {0, 0, 1}, 0.0f, 10.0f, 2.5f, {0, 0, -1}},
        {"sphere to box face", UnitBox, {0, 0, -3}, {0, 0, 1}, 0.25f, 10.0f, 2.25f, {0, 0, -1}},
        {"ray down onto box top", UnitBox, {0.3f, 2, 0.3f}, {0, -1, 0}, 0.0f, 5.0f, 1.5f, {0, 1, 0}},
        {"too short", UnitBox, {0, 0, -3}, {0, 0, 1}, 0.0f, 2.0f, std::nullopt, {}},
        {"passes beside", UnitBox, {0.8f, 0, -3}, {0, 0, 1}, 0.2f, 10.0f, std::nullopt, {}},
        // Touches the box's vertical edge when sqrt(0.3² + dz²) = 0.35.
        {"grazes the edge with its radius",
         UnitBox,
         {0.8f, 0, -3},
         {0, 0, 1},
         0.35f,
         10.0f,
         2.5f - 0.18028f,
         {0.857143f, 0, -0.515079f}},
        {"starts inside: not hit", UnitBox, {0, 0, 0}, {0, 0, 1}, 0.0f, 10.0f, std::nullopt, {}},
        {"ray to sphere",
         CollisionShape::Sphere({0, 0, 5}, 1.0f),
         {0, 0, 0},
         {0, 0, 1},
         0.0f,
         10.0f,
         4.0f,
         {0, 0, -1}},
        {"ray to capsule side",
         CollisionShape::Capsule({3, -1, 0}, {3, 1, 0}, 0.5f),
         {0, 0.5f, 0},
         {1, 0, 0},
         0.0f,
         10.0f,
         2.5f,
         {-1, 0, 0}},
        {"pointing away", UnitBox, {0, 0, -3}, {0, 0, -1}, 0.1f, 10.0f, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const std::optional<CastHit> hit =
            ShapeMath::SphereCast(c.target, c.origin, c.direction, c.radius, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.label;
        if (hit) {
            // The cast may stop with a gap of nearly 1e-4 left, and a slanting contact stretches
            // that along the path, so the tolerance is wider.
            EXPECT_NEAR(hit->distance, *c.distance, 1e-3f) << c.label;
            ExpectNear(hit->normal, c.normal, 1e-3f, c.label);
        }
    }
}

TEST(ShapeMath, BoxSweepFindsFirstContactAndSkipsStartingOverlap) {
    const CollisionShape box = CollisionShape::Box({0, 0, 0}, Quaternion::Identity(), {0.1f, 0.1f, 0.1f});
    // The wall is 0.02 thick, much thinner than the moving box, which tests that the sweep does
    // not step across it.
    const CollisionShape thinWall = CollisionShape::Box({2, 0, 0}, Quaternion::Identity(), {0.01f, 1, 1});

    const std::optional<CastHit> hit = ShapeMath::ShapeCast(box, thinWall, {1, 0, 0}, 5.0f);
    ASSERT_TRUE(hit.has_value());
    // The wall's near face is at x = 1.99 and the box's leading face starts at 0.1, leaving 1.89
    // to travel.
    EXPECT_NEAR(hit->distance, 2.0f - 0.01f - 0.1f, 1e-3f);
    ExpectNear(hit->normal, {-1, 0, 0}, 1e-4f, "wall normal");

    // After 1.5 the leading face has come to x = 1.6, still short of the wall.
    EXPECT_FALSE(ShapeMath::ShapeCast(box, thinWall, {1, 0, 0}, 1.5f)) << "stops short";
    EXPECT_FALSE(ShapeMath::ShapeCast(box, thinWall, {0, 1, 0}, 5.0f)) << "moves away";
    // Shifted by 1.95, the box spans x from 1.85 to 2.05 and already contains the wall's whole
    // thickness.
    EXPECT_FALSE(ShapeMath::ShapeCast(box.Translated({1.95f, 0, 0}), thinWall, {1, 0, 0}, 5.0f))
        << "starts inside";
}

TEST(ShapeMath, WorldBoundsOfRotatedBoxAndCapsule) {
    const Bounds turned =
        ShapeMath::WorldBounds(CollisionShape::Box({1, 0, 0}, Quaternion::Euler(0, 45, 0), {0.5f, 1, 0.5f}));
    // Turning about Y mixes x and z, giving 0.5 * 0.7071 twice over in both, and leaves the y
    // extent at 1.
    ExpectNear(turned.extents, {0.70710677f, 1, 0.70710677f}, 1e-5f, "rotated box");
    ExpectNear(turned.center, {1, 0, 0}, 1e-6f, "rotated box centre");
    const Bounds capsule = ShapeMath::WorldBounds(CollisionShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f));
    // The radius widens the segment on all sides, so y runs from 0 - 0.5 to 2 + 0.5.
    ExpectNear(capsule.Min(), {-0.5f, -0.5f, -0.5f}, 1e-6f, "capsule min");
    ExpectNear(capsule.Max(), {0.5f, 2.5f, 0.5f}, 1e-6f, "capsule max");
}

}  // namespace
}  // namespace Platform::Physics
