#include "net/transports/reliable_udp/PacketReassembler.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/PacketHeader.h"
#include "net/transports/reliable_udp/PacketSplitter.h"
#include "net/transports/reliable_udp/QuorvelConfig.h"
#include "net/transports/reliable_udp/UtcClock.h"
#include "net/transports/reliable_udp/kit/ArrayPool.h"
#include "net/transports/reliable_udp/kit/ListPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace QuorvelSocket::Core {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::int64_t Ms = IUtcClock::TicksPerMillisecond;

Bytes Payload(std::size_t length) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return bytes;
}

void Release(SplitMessage& message) {
    Plumwise::Performance::ListPool<ByteSegment>::ReturnAndNullifyReference(message.Datagrams);
    Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Return(std::move(message.BackingBuffer));
}

std::vector<int> Lengths(const SplitMessage& message) {
    std::vector<int> lengths;
    for (const ByteSegment& datagram : *message.Datagrams) {
        lengths.push_back(datagram.Count);
    }
    return lengths;
}

std::unique_ptr<PacketSplitter> MakeSplitter(std::uint32_t mtu = 1200, std::uint32_t segments = 255) {
    auto splitter = std::make_unique<PacketSplitter>();
    splitter->Initialize(mtu, segments);
    return splitter;
}

TEST(PacketSplitter, ChunksFollowTheHeaderSizeOfEachKind) {
    auto splitter = MakeSplitter();
    SplitMessage reliable = splitter->Split(Payload(2387), true, 42);
    EXPECT_EQ(reliable.SegmentCount, 3);
    EXPECT_EQ(Lengths(reliable), (std::vector<int>{1200, 1200, 8}));
    for (const ByteSegment& datagram : *reliable.Datagrams) {
        const PacketHeaderFields fields = PacketHeader::Read(AsSpan(datagram));
        EXPECT_EQ(fields.Type, PacketType::ReliableSegmented);
        EXPECT_EQ(fields.Sequence, 42);  // every segment of one message carries its sequence
        EXPECT_EQ(fields.SegmentCount, 3);
    }
    SplitMessage unreliable = splitter->Split(Payload(2390), false, 42);
    EXPECT_EQ(Lengths(unreliable), (std::vector<int>{1200, 1200}));
    EXPECT_EQ(PacketHeader::Read(AsSpan((*unreliable.Datagrams)[0])).Sequence, 0);

    // Ids count from 1 on this splitter, shared by both kinds.
    EXPECT_EQ(reliable.SegmentId, 1);
    EXPECT_EQ(unreliable.SegmentId, 2);
    Release(reliable);
    Release(unreliable);
}

TEST(PacketSplitter, SegmentLimitAndTinyUnitsAreRefused) {
    auto four = MakeSplitter(1200, 4);
    SplitMessage fits = four->Split(Payload(4772), true, 0);
    EXPECT_EQ(fits.SegmentCount, 4);
    Release(fits);
    try {
        four->Split(Payload(4773), true, 0);
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Payload requires 5 segments but limit is 4.");
    }
    PacketSplitter unset;  // never initialised: no room for any header
    try {
        unset.Split(Payload(10), false, 0);
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "MTU too small for segmentation headers.");
    }
}

TEST(PacketSegmenter, InitializeNamesTheRefusedArgument) {
    struct Case {
        std::uint32_t mtu, segments;
        const char* param;
    };
    const Case cases[] = {{7, 10, "maximumTransmissionUnit"}, {1200, 256, "maximumSegments"},
                          {1200, 0, "maximumSegments"}, {1200, 300, "maximumSegments"}};
    for (const Case& c : cases) {
        PacketReassembler reassembler;
        try {
            reassembler.Initialize(c.mtu, c.segments, 16);
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), c.param);
        }
    }
    // The record itself accepts 300 segments; only the splitter refuses it.
    QuorvelConfig config;
    config.MaximumSegments = 300;
    PacketSplitter splitter;
    EXPECT_THROW(splitter.Initialize(config.MaximumTransmissionUnit, config.MaximumSegments),
                 ArgumentOutOfRangeError);
}

