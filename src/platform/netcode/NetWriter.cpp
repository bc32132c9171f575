/*
 * Encodes values by appending bytes to one growing buffer. Signed integers, string lengths and
 * element counts pass through ZigZag into the varint loop of WriteUInt32, while floats and their
 * composites go out as fixed four-byte groups. Nothing marks the type of a value, so the reading
 * side must ask for the same types in the same order.
 */
#include "platform/netcode/NetWriter.h"

#include <bit>
#include <cstring>

namespace Platform::Netcode {

std::uint32_t NetWriter::ZigZag(std::int32_t value) {
    // Done on unsigned values: shifting a negative int left is what the
    // mapping means, but unsigned arithmetic says it without relying on it.
    const auto bits = static_cast<std::uint32_t>(value);
    // Moves the sign to the low bit so that small negative numbers stay short: 0, -1, 1, -2 become
    // 0, 1, 2, 3.
    const std::uint32_t sign = value < 0 ? 0xFFFFFFFFu : 0u;
    return (bits << 1) ^ sign;
}

void NetWriter::WriteInt32(std::int32_t value) {
    WriteUInt32(ZigZag(value));
}

void NetWriter::WriteUInt32(std::uint32_t value) {
    // 300 is sent as 0xAC, 0x02. Values below 0x80, zero included, skip the loop and take one
    // byte.
    while (value >= 0x80u) {
        _bytes.push_back(static_cast<std::uint8_t>((value & 0x7Fu) | 0x80u));
        value >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(value));
}

void NetWriter::WriteFloat(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        _bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

void NetWriter::WriteBool(bool value) {
    _bytes.push_back(value ? 1 : 0);
}

void NetWriter::WriteByte(std::uint8_t value) {
    _bytes.push_back(value);
}

void NetWriter::WriteString(std::string_view value) {
    WriteInt32(static_cast<std::int32_t>(value.size()));
    _bytes.insert(_bytes.end(), value.begin(), value.end());
}

void NetWriter::WriteString(const std::optional<std::string>& value) {
    if (!value.has_value()) {
        WriteInt32(-1);
        return;
    }
    // The explicit string_view picks the other overload; a plain std::string converts to either
    // parameter type.
    WriteString(std::string_view(*value));
}

void NetWriter::WriteVector3(const Engine::Vector3& value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
}

void NetWriter::WriteQuaternion(const Engine::Quaternion& value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
    WriteFloat(value.w);
}

void NetWriter::WriteCount(std::int32_t count) {
    // Any negative count becomes -1, since NetReader refuses anything lower.
    WriteInt32(count < 0 ? -1 : count);
}

void NetWriter::WriteRaw(std::span<const std::uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

void NetWriter::Patch(std::size_t offset, std::span<const std::uint8_t> bytes) {
    // A range reaching past the end is ignored without a report. Patching cannot resize, so the
    // placeholder must already have the final width.
    if (offset + bytes.size() > _bytes.size()) {
        return;
    }
    std::memcpy(_bytes.data() + offset, bytes.data(), bytes.size());
}

}  // namespace Platform::Netcode
