#include "net/transports/reliable_udp/IPEndPointComparer.h"

#include "net/transports/reliable_udp/UtcClock.h"

#include <gtest/gtest.h>

namespace QuorvelSocket::Core {
namespace {

TEST(IPEndPointComparer, SameFamilyBytesAndPortMakeOneEndpoint) {
    const IPEndPoint a{IPAddress::V4(10, 0, 0, 1), 7770};
    const IPEndPoint samePeer{IPAddress::V4(10, 0, 0, 1), 7770};
    const IPEndPoint otherPort{IPAddress::V4(10, 0, 0, 1), 7771};
    std::array<std::uint8_t, 16> mapped{};
    mapped[0] = 10;  // the same leading bytes in an IPv6 address are another endpoint
    mapped[3] = 1;
    const IPEndPoint v6{IPAddress::V6(mapped), 7770};

    EXPECT_TRUE(IPEndPointComparer::Equal(&a, &samePeer));
    EXPECT_EQ(IPEndPointComparer::Hash(&a), IPEndPointComparer::Hash(&samePeer));
    EXPECT_FALSE(IPEndPointComparer::Equal(&a, &otherPort));
    EXPECT_FALSE(IPEndPointComparer::Equal(&a, &v6));
    EXPECT_TRUE(IPEndPointComparer::Equal(nullptr, nullptr));
    EXPECT_FALSE(IPEndPointComparer::Equal(&a, nullptr));
    EXPECT_EQ(IPEndPointComparer::Hash(nullptr), 0u);
    EXPECT_EQ(IPEndPointComparer::Hash(&a),
              (IPEndPointComparer::AddressHash(a.Address) * 397) ^ 7770u);
    EXPECT_EQ(v6.Address.AddressBytes().size(), 16u);
}

TEST(UtcClock, SystemClockCountsFromYearOne) {
    // 2020-01-01 in 100 ns ticks since 0001-01-01.
    EXPECT_GT(SystemUtcClock().UtcNowTicks(), 637'134'336'000'000'000);
    ManualUtcClock manual(5);
    manual.AdvanceMilliseconds(2);
    EXPECT_EQ(manual.UtcNowTicks(), 5 + 2 * IUtcClock::TicksPerMillisecond);
}

}  // namespace
}  // namespace QuorvelSocket::Core
