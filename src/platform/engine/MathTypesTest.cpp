/*
 * Pins down the conventions of the vector, matrix, box, rectangle, plane and colour types with
 * values small enough to check by hand. Many cases sit on a boundary, such as touching edges,
 * zero-length vectors or singular matrices, because callers depend on which side those fall. Exact
 * comparison is used where the arithmetic should come out exact, and a tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Plane.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace Platform::Engine {
namespace {

TEST(Vector3, BasicOperations) {
    // Operand order matters: Up x Forward is Right, and swapping the two would give Left.
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    // A vector this short counts as having no direction and gives zero instead of being scaled up
    // to unit length.
    EXPECT_EQ(Vector3(0, 0, 1e-6f).Normalized(), Vector3::Zero());
    EXPECT_TRUE(Vector3::Approximately(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f)));
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    // A zero vector has no angle; the result is 0, not NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    // About Up, turning from Forward towards Right is positive, so turning towards Left is
    // negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::Up()), Vector3(1, 0, 3));
    // A factor of 2 is clamped to 1, so the result stops at the end point.
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3(2, 2, 2), 2.0f), Vector3(2, 2, 2));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    EXPECT_TRUE(Vector2::Approximately(Vector2(3, 4).Normalized(), Vector2(0.6f, 0.8f)));
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Matrix4x4 trs =
        Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::AngleAxis(90, Vector3::Up()), Vector3(2, 2, 2));
    // (0,0,1) scaled to (0,0,2), turned to (2,0,0), moved to (12,0,0).
    EXPECT_TRUE(Vector3::Approximately(trs.MultiplyPoint3x4(Vector3::Forward()), Vector3(12, 0, 0)));
    // Directions take scale and rotation but no translation, hence 2 and not 12.
    EXPECT_TRUE(Vector3::Approximately(trs.MultiplyVector(Vector3::Forward()), Vector3(2, 0, 0)));
    EXPECT_EQ(trs.GetPosition(), Vector3(10, 0, 0));
    // The determinant is the product of the scales, 2 * 2 * 2; rotation and translation leave it
    // unchanged.
    EXPECT_NEAR(trs.Determinant(), 8.0f, 1e-4f);
}

TEST(Matrix4x4, InverseUndoesAndSingularGivesNone) {
    const Matrix4x4 trs =
        Matrix4x4::TRS(Vector3(1, -2, 3), Quaternion::Euler(15, 70, -40), Vector3(0.5f, 3, 2));
    EXPECT_TRUE(Matrix4x4::Approximately(trs * trs.Inverse(), Matrix4x4::Identity()));
    EXPECT_TRUE(Matrix4x4::Approximately(trs.Inverse() * trs, Matrix4x4::Identity()));
    Matrix4x4 projective = trs;
    // Breaks the 0, 0, 0, 1 bottom row of a TRS matrix, so a shortcut inverse for affine matrices
    // would fail here.
    projective.At(3, 0) = 0.25f;
    EXPECT_TRUE(Matrix4x4::Approximately(projective * projective.Inverse(), Matrix4x4::Identity()));
    // Flattening y makes the determinant 0. TryInverse reports this as an empty result, while
    // Inverse returns the zero matrix, which a caller has to recognise itself.
    EXPECT_FALSE(Matrix4x4::Scale(Vector3(1, 0, 1)).TryInverse().has_value());
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse(), Matrix4x4::Zero());
}

TEST(Bounds, EncapsulateGrowsToTakeInPointsAndBoxes) {
    // A box of zero size is still a point at the origin, so the origin stays inside as the box
    // grows.
    Bounds bounds(Vector3::Zero(), Vector3::Zero());
    bounds.Encapsulate(Vector3(2, 0, 0));
    bounds.Encapsulate(Vector3(0, -4, 1));
    EXPECT_EQ(bounds.Min(), Vector3(0, -4, 0));
    EXPECT_EQ(bounds.Max(), Vector3(2, 0, 1));
    EXPECT_EQ(bounds.Size(), Vector3(2, 4, 1));
    EXPECT_EQ(bounds.center, Vector3(1, -2, 0.5f));
    EXPECT_EQ(bounds.extents, Vector3(1, 2, 0.5f));
    // Centre 10 and size 2 span 9 to 11 in x and -1 to 1 in y and z, which moves the maximum to
    // (11, 1, 1).
    bounds.Encapsulate(Bounds(Vector3(10, 0, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(bounds.Max(), Vector3(11, 1, 1));
    EXPECT_TRUE(bounds.Contains(Vector3(11, 1, 1)));
    EXPECT_FALSE(bounds.Contains(Vector3(11.1f, 0, 0)));
    // This box spans 11 to 13 in x and only touches at 11, which counts as intersecting. The next
    // starts at 12.5 and leaves a gap.
    EXPECT_TRUE(bounds.Intersects(Bounds(Vector3(12, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(bounds.Intersects(Bounds(Vector3(13, 0, 0), Vector3(1, 1, 1))));
}

TEST(Rect, EdgesAndContainment) {
    // The arguments are x, y, width and height, so the maxima are 1 + 3 = 4 and 2 + 4 = 6.
    const Rect rect(1, 2, 3, 4);
    EXPECT_EQ(rect.XMax(), 4.0f);
    EXPECT_EQ(rect.YMax(), 6.0f);
    EXPECT_EQ(rect.Center(), Vector2(2.5f, 4.0f));
    EXPECT_TRUE(rect.Contains(Vector2(1, 2)));
    EXPECT_FALSE(rect.Contains(Vector2(4, 3)));  // the maximum edge is outside
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), rect);
    EXPECT_TRUE(rect.Overlaps(Rect(3, 5, 2, 2)));
    // Sharing only the edge at x = 4 is no overlap, unlike touching Bounds.
    EXPECT_FALSE(rect.Overlaps(Rect(4, 2, 1, 1)));
}

TEST(Plane, RaycastHitsInFrontOnly) {
    const Plane ground(Vector3::Up(), Vector3(0, 1, 0));
    struct Case {
        const char* name;
        Ray ray;
        std::optional<float> hit;
    };
    // Hits are distances along a unit direction: the slanted ray drops 2 while moving 2 sideways,
    // so it travels 2 * sqrt(2) = 2.828. A plane can be hit from either side, as the last case
    // shows.
    const Case cases[] = {
        {"straight down", Ray(Vector3(0, 5, 0), Vector3::Down()), 4.0f},
        {"slanted", Ray(Vector3(0, 3, 0), Vector3(1, -1, 0)), 2.8284271f},
        {"pointing away", Ray(Vector3(0, 5, 0), Vector3::Up()), std::nullopt},
        {"parallel", Ray(Vector3(0, 5, 0), Vector3::Right()), std::nullopt},
        {"from below upwards", Ray(Vector3(0, -1, 0), Vector3::Up()), 2.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> hit = ground.Raycast(c.ray);
        // Stops the test on a mismatch, so *c.hit below is read only when it holds a value.
        ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.name;
        if (hit) {
            EXPECT_NEAR(*hit, *c.hit, 1e-4f) << c.name;
            EXPECT_NEAR(c.ray.GetPoint(*hit).y, 1.0f, 1e-4f) << c.name;
        }
    }
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(5, 3, 5)), 2.0f);
    EXPECT_FALSE(ground.GetSide(Vector3(0, 0, 0)));
    // Point order decides which way the normal faces: Forward x Right is Up, and swapping the last
    // two points would turn it down.
    EXPECT_EQ(Plane::FromPoints(Vector3::Zero(), Vector3::Forward(), Vector3::Right()).normal, Vector3::Up());
}

TEST(Color, ParsesHtmlAndBlends) {
    EXPECT_EQ(Color::ParseHtml("#FF0000"), Color::Red());
    // The leading # is optional, and a fourth byte gives alpha: hex 80 is 128. The three-digit
    // short form is refused.
    EXPECT_EQ(Color::ParseHtml("00ff0080"), Color::FromBytes(0, 255, 0, 128));
    EXPECT_FALSE(Color::ParseHtml("#F00").has_value());
    EXPECT_FALSE(Color::ParseHtml("#GG0000").has_value());
    EXPECT_FALSE(Color::ParseHtml("").has_value());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_TRUE(
        Color::Approximately(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f)));
}

}  // namespace
}  // namespace Platform::Engine
