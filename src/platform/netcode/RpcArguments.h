#pragma once

#include <tuple>

#include "platform/netcode/NetCodec.h"

namespace Platform::Netcode {

// Writes a call's arguments in order, and reads them back into a tuple or
// straight into the call's handler.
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

    // Reads a received call's arguments and hands them to the handler; false,
    // and no call, when the bytes do not hold them.
    template <typename... Args, typename Handler>
    static bool ReadAndCall(NetReader& reader, const Handler& handler) {
        std::tuple<Args...> values;
        if (!Read(reader, values)) {
            return false;
        }
        std::apply(handler, values);
        return true;
    }
};

}  // namespace Platform::Netcode
