/*
 * Decodes wire values from a borrowed byte span, moving _position forward as it goes. Each typed
 * read ends up in ReadUInt32 or ReadRaw, the two places that check bounds and advance the
 * position. Both first test Failed, so once Fail has stored a reason, later reads return empty
 * without each method checking for itself. Callers can therefore make several reads in a row and
 * test the results afterwards.
 */
#include "platform/netcode/NetReader.h"

#include <bit>

namespace Platform::Netcode {

// Failed() is simply "the reason is not empty", so an empty reason is replaced by a default text;
// stored as it is, it would leave the reader looking healthy.
void NetReader::Fail(std::string_view reason) {
    if (_failure.empty()) {
        _failure = reason.empty() ? std::string("malformed data") : std::string(reason);
    }
}

// Collects seven bits per byte, lowest group first. For {0x80, 0x01} the first byte adds 0 and
// asks for more, the second adds 1 << 7, giving 128.
std::optional<std::uint32_t> NetReader::ReadUInt32() {
    if (Failed()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (int group = 0; group < 5; ++group) {
        if (_position >= _bytes.size()) {
            Fail("truncated varint");
            return std::nullopt;
        }
        const std::uint8_t byte = _bytes[_position++];
        // The fifth group holds only the top 4 bits of a 32-bit value.
        if (group == 4 && (byte & 0xF0u) != 0) {
            // The 0xF0 mask includes the continuation bit, so this refuses both surplus value bits
            // and a sixth byte: 0x0F passes, 0x1F and 0x8F do not.
            Fail("varint does not fit in 32 bits");
            return std::nullopt;
        }
        value |= static_cast<std::uint32_t>(byte & 0x7Fu) << (7 * group);
        if ((byte & 0x80u) == 0) {
            return value;
        }
    }
    Fail("varint does not fit in 32 bits");
    return std::nullopt;
}

std::optional<std::int32_t> NetReader::ReadInt32() {
    const std::optional<std::uint32_t> raw = ReadUInt32();
    if (!raw) {
        return std::nullopt;
    }
    // Undoes the zigzag mapping: the low bit is the sign and the rest the magnitude. Raw 3 gives 1
    // ^ 0xFFFFFFFF, which is -2.
    const std::uint32_t magnitude = *raw >> 1;
    const std::uint32_t sign = (*raw & 1u) != 0 ? 0xFFFFFFFFu : 0u;
    return static_cast<std::int32_t>(magnitude ^ sign);
}

std::optional<float> NetReader::ReadFloat() {
    const auto bytes = ReadRaw(4);
    if (!bytes) {
        return std::nullopt;
    }
    // Assembled by shifts, so the result does not depend on the machine's byte order: 00 00 80 3F
    // becomes 0x3F800000, which is 1.0f.
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>((*bytes)[static_cast<std::size_t>(i)]) << (8 * i);
    }
    return std::bit_cast<float>(bits);
}

std::optional<bool> NetReader::ReadBool() {
    const std::optional<std::uint8_t> byte = ReadByte();
    if (!byte) {
        return std::nullopt;
    }
    if (*byte > 1) {
        Fail("bool byte is neither 0 nor 1");
        return std::nullopt;
    }
    return *byte == 1;
}

std::optional<std::uint8_t> NetReader::ReadByte() {
    const auto bytes = ReadRaw(1);
    if (!bytes) {
        return std::nullopt;
    }
    return (*bytes)[0];
}

std::optional<std::optional<std::string>> NetReader::ReadNullableString() {
    const std::optional<std::int32_t> length = ReadInt32();
    if (!length) {
        return std::nullopt;
    }
    if (*length == -1) {
        // This fills the outer optional with an empty inner one, meaning "read fine, string
        // missing"; std::nullopt here would mean a failed read.
        return std::optional<std::string>();
    }
    if (*length < -1) {
        Fail("negative string length");
        return std::nullopt;
    }
    // The length is zero or more by now, so the cast cannot turn a negative number into a huge
    // size.
    const auto bytes = ReadRaw(static_cast<std::size_t>(*length));
    if (!bytes) {
        return std::nullopt;
    }
    return std::optional<std::string>(std::string(bytes->begin(), bytes->end()));
}

std::optional<std::string> NetReader::ReadString() {
    auto value = ReadNullableString();
    if (!value) {
        return std::nullopt;
    }
    return value->value_or(std::string());
}

std::optional<Engine::Vector3> NetReader::ReadVector3() {
    // Separate statements fix the order x, y, z; as constructor arguments in parentheses the reads
    // could run in any order.
    const auto x = ReadFloat();
    const auto y = ReadFloat();
    const auto z = ReadFloat();
    if (!x || !y || !z) {
        return std::nullopt;
    }
    return Engine::Vector3(*x, *y, *z);
}

std::optional<Engine::Quaternion> NetReader::ReadQuaternion() {
    const auto x = ReadFloat();
    const auto y = ReadFloat();
    const auto z = ReadFloat();
    const auto w = ReadFloat();
    if (!x || !y || !z || !w) {
        return std::nullopt;
    }
    return Engine::Quaternion(*x, *y, *z, *w);
}

std::optional<std::int32_t> NetReader::ReadCount(std::size_t minElementBytes) {
    const std::optional<std::int32_t> count = ReadInt32();
    if (!count) {
        return std::nullopt;
    }
    if (*count < -1) {
        Fail("negative element count");
        return std::nullopt;
    }
    // Checked before the caller sees the count, so a few bytes cannot announce a giant array. With
    // 4 bytes per element, a count of 5 needs 20 bytes left.
    if (*count > 0 && static_cast<std::size_t>(*count) * minElementBytes > Remaining()) {
        Fail("element count exceeds the data");
        return std::nullopt;
    }
    return count;
}

std::optional<std::span<const std::uint8_t>> NetReader::ReadRaw(std::size_t count) {
    if (Failed()) {
        return std::nullopt;
    }
    // Comparing with what is left avoids _position + count, which could wrap around for a huge
    // count. A refused read does not move the position.
    if (count > _bytes.size() - _position) {
        Fail("truncated data");
        return std::nullopt;
    }
    const auto view = _bytes.subspan(_position, count);
    _position += count;
    return view;
}

}  // namespace Platform::Netcode
