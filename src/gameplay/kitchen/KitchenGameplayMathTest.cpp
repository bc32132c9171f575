/*
 * Checks the rules of the kitchen's math helpers with plain values: throwing, counters, sinks,
 * conveyors, orders, scoring, token lists and container ids. The helpers are called through the
 * alias M without any object, so no state passes from one test to the next and their order does
 * not matter. Most tests walk a local table of cases and stream the case name or its inputs into
 * the message, because all rows of a table share one assertion line. Results that carry rounding
 * are compared with a tolerance, the others directly.
 */
#include "gameplay/kitchen/KitchenGameplayMath.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Kitchen {
namespace {

using M = KitchenGameplayMath;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

// NaN compares false with everything, so a guard written as a single "greater than" test lets it
// pass. The rows that use it make sure each helper handles it on purpose.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Compares each axis on its own, so a failure shows which component is off. The tolerance is
// absolute, which suits the small coordinates used here.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* name, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << name;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << name;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << name;
}

TEST(KitchenGameplayMath, InteractionRangeRefusesBadNumbersAndIncludesTheLimit) {
    struct Case {
        const char* name;
        Vector3 player;
        Vector3 target;
        float maxDistance;
        bool inRange;
    };
    // The target (2, 2, 2) is about 3.46 m away in three dimensions but only 2.83 m on the ground
    // plane, so a check that ignored height would wrongly accept it. A limit of 0 is valid and
    // still accepts the same point, while a negative or infinite limit refuses even targets that
    // would lie inside it.
    const Case cases[] = {
        {"exactly at the limit", {0, 0, 0}, {3, 0, 0}, 3.0f, true},
        {"3D distance, not horizontal", {0, 0, 0}, {2, 2, 2}, 3.0f, false},
        {"just beyond", {0, 0, 0}, {3.01f, 0, 0}, 3.0f, false},
        {"negative limit", {0, 0, 0}, {0, 0, 0}, -1.0f, false},
        {"infinite limit", {0, 0, 0}, {1, 0, 0}, Inf, false},
        {"NaN limit", {0, 0, 0}, {1, 0, 0}, NaN, false},
        {"NaN player", {NaN, 0, 0}, {0, 0, 0}, 3.0f, false},
        {"infinite target", {0, 0, 0}, {0, 0, Inf}, 3.0f, false},
        {"zero limit, same point", {1, 1, 1}, {1, 1, 1}, 0.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::IsWithinInteractionRange(c.player, c.target, c.maxDistance), c.inRange) << c.name;
    }
}

