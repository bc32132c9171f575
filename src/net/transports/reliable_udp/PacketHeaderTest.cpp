#include "net/transports/reliable_udp/PacketHeader.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/PayloadLimits.h"

#include <gtest/gtest.h>

#include <vector>

namespace QuorvelSocket::Core {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Build(PacketType type, std::uint16_t sequence, std::uint16_t id, std::uint8_t index,
            std::uint8_t count, const Bytes& payload) {
    Bytes datagram(PacketHeader::MaxHeaderSize + payload.size());
    const int length = PacketHeader::BuildPacket(datagram, type, sequence, id, index, count, payload);
    datagram.resize(static_cast<std::size_t>(length));
    return datagram;
}

TEST(PacketHeader, EveryMessageHasItsExactBytesAndReadsBack) {
    const Bytes payload = {0xAA, 0xBB};
    const Bytes token = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* name;
        PacketType type;
        std::uint16_t sequence, id;
        std::uint8_t index, count;
        Bytes payload;
        Bytes expected;
    };
    const Case cases[] = {
        {"unreliable", PacketType::None, 0, 0, 0, 0, payload, {0, 0xAA, 0xBB}},
        {"reliable", PacketType::Reliable, 0x1234, 0, 0, 0, payload, {1, 0x34, 0x12, 0xAA, 0xBB}},
        {"ack", PacketType::Ack, 0xFFFF, 0, 0, 0, {}, {2, 0xFF, 0xFF}},
        {"handshake", PacketType::Handshake, 0, 0, 0, 0, {9, 8, 7, 6}, {3, 9, 8, 7, 6}},
        {"keep-alive", PacketType::KeepAlive, 0, 0, 0, 0, {}, {4}},
        {"disconnect", PacketType::Disconnect, 0, 0, 0, 0, {}, {5}},
        {"segment", PacketType::Segmented, 77, 0x0102, 3, 9, payload, {6, 0x02, 0x01, 3, 9, 0xAA, 0xBB}},
        {"reliable segment", PacketType::ReliableSegmented, 0x0A0B, 0x0102, 0, 2, payload,
         {7, 0x0B, 0x0A, 0x02, 0x01, 0, 2, 0xAA, 0xBB}},
        {"probe", PacketType::NatProbe, 0, 0, 0, 0, {}, {8}},
        {"challenge", PacketType::NatChallenge, 0, 0, 0, 0, token, {9, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        const Bytes datagram = Build(c.type, c.sequence, c.id, c.index, c.count, c.payload);
        EXPECT_EQ(datagram, c.expected) << c.name;

        const PacketHeaderFields fields = PacketHeader::Read(datagram);
        EXPECT_EQ(fields.Type, c.type) << c.name;
        EXPECT_EQ(fields.Length, PacketHeader::ComputeHeaderSize(c.type)) << c.name;
        EXPECT_EQ(fields.Sequence, PacketHeader::HasSequence(c.type) ? c.sequence : 0) << c.name;
        EXPECT_EQ(fields.SegmentId, PacketHeader::HasSegmentInfo(c.type) ? c.id : 0) << c.name;
        EXPECT_EQ(fields.SegmentIndex, PacketHeader::HasSegmentInfo(c.type) ? c.index : 0) << c.name;
        EXPECT_EQ(fields.SegmentCount, PacketHeader::HasSegmentInfo(c.type) ? c.count : 0) << c.name;
        EXPECT_EQ(Bytes(datagram.begin() + fields.Length, datagram.end()), c.payload) << c.name;
    }
}

TEST(PacketHeader, ShortDatagramsFailWithTheirReason) {
    struct Case {
        Bytes datagram;
        const char* message;
    };
    const Case cases[] = {
        {{}, "Buffer too small for header."},
        {{2, 0}, "Buffer too small for sequence."},  // a 2-byte Ack
        {{1}, "Buffer too small for sequence."},
        {{7, 0, 0}, "Buffer too small for segment info."},
        {{6, 0, 0, 0}, "Buffer too small for segment info."},  // a 4-byte Segmented
        {{7, 0, 0, 1, 0, 0}, "Buffer too small for segment info."},
    };
    for (const Case& c : cases) {
        try {
            PacketHeader::Read(c.datagram);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ArgumentError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // One byte of None is a whole datagram with an empty payload; trailing bytes after an Ack
    // are not part of its header.
    EXPECT_EQ(PacketHeader::Read(Bytes{0}).Length, 1);
    EXPECT_EQ(PacketHeader::Read(Bytes{2, 1, 0, 99, 99}).Length, 3);
}

TEST(PacketHeader, HeaderSizePerType) {
    for (int value = 0; value <= 255; ++value) {
        const auto type = static_cast<PacketType>(value);
        const int expected = value == 1 || value == 2 ? 3 : value == 6 ? 5 : value == 7 ? 7 : 1;
        EXPECT_EQ(PacketHeader::ComputeHeaderSize(type), expected) << value;
    }
}

TEST(PacketHeader, WritesNeverGoPastTheBuffer) {
    Bytes small(4);
    EXPECT_THROW(PacketHeader::Write(small, PacketType::Segmented, 0, 0, 0, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(PacketHeader::BuildPacket(small, PacketType::Reliable, 0, 0, 0, 0, Bytes{1, 2}),
                 ArgumentOutOfRangeError);
    EXPECT_EQ(PacketHeader::BuildPacket(small, PacketType::Reliable, 0, 0, 0, 0, Bytes{1}), 4);
}

TEST(PayloadLimits, UnsegmentedUpToMtuMinusThree) {
    EXPECT_EQ(PayloadLimits::UnsegmentedLimit(1200), 1197u);
    EXPECT_FALSE(PayloadLimits::NeedsSegmentation(1197, 1200));
    EXPECT_TRUE(PayloadLimits::NeedsSegmentation(1198, 1200));
    EXPECT_EQ(PayloadLimits::UnsegmentedLimit(2), 0u);
    EXPECT_EQ(PayloadLimits::LargestSegmentedMessage(1200, 4, true), 4772u);
    EXPECT_EQ(PayloadLimits::LargestSegmentedMessage(4, 255, true), 0u);
}

}  // namespace
}  // namespace QuorvelSocket::Core
