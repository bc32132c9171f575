/*
 * Checks the order hash against byte sequences written out by hand, then the snapshot rules, the
 * resync decision and the reconcile plan. Hash expectations are built up from small pieces: raw
 * bytes pin the Add functions, and those functions then pin ComputeIntegrity. A change to the
 * hashed layout therefore shows up at the lowest level it touches. The validity and resync tests
 * are tables in which a failing row breaks one condition.
 */
#include "gameplay/kitchen/OrderSyncPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gameplay/kitchen/OrderReconcilePolicy.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// Repeats the hash step instead of calling AddByte, so that a mistake there can't hide in the
// expected values as well.
std::uint32_t HashOfBytes(std::initializer_list<std::uint8_t> bytes) {
    std::uint32_t hash = OrderSyncPolicy::FnvOffset;
    for (const std::uint8_t b : bytes) {
        hash = (hash ^ b) * OrderSyncPolicy::FnvPrime;
    }
    return hash;
}

TEST(OrderSyncPolicy, QuantizesHalfAwayFromZeroAndPinsTheSpecialValues) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float seconds;
        std::int32_t milliseconds;
    };
    // 0.0625 is exact in binary, so its 62.5 milliseconds is a true half and shows the rounding
    // direction on both sides of zero. Positive infinity and 3.0e9 share the upper limit, while
    // negative infinity stays one above the lower limit that NaN and -3.0e9 share.
    const Case cases[] = {
        {0.0625f, 63},       {-0.0625f, -63},           {0.0f, 0},
        {180.0f, 180000},    {0.0005f, 1},              {-0.0005f, -1},
        {inf, 2147483647},   {-inf, -2147483647},       {std::nanf(""), std::numeric_limits<std::int32_t>::min()},
        {3.0e9f, 2147483647}, {-3.0e9f, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrderSyncPolicy::QuantizeMilliseconds(c.seconds), c.milliseconds) << "seconds " << c.seconds;
    }
    EXPECT_FALSE(OrderSyncPolicy::IsFinite(inf));
    EXPECT_FALSE(OrderSyncPolicy::IsFinite(std::nanf("")));
    // The largest float has an exponent one below the reserved pattern, so it sits right at the
    // edge of what counts as finite.
    EXPECT_TRUE(OrderSyncPolicy::IsFinite(std::numeric_limits<float>::max()));
}

