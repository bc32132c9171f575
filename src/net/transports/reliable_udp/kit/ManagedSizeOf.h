#pragma once

#include "net/transports/reliable_udp/kit/Logger.h"
#include "net/transports/reliable_udp/kit/TypeName.h"

#include <type_traits>

namespace Plumwise::Extensions {

// The size in bytes of T's plain (byte-copyable) representation, worked out once: an
// enumeration counts as its underlying integer. A type that has no such representation (it is
// not trivially copyable) measures 0, and that is logged once as an error.
template <typename T>
class ManagedSizeOf {
public:
    static int Value() {
        static const int value = Measure();
        return value;
    }

private:
    static int Measure() {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<int>(sizeof(std::underlying_type_t<T>));
        } else if constexpr (std::is_trivially_copyable_v<T>) {
            return static_cast<int>(sizeof(T));
        } else {
            Logging::Logger<>::LogError(
                Logging::TypeName::Of<ManagedSizeOf>(),
                "Type [" + Logging::TypeName::Of<T>().FullName() +
                    "] caused an exception: [Type cannot be marshaled as an unmanaged structure; "
                    "no meaningful size or offset can be computed.].",
                ".cctor");
            return 0;
        }
    }
};

}  // namespace Plumwise::Extensions
