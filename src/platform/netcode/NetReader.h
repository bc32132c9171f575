#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Netcode {

// Reads the wire forms NetWriter writes from bytes that came from a peer, so
// nothing in them is trusted: every read is bounds-checked, and the first
// malformed value (truncated data, an over-long varint, a negative length
// other than -1, a count larger than the bytes left) fails the reader with a
// reason. After a failure every read returns empty.
class NetReader {
public:
    explicit NetReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::optional<std::int32_t> ReadInt32();
    std::optional<std::uint32_t> ReadUInt32();
    std::optional<float> ReadFloat();
    std::optional<bool> ReadBool();
    std::optional<std::uint8_t> ReadByte();
    // An empty optional inside a filled one is a missing (-1) string.
    std::optional<std::optional<std::string>> ReadNullableString();
    // A missing string reads as empty.
    std::optional<std::string> ReadString();
    std::optional<Engine::Vector3> ReadVector3();
    std::optional<Engine::Quaternion> ReadQuaternion();
    // An array's element count: -1 for a missing array. Refused when the
    // elements, at minElementBytes each, could not fit in what is left.
    std::optional<std::int32_t> ReadCount(std::size_t minElementBytes = 1);
    // The next count bytes, as a view into the buffer.
    std::optional<std::span<const std::uint8_t>> ReadRaw(std::size_t count);

    bool Failed() const { return !_failure.empty(); }
    const std::string& FailureReason() const { return _failure; }
    std::size_t Remaining() const { return Failed() ? 0 : _bytes.size() - _position; }
    bool AtEnd() const { return Remaining() == 0; }
    std::size_t Position() const { return _position; }
    // Marks the data as malformed from the caller's point of view (a value
    // out of range for its type, say); the first reason wins.
    void Fail(std::string_view reason);

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
    std::string _failure;
};

}  // namespace Platform::Netcode