TEST(KitchenGameplayMath, ActionRpcRateGate) {
    struct Case {
        float now;
        float last;
        bool accepted;
    };
    // A gap of 0.08 s passes and one of 0.05 s is refused, so the minimum interval lies between
    // them. The row with -10 shows that an early last time lets an action through at clock 0.
    const Case cases[] = {
        {1.08f, 1.0f, true}, {1.05f, 1.0f, false}, {1.2f, 1.0f, true}, {0.0f, -10.0f, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(M::AcceptsActionRpc(c.now, c.last), c.accepted) << c.now << " after " << c.last;
    }
    EXPECT_TRUE(M::AcceptsRegisteredInteractTarget(true, true));
    // Clearing either flag alone is enough to refuse the target, so the two conditions are joined
    // by "and".
    EXPECT_FALSE(M::AcceptsRegisteredInteractTarget(false, true));
    EXPECT_FALSE(M::AcceptsRegisteredInteractTarget(true, false));
}

TEST(KitchenGameplayMath, ClampThrowOriginKeepsTheServerInCharge) {
    // The hand sits 1 m above the body, so the distance from a client origin to the body differs
    // from its distance to the hand.
    const Vector3 hand(10, 1, 10);
    const Vector3 body(10, 0, 10);
    struct Case {
        const char* name;
        Vector3 client;
        Vector3 serverHand;
        float maxBody;
        Vector3 expected;
    };
    // The lead is fixed at 4 m in the loop below. An origin at x = 14.5 is 4.5 m from the hand and
    // is replaced by the hand, while (12.5, 1, 12.5) is about 3.54 m away and stays. A body limit
    // of 0 switches the body check off. When the hand itself is not finite there is nothing left
    // to fall back on, so the result is zero.
    const Case cases[] = {
        {"close origin kept", {11, 1, 10}, hand, 5.0f, {11, 1, 10}},
        {"beyond the lead", {14.5f, 1, 10}, hand, 0.0f, hand},
        {"within lead, beyond the body limit", {13.5f, 1, 13.5f}, hand, 4.0f, hand},
        {"within lead, no body check", {12.5f, 1, 12.5f}, hand, 0.0f, {12.5f, 1, 12.5f}},
        {"NaN client", {NaN, 1, 10}, hand, 5.0f, hand},
        {"NaN hand", {11, 1, 10}, {NaN, 0, 0}, 5.0f, Vector3::Zero()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::ClampThrowOrigin(c.client, c.serverHand, body, 4.0f, c.maxBody), c.expected) << c.name;
    }
    // The short form never checks the body: 3.9 m from the hand stays.
    EXPECT_EQ(M::ClampThrowOrigin(Vector3(13.9f, 1, 10), hand), Vector3(13.9f, 1, 10));
    EXPECT_EQ(M::ClampThrowOrigin(Vector3(10, 1, 10), hand, -2.0f), hand) << "negative lead is 0";
}

// The direction (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A direction that is too short or
// not finite gives way to the second argument, which is normalized as well: (0, 0, -2) becomes (0,
// 0, -1). When both are unusable the result is world +z, so a throw still gets a unit vector.
TEST(KitchenGameplayMath, ThrowDirectionFallsBackToForward) {
    ExpectNear(M::NormalizeThrowDirection({3, 0, 4}, {1, 0, 0}), {0.6f, 0, 0.8f}, "direction");
    ExpectNear(M::NormalizeThrowDirection({0.001f, 0, 0}, {0, 0, -2}), {0, 0, -1}, "tiny -> fallback");
    ExpectNear(M::NormalizeThrowDirection({NaN, 0, 1}, {2, 0, 0}), {1, 0, 0}, "NaN -> fallback");
    ExpectNear(M::NormalizeThrowDirection({0, 0, 0}, {Inf, 0, 0}), {0, 0, 1}, "both bad -> forward");
}

TEST(KitchenGameplayMath, CounterAcceptsThrownItemWhileEmpty) {
    using Kind = M::ThrowCounterKind;
    struct Case {
        Kind kind;
        KitchenActionType action;
        bool recipeAllows;
        bool ovenEnough;
        bool accepts;
    };
    // Deliver and FoodSpawn refuse even with both flags set. Cutting looks at the recipe flag
    // alone. Stove needs the recipe flag too, and the oven flag only when the action is Oven,
    // which is why Fry passes without it. Default and Conveyer accept with both flags clear, and
    // the value 42 pins down that an unknown kind is treated the same way.
    const Case cases[] = {
        {Kind::Deliver, KitchenActionType::None, true, true, false},
        {Kind::FoodSpawn, KitchenActionType::None, true, true, false},
        {Kind::Cutting, KitchenActionType::Chop, true, false, true},
        {Kind::Cutting, KitchenActionType::Chop, false, true, false},
        {Kind::Stove, KitchenActionType::Fry, true, false, true},
        {Kind::Stove, KitchenActionType::Oven, true, false, false},
        {Kind::Stove, KitchenActionType::Oven, true, true, true},
        {Kind::Stove, KitchenActionType::Fry, false, true, false},
        {Kind::Default, KitchenActionType::None, false, false, true},
        {Kind::Conveyer, KitchenActionType::None, false, false, true},
        {static_cast<Kind>(42), KitchenActionType::None, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::CounterAcceptsThrownEmpty(c.kind, c.action, c.recipeAllows, c.ovenEnough), c.accepts)
            << "kind " << static_cast<int>(c.kind) << " action " << static_cast<int>(c.action);
    }
    // Only the first flag set with the second one clear gives a plop. A set second flag overrules
    // the first.
    EXPECT_TRUE(M::ShouldPlopThrownContact(true, false));
    EXPECT_FALSE(M::ShouldPlopThrownContact(true, true));
    EXPECT_FALSE(M::ShouldPlopThrownContact(false, false));
}

TEST(KitchenGameplayMath, NearestCounterAfterContact) {
    using C = M::ThrowAttachCandidate;
    // With the probe at the origin and candidates on the x axis, the absolute x value of each
    // candidate is its distance.
    const Vector3 probe(0, 0, 0);
    // The three flags work as a pair of alternatives: the first says whether the counter is
    // occupied, the second decides for an occupied counter and the third for an empty one.
    const C emptyAccepting{{1, 0, 0}, false, false, true};
    const C emptyRefusing{{0.5f, 0, 0}, false, false, false};
    const C fullMerging{{-1, 0, 0}, true, true, false};
    // The third flag is set here although the counter is occupied, which proves that acceptance
    // for an empty counter is ignored once something lies on it.
    const C fullRefusing{{0.2f, 0, 0}, true, false, true};
    const C farAccepting{{5, 0, 0}, false, false, true};

    struct Case {
        const char* name;
        std::vector<C> candidates;
        int contact;
        int expected;
    };
    // The search radius is the contact distance plus 0.75, but at least 1 m. A contact at 0.1 m
    // would give 0.85 m, so the floor applies: a candidate at 0.98 m is found and one at 1.05 m is
    // not. In the tie both counters are 1 m away and index 0 wins even though index 1 was the one
    // touched. An index outside the list gives -1 and must not read the list.
    const Case cases[] = {
        {"no candidates", {}, 0, -1},
        {"contact index out of range", {emptyAccepting}, 1, -1},
        {"negative contact index", {emptyAccepting}, -1, -1},
        {"equal distances: the earlier wins", {emptyAccepting, fullMerging}, 1, 0},
        {"nearer eligible beats the contacted one", {farAccepting, emptyAccepting}, 0, 1},
        {"ineligible near ones are skipped", {emptyRefusing, fullRefusing, emptyAccepting}, 0, 2},
        {"nothing eligible in reach, contacted ineligible", {emptyRefusing}, 0, -1},
        {"radius is at least 1 m",
         {C{{0.1f, 0, 0}, false, false, false}, C{{0.98f, 0, 0}, false, false, true}},
         0,
         1},
        {"beyond 1 m is out of reach",
         {C{{0.1f, 0, 0}, false, false, false}, C{{1.05f, 0, 0}, false, false, true}},
         0,
         -1},
        {"radius pads the contact distance by 0.75",
         {farAccepting, C{{5.8f, 0, 0}, false, false, true}},
         0,
         0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::SelectNearestCounterAfterContact(probe, c.contact, c.candidates), c.expected) << c.name;
    }
    // Outside the contact radius the contacted candidate is the answer when eligible.
    EXPECT_EQ(M::SelectNearestCounterAfterContact({10, 0, 0}, 0, {C{{12, 0, 0}, false, false, true}}), 0);
}

TEST(KitchenGameplayMath, AnalogDeadzoneRescalesPastTheZone) {
    struct Case {
        Vector2 axis;
        float deadzone;
        Vector2 expected;
    };
    // The length past the zone is stretched back to the range 0 to 1: for 0.56 with a zone of 0.12
    // that is (0.56 - 0.12) / 0.88 = 0.5. A length exactly at the zone gives zero, and (3, 4) is
    // limited to length 1. A zone at or very near 1 gives zero, since the divisor would vanish. A
    // negative or NaN zone acts as 0, so 0.5 passes unchanged.
    const Case cases[] = {
        {{0.1f, 0}, 0.12f, {0, 0}},      {{0.12f, 0}, 0.12f, {0, 0}},      {{1, 0}, 0.12f, {1, 0}},
        {{0.56f, 0}, 0.12f, {0.5f, 0}},  {{0, -0.56f}, 0.12f, {0, -0.5f}}, {{3, 4}, 0.12f, {0.6f, 0.8f}},
        {{0.5f, 0}, 1.0f, {0, 0}},       {{1, 0}, 0.9999995f, {0, 0}},     {{1, 0}, 2.0f, {0, 0}},
        {{0.5f, 0}, -0.3f, {0.5f, 0}},   {{NaN, 0}, 0.12f, {0, 0}},        {{0.3f, Inf}, 0.12f, {0, 0}},
        {{0.0000001f, 0}, 0.0f, {0, 0}}, {{0.5f, 0}, NaN, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        const Vector2 result = M::ApplyAnalogDeadzone(c.axis, c.deadzone);
        // The message prints the raw axis and the zone because these rows have no name.
        EXPECT_NEAR(result.x, c.expected.x, 1e-6f) << c.axis.x << "," << c.axis.y << " dz " << c.deadzone;
        EXPECT_NEAR(result.y, c.expected.y, 1e-6f) << c.axis.x << "," << c.axis.y << " dz " << c.deadzone;
    }
}

TEST(KitchenGameplayMath, HudButtonsAndDashCooldown) {
    // A true first argument shows the first button alone, even though the second argument is true
    // as well. The next line clears it, and the other two buttons appear.
    EXPECT_EQ(M::ResolveHudButtons(true, true, 1), M::HudButtonVisibility(true, false, false));
    EXPECT_EQ(M::ResolveHudButtons(false, true, 2), M::HudButtonVisibility(false, true, true));
    EXPECT_EQ(M::ResolveHudButtons(false, false, 0), M::HudButtonVisibility(false, false, false));
    struct Case {
        float remaining;
        float fill;
        bool cooling;
    };
    // The fill is 1 minus the remaining time, held between 0 and 1: 0.25 gives 0.75, and 3.0 would
    // give -2 and is raised to 0. A negative remainder counts as finished, so the display is full
    // and no longer cooling.
    const Case cases[] = {
        {0.25f, 0.75f, true}, {0.0f, 1.0f, false}, {-1.0f, 1.0f, false}, {3.0f, 0.0f, true}};
    for (const Case& c : cases) {
        // The values in the table are exact in binary, so the fill can be compared without a
        // tolerance.
        EXPECT_EQ(M::DashCooldownDisplay(c.remaining), (M::DashCooldown{c.fill, c.cooling})) << c.remaining;
    }
}

TEST(KitchenGameplayMath, SeparateFreeRestPositionMovesOffOriginAndOffNeighbours) {
    const float sep = 0.35f;
    // Empty list: unchanged unless the candidate lies at the origin.
    EXPECT_EQ(M::SeparateFreeRestPosition({2, 0, 2}, {}), Vector3(2, 0, 2));
    // Attempt 0 points along +x, so a candidate almost at the origin ends exactly one separation
    // away from it.
    ExpectNear(M::SeparateFreeRestPosition({0.01f, 0, 0}, {}, sep, 0), {sep, 0, 0}, "origin, attempt 0");
    // Each attempt turns the direction by 2.3999631 radians, about 137.5 degrees, so a retry tries
    // another side. Attempt 1 lands near (-0.258, 0, 0.236).
    ExpectNear(M::SeparateFreeRestPosition({0, 0, 0}, {}, sep, 1),
               {sep * std::cos(2.3999631f), 0, sep * std::sin(2.3999631f)}, "origin, attempt 1");

    // At the origin, anchored on the last loose item when that one is sound.
    const std::vector<Vector3> lastSound = {{5, 0, 5}, {4, 1, 4}};
    // Only the last entry serves as the anchor: (4, 1, 4) plus 0.5 along +x gives (4.5, 1, 4). The
    // height comes from the anchor too, not from the candidate.
    ExpectNear(M::SeparateFreeRestPosition({0, 0, 0}, lastSound, 0.5f, 0), {4.5f, 1, 4}, "anchored on last");
    const std::vector<Vector3> lastAtOrigin = {{5, 0, 5}, {0.01f, 0, 0}};
    const Vector3 offOrigin = M::SeparateFreeRestPosition({0, 0, 0}, lastAtOrigin, 0.5f, 0);
    // The squared limit 0.2 stands for about 0.45 m, slightly less than the separation of 0.5.
    // Height is left out, because only the place on the ground matters here.
    EXPECT_GE(offOrigin.x * offOrigin.x + offOrigin.z * offOrigin.z, 0.2f) << "not anchored on a bad rest";

    // A clear candidate stays; an overlapping one ends clear of every item.
    const std::vector<Vector3> items = {{1, 0, 1}, {1.3f, 0, 1}, {1, 0, 1.3f}};
    EXPECT_EQ(M::SeparateFreeRestPosition({4, 0, 4}, items), Vector3(4, 0, 4));
    // The candidate is closer than 0.35 to all three items, and the items are themselves only 0.3
    // m from the first one. Stepping away from one can therefore land on another, so the result
    // has to be checked against the whole list.
    const Vector3 moved = M::SeparateFreeRestPosition({1.05f, 0, 1.05f}, items, sep, 3);
    for (const Vector3& item : items) {
        const float dx = moved.x - item.x;
        const float dz = moved.z - item.z;
        // Compares squared ground distances to avoid a square root. The small slack admits a
        // position placed exactly one separation away that rounding has pulled slightly inward.
        EXPECT_GE(dx * dx + dz * dz, sep * sep - 1e-5f);
    }
    // The first point is about 0.042 m from the origin and counts as suspicious. The second, at
    // about 0.057 m, does not.
    EXPECT_TRUE(M::IsSuspiciousOriginRest({0.03f, 0.03f, 0.0f}));
    EXPECT_FALSE(M::IsSuspiciousOriginRest({0.04f, 0.04f, 0.0f}));
}

TEST(KitchenGameplayMath, OffsetsAndRelocationBesideACounter) {
    // A negative index acts as index 0, which points along +x, and a radius of 0 is raised to
    // 0.01. That is why x moves from 1 to 1.01.
    ExpectNear(M::OffsetByIndex({1, 2, 3}, -4, 0.0f), {1.01f, 2, 3}, "index and radius floors");
    struct Case {
        const char* name;
        Vector3 rest;
        int quarterTurns;
        Vector3 expected;
    };
    const Vector3 holder(5, 1, 5);
    // The item ends 1.0 + 0.35 = 1.35 m from the holder along its ground offset, so x becomes 5 +
    // 1.35 = 6.35. One quarter turn maps the offset (1, 0) to (0, -1), which gives z = 5 - 1.35 =
    // 3.65. Turns wrap modulo four, also for negative values. The resulting height is 0 whatever
    // the heights of the item and the holder are.
    const Case cases[] = {
        {"pushed out along the offset", {6, 1, 5}, 0, {6.35f, 0, 5}},
        {"one quarter turn: (x, z) -> (z, -x)", {6, 1, 5}, 1, {5, 0, 3.65f}},
        {"minus one is three turns", {6, 1, 5}, -1, {5, 0, 6.35f}},
        {"five is one turn", {6, 1, 5}, 5, {5, 0, 3.65f}},
        {"no offset: world forward", {5, 3, 5}, 0, {5, 0, 6.35f}},
    };
    for (const Case& c : cases) {
        ExpectNear(M::RelocateRestOffCounter(c.rest, holder, 0.0f, 1.0f, 0.35f, c.quarterTurns), c.expected,
                   c.name);
    }
}

TEST(KitchenGameplayMath, AutoFillAndBumpRules) {
    const Vector3 holder(0, 0, 0);
    EXPECT_EQ(M::SelectNearestFreeForAutoFill(holder, {}), -1);
    // A negative range finds nothing. Squaring it without a check first would turn it into a valid
    // range of 1 m.
    EXPECT_EQ(M::SelectNearestFreeForAutoFill(holder, {{1, 0, 0}}, -1.0f), -1);
    // The first two items are both 1 m away and the second is returned, so the comparison must
    // accept equal distances. SelectNearestCounterAfterContact resolves ties the other way, so the
    // two searches cannot share one comparison.
    EXPECT_EQ(M::SelectNearestFreeForAutoFill(holder, {{1, 0, 0}, {0, 0, 1}, {2, 0, 0}}), 1)
        << "later wins a tie";
    // The squared distance is 1.8 x 1.8 = 3.24, which is over the default limit.
    EXPECT_EQ(M::SelectNearestFreeForAutoFill(holder, {{1.8f, 0, 0}}), -1) << "beyond 2.925 squared";

    // Height and ground distance are judged separately. The offset (0.3, 0.3) is about 0.42 m on
    // the ground and passes with a height difference of exactly 1, while 1.01 fails. The offset
    // (0.4, 0.4) is about 0.57 m and fails on the ground distance alone.
    EXPECT_TRUE(M::IsWithinBumpRange({0, 0, 0}, {0.3f, 1.0f, 0.3f}, 0.5f));
    EXPECT_FALSE(M::IsWithinBumpRange({0, 0, 0}, {0.3f, 1.01f, 0.0f}, 0.5f));
    EXPECT_FALSE(M::IsWithinBumpRange({0, 0, 0}, {0.4f, 0.0f, 0.4f}, 0.5f));

    // Closing speed: from 2 m to 1.5 m in 1 s is 0.5 m/s.
    EXPECT_TRUE(M::IsClosingOnItem({0.5f, 0, 0}, {0, 0, 0}, {2, 5, 0}, {2, 0, 0}, 1.0f));
    // Covering 0.4 m in 1 s is too slow, whereas the 0.5 m/s above is just enough.
    EXPECT_FALSE(M::IsClosingOnItem({0.4f, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, 1.0f));
    // With no elapsed time there is no speed to compute, so the answer is false although the
    // distance shrank by 1 m.
    EXPECT_FALSE(M::IsClosingOnItem({1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, 0.0f));
}

TEST(KitchenGameplayMath, SinkPlateEconomy) {
    using P = M::PlateCounts;
    struct WashCase {
        int maxPlate, clean, dirty;
        P expected;
    };
    // A wash adds one clean plate up to the maximum and takes one dirty plate away, and the dirty
    // count is then limited to the room left. From 4 clean and 2 dirty with a maximum of 4, clean
    // stays at 4 and the one remaining dirty plate is dropped. With no dirty plates the clean
    // count still rises by one, and a maximum of 0 leaves nothing.
    const WashCase washes[] = {
        {4, 4, 2, {4, 0}}, {4, 2, 2, {3, 1}}, {4, 3, 1, {4, 0}}, {4, 0, 0, {1, 0}}, {0, 2, 2, {0, 0}},
    };
    for (const WashCase& c : washes) {
        EXPECT_EQ(M::AfterWashComplete(c.maxPlate, c.clean, c.dirty), c.expected)
            << c.maxPlate << "/" << c.clean << "/" << c.dirty;
    }
    struct TakeCase {
        int maxPlate, cleanBefore, inWorld, otherSinks;
        P expected;
    };
    // Taking a plate lowers the clean count by one, and the dirty count is whatever remains of the
    // maximum. With 3 clean before, 2 are left, and 4 - 2 - 1 in the world = 1 dirty. Plates in
    // other sinks are subtracted too: 4 - 0 - 1 - 1 = 2. Neither count goes below 0.
    const TakeCase takes[] = {
        {4, 4, 1, 0, {3, 0}},
        {4, 3, 1, 0, {2, 1}},
        {4, 1, 1, 1, {0, 2}},
        {4, 0, 5, 0, {0, 0}},
    };
    for (const TakeCase& c : takes) {
        EXPECT_EQ(M::AfterTakeCleanPlate(c.maxPlate, c.cleanBefore, c.inWorld, c.otherSinks), c.expected)
            << c.cleanBefore << " clean, " << c.inWorld << " in world";
    }
    EXPECT_EQ(M::ComputeDirtyPlateTarget(4, 1, 2), 1);
    // With more plates in the world than the maximum, the difference is negative and is raised to
    // 0.
    EXPECT_EQ(M::ComputeDirtyPlateTarget(4, 0, 9), 0);
    // A clean count of -3 is treated as 0, so the result is 4 - 0 - 0 - 1 = 3 rather than 6.
    EXPECT_EQ(M::ComputeDirtyPlateTarget(4, -3, 0, 1), 3);
    // Subtracting the smallest int from the largest would overflow, which is undefined for signed
    // integers. Negative counts have to be neutralised before or outside plain int arithmetic.
    EXPECT_EQ(M::ComputeDirtyPlateTarget(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0,
                                         std::numeric_limits<int>::min()),
              std::numeric_limits<int>::max())
        << "extreme counts do not overflow";

    // The lowest id is the primary one, whatever its place in the list.
    EXPECT_EQ(M::ResolvePrimarySinkContainerId({7, 3}), 3);
    EXPECT_EQ(M::ResolvePrimarySinkContainerId({}), 2147483647);
    EXPECT_TRUE(M::IsPrimarySinkContainerId(3, {7, 3}));
    EXPECT_FALSE(M::IsPrimarySinkContainerId(7, {7, 3}));
    // The largest int is what ResolvePrimarySinkContainerId returns for an empty list, so a bare
    // comparison would match it. An empty list has no primary sink.
    EXPECT_FALSE(M::IsPrimarySinkContainerId(2147483647, {}));

    // Without the first flag a sink starts with nothing. With it, the last argument sets the dirty
    // plates, limited to the maximum, and the clean ones fill up the rest: 2 dirty of 4 leave 2
    // clean, and 9 dirty become 4 with none clean.
    EXPECT_EQ(M::InitialStockForSink(false, 4, 2), (P{0, 0}));
    EXPECT_EQ(M::InitialStockForSink(true, 4, 2), (P{2, 2}));
    EXPECT_EQ(M::InitialStockForSink(true, 4, 9), (P{0, 4}));
    EXPECT_EQ(M::InitialCleanForSink(4, 1, 0), 3);
    EXPECT_EQ(M::InitialDirtyForSink(4, 1, 1), 0);

    EXPECT_TRUE(M::CanStartWash(false, 1));
    // The first flag blocks a new wash even though a dirty plate is waiting.
    EXPECT_FALSE(M::CanStartWash(true, 1));
    EXPECT_TRUE(M::CanTakeCleanPlate(1, false, false));
    EXPECT_FALSE(M::CanTakeCleanPlateEmptyHand(1, false, true));
    EXPECT_TRUE(M::CanOfferPlateToHeld(1, true));
    EXPECT_FALSE(M::CanOfferPlateToHeld(0, true));
}

TEST(KitchenGameplayMath, ConveyorRules) {
    using Move = M::ConveyerMove;
    // The first flag gates all movement. The item heads for the next holder only when the second
    // flag is set and the third is clear, and otherwise it returns to its own holder.
    EXPECT_EQ(M::ResolveConveyerMove(false, true, false), Move::None);
    EXPECT_EQ(M::ResolveConveyerMove(true, true, false), Move::TowardNextHolder);
    EXPECT_EQ(M::ResolveConveyerMove(true, true, true), Move::TowardOwnHolder);
    EXPECT_EQ(M::ResolveConveyerMove(true, false, false), Move::TowardOwnHolder);

    EXPECT_TRUE(M::ConveyerUpstreamHasPending(true, 1.5f));
    // The comparison with 1 is strict, so a value of exactly 1.0 no longer counts as pending.
    EXPECT_FALSE(M::ConveyerUpstreamHasPending(true, 1.0f));
    EXPECT_TRUE(M::CanConveyerPull(false, true, 1.0f));
    EXPECT_FALSE(M::CanConveyerPull(true, true, 0.5f));

    struct IndexCase {
        int current, count, next;
    };
    // The index wraps, so 2 of 3 goes back to 0. A count of 0 must be caught before the wrap,
    // because a remainder by zero is undefined.
    for (const IndexCase& c : {IndexCase{0, 3, 1}, IndexCase{2, 3, 0}, IndexCase{0, 0, 0}}) {
        EXPECT_EQ(M::NextConveyerPendingIndex(c.current, c.count), c.next) << c.current << " of " << c.count;
    }
    EXPECT_TRUE(M::CanConveyerPushToStation(true, 0.09f, 0.0f));
    EXPECT_FALSE(M::CanConveyerPushToStation(true, 0.1f, 0.0f)) << "push range is strict";
    // The distance of 0 is fine here. The last argument refuses the push as soon as it is above 0.
    EXPECT_FALSE(M::CanConveyerPushToStation(true, 0.0f, 0.01f));
    // The same pair of flags allows placing but not combining, so for these flags only one of the
    // two applies.
    EXPECT_TRUE(M::CanConveyerPlaceOnStation(false, true));
    EXPECT_FALSE(M::CanConveyerCombineOnStation(false, true));

    const Vector3 origin(0, 0, 0);
    // The last argument is the cosine of the half angle, and 0.5 means 60 degrees. The target
    // (0.5, 0, -2) has a cosine of about 0.97 and passes. The next one, (2, 0, -1), is within 3 m
    // but has a cosine of about 0.45, which is roughly 63 degrees.
    EXPECT_TRUE(M::IsInConveyerFacingCone(origin, {0, 0, -1}, {0.5f, 0, -2}, 3.0f, 0.5f));
    EXPECT_FALSE(M::IsInConveyerFacingCone(origin, {0, 0, -1}, {2, 0, -1}, 3.0f, 0.5f))
        << "outside 60 degrees";
    EXPECT_FALSE(M::IsInConveyerFacingCone(origin, {0, 0, -1}, {0, 0, -3.1f}, 3.0f, 0.5f)) << "too far";
    // A target on the origin has no direction to compare with the forward vector, so it is
    // refused.
    EXPECT_FALSE(M::IsInConveyerFacingCone(origin, {0, 0, 1}, origin, 3.0f, 0.5f)) << "same point";
    EXPECT_TRUE(M::IsInConveyerFacingCone(origin, {0, 0, 0}, {0, 0, 2}, 3.0f, 0.5f)) << "zero forward is +z";
}

TEST(KitchenGameplayMath, OrderTimingAndPenalties) {
    struct IntervalCase {
        float base;
        int players;
        float expected;
    };
    // One or two players keep the base interval, three use 0.75 of it, four use half, and five or
    // more use a quarter. A base of 0 or NaN is first replaced by 0.01 and only then scaled, so
    // four players get 0.005. This keeps the interval above zero.
    const IntervalCase intervals[] = {
        {10, 0, 10},   {10, 1, 10},   {10, 2, 10},    {10, 3, 7.5f},   {10, 4, 5},
        {10, 5, 2.5f}, {10, 9, 2.5f}, {0, 4, 0.005f}, {NaN, 2, 0.01f},
    };
    for (const IntervalCase& c : intervals) {
        EXPECT_FLOAT_EQ(M::ScaledOrderInterval(c.base, c.players), c.expected)
            << c.base << " s, " << c.players;
    }
    struct PenaltyCase {
        int point;
        float factor;
        int expected;
    };
    // The product is cut toward zero, so 7 x 0.5 = 3.5 gives 3. A negative point value or factor
    // gives 0, so a penalty can never turn into a reward. The product 100 x 1e30 is held at the
    // largest int, because converting a float beyond the int range is undefined.
    const PenaltyCase penalties[] = {
        {30, 0.5f, 15}, {7, 0.5f, 3}, {30, -1.0f, 0}, {-30, 0.5f, 0}, {1, 0.5f, 0}, {100, 1e30f, 2147483647},
    };
    for (const PenaltyCase& c : penalties) {
        EXPECT_EQ(M::TimeoutPenalty(c.point, c.factor), c.expected) << c.point << " x " << c.factor;
    }
    EXPECT_TRUE(M::CanGenerateOrder(true, 4, 5));
    EXPECT_FALSE(M::CanGenerateOrder(true, 5, 5));
    // A negative maximum allows no orders, even when none are open.
    EXPECT_FALSE(M::CanGenerateOrder(true, 0, -1));
    // An order expires at the moment its waiting time is reached, not after it.
    EXPECT_TRUE(M::IsOrderExpired(20, 20, false));
    EXPECT_FALSE(M::IsOrderExpired(20, 0, false)) << "a waiting time of 0 never expires";
    // The last flag prevents expiry even though 25 is past the waiting time of 20.
    EXPECT_FALSE(M::IsOrderExpired(25, 20, true));
}

TEST(KitchenGameplayMath, DeliveryChecks) {
    // A plate is needed only when the first flag is set and the count is above 1. A count of 1
    // passes with no tokens at all, and with the flag clear the list may lack a plate.
    EXPECT_TRUE(M::DeliveryPlateSatisfied(true, 1, {}));
    EXPECT_TRUE(M::DeliveryPlateSatisfied(false, 3, {"bread"}));
    EXPECT_FALSE(M::DeliveryPlateSatisfied(true, 2, {"bread", "meat"}));
    EXPECT_TRUE(M::DeliveryPlateSatisfied(true, 2, {"bread", "plate", "meat"}));

    struct Case {
        const char* order;
        const char* delivered;
        bool justCompare;
        bool complete;
        bool matches;
    };
    // A delivery must be complete unless only the names are being compared, so the same pair of
    // names passes or fails by those two flags. Names are compared with their letter case.
    const Case cases[] = {
        {"burger", "burger", false, true, true},
        {"burger", "burger", true, false, true},
        {"burger", "burger", false, false, false},
        {"burger", "Burger", true, true, false},
        {"", "", true, true, false},
        {"burger", "", true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::DeliveryMatches(c.order, c.delivered, c.justCompare, c.complete), c.matches)
            << c.order << " / " << c.delivered;
    }
}

TEST(KitchenGameplayMath, StarTargetsInSinglePrecision) {
    struct Case {
        int base;
        int players;
        int star1, star2, star3;
    };
    // Three players multiply the base by 1.3 and four by 1.95, and stars two and three then use
    // 1.5 and 2 times that. Fractions are cut off, so 292.5 becomes 292. For 120 and four players
    // exact arithmetic gives 234, but single precision lands just below it and yields 233.
    // Changing the precision or the order of the factors can shift these targets by one.
    const Case cases[] = {
        {100, 1, 100, 150, 200}, {100, 2, 100, 150, 200}, {100, 3, 130, 195, 260},
        {100, 4, 195, 292, 390}, {120, 4, 233, 350, 467}, {70, 1, 70, 105, 140},
        {70, 3, 91, 136, 182},   {70, 4, 136, 204, 273},  {0, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::StarTargetScore(c.base, c.players, 1), c.star1) << c.base << " x " << c.players;
        EXPECT_EQ(M::StarTargetScore(c.base, c.players, 2), c.star2) << c.base << " x " << c.players;
        EXPECT_EQ(M::StarTargetScore(c.base, c.players, 3), c.star3) << c.base << " x " << c.players;
    }
    // A star number outside 1 to 3 yields the largest int, a target that ordinary scores do not
    // reach, instead of 0, which any score would meet.
    for (int star : {0, 4, -1}) {
        EXPECT_EQ(M::StarTargetScore(100, 1, star), 2147483647) << "star " << star;
    }
    EXPECT_EQ(M::StarTargetScore(2000000000, 4, 3), 2147483647) << "beyond the int range is unreachable";

    struct EarnedCase {
        int score;
        int stars;
    };
    // Each target is inclusive. With a base of 100 and one player they are 100, 150 and 200, and
    // the rows test the score just below and exactly at each.
    for (const EarnedCase& c : {EarnedCase{99, 0}, EarnedCase{100, 1}, EarnedCase{149, 1}, EarnedCase{150, 2},
                                EarnedCase{199, 2}, EarnedCase{200, 3}, EarnedCase{100000, 3}}) {
        EXPECT_EQ(M::StarsEarned(c.score, 100, 1), c.stars) << "score " << c.score;
    }
}

TEST(KitchenGameplayMath, RoundClock) {
    // Time is up only at 0 with the second argument true and the third false. The two lines below
    // change one flag each.
    EXPECT_TRUE(M::IsTimeUp(0, true, false));
    EXPECT_FALSE(M::IsTimeUp(0, false, false));
    EXPECT_FALSE(M::IsTimeUp(0, true, true));
    EXPECT_FALSE(M::IsTimeUp(0.1f, true, false));
    EXPECT_FLOAT_EQ(M::TickMatchTimer(10, 0.5f, false), 9.5f);
    // A negative frame time is ignored, since subtracting it would add time to the clock.
    EXPECT_FLOAT_EQ(M::TickMatchTimer(10, -3, false), 10);
    EXPECT_FLOAT_EQ(M::TickMatchTimer(0.2f, 1, false), 0);
    EXPECT_FLOAT_EQ(M::TickMatchTimer(10, 1, true), 10);
    // Once the timer became NaN every later subtraction would keep it NaN, and the round could
    // never end.
    EXPECT_FLOAT_EQ(M::TickMatchTimer(10, NaN, false), 10) << "a NaN frame time does not poison the clock";
}

TEST(KitchenGameplayMath, IngredientLists) {
    EXPECT_EQ(M::CountToken({"cheese", "bread", "cheese"}, "cheese"), 2);
    EXPECT_EQ(M::CountToken({"", ""}, ""), 0);
    // A plating pair is exactly two tokens of which one is the plate, so two plates or a third
    // token do not qualify.
    EXPECT_TRUE(M::IsPlatingPair({"bread", "plate"}));
    EXPECT_FALSE(M::IsPlatingPair({"plate", "plate"}));
    EXPECT_FALSE(M::IsPlatingPair({"bread", "plate", "meat"}));
    // Every plate is removed, not just the first, and the remaining food keeps its order.
    EXPECT_EQ(M::StripPlate({"plate", "bread", "", "meat", "plate"}), (TokenList{"bread", "meat"}));

    struct Case {
        TokenList a;
        TokenList b;
        bool same;
    };
    // Plates are left out before comparing, so a lone plate equals an empty list. Order does not
    // matter but counts do: two breads differ from bread and meat although both lists have two
    // entries. Letter case counts.
    const Case cases[] = {
        {{"plate", "bread", "meat"}, {"meat", "bread"}, true},
        {{"bread", "bread"}, {"bread", "meat"}, false},
        {{"bread", "meat"}, {"bread"}, false},
        {{}, {"plate"}, true},
        {{"Bread"}, {"bread"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::SameFoodMultiset(c.a, c.b), c.same)
            << ::testing::PrintToString(c.a) << " vs " << ::testing::PrintToString(c.b);
    }
}

TEST(KitchenGameplayMath, MapEntries) {
    EXPECT_EQ(M::SanitizePlacementScale({0, 0, 0}), Vector3(1, 1, 1));
    // Only a scale that is zero on all axes is replaced by one. A partly zero scale is kept as it
    // is.
    EXPECT_EQ(M::SanitizePlacementScale({2, 0, 0}), Vector3(2, 0, 0));
    // A zero world position means that the grid cell decides: (3, 4) with a cell size of 2 gives
    // (6, 0, 8). A cell size of 0 is replaced by 1, and a position that is not zero is used as
    // given without looking at the cell.
    EXPECT_EQ(M::ResolveMapWorldPosition({0, 0, 0}, {3, 4}, 2.0f), Vector3(6, 0, 8));
    EXPECT_EQ(M::ResolveMapWorldPosition({0, 0, 0}, {3, 4}, 0.0f), Vector3(3, 0, 4));
    EXPECT_EQ(M::ResolveMapWorldPosition({1, 0, 0}, {3, 4}, 2.0f), Vector3(1, 0, 0));
    EXPECT_EQ(M::ResolveMapWorldPosition({0, 0, 0}, {0, 0}, 2.0f), Vector3(0, 0, 0));
    EXPECT_TRUE(M::IsDecorLayer(3, false));
    EXPECT_TRUE(M::IsDecorLayer(0, true));
    EXPECT_FALSE(M::IsDecorLayer(2, false));
}

// A counter registry as the manager keeps it: slots that may have died.
struct FakeRegistry {
    // Both vectors are indexed by slot and must have the same length, because Count looks at the
    // ids alone.
    std::vector<int> ids;
    std::vector<bool> live;

    // The returned callable holds a pointer to this registry, so the registry has to outlive it.
    // The slot is not checked, so callers must stay below Count.
    M::SlotIsLive IsLive() const {
        return [this](int slot) { return live[slot]; };
    }
    M::SlotId Id() const {
        return [this](int slot) { return ids[slot]; };
    }
    int Count() const { return static_cast<int>(ids.size()); }
};

TEST(KitchenGameplayMath, CounterIdRegistry) {
    // Slot 0 is dead and shares id 4 with live slot 2, so the live ids are 2, 4, 5 and 7.
    const FakeRegistry registry{{4, 2, 4, 5, 7}, {false, true, true, true, true}};
    EXPECT_EQ(M::FindLiveContainerIndexById(registry.Count(), registry.IsLive(), registry.Id(), 4), 2)
        << "the dead slot 0 is skipped";
    EXPECT_EQ(M::FindLiveContainerIndexById(registry.Count(), registry.IsLive(), registry.Id(), 9), -1);
    EXPECT_EQ(M::FindLiveContainerIndexById(0, registry.IsLive(), registry.Id(), 4), -1);
    // A null callback means that liveness cannot be asked, so the search reports nothing instead
    // of calling it.
    EXPECT_EQ(M::FindLiveContainerIndexById(registry.Count(), nullptr, registry.Id(), 4), -1);
    EXPECT_EQ(M::CountLiveContainersWithId(registry.Count(), registry.IsLive(), registry.Id(), 4), 1);

    struct Case {
        const char* name;
        int requested;
        int nextFree;
        int expected;
    };
    // A free, non-negative id is kept and the next free value is then ignored. Otherwise the walk
    // starts at the next free value, raised to 0 if negative: from 4 it passes 4 and 5, which are
    // taken, and stops at 6.
    const Case cases[] = {
        {"free id kept", 3, 0, 3},
        {"dead slot's id is free", 6, 0, 6},
        {"taken id renumbered from the next free", 2, 4, 6},
        {"negative id renumbered", -1, 0, 0},
        {"negative next free starts at 0", 5, -8, 0},
        {"walks past a run of taken ids", 7, 4, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::ResolveUniqueContainerIdOnRegister(c.requested, registry.Count(), registry.IsLive(),
                                                        registry.Id(), c.nextFree),
                  c.expected)
            << c.name;
    }
    // With no slots the callbacks are not needed and may be null. The start value is returned,
    // raised to 0 when negative.
    EXPECT_EQ(M::NextUnownedContainerId(-3, 0, nullptr, nullptr), 0);
    EXPECT_EQ(M::NextUnownedContainerId(12, 0, nullptr, nullptr), 12);

    // After a clear the post-clear view is asked, otherwise the old one.
    const FakeRegistry cleared{{}, {}};
    // Id 5 exists only in the old view. After a clear, an index from that view would point at a
    // slot that is gone, so the answer must be -1.
    EXPECT_EQ(
        M::ResolveContainerIndexAfterRebuildClear(true, registry.Count(), registry.IsLive(), registry.Id(),
                                                  cleared.Count(), cleared.IsLive(), cleared.Id(), 5),
        -1);
    EXPECT_EQ(
        M::ResolveContainerIndexAfterRebuildClear(false, registry.Count(), registry.IsLive(), registry.Id(),
                                                  cleared.Count(), cleared.IsLive(), cleared.Id(), 5),
        3);
    EXPECT_TRUE(M::ShouldClearContainerRegistryBeforeRebuild(true));
    EXPECT_FALSE(M::MayClearContainerRegistryOnServer(false));
}

TEST(KitchenGameplayMath, NextUnownedIdStopsAfterItsBudget) {
    const M::SlotIsLive allLive = [](int) { return true; };
    // The ids 0 to 99 without a gap force the walk to step through every one of them before it
    // finds a free id.
    std::vector<int> taken(100);
    for (int i = 0; i < 100; ++i) {
        taken[i] = i;
    }
    const M::SlotId takenId = [&taken](int slot) { return taken[slot]; };
    EXPECT_EQ(M::NextUnownedContainerId(0, 100, allLive, takenId), 100) << "walks past 100 taken ids";
    // Slot 10 does hold id 10, but a count of 10 covers slots 0 to 9 only, so the id looks free.
    EXPECT_EQ(M::NextUnownedContainerId(0, 10, allLive, takenId), 10) << "only the live count is looked at";

    // One live slot that claims whatever id is probed: the walk gives up
    // after 64 + 1 probes and returns the id it reached.
    int probes = 0;
    // The counter returns 0, 1, 2 and so on, in step with the ids being probed from 0. That works
    // only while each probe asks the slot for its id exactly once.
    const M::SlotId claimsEveryId = [&probes](int) { return probes++; };
    EXPECT_EQ(M::NextUnownedContainerId(0, 1, allLive, claimsEveryId), 65);
    // Confirms that the walk stopped because of its budget. Without that limit, this callback
    // would keep it going.
    EXPECT_EQ(probes, 65);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