TEST(OrderSyncPolicy, HashesStringsAsUtf16UnitsAfterTheirLength) {
    const std::uint32_t start = OrderSyncPolicy::FnvOffset;
    // Missing and empty differ only in these four bytes, -1 against length 0.
    EXPECT_EQ(OrderSyncPolicy::AddMissingString(start), HashOfBytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(OrderSyncPolicy::AddString(start, ""), HashOfBytes({0, 0, 0, 0}));
    EXPECT_EQ(OrderSyncPolicy::AddString(start, "ab"), HashOfBytes({2, 0, 0, 0, 'a', 0, 'b', 0}));
    // U+00E9 is one unit, U+1F35C a surrogate pair: D83C DF5C.
    EXPECT_EQ(OrderSyncPolicy::AddString(start, "\xC3\xA9"), HashOfBytes({1, 0, 0, 0, 0xE9, 0x00}));
    // Four UTF-8 bytes count as length 2, because the length is in units and not in bytes. Each
    // unit then goes in low byte first, so D83C appears as 3C D8.
    EXPECT_EQ(OrderSyncPolicy::AddString(start, "\xF0\x9F\x8D\x9C"),
              HashOfBytes({2, 0, 0, 0, 0x3C, 0xD8, 0x5C, 0xDF}));
    EXPECT_EQ(OrderSyncPolicy::AddInt(start, -2), HashOfBytes({0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(OrderSyncPolicy, IntegrityCoversEveryFieldInOrder) {
    const std::vector<OrderState> orders = {OrderState(1, "salad", 45.0f, 180.0f, TeamType::Blue)};
    // This first 1 is the number of orders; the 1 on the next line is the order's id.
    std::uint32_t expected = OrderSyncPolicy::AddInt(OrderSyncPolicy::FnvOffset, 1);
    expected = OrderSyncPolicy::AddInt(expected, 1);
    expected = OrderSyncPolicy::AddString(expected, "salad");
    expected = OrderSyncPolicy::AddInt(expected, 45000);
    // Blue hashes as 1, placed between the two times.
    expected = OrderSyncPolicy::AddInt(expected, 1);
    expected = OrderSyncPolicy::AddInt(expected, 180000);
    EXPECT_EQ(OrderSyncPolicy::ComputeIntegrity(orders), expected);
    EXPECT_EQ(OrderSyncPolicy::ComputeIntegrity({}), HashOfBytes({0, 0, 0, 0}));

    // A change below a millisecond does not count; any other change does.
    std::vector<OrderState> nudged = orders;
    // Floats near 180 are about 0.000015 apart, so the nudge really changes the value. It comes to
    // about 180000.1 milliseconds and still rounds to 180000.
    nudged[0].spawnedAtRoundTime += 0.0001f;
    EXPECT_EQ(OrderSyncPolicy::ComputeIntegrity(nudged), expected);
    std::vector<OrderState> otherTeam = orders;
    otherTeam[0].team = TeamType::Red;
    EXPECT_NE(OrderSyncPolicy::ComputeIntegrity(otherTeam), expected);
}

TEST(OrderSyncPolicy, AMissingOutputHashesAsFourFfBytesAndAnEmptyOneAsLengthZero) {
    OrderState missing(1, "", 45.0f, 180.0f, TeamType::Blue);
    missing.recipeOutputPresent = false;
    const OrderState empty(1, "", 45.0f, 180.0f, TeamType::Blue);
    // Puts the given bytes where the output belongs and keeps the count, id, times and team fixed,
    // so the two expectations below differ in the output alone.
    const auto hashWithOutput = [](std::initializer_list<std::uint8_t> outputBytes) {
        std::uint32_t hash = OrderSyncPolicy::AddInt(OrderSyncPolicy::FnvOffset, 1);
        hash = OrderSyncPolicy::AddInt(hash, 1);
        for (const std::uint8_t b : outputBytes) {
            hash = OrderSyncPolicy::AddByte(hash, b);
        }
        hash = OrderSyncPolicy::AddInt(hash, 45000);
        hash = OrderSyncPolicy::AddInt(hash, 1);
        return OrderSyncPolicy::AddInt(hash, 180000);
    };
    EXPECT_EQ(OrderSyncPolicy::ComputeIntegrity({missing}), hashWithOutput({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(OrderSyncPolicy::ComputeIntegrity({empty}), hashWithOutput({0, 0, 0, 0}));
}

TEST(OrderSyncPolicy, SnapshotValidity) {
    const OrderState good(1, "salad", 45.0f, 10.0f, TeamType::Blue);
    struct Case {
        const char* name;
        std::vector<OrderState> orders;
        bool valid;
    };
    // The second good order spawns at 0.0, which shows that zero is allowed for the spawn time
    // though not for the waiting time. The whitespace output is rejected even though it is not
    // empty.
    const Case cases[] = {
        {"empty list", {}, true},
        {"two good orders", {good, OrderState(2, "pizza", 70.0f, 0.0f, TeamType::Red)}, true},
        {"repeated id", {good, OrderState(1, "pizza", 70.0f, 5.0f, TeamType::Blue)}, false},
        {"id 0", {OrderState(0, "salad", 45.0f, 10.0f, TeamType::Blue)}, false},
        {"blank output", {OrderState(1, " \t", 45.0f, 10.0f, TeamType::Blue)}, false},
        {"waiting time 0", {OrderState(1, "salad", 0.0f, 10.0f, TeamType::Blue)}, false},
        {"waiting time infinite", {OrderState(1, "salad", INFINITY, 10.0f, TeamType::Blue)}, false},
        {"negative spawn time", {OrderState(1, "salad", 45.0f, -0.5f, TeamType::Blue)}, false},
        {"NaN spawn time", {OrderState(1, "salad", 45.0f, std::nanf(""), TeamType::Blue)}, false},
        {"team 2", {OrderState(1, "salad", 45.0f, 10.0f, static_cast<TeamType>(2))}, false},
    };
    for (const Case& c : cases) {
        const OrderStateArray snapshot{true, c.orders};
        // The expected hash comes from the same list, so it matches in each row and a rejection
        // can only come from the checks on the orders.
        EXPECT_EQ(OrderSyncPolicy::IsValidSnapshot(snapshot, OrderSyncPolicy::ComputeIntegrity(c.orders)), c.valid)
            << c.name;
    }
    const OrderStateArray one{true, {good}};
    EXPECT_FALSE(OrderSyncPolicy::IsValidSnapshot(one, OrderSyncPolicy::ComputeIntegrity({})))
        << "a list that does not hash to the value sent with it";
    // The hash matches here, since both lists are empty, so the missing flag alone causes the
    // refusal.
    EXPECT_FALSE(OrderSyncPolicy::IsValidSnapshot(OrderStateArray{false, {}}, OrderSyncPolicy::ComputeIntegrity({})))
        << "a missing snapshot";
}

TEST(OrderSyncPolicy, ResyncOnlyForASettledMismatchOffTheServer) {
    struct Case {
        const char* name;
        bool isServer;
        std::uint32_t revision;
        std::uint32_t serverHash;
        std::uint32_t localHash;
        float mismatchSeconds;
        bool cooldownElapsed;
        bool request;
    };
    // The first row meets each condition, with the mismatch exactly at the 0.75 second threshold,
    // and each later row fails on one of them. Rows that are not about settling use 5.0 seconds,
    // well past the threshold, so that time can't be the reason for their refusal.
    const Case cases[] = {
        {"settled mismatch", false, 4, 1, 2, 0.75f, true, true},
        {"not settled yet", false, 4, 1, 2, 0.74f, true, false},
        {"same hash", false, 4, 7, 7, 5.0f, true, false},
        {"nothing published", false, 0, 1, 2, 5.0f, true, false},
        {"on the server", true, 4, 1, 2, 5.0f, true, false},
        {"in cooldown", false, 4, 1, 2, 5.0f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrderSyncPolicy::ShouldRequestResync(c.isServer, c.revision, c.serverHash, c.localHash,
                                                       c.mismatchSeconds, 0.75f, c.cooldownElapsed),
                  c.request)
            << c.name;
    }
}

TEST(OrderReconcilePolicy, MissingOrphansAndDuplicates) {
    auto order = [](int id) { return OrderState(id, "salad", 45.0f, 1.0f, TeamType::Blue); };
    // The authoritative ids are 4, 2, 2 and the local ones 5, 2, 5. Id 2 is on both sides and
    // appears in neither list, 4 is missing locally, and 5 is an orphan listed once despite being
    // given twice. The unique count is 2, for ids 4 and 2.
    const OrderReconcilePlan plan = OrderReconcilePolicy::Build({order(4), order(2), order(2)}, {5, 2, 5});
    EXPECT_EQ(plan.MissingIds, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(plan.OrphanIds, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(plan.AuthoritativeUniqueCount, 2);
    EXPECT_TRUE(plan.HasDuplicateAuthoritativeIds);

    // Both inputs are in descending order, so the ascending results show that the plan does not
    // depend on input order.
    const OrderReconcilePlan sorted = OrderReconcilePolicy::Build({order(9), order(3)}, {8, 1});
    EXPECT_EQ(sorted.MissingIds, (std::vector<std::int32_t>{3, 9}));
    EXPECT_EQ(sorted.OrphanIds, (std::vector<std::int32_t>{1, 8}));
    EXPECT_FALSE(sorted.HasDuplicateAuthoritativeIds);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
