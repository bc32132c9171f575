/*
 * Checks the serial-number comparison and the loop pacing arithmetic with tables of inputs and
 * worked results. Both helpers are called as static functions without any shared set-up, so the
 * tests can run in any order.
 */
#include "net/transports/reliable_udp/SequenceMath.h"

#include "net/transports/reliable_udp/LoopPacing.h"

#include <gtest/gtest.h>

namespace QuorvelSocket::Core {
namespace {

TEST(SequenceMath, ComparesAcrossTheWrapAsSerialNumbers) {
    struct Case {
        std::uint16_t Sequence;
        std::uint16_t Expected;
        int Distance;
    };
    // Rows on both sides of the wrap: 65530 minus 3 is 65527, which as a signed 16-bit value is
    // -9. Exactly half the space apart counts as behind, so 32768 against 0 gives -32768, while
    // 32767 is still ahead.
    const Case cases[] = {
        {5, 5, 0},         {6, 5, 1},          {4, 5, -1},
        {0, 65535, 1},     {65535, 0, -1},     {65530, 3, -9},
        {3, 65530, 9},     {32767, 0, 32767},  {32768, 0, -32768},
        {100, 32868, -32768},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::to_string(item.Sequence) + " vs " + std::to_string(item.Expected));
        EXPECT_EQ(SequenceMath::Distance(item.Sequence, item.Expected), item.Distance);
        EXPECT_EQ(SequenceMath::IsBehind(item.Sequence, item.Expected), item.Distance < 0);
        EXPECT_EQ(SequenceMath::IsAhead(item.Sequence, item.Expected), item.Distance > 0);
    }
}

TEST(LoopPacing, SpreadsConnectionsOverThePeriod) {
    struct Case {
        int Connections;
        int Period;
        int PerPass;
        int Wait;
    };
    // Ten connections in a period of 50 are served one per pass with a wait of 5; 200 no longer
    // fit that way, so each pass takes 4 and waits 1. Zero connections give the same result as
    // one.
    const Case cases[] = {
        {1, 50, 1, 50}, {10, 50, 1, 5}, {50, 50, 1, 1}, {200, 50, 4, 1}, {0, 50, 1, 50}, {1000, 20, 50, 1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::to_string(item.Connections) + " over " + std::to_string(item.Period));
        EXPECT_EQ(LoopPacing::ConnectionsPerPass(item.Connections, item.Period), item.PerPass);
        EXPECT_EQ(LoopPacing::WaitMilliseconds(item.Connections, item.Period), item.Wait);
    }
}

TEST(LoopPacing, AcknowledgementPeriodIsKeptWithinTwentyToAThousand) {
    EXPECT_EQ(LoopPacing::AckPeriodMilliseconds(0), 20);
    EXPECT_EQ(LoopPacing::AckPeriodMilliseconds(1), 20);
    EXPECT_EQ(LoopPacing::AckPeriodMilliseconds(20), 20);
    EXPECT_EQ(LoopPacing::AckPeriodMilliseconds(250), 250);
    EXPECT_EQ(LoopPacing::AckPeriodMilliseconds(60000), 1000);
}

}  // namespace
}  // namespace QuorvelSocket::Core
