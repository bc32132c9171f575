#include "net/transports/reliable_udp/HeldReliableSends.h"

#include <gtest/gtest.h>

#include <string>

namespace QuorvelSocket::Transport {
namespace {

using Result = HeldReliableSends::Result;

std::vector<std::uint8_t> Bytes(std::uint8_t value) {
    return {value};
}

TEST(HeldReliableSends, SendsInOrderAndKeepsWhatIsRefusedAgainFirst) {
    HeldReliableSends held;
    for (std::uint8_t i = 1; i <= 4; ++i) {
        ASSERT_TRUE(held.Hold(7, 0, Bytes(i)));
    }
    ASSERT_TRUE(held.Hold(2, 1, Bytes(9)));
    EXPECT_EQ(held.Peers(), (std::vector<int>{2, 7}));

    std::string sent;
    held.SendInOrder(7, [&](const HeldReliableSends::Message& message) {
        if (message.bytes[0] == 3) {
            return Result::Refused;
        }
        sent += std::to_string(message.bytes[0]);
        return Result::Sent;
    });
    EXPECT_EQ(sent, "12");
    EXPECT_EQ(held.Count(7), 2u);

    // A failed send is dropped as any failed send is; the rest goes on.
    held.SendInOrder(7, [&](const HeldReliableSends::Message& message) {
        sent += std::to_string(message.bytes[0]);
        return message.bytes[0] == 3 ? Result::Failed : Result::Sent;
    });
    EXPECT_EQ(sent, "1234");
    EXPECT_FALSE(held.Has(7));
    EXPECT_TRUE(held.Has(2)) << "another peer's messages wait for their own pass";
}

TEST(HeldReliableSends, APeerPastTheBoundHoldsNothingMore) {
    HeldReliableSends held;
    held.SetBound(2);
    EXPECT_TRUE(held.Hold(1, 0, Bytes(1)));
    EXPECT_TRUE(held.Hold(1, 0, Bytes(2)));
    EXPECT_FALSE(held.Hold(1, 0, Bytes(3)));
    EXPECT_EQ(held.Count(1), 2u);
    EXPECT_TRUE(held.Hold(5, 0, Bytes(1))) << "the bound is per peer";
    held.Drop(1);
    EXPECT_FALSE(held.Has(1));
    held.Clear();
    EXPECT_TRUE(held.Peers().empty());
}

}  // namespace
}  // namespace QuorvelSocket::Transport
