/*
 * Sends a two-member roster through NetCodec in memory, with no network, and then checks that the
 * same bytes, cut short at each possible length, are refused rather than read as a smaller roster.
 */
#include "net/session/RosterMemberCodec.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/netcode/NetCodec.h"
#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"

namespace Hobnook::Net::Lobby {
namespace {

TEST(RosterMemberCodec, ARosterTravelsWholeAndCutBytesAreRefused) {
    // Between them the rows hold empty strings, both flag values and a negative number, and all of
    // these must come back unchanged.
    const std::vector<RosterMember> roster = {
        {"puid-host", "Chef", "duck.default", "Male", true, 0, "hat.top", ""},
        {"puid-guest", "", "", "", false, -1, "", "glasses.round"},
    };
    Platform::Netcode::NetWriter writer;
    Platform::Netcode::NetCodec::Write(writer, roster);
    const std::vector<std::uint8_t> bytes = writer.Data();

    Platform::Netcode::NetReader reader(bytes);
    std::vector<RosterMember> read;
    ASSERT_TRUE(Platform::Netcode::NetCodec::Read(reader, read));
    EXPECT_EQ(read, roster);
    EXPECT_EQ(reader.Remaining(), 0u);

    // The loop stops one byte short of the whole buffer, which would read well; length 0 is the
    // empty buffer.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        Platform::Netcode::NetReader cutReader(cut);
        std::vector<RosterMember> partial;
        EXPECT_FALSE(Platform::Netcode::NetCodec::Read(cutReader, partial)) << "cut at " << length;
        EXPECT_TRUE(cutReader.Failed()) << "cut at " << length;
    }
}

}  // namespace
}  // namespace Hobnook::Net::Lobby
