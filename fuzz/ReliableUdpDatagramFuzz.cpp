// Every byte of a reliable-UDP datagram comes from whoever can reach the socket. The input is a
// run of datagrams, each prefixed by a one-byte length. Each one has its header read (never
// past its end: a short one fails with a reason) and, when it is a segment, goes into one
// connection's reassembler, which must never hold more open messages than its cap and must
// hand back only whole messages of the declared length bound. The clock advances per datagram
// so that expiry and stale-id handling run too.

#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/PacketHeader.h"
#include "net/transports/reliable_udp/PacketReassembler.h"
#include "net/transports/reliable_udp/kit/ArrayPool.h"

namespace {

using Hobnook::Fuzz::Check;
using QuorvelSocket::Core::ArgumentError;
using QuorvelSocket::Core::PacketHeader;
using QuorvelSocket::Core::PacketHeaderFields;
using QuorvelSocket::Core::PacketReassembler;
using QuorvelSocket::Core::PacketType;

constexpr std::uint32_t Mtu = 64;
constexpr std::uint32_t MaximumSegments = 8;
constexpr std::uint32_t Cap = 4;

void Feed(PacketReassembler& reassembler, std::span<const std::uint8_t> datagram,
          std::int64_t nowTicks) {
    PacketHeaderFields fields;
    try {
        fields = PacketHeader::Read(datagram);
    } catch (const ArgumentError&) {
        return;
    }
    Check(fields.Length >= 1 && fields.Length <= PacketHeader::MaxHeaderSize, "header length in range");
    Check(static_cast<std::size_t>(fields.Length) <= datagram.size(), "header within the datagram");
    Check(fields.Length == PacketHeader::ComputeHeaderSize(fields.Type), "header length matches type");
    if (!PacketHeader::HasSegmentInfo(fields.Type)) {
        return;
    }
    const auto chunk = datagram.subspan(static_cast<std::size_t>(fields.Length));
    auto result = reassembler.TryReassemble(fields.SegmentId, fields.SegmentIndex, fields.SegmentCount,
                                            chunk, fields.Type == PacketType::ReliableSegmented,
                                            nowTicks);
    Check(!(result.Completed && result.IsProtocolViolation), "a chunk completes or violates, not both");
    if (result.Completed) {
        Check(result.Payload.Length >= 0, "payload length");
        Check(static_cast<std::size_t>(result.Payload.Length) <= result.Payload.Array.size(),
              "payload fits its array");
        Check(static_cast<std::uint32_t>(result.Payload.Length) <= 255u * MaximumSegments,
              "payload bounded by its chunks");
        Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Return(std::move(result.Payload.Array));
    }
    Check(reassembler.OpenAssemblyCount() <= static_cast<int>(Cap), "open messages within the cap");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PacketReassembler reassembler;
    reassembler.Initialize(Mtu, MaximumSegments, Cap);
    std::int64_t nowTicks = 0;
    std::size_t offset = 0;
    while (offset < size) {
        const std::size_t length = data[offset++];
        const std::size_t available = size - offset < length ? size - offset : length;
        Feed(reassembler, std::span<const std::uint8_t>(data + offset, available), nowTicks);
        offset += available;
        nowTicks += 3'000'000;  // 300 ms a datagram
        if ((offset & 7) == 0) {
            reassembler.RemoveExpiredSegments(nowTicks, 50'000'000);
        }
    }
    reassembler.OnReturn();
    return 0;
}