class Reassembly : public ::testing::Test {
protected:
    void SetUp() override { _reassembler.Initialize(1200, 255, 16); }

    ReassemblyResult Feed(std::uint16_t id, std::uint8_t index, std::uint8_t count,
                          const Bytes& data, bool reliable = false, std::int64_t now = 0) {
        ReassemblyResult result = _reassembler.TryReassemble(id, index, count, data, reliable, now);
        if (result.Completed) {
            _completed.emplace_back(result.Payload.Array.begin(),
                                    result.Payload.Array.begin() + result.Payload.Length);
            Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Return(std::move(result.Payload.Array));
        }
        return result;
    }

    PacketReassembler _reassembler;
    std::vector<Bytes> _completed;
};

TEST_F(Reassembly, SplitThenReassembleGivesThePayloadBack) {
    auto splitter = MakeSplitter();
    const Bytes payload = Payload(3000);
    SplitMessage message = splitter->Split(payload, true, 5);
    // Chunks in reverse order still make the message.
    for (auto datagram = message.Datagrams->rbegin(); datagram != message.Datagrams->rend(); ++datagram) {
        const auto bytes = AsSpan(*datagram);
        const PacketHeaderFields fields = PacketHeader::Read(bytes);
        Feed(fields.SegmentId, fields.SegmentIndex, fields.SegmentCount,
             Bytes(bytes.begin() + fields.Length, bytes.end()), true);
    }
    Release(message);
    ASSERT_EQ(_completed.size(), 1u);
    EXPECT_EQ(_completed[0], payload);
    EXPECT_EQ(_reassembler.OpenAssemblyCount(), 0);
}

TEST_F(Reassembly, MalformedChunksAreDroppedSilently) {
    EXPECT_FALSE(Feed(1, 2, 2, {1}).IsProtocolViolation);  // index equal to count
    EXPECT_FALSE(Feed(1, 0, 0, {1}).IsProtocolViolation);  // count 0
    PacketReassembler few;
    few.Initialize(1200, 2, 16);
    EXPECT_FALSE(few.TryReassemble(1, 0, 3, Bytes{1}, false, 0).IsProtocolViolation);
    EXPECT_EQ(few.OpenAssemblyCount(), 0);
    EXPECT_EQ(_reassembler.OpenAssemblyCount(), 0);
}

TEST_F(Reassembly, ContradictingChunkRemovesTheMessageWithAViolation) {
    Feed(9, 0, 3, {1});
    EXPECT_TRUE(Feed(9, 1, 4, {2}).IsProtocolViolation);
    EXPECT_EQ(_reassembler.OpenAssemblyCount(), 0);
    Feed(10, 0, 2, {1}, false);
    EXPECT_TRUE(Feed(10, 1, 2, {2}, true).IsProtocolViolation);  // reliability differs
    // The chunks gathered so far are gone: a new first chunk starts over.
    EXPECT_FALSE(Feed(9, 1, 3, {2}).Completed);
    EXPECT_EQ(_reassembler.OpenAssemblyCount(), 1);
}

TEST_F(Reassembly, DuplicateChunkLeavesTheMessageOneShort) {
    Feed(3, 0, 2, {1, 1});
    EXPECT_FALSE(Feed(3, 0, 2, {9, 9}).Completed);
    EXPECT_TRUE(Feed(3, 1, 2, {2}).Completed);
    ASSERT_EQ(_completed.size(), 1u);
    EXPECT_EQ(_completed[0], (Bytes{1, 1, 2}));
}

TEST_F(Reassembly, IncompleteMessagesExpire) {
    Feed(4, 0, 2, {1}, false, 0);
    _reassembler.RemoveExpiredSegments(5000 * Ms, 5000 * Ms);
    EXPECT_EQ(_reassembler.OpenAssemblyCount(), 1);  // exactly the time-out is not older
    _reassembler.RemoveExpiredSegments(5000 * Ms + 1, 5000 * Ms);
    EXPECT_EQ(_reassembler.OpenAssemblyCount(), 0);
}

