/*
 * Pins the filter's verdicts, the order of its checks and the exact edges of its limits, along
 * with endpoint signatures and the lifetime of NAT tokens. No socket or manager is involved:
 * connections are initialized directly and time is passed in as tick values, so a test can land on
 * the tick where an answer changes. The connection's counters serve as evidence of which checks
 * ran.
 */
#include "net/transports/reliable_udp/SecurityProvider.h"

#include "net/transports/reliable_udp/DefaultSignatureProvider.h"
#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/NatToken.h"

#include <gtest/gtest.h>

namespace QuorvelSocket::Core {
namespace {

const IPEndPoint Peer{IPAddress::V4(192, 168, 1, 20), 7770};

// A fresh connection each time, so counts from one test do not leak into another.
std::shared_ptr<Connections::QuorvelConnection> ConnectedPeer() {
    auto connection = std::make_shared<Connections::QuorvelConnection>();
    connection->Initialize(&Peer, 1, 0, 0);
    return connection;
}

// The size limit is fixed at 1400, which the length cases rely on. The default byte limit lies far
// above the 5,000 bytes of the packet-rate test, so there the packet limit is the one that trips.
SecurityProvider DefaultFilter(std::uint32_t packets = 500, std::uint32_t bytes = 2'097'152) {
    return SecurityProvider(std::make_shared<DefaultSignatureProvider>(), packets, bytes, 1400);
}

TEST(SecurityProvider, SizeLimitHoldsForNewAndEstablishedPeers) {
    const SecurityProvider filter = DefaultFilter();
    auto connection = ConnectedPeer();
    struct Case {
        std::size_t length;
        FilterResult expected;
    };
    // Both edges are covered from both sides: 1400 is the last length that fits and 1 the first.
    const Case cases[] = {{1400, FilterResult::Allowed}, {1401, FilterResult::Oversized},
                          {0, FilterResult::Oversized}, {1, FilterResult::Allowed}};
    for (const Case& c : cases) {
        EXPECT_EQ(filter.InspectNew(Peer, c.length).Result, c.expected) << c.length;
        // InspectNew has no connection to count on, so only this call moves the counter. Lengths
        // 1400 and 1 add one each, which gives the 2 expected below.
        EXPECT_EQ(filter.InspectEstablished(*connection, c.length), c.expected) << c.length;
    }
    // Oversized datagrams are refused before they count against the rate window.
    EXPECT_EQ(connection->ReceivedPacketCount(), 2);
}

TEST(SecurityProvider, PacketRateRefusesTheFiveHundredFirstUntilTheWindowRestarts) {
    const SecurityProvider filter = DefaultFilter();
    auto connection = ConnectedPeer();
    for (int i = 0; i < 500; ++i) {
        // The 500th datagram brings the count up to the limit and still passes; only going above
        // it refuses.
        ASSERT_EQ(filter.InspectEstablished(*connection, 10), FilterResult::Allowed) << i;
    }
    EXPECT_EQ(filter.InspectEstablished(*connection, 10), FilterResult::RateLimited);
    EXPECT_EQ(filter.InspectEstablished(*connection, 10), FilterResult::RateLimited);
    // 500 allowed and two refused make 502, while the bytes stay at 500 times 10 because the
    // packet check returns first.
    EXPECT_EQ(connection->ReceivedPacketCount(), 502);  // refused ones keep counting
    EXPECT_EQ(connection->ReceivedByteCount(), 5000);   // but not against the byte window

    // The window has to be exceeded, not just reached: at exactly RateWindowTicks nothing is
    // cleared, and one tick later the count starts again.
    connection->ResetInboundRateCounters(Connections::QuorvelConnection::RateWindowTicks);
    EXPECT_EQ(connection->ReceivedPacketCount(), 502);  // not yet more than a second
    connection->ResetInboundRateCounters(Connections::QuorvelConnection::RateWindowTicks + 1);
    EXPECT_EQ(filter.InspectEstablished(*connection, 10), FilterResult::Allowed);
}

TEST(SecurityProvider, ByteRateAndDisabledLimits) {
    const SecurityProvider bytes = DefaultFilter(0, 2000);
    auto connection = ConnectedPeer();
    EXPECT_EQ(bytes.InspectEstablished(*connection, 1400), FilterResult::Allowed);
    // 1400 + 601 = 2001, one byte above the limit of 2000.
    EXPECT_EQ(bytes.InspectEstablished(*connection, 601), FilterResult::RateLimited);
    // Two datagrams went through the filter, yet the count is 0, because a packet limit of 0 skips
    // the counting as well as the refusal.
    EXPECT_EQ(connection->ReceivedPacketCount(), 0);

    const SecurityProvider open = DefaultFilter(0, 0);
    auto untouched = ConnectedPeer();
    // Twice the default packet limit, so a limit left on by mistake would show.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(open.InspectEstablished(*untouched, 1400), FilterResult::Allowed);
    }
    EXPECT_EQ(untouched->ReceivedPacketCount(), 0);
    EXPECT_EQ(untouched->ReceivedByteCount(), 0);
}

TEST(SecurityProvider, BlacklistedSignatureIsRefusedAtAnySize) {
    SecurityProvider filter = DefaultFilter();
    // Signed from the endpoint with an empty payload, just as InspectNew does, so the listed value
    // is the one it looks up.
    const std::uint64_t signature = filter.ComputeSignature(&Peer, {});
    filter.AddToBlacklist(signature);
    // Adding twice leaves one entry: the first removal below clears it and the second finds
    // nothing.
    filter.AddToBlacklist(signature);
    // Lengths 0 and 5000 would be Oversized if the size were checked first, so they prove the
    // order.
    for (std::size_t length : {0u, 5u, 5000u}) {
        const auto verdict = filter.InspectNew(Peer, length);
        EXPECT_EQ(verdict.Result, FilterResult::Blacklisted) << length;
        EXPECT_EQ(verdict.Signature, signature);
    }
    EXPECT_TRUE(filter.RemoveFromBlacklist(signature));
    EXPECT_FALSE(filter.RemoveFromBlacklist(signature));
    EXPECT_EQ(filter.InspectNew(Peer, 5).Result, FilterResult::Allowed);
}

TEST(DefaultSignatureProvider, OneSignaturePerEndpoint) {
    DefaultSignatureProvider provider;
    // Same address with another port, so only the port can make the signatures differ.
    const IPEndPoint otherPort{Peer.Address, 7771};
    const std::uint8_t first[] = {1, 2, 3, 4};
    const std::uint8_t second[] = {9, 9, 9, 9};
    EXPECT_NE(provider.TryCompute(&Peer, {}), provider.TryCompute(&otherPort, {}));
    // Different handshake bytes must give the same signature, or a peer could not be recognised by
    // its endpoint alone.
    EXPECT_EQ(provider.TryCompute(&Peer, first), provider.TryCompute(&Peer, second));
    EXPECT_FALSE(provider.TryCompute(nullptr, {}).has_value());

    // FNV-1a of the bytes of 1.2.3.4, then the port.
    const IPEndPoint known{IPAddress::V4(1, 2, 3, 4), 80};
    // The expected value is built by hand, XOR before multiply for each address byte, so a change
    // to the provider's algorithm fails here.
    std::uint64_t h = DefaultSignatureProvider::FnvOffset;
    for (std::uint8_t byte : {1, 2, 3, 4}) {
        h = (h ^ byte) * DefaultSignatureProvider::FnvPrime;
    }
    // The port is mixed in as one number with a single XOR and multiply, not byte by byte.
    EXPECT_EQ(provider.TryCompute(&known, {}), (h ^ 80u) * DefaultSignatureProvider::FnvPrime);
}

TEST(SecurityProvider, ProviderThatCannotSignFailsEveryNewDatagram) {
    class Zero : public ISignatureProvider {
    public:
        std::optional<std::uint64_t> TryCompute(const IPEndPoint*, std::span<const std::uint8_t>) override {
            // A present value of 0, not an empty optional, so this reaches the second half of
            // InspectNew's signature check.
            return 0;
        }
    };
    const SecurityProvider filter(std::make_shared<Zero>(), 500, 0, 1400);
    const auto verdict = filter.InspectNew(Peer, 10);
    EXPECT_EQ(verdict.Result, FilterResult::SignatureFailure);
    // InspectNew returns before it fills in the signature, so the field keeps its default.
    EXPECT_EQ(verdict.Signature, 0u);
    EXPECT_THROW(SecurityProvider(nullptr, 0, 0, 1400), ArgumentNullError);
}

TEST(NatToken, LivesForItsBucketAndTheNextOnly) {
    const NatToken::Key key = NatToken::GenerateKey();
    // Starting on a bucket boundary gives the longest life, two full buckets. The token is made at
    // the start of bucket 10, holds through the last tick of bucket 11 and fails on the first tick
    // of bucket 12.
    const std::int64_t start = 10 * NatToken::NatTokenTimeBucketTicks;
    const NatToken::Token token = NatToken::Compute(key, Peer, start);
    EXPECT_TRUE(NatToken::Verify(key, Peer, token, start));
    EXPECT_TRUE(NatToken::Verify(key, Peer, token, start + 2 * NatToken::NatTokenTimeBucketTicks - 1));
    EXPECT_FALSE(NatToken::Verify(key, Peer, token, start + 2 * NatToken::NatTokenTimeBucketTicks));
    // The token is bound to the port as well as the address.
    EXPECT_FALSE(NatToken::Verify(key, IPEndPoint{Peer.Address, 1}, token, start));
    EXPECT_FALSE(NatToken::Verify(NatToken::GenerateKey(), Peer, token, start));
    // Anything but exactly 8 bytes is not a token.
    EXPECT_FALSE(NatToken::Verify(key, Peer, std::span(token).first(7), start));
    // The first eight bytes are the valid token, so only the length can make this one fail.
    std::vector<std::uint8_t> nine(token.begin(), token.end());
    nine.push_back(0);
    EXPECT_FALSE(NatToken::Verify(key, Peer, nine, start));
}

}  // namespace
}  // namespace QuorvelSocket::Core
