/*
 * Builds a default-constructed QuorvelConfig and compares its top-level fields and nested sections
 * with expected values. Most of these repeat the header's initialisers by hand, so changing such a
 * default there fails the test until both places agree.
 */
#include "net/transports/reliable_udp/QuorvelConfig.h"

#include <gtest/gtest.h>

namespace QuorvelSocket::Core {
namespace {

// The sections sit behind shared pointers, so each one is asserted before it is read: ASSERT_TRUE
// ends the test on a null pointer, where EXPECT_TRUE would go on and dereference it.
TEST(QuorvelConfig, EverySectionStartsAtItsDefaults) {
    const QuorvelConfig config;
    EXPECT_TRUE(config.BindEndPoints.empty());
    EXPECT_EQ(config.MaximumPacketSize, 1400u);
    EXPECT_EQ(config.MaximumTransmissionUnit, 1200u);
    EXPECT_EQ(config.MaximumSegments, QuorvelConfig::DisabledMaximumSegments);
    EXPECT_EQ(config.MaximumConcurrentSegmentAssembliesPerConnection, 16u);
    EXPECT_EQ(config.MaximumConcurrentConnections, 0u);
    EXPECT_EQ(config.UnreliableSegmentMode, UnreliableSegmentMode::SegmentUnreliable);
    EXPECT_EQ(config.SegmentAssemblyTimeoutMilliseconds, 5000u);
    EXPECT_EQ(config.SocketReceiveBufferBytes, 1'048'576);
    // 0 equals DisabledSocketBufferOverride, while the receive side above does ask for a size:
    // 1'048'576 is 1024 * 1024 bytes.
    EXPECT_EQ(config.SocketSendBufferBytes, 0);
    EXPECT_FALSE(config.CopyReceivedPayloads);
    EXPECT_FALSE(config.EnableTelemetry);

    ASSERT_TRUE(config.Connection);
    EXPECT_EQ(config.Connection->KeepAliveIntervalMilliseconds, 5000u);
    EXPECT_EQ(config.Connection->TimeoutMilliseconds, 15000u);
    EXPECT_EQ(config.Connection->SweepWindowMilliseconds, 1000u);

    ASSERT_TRUE(config.Reliable);
    EXPECT_EQ(config.Reliable->MaximumPending, 256u);
    EXPECT_EQ(config.Reliable->ResendMilliseconds, 250u);
    EXPECT_EQ(config.Reliable->MaximumRetries, 10u);
    EXPECT_TRUE(config.Reliable->AckBatchingEnabled);
    // The default sits exactly on MinimumAckBatchIntervalMilliseconds, the lower bound declared
    // beside it.
    EXPECT_EQ(config.Reliable->AckBatchIntervalMilliseconds, 20u);

    ASSERT_TRUE(config.LatencySimulator);
    EXPECT_FALSE(config.LatencySimulator->IsEnabled);
    EXPECT_EQ(config.LatencySimulator->BaseLatencyMilliseconds, 0u);
    EXPECT_EQ(config.LatencySimulator->JitterMilliseconds, 0u);
    // Exact comparison of doubles is fine here because 0 is stored without rounding.
    EXPECT_EQ(config.LatencySimulator->PacketLossChance, 0.0);
    EXPECT_EQ(config.LatencySimulator->ReorderChance, 0.0);
    EXPECT_EQ(config.LatencySimulator->OutOfOrderExtraDelayMilliseconds, 100u);

    ASSERT_TRUE(config.NatTraversal);
    EXPECT_EQ(config.NatTraversal->Mode, NatTraversalMode::Disabled);
    EXPECT_EQ(config.NatTraversal->ProbeCount, 3u);
    EXPECT_EQ(config.NatTraversal->IntervalMilliseconds, 200u);
    EXPECT_EQ(config.NatTraversal->MaximumAttempts, 10u);
    // The full-cone settings exist even while the mode is Disabled, so a host can switch the mode
    // without creating them first.
    ASSERT_TRUE(config.NatTraversal->FullCone);
    EXPECT_EQ(config.NatTraversal->FullCone->DirectAttemptMilliseconds, 500u);

    ASSERT_TRUE(config.Security);
    EXPECT_EQ(config.Security->MaximumPacketsPerSecond, 500u);
    EXPECT_EQ(config.Security->MaximumBytesPerSecond, 2'097'152u);
    EXPECT_EQ(config.Security->MaximumOutOfOrderReliablePackets, 64u);
    EXPECT_EQ(config.Security->MaximumReassembledPacketSize, 0u);
    // Unlike the sections, both signature pointers start empty, and an empty shared_ptr converts
    // to false.
    EXPECT_FALSE(config.Security->SignatureProvider);
    EXPECT_FALSE(config.Security->SignatureValidator);
    EXPECT_FALSE(config.Security->AllowUnknownPackets);
    EXPECT_FALSE(config.Security->DisableHandshakeReplayProtection);
}

}  // namespace
}  // namespace QuorvelSocket::Core