TEST_F(Reassembly, CapOfOpenMessagesRefusesOneMore) {
    for (std::uint16_t id = 1; id <= 16; ++id) {
        EXPECT_FALSE(Feed(id, 0, 2, {1}).IsProtocolViolation);
    }
    EXPECT_TRUE(Feed(17, 0, 2, {1}).IsProtocolViolation);
    EXPECT_FALSE(Feed(16, 1, 2, {2}).IsProtocolViolation);  // an open id still completes
    EXPECT_EQ(_completed.size(), 1u);
}

TEST_F(Reassembly, LeftoverOfAnEarlierUseOfTheIdIsNotMerged) {
    // An id that wrapped meets a message still open from its first use: the
    // sender's ids went once round the whole 16-bit space in between.
    Feed(7, 0, 2, {1}, false, 0);
    for (std::uint32_t step = 1; step < 4; ++step) {
        EXPECT_TRUE(Feed(static_cast<std::uint16_t>(7u + step * 16384u), 0, 1, {0}).Completed);
    }
    _completed.clear();
    EXPECT_FALSE(Feed(7, 1, 3, {5}).IsProtocolViolation);
    EXPECT_FALSE(Feed(7, 0, 3, {4}).Completed);
    EXPECT_TRUE(Feed(7, 2, 3, {6}).Completed);
    ASSERT_EQ(_completed.size(), 1u);
    EXPECT_EQ(_completed[0], (Bytes{4, 5, 6}));
}

// Slow chunks of one message are not a wrap: within the configured time-out
// they complete, however long that is, and a leftover is only what the ids show.
TEST_F(Reassembly, ASlowMessageWithinTheTimeOutCompletes) {
    const std::int64_t timeout = 5000 * Ms;
    for (const bool reliable : {false, true}) {
        SCOPED_TRACE(reliable ? "reliable" : "unreliable");
        _completed.clear();
        const std::uint16_t id = reliable ? 9 : 8;
        Feed(id, 0, 2, {1}, reliable, 0);
        Feed(static_cast<std::uint16_t>(id + 2), 0, 1, {0}, reliable, 1000 * Ms);  // later messages go by
        _reassembler.RemoveExpiredSegments(2500 * Ms, timeout);
        const ReassemblyResult last = Feed(id, 1, 2, {2}, reliable, 2500 * Ms);
        EXPECT_FALSE(last.IsProtocolViolation);
        EXPECT_TRUE(last.Completed);
        ASSERT_EQ(_completed.size(), 2u);
        EXPECT_EQ(_completed[1], (Bytes{1, 2}));
    }
    EXPECT_EQ(_reassembler.OpenAssemblyCount(), 0);
}

TEST_F(Reassembly, AnIdThatDidNotWrapKeepsItsCountAndReliabilityChecks) {
    Feed(5, 0, 2, {1}, false, 0);
    EXPECT_TRUE(Feed(5, 1, 3, {2}, false, 3000 * Ms).IsProtocolViolation) << "no wrap shown: a contradiction";
    Feed(6, 0, 2, {1}, false, 0);
    EXPECT_TRUE(Feed(6, 1, 2, {2}, true, 3000 * Ms).IsProtocolViolation);
    EXPECT_TRUE(_completed.empty());
}

TEST_F(Reassembly, ReturningTheReassemblerDropsOpenMessages) {
    Feed(1, 0, 2, {1});
    Feed(2, 0, 2, {1});
    _reassembler.OnReturn();
    EXPECT_EQ(_reassembler.OpenAssemblyCount(), 0);
    EXPECT_EQ(_reassembler.MaximumSegments(), 0u);
}

}  // namespace
}  // namespace QuorvelSocket::Core
