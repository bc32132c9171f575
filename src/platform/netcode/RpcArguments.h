#pragma once

#include <tuple>

#include "platform/netcode/NetCodec.h"

namespace Platform::Netcode {

// Writes a call's arguments in order, and reads them back into a tuple.
class RpcArguments {
public:
    template <typename... Args>
    static void Write(NetWriter& writer, const Args&... args) {
        (NetCodec::Write(writer, args), ...);
    }

    // False when the bytes do not hold the arguments, or hold more than them.
    template <typename... Args>
    static bool Read(NetReader& reader, std::tuple<Args...>& values) {
        const bool read =
            std::apply([&reader](auto&... value) { return (NetCodec::Read(reader, value) && ...); }, values);
        if (read && !reader.AtEnd()) {
            reader.Fail("unexpected bytes after the call's arguments");
            return false;
        }
        return read && !reader.Failed();
    }
};

}  // namespace Platform::Netcode
