#include "net/transports/reliable_udp/PacketReassembler.h"

#include "net/transports/reliable_udp/SequenceMath.h"

#include "net/transports/reliable_udp/kit/ArrayPool.h"
#include "net/transports/reliable_udp/kit/ListPool.h"
#include "net/transports/reliable_udp/kit/ResettableObjectPool.h"

#include <algorithm>

namespace QuorvelSocket::Core {
namespace {

using Plumwise::Performance::ArrayPool;
using Bytes = ArrayPool<std::uint8_t>;

}  // namespace

void PacketReassembler::SegmentAssembly::Initialize(std::uint32_t segmentCount, bool isReliable,
                                                    std::int64_t idLap) {
    _segmentCount = segmentCount;
    _isReliable = isReliable;
    _idLap = idLap;
    _segments = Plumwise::Performance::ListPool<Chunk>::Rent();
    _segments->resize(segmentCount);
}

void PacketReassembler::SegmentAssembly::Add(std::uint8_t segmentIndex,
                                             std::span<const std::uint8_t> segmentData,
                                             std::int64_t nowTicks) {
    Chunk& slot = (*_segments)[segmentIndex];
    if (slot.Filled) {
        return;
    }
    if (_receivedCount == 0) {
        _firstReceivedTicks = nowTicks;
    }
    slot.Array = Bytes::Shared().Rent(segmentData.size());
    std::copy(segmentData.begin(), segmentData.end(), slot.Array.begin());
    slot.Length = static_cast<int>(segmentData.size());
    slot.Filled = true;
    ++_receivedCount;
    _totalLength += static_cast<std::uint32_t>(segmentData.size());
}

AssembledPayload PacketReassembler::SegmentAssembly::TakeAssembled() const {
    AssembledPayload payload;
    payload.Array = Bytes::Shared().Rent(_totalLength);
    payload.Length = static_cast<int>(_totalLength);
    std::size_t offset = 0;
    for (const Chunk& chunk : *_segments) {
        std::copy_n(chunk.Array.begin(), chunk.Length, payload.Array.begin() + static_cast<std::ptrdiff_t>(offset));
        offset += static_cast<std::size_t>(chunk.Length);
    }
    return payload;
}

void PacketReassembler::SegmentAssembly::OnReturn() {
    if (_segments) {
        for (Chunk& chunk : *_segments) {
            if (!chunk.Array.empty()) {
                Bytes::Shared().Return(std::move(chunk.Array));
            }
        }
        Plumwise::Performance::ListPool<Chunk>::ReturnAndNullifyReference(_segments);
    }
    _segmentCount = 0;
    _receivedCount = 0;
    _totalLength = 0;
    _firstReceivedTicks = 0;
    _idLap = 0;
}

void PacketReassembler::Initialize(std::uint32_t maximumTransmissionUnit,
                                   std::uint32_t maximumSegments,
                                   std::uint32_t maximumConcurrentAssemblies) {
    PacketSegmenter::Initialize(maximumTransmissionUnit, maximumSegments);
    _maximumConcurrentAssemblies = maximumConcurrentAssemblies;
}

ReassemblyResult PacketReassembler::TryReassemble(std::uint16_t segmentId,
                                                  std::uint8_t segmentIndex,
                                                  std::uint8_t segmentCount,
                                                  std::span<const std::uint8_t> segmentData,
                                                  bool isReliable, std::int64_t nowTicks) {
    ReassemblyResult result;
    if (segmentCount == 0 || segmentIndex >= segmentCount || segmentCount > MaximumSegments()) {
        return result;
    }

    // Assemblies leave the map under the lock and go back to their pool after it.
    AssemblyPointer finished;
    AssemblyPointer stale;
    {
        std::lock_guard lock(_lock);
        const std::int64_t lap = IdLapOf(segmentId);
        auto found = _currentSegments.find(segmentId);
        // Left over from an earlier use of the id: dropped rather than merged with, or held
        // against, the new message's chunks. Slow chunks of one message are left to the
        // configured time-out.
        if (found != _currentSegments.end() && found->second->IdLap() != lap) {
            stale = std::move(found->second);
            _currentSegments.erase(found);
            found = _currentSegments.end();
        }

        if (found != _currentSegments.end()) {
            SegmentAssembly& open = *found->second;
            if (open.SegmentCount() != segmentCount || open.IsReliable() != isReliable) {
                finished = std::move(found->second);
                _currentSegments.erase(found);
                result.IsProtocolViolation = true;
            }
        } else {
            if (_maximumConcurrentAssemblies != UnsetMaximumConcurrentAssemblies &&
                _currentSegments.size() >= _maximumConcurrentAssemblies) {
                result.IsProtocolViolation = true;
            } else {
                AssemblyPointer made =
                    Plumwise::Performance::ResettableObjectPool<SegmentAssembly>::Rent();
                made->Initialize(segmentCount, isReliable, lap);
                found = _currentSegments.emplace(segmentId, std::move(made)).first;
            }
        }

        if (!result.IsProtocolViolation) {
            SegmentAssembly& assembly = *found->second;
            assembly.Add(segmentIndex, segmentData, nowTicks);
            if (assembly.IsComplete()) {
                result.Payload = assembly.TakeAssembled();
                result.Completed = true;
                finished = std::move(found->second);
                _currentSegments.erase(found);
            }
        }
    }
    ReturnAssembly(std::move(stale));
    ReturnAssembly(std::move(finished));
    return result;
}

std::int64_t PacketReassembler::IdLapOf(std::uint16_t segmentId) {
    constexpr std::int64_t Space = 65536;
    std::int64_t unwrapped = segmentId;
    if (_newestUnwrappedId >= 0) {
        const auto newest = static_cast<std::uint16_t>(_newestUnwrappedId % Space);
        unwrapped = _newestUnwrappedId + SequenceMath::Distance(segmentId, newest);
    }
    _newestUnwrappedId = std::max(_newestUnwrappedId, unwrapped);
    // An id just behind the very first one seen lies before lap 0: floor, not truncate.
    return unwrapped >= 0 ? unwrapped / Space : -((-unwrapped + Space - 1) / Space);
}

void PacketReassembler::RemoveExpiredSegments(std::int64_t nowTicks, std::int64_t timeoutTicks) {
    std::vector<AssemblyPointer> expired;
    {
        std::lock_guard lock(_lock);
        for (auto entry = _currentSegments.begin(); entry != _currentSegments.end();) {
            if (nowTicks - entry->second->FirstReceivedTicks() > timeoutTicks) {
                expired.push_back(std::move(entry->second));
                entry = _currentSegments.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    for (AssemblyPointer& assembly : expired) {
        ReturnAssembly(std::move(assembly));
    }
}

int PacketReassembler::OpenAssemblyCount() const {
    std::lock_guard lock(_lock);
    return static_cast<int>(_currentSegments.size());
}

void PacketReassembler::OnReturn() {
    std::vector<AssemblyPointer> open;
    {
        std::lock_guard lock(_lock);
        for (auto& entry : _currentSegments) {
            open.push_back(std::move(entry.second));
        }
        _currentSegments.clear();
        _newestUnwrappedId = -1;
    }
    for (AssemblyPointer& assembly : open) {
        ReturnAssembly(std::move(assembly));
    }
    _maximumConcurrentAssemblies = UnsetMaximumConcurrentAssemblies;
    PacketSegmenter::OnReturn();
}

void PacketReassembler::ReturnAssembly(AssemblyPointer assembly) {
    Plumwise::Performance::ResettableObjectPool<SegmentAssembly>::Return(std::move(assembly));
}

}  // namespace QuorvelSocket::Core
