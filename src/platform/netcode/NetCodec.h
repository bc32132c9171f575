#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/netcode/NetObjectRef.h"
#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"

namespace Platform::Netcode {

// Writes and reads one value of a type synced values, lists and remote calls
// carry. Built in: int32, uint32, float, bool, string, optional string,
// vectors, quaternions, object references, enums (one raw byte for a byte
// enum, an int32 varint otherwise) and std::vector of any of these (an int32
// count, -1 never written for a vector). A game type adds itself with two
// free functions found next to it:
//   void WriteNetValue(NetWriter&, const T&);
//   bool ReadNetValue(NetReader&, T&);   // false (reader failed) on bad data
class NetCodec {
public:
    template <typename T>
    static void Write(NetWriter& writer, const T& value);

    // False, with the reader failed, when the bytes do not hold a T.
    template <typename T>
    static bool Read(NetReader& reader, T& value);

private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T>
    struct IsVector<std::vector<T>> : std::true_type {};
    template <typename T>
    static constexpr bool AlwaysFalse = false;

    template <typename T>
    static bool Take(std::optional<T> read, T& value) {
        if (!read) {
            return false;
        }
        value = *read;
        return true;
    }
};

template <typename T>
void NetCodec::Write(NetWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.WriteBool(value);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        writer.WriteInt32(value);
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        writer.WriteUInt32(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.WriteFloat(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.WriteString(std::string_view(value));
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        writer.WriteString(value);
    } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
        writer.WriteVector3(value);
    } else if constexpr (std::is_same_v<T, Engine::Quaternion>) {
        writer.WriteQuaternion(value);
    } else if constexpr (std::is_same_v<T, NetObjectRef>) {
        writer.WriteInt32(value.objectId);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (sizeof(T) == 1) {
            writer.WriteByte(static_cast<std::uint8_t>(value));
        } else {
            writer.WriteInt32(static_cast<std::int32_t>(value));
        }
    } else if constexpr (IsVector<T>::value) {
        writer.WriteCount(static_cast<std::int32_t>(value.size()));
        for (const auto& element : value) {
            Write(writer, element);
        }
    } else {
        WriteNetValue(writer, value);
    }
}

template <typename T>
bool NetCodec::Read(NetReader& reader, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Take(reader.ReadBool(), value);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return Take(reader.ReadInt32(), value);
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return Take(reader.ReadUInt32(), value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Take(reader.ReadFloat(), value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Take(reader.ReadString(), value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return Take(reader.ReadNullableString(), value);
    } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
        return Take(reader.ReadVector3(), value);
    } else if constexpr (std::is_same_v<T, Engine::Quaternion>) {
        return Take(reader.ReadQuaternion(), value);
    } else if constexpr (std::is_same_v<T, NetObjectRef>) {
        const auto id = reader.ReadInt32();
        if (!id) {
            return false;
        }
        value.objectId = *id < 0 ? -1 : *id;
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (sizeof(T) == 1) {
            const auto byte = reader.ReadByte();
            if (!byte) {
                return false;
            }
            value = static_cast<T>(*byte);
        } else {
            const auto number = reader.ReadInt32();
            if (!number) {
                return false;
            }
            value = static_cast<T>(*number);
        }
        return true;
    } else if constexpr (IsVector<T>::value) {
        const auto count = reader.ReadCount();
        if (!count) {
            return false;
        }
        value.clear();
        for (std::int32_t i = 0; i < *count; ++i) {
            typename T::value_type element{};
            if (!Read(reader, element)) {
                return false;
            }
            value.push_back(std::move(element));
        }
        return true;
    } else {
        if (!ReadNetValue(reader, value)) {
            reader.Fail("malformed value");
            return false;
        }
        return !reader.Failed();
    }
}

}  // namespace Platform::Netcode
