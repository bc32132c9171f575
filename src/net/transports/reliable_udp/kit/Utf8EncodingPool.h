#pragma once

#include "net/transports/reliable_udp/kit/Utf8Encoder.h"

#include <memory>

namespace Plumwise::Extensions {

// Reused UTF-8 encoders, so that encoding text makes no encoder per call. The stack has no cap.
// It is guarded by a lock, so any thread may rent and return.
class Utf8EncodingPool {
public:
    static std::unique_ptr<Utf8Encoder> Rent();
    // Null is ignored.
    static void Return(std::unique_ptr<Utf8Encoder> value);
    static void ReturnAndNullifyReference(std::unique_ptr<Utf8Encoder>& value);
    static std::size_t IdleCountForTesting();
};

}  // namespace Plumwise::Extensions
