#include "net/transports/reliable_udp/PendingReliable.h"

#include "net/transports/reliable_udp/kit/ArrayPool.h"
#include "net/transports/reliable_udp/kit/ListPool.h"

namespace QuorvelSocket::Connections {

void PendingReliable::Initialize(std::unique_ptr<std::vector<Core::ByteSegment>> segments,
                                 std::vector<std::uint8_t> backingArray, std::int64_t sentTicks) {
    _segments = std::move(segments);
    _backingArray = std::move(backingArray);
    SentTicks.store(sentTicks);
}

const std::vector<Core::ByteSegment>& PendingReliable::Segments() const {
    static const std::vector<Core::ByteSegment> none;
    return _segments ? *_segments : none;
}

void PendingReliable::OnReturn() {
    Retries.store(0);
    SentTicks.store(0);
    if (!_backingArray.empty()) {
        Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Return(std::move(_backingArray));
        _backingArray = {};
    }
    if (_segments) {
        Plumwise::Performance::ListPool<Core::ByteSegment>::ReturnAndNullifyReference(_segments);
    }
}

}  // namespace QuorvelSocket::Connections
