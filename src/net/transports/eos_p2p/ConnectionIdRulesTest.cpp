/*
 * Runs Take over a table of counter values and checks the id, the next counter and that the host's
 * id is not handed out.
 */
#include "net/transports/eos_p2p/ConnectionIdRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace Hobnook::Net::Transports {
namespace {

TEST(ConnectionIdRules, CounterSkipsTheHostsOwnIdAndStopsBeforeOverflow) {
    constexpr std::int64_t IntMax = std::numeric_limits<int>::max();
    struct Case {
        std::int64_t latest;
        std::optional<int> id;
        std::int64_t next;
    };
    // Values below 1 are lifted to 1, and 32767 gives 32768 with 32769 next. The largest int is
    // still given; one past it gives nothing, so the 0 in that row is not compared.
    const Case cases[] = {
        {-5, 1, 2},          {0, 1, 2},
        {1, 1, 2},           {2, 2, 3},
        {32766, 32766, 32767}, {32767, 32768, 32769},
        {32768, 32768, 32769}, {IntMax, static_cast<int>(IntMax), IntMax + 1},
        {IntMax + 1, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto taken = ConnectionIdRules::Take(c.latest);
        // Must be an ASSERT: the checks below read the expected id, which may be empty.
        ASSERT_EQ(taken.has_value(), c.id.has_value()) << "latest " << c.latest;
        if (taken) {
            EXPECT_EQ(taken->Id, *c.id) << "latest " << c.latest;
            EXPECT_EQ(taken->NextLatestId, c.next) << "latest " << c.latest;
            EXPECT_NE(taken->Id, ConnectionIdRules::ClientHostId) << "latest " << c.latest;
        }
    }
}

}  // namespace
}  // namespace Hobnook::Net::Transports
