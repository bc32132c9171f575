/*
 * Checks what the rotation type does to directions, to Euler angles and to the angle between two
 * rotations. The first two tests walk tables of cases, so a new convention is pinned by adding a
 * row. The rotation table sends each input through the quaternion and through the matrix built
 * from it, and both must land on the same output. Comparisons allow a small tolerance, because the
 * results come from float trigonometry.
 */
#include "platform/engine/Quaternion.h"

#include <gtest/gtest.h>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/VectorNear.h"

namespace Platform::Engine {
namespace {

using Testing::Near;

// Where each rotation sends a direction, under the axis and order conventions
// the game's poses and cameras are written against.
TEST(Quaternion, RotationConventions) {
    // One row: rotating input by rotation must give output; name is printed on failure to tell
    // which row broke.
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 input;
        Vector3 output;
    };
    // Most rows use quarter turns, whose results lie on an axis and can be checked by eye. Halfway
    // to a 90 degree yaw is 45 degrees, so forward becomes (sin 45, 0, cos 45) = (0.7071, 0,
    // 0.7071). Opposite directions have no single shortest arc, so that row fixes only where
    // forward lands, not the axis taken. The zero axis and zero look direction rows hold
    // degenerate input to the identity rather than to NaN.
    const Case cases[] = {
        {"yaw +90 turns forward to right", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(),
         Vector3::Right()},
        {"pitch +90 turns forward to down", Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(),
         Vector3::Down()},
        {"roll +90 turns right to up", Quaternion::AngleAxis(90, Vector3::Forward()), Vector3::Right(),
         Vector3::Up()},
        {"Euler(0,90,0) is the yaw", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        // Ry(90) * Rx(90): pitch first (forward -> down), then yaw leaves down alone.
        {"Euler x then y", Quaternion::Euler(90, 90, 0), Vector3::Forward(), Vector3::Down()},
        // Ry(90) * Rx(0) * Rz(90): roll first (right -> up), yaw leaves up alone.
        {"Euler z then y", Quaternion::Euler(0, 90, 90), Vector3::Right(), Vector3::Up()},
        // Rx(90) * Rz(90): right -> up (roll), then up -> forward (pitch).
        {"Euler z then x", Quaternion::Euler(90, 0, 90), Vector3::Right(), Vector3::Forward()},
        // A * B applies B first: yaw (forward -> right) then roll turns right to up.
        {"A * B applies B first",
         Quaternion::AngleAxis(90, Vector3::Forward()) * Quaternion::AngleAxis(90, Vector3::Up()),
         Vector3::Forward(), Vector3::Up()},
        {"look along right", Quaternion::LookRotation(Vector3::Right()), Vector3::Forward(),
         Vector3::Right()},
        {"look keeps up", Quaternion::LookRotation(Vector3(1, 0, 1), Vector3::Up()), Vector3::Up(),
         Vector3::Up()},
        {"look straight up falls back to the shortest arc", Quaternion::LookRotation(Vector3::Up()),
         Vector3::Forward(), Vector3::Up()},
        {"look at zero is identity", Quaternion::LookRotation(Vector3::Zero()), Vector3::Right(),
         Vector3::Right()},
        {"fromTo", Quaternion::FromToRotation(Vector3::Right(), Vector3::Up()), Vector3::Right(),
         Vector3::Up()},
        {"fromTo opposite", Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()),
         Vector3::Forward(), Vector3::Back()},
        {"fromTo scaled inputs", Quaternion::FromToRotation(Vector3(0, 0, 5), Vector3(3, 0, 0)),
         Vector3::Forward(), Vector3::Right()},
        {"slerp halfway",
         Quaternion::Slerp(Quaternion::Identity(), Quaternion::AngleAxis(90, Vector3::Up()), 0.5f),
         Vector3::Forward(), Vector3(0.70710678f, 0, 0.70710678f)},
        {"slerp clamps above 1",
         Quaternion::Slerp(Quaternion::Identity(), Quaternion::AngleAxis(90, Vector3::Up()), 3.0f),
         Vector3::Forward(), Vector3::Right()},
        {"slerp clamps below 0",
         Quaternion::Slerp(Quaternion::Identity(), Quaternion::AngleAxis(90, Vector3::Up()), -2.0f),
         Vector3::Forward(), Vector3::Forward()},
        {"inverse undoes", Quaternion::Inverse(Quaternion::Euler(10, 20, 30)) * Quaternion::Euler(10, 20, 30),
         Vector3(1, 2, 3), Vector3(1, 2, 3)},
        {"zero axis is identity", Quaternion::AngleAxis(45, Vector3::Zero()), Vector3(1, 2, 3),
         Vector3(1, 2, 3)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.rotation * c.input, c.output)) << c.name;
        // The matrix form must agree with the quaternion form.
        EXPECT_TRUE(Near(Matrix4x4::Rotate(c.rotation).MultiplyVector(c.input), c.output))
            << c.name << " (matrix)";
    }
}

// Angles go to a quaternion and back, which loses whole turns: -10 returns as 350, 400 as 40 and
// -45 as 315.
TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Each pitch here stays between -10 and 89. Past 90 the same rotation has another set of
    // angles, for example (100, 0, 0) is also (80, 180, 180), so the output need not match the
    // input.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},    {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},     {{30, 400, -45}, {30, 40, 315}}, {{0, 180, 0}, {0, 180, 0}},
        {{45, 135, 60}, {45, 135, 60}}, {{89, 10, 0}, {89, 10, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 angles = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_TRUE(Near(angles, c.out, 2e-3f)) << c.in.x << ", " << c.in.y << ", " << c.in.z;
        // The tolerance above would accept -0.001 where 0 is expected, so the lower bound needs
        // its own check.
        EXPECT_GE(angles.x, 0.0f);
        EXPECT_LT(angles.y, 360.0f);
    }
    // Straight down: yaw and roll share an axis; the rotation must still come back.
    const Quaternion down = Quaternion::Euler(90, 30, 20);
    // At pitch 90 only the difference of yaw and roll counts: (90, 30, 20) and (90, 10, 0) are one
    // rotation. Comparing rotations instead of angles accepts either answer.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(down.EulerAngles()), down));
}

TEST(Quaternion, AnglesBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(70, Vector3::Up())), 70.0f,
                1e-3f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating all four components gives the same rotation, so comparison and angle must ignore
    // the overall sign.
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_TRUE(Quaternion::Approximately(q, negated));
    EXPECT_NEAR(Quaternion::Angle(q, negated), 0.0f, 1e-3f);
    // The step limit is in degrees and smaller than the 90 to cover, so the result stops exactly
    // 30 degrees from the start.
    const Quaternion step =
        Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::AngleAxis(90, Vector3::Up()), 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), step), 30.0f, 1e-2f);
}

}  // namespace
}  // namespace Platform::Engine
