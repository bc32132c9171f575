/*
 * Pins the exact bytes of the nullable string list, reads them back and checks that broken input
 * is refused.
 */
#include "gameplay/kitchen/NullableStringArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/netcode/NetCodec.h"
#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Netcode::NetCodec;
using Platform::Netcode::NetReader;
using Platform::Netcode::NetWriter;
using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const NullableStringArray& value) {
    NetWriter writer;
    NetCodec::Write(writer, value);
    // Copies the bytes out before the local writer is destroyed.
    return Bytes(writer.Data().begin(), writer.Data().end());
}

TEST(NullableStringArrayWire, MissingIsMinusOneEmptyIsZeroAndBothRoundTrip) {
    struct Case {
        const char* name;
        NullableStringArray value;
        Bytes bytes;
    };
    // Counts and lengths are zigzag varints, where n becomes 2n and a negative n becomes -2n - 1:
    // -1 is 0x01, 2 is 0x04 and the five letters of bread give 0x0A.
    const Case cases[] = {
        {"missing", NullableStringArray::Missing(), {0x01}},
        {"empty", NullableStringArray::Of({}), {0x00}},
        {"two tokens", NullableStringArray::Of({"bread", ""}), {0x04, 0x0A, 'b', 'r', 'e', 'a', 'd', 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.value), c.bytes) << c.name;
        NetReader reader(c.bytes);
        // Starts with the opposite presence, and with a leftover item in the missing case, so a
        // read that fails to overwrite either shows up.
        NullableStringArray back = c.value.present ? NullableStringArray::Missing() : NullableStringArray::Of({"x"});
        ASSERT_TRUE(NetCodec::Read(reader, back)) << c.name;
        EXPECT_TRUE(reader.AtEnd()) << c.name;
        EXPECT_EQ(back, c.value) << c.name;
    }
}

TEST(NullableStringArrayWire, MalformedBytesAreRefused) {
    const Bytes cases[] = {
        {0x03},              // count -2
        {0x06, 0x00},        // three strings, one present
        {0x02, 0x0A, 'a'},   // a string cut short
    };
    for (const Bytes& bytes : cases) {
        NetReader reader(bytes);
        NullableStringArray back;
        EXPECT_FALSE(NetCodec::Read(reader, back));
        // The reader must record the failure too, not just return false.
        EXPECT_TRUE(reader.Failed());
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
