#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Netcode {

// Appends values in the layer's wire forms to a growing byte buffer:
//   int32   zigzag-mapped, then written as a uint32 varint
//   uint32  7 bits per byte, lowest group first, high bit set when more follow
//   float   4 IEEE-754 bytes, little-endian
//   bool    one byte, 0 or 1
//   vector  three floats (x, y, z); quaternion four floats (x, y, z, w)
//   string  int32 byte count (-1 for a missing string, 0 for an empty one), then UTF-8
//   array   int32 element count (-1 for a missing array), then the elements
class NetWriter {
public:
    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    void WriteByte(std::uint8_t value);
    void WriteString(std::string_view value);
    // A missing string is written as count -1.
    void WriteString(const std::optional<std::string>& value);
    void WriteVector3(const Engine::Vector3& value);
    void WriteQuaternion(const Engine::Quaternion& value);
    // The element count of an array that follows; -1 marks a missing array.
    void WriteCount(std::int32_t count);
    // Raw bytes with no count in front.
    void WriteRaw(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& Data() const { return _bytes; }
    std::size_t Length() const { return _bytes.size(); }
    void Clear() { _bytes.clear(); }
    // Overwrites already written bytes (for lengths known only afterwards).
    void Patch(std::size_t offset, std::span<const std::uint8_t> bytes);

    static std::uint32_t ZigZag(std::int32_t value);

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace Platform::Netcode
