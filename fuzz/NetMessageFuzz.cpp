// Every byte of a sync or call message comes from a peer. The first input bytes choose the value
// types a message is read as (as a synced field or a remote call's arguments would be); the
// rest is the message. Reading must never go past the bytes, a failed read must say why and
// leave every later read empty, and what was read must survive the writer: written and read
// again it gives the same bytes, which are never longer than the ones read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "platform/netcode/NetCodec.h"
#include "platform/netcode/NetObjectRef.h"
#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"

namespace {

using Hobnook::Fuzz::Check;
using Platform::Netcode::NetCodec;
using Platform::Netcode::NetObjectRef;
using Platform::Netcode::NetReader;
using Platform::Netcode::NetWriter;

enum class ByteEnum : std::uint8_t {};
enum class WideEnum : std::int32_t {};

using Value =
    std::variant<bool, std::int32_t, std::uint32_t, float, std::string, std::optional<std::string>,
                 Platform::Engine::Vector3, Platform::Engine::Quaternion, NetObjectRef, ByteEnum, WideEnum,
                 std::vector<std::int32_t>, std::vector<std::string>, std::vector<Platform::Engine::Vector3>>;

constexpr std::size_t KindCount = std::variant_size_v<Value>;
constexpr std::size_t MaxValues = 12;

template <typename T>
std::optional<Value> ReadAs(NetReader& reader) {
    T value{};
    if (!NetCodec::Read(reader, value)) {
        return std::nullopt;
    }
    return Value(std::move(value));
}

std::optional<Value> ReadKind(NetReader& reader, std::size_t kind) {
    switch (kind) {
        case 0:
            return ReadAs<bool>(reader);
        case 1:
            return ReadAs<std::int32_t>(reader);
        case 2:
            return ReadAs<std::uint32_t>(reader);
        case 3:
            return ReadAs<float>(reader);
        case 4:
            return ReadAs<std::string>(reader);
        case 5:
            return ReadAs<std::optional<std::string>>(reader);
        case 6:
            return ReadAs<Platform::Engine::Vector3>(reader);
        case 7:
            return ReadAs<Platform::Engine::Quaternion>(reader);
        case 8:
            return ReadAs<NetObjectRef>(reader);
        case 9:
            return ReadAs<ByteEnum>(reader);
        case 10:
            return ReadAs<WideEnum>(reader);
        case 11:
            return ReadAs<std::vector<std::int32_t>>(reader);
        case 12:
            return ReadAs<std::vector<std::string>>(reader);
        default:
            return ReadAs<std::vector<Platform::Engine::Vector3>>(reader);
    }
}

// All values of the message, or none when the reader failed on one.
std::optional<std::vector<Value>> ReadMessage(NetReader& reader, const std::vector<std::size_t>& kinds) {
    std::vector<Value> values;
    for (const std::size_t kind : kinds) {
        std::optional<Value> value = ReadKind(reader, kind);
        Check(value.has_value() != reader.Failed(), "a read fails exactly when the reader does");
        if (!value) {
            return std::nullopt;
        }
        values.push_back(std::move(*value));
    }
    return values;
}

std::vector<std::uint8_t> WriteMessage(const std::vector<Value>& values) {
    NetWriter writer;
    for (const Value& value : values) {
        std::visit([&writer](const auto& v) { NetCodec::Write(writer, v); }, value);
    }
    return writer.Data();
}

void CheckFailedReader(NetReader& reader) {
    Check(!reader.FailureReason().empty(), "a failed reader says why");
    Check(reader.Remaining() == 0 && reader.AtEnd(), "a failed reader has nothing left");
    Check(!reader.ReadInt32() && !reader.ReadByte() && !reader.ReadString() && !reader.ReadRaw(0),
          "every read after a failure is empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t valueCount = std::min<std::size_t>(data[0] % (MaxValues + 1), size - 1);
    std::vector<std::size_t> kinds;
    for (std::size_t i = 0; i < valueCount; ++i) {
        kinds.push_back(data[1 + i] % KindCount);
    }
    const std::span<const std::uint8_t> message(data + 1 + valueCount, size - 1 - valueCount);

    NetReader reader(message);
    const std::optional<std::vector<Value>> values = ReadMessage(reader, kinds);
    Check(reader.Position() <= message.size(), "the reader never passes the end of the message");
    if (!values) {
        CheckFailedReader(reader);
        return 0;
    }
    const std::size_t consumed = reader.Position();

    const std::vector<std::uint8_t> written = WriteMessage(*values);
    Check(written.size() <= consumed, "the writer's form is never longer than what was read");
    NetReader again(written);
    const std::optional<std::vector<Value>> reread = ReadMessage(again, kinds);
    Check(reread.has_value(), "a written message reads back");
    Check(again.AtEnd(), "a written message reads back to its last byte");
    Check(WriteMessage(*reread) == written, "a message read back writes the same bytes");
    return 0;
}
