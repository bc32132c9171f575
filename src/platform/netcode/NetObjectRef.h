#pragma once

#include <cstdint>

namespace Platform::Netcode {

// A network object named in a remote call or a synced value: its object id,
// -1 for none. The receiver looks the id up in its own spawned table, so a
// reference to an object the receiver does not know resolves to nothing.
struct NetObjectRef {
    std::int32_t objectId = -1;

    bool IsNone() const { return objectId < 0; }
    bool operator==(const NetObjectRef& other) const = default;
};

}  // namespace Platform::Netcode
