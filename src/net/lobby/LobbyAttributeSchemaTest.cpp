/*
 * Checks how lobby attribute texts are read, refused and written back, with no lobby behind them.
 * The tests share no state: they walk a local table of inputs and expected results and print the
 * failing text, or compare a few calls directly. Bad input is expected to read as nullopt, false,
 * zero or blank.
 */
#include "net/lobby/LobbyAttributeSchema.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Lobby {
namespace {

using Schema = LobbyAttributeSchema;
using Text = std::optional<std::string>;
using Ids = std::vector<std::string>;

TEST(LobbyAttributeSchema, IntegersAreReadWithoutLocaleAndWithinRange) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> value;
    };
    // Outer spaces and a leading plus are accepted, but an inner space is not: " 7 " gives 7 while
    // "4 2" gives nullopt. At the top of the range 2147483647 is read and 2147483648 is refused
    // rather than wrapped. The lowest value is written as a subtraction because 2147483648 does
    // not fit a 32-bit int.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {" 7 ", 7},
        {"+3", 3},
        {"-3", -3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1,000", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"4 2", std::nullopt},
        {"\xD9\xA3", std::nullopt},  // an Arabic-Indic digit is not a digit here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Schema::ParseInvariantInt(c.text), c.value) << "'" << c.text << "'";
    }
}

TEST(LobbyAttributeSchema, EpochLevelAndFlagReadDefensively) {
    struct EpochCase {
        Text value;
        std::int32_t epoch;
        std::optional<std::int32_t> level;
    };
    // ReadEpoch has to give a number, so missing, negative and unreadable texts become 0.
    // ReadLevel gives nullopt for those and for "0" as well: "3" is 3 in both, while "0" is epoch
    // 0 but no level.
    const EpochCase epochCases[] = {
        {std::nullopt, 0, std::nullopt}, {"0", 0, std::nullopt}, {"3", 3, 3},
        {"-2", 0, std::nullopt},         {"x", 0, std::nullopt}, {" 12 ", 12, 12},
    };
    for (const EpochCase& c : epochCases) {
        EXPECT_EQ(Schema::ReadEpoch(c.value), c.epoch) << c.value.value_or("<missing>");
        EXPECT_EQ(Schema::ReadLevel(c.value), c.level) << c.value.value_or("<missing>");
    }

    struct FlagCase {
        Text value;
        bool on;
    };
    // A flag is on for the exact text "1". It is not trimmed, unlike the epoch, which reads " 12 "
    // as 12.
    const FlagCase flagCases[] = {
        {"1", true}, {"0", false}, {std::nullopt, false}, {"true", false}, {" 1", false}};
    for (const FlagCase& c : flagCases) {
        EXPECT_EQ(Schema::ReadFlag(c.value), c.on) << c.value.value_or("<missing>");
    }
    EXPECT_EQ(Schema::FormatFlag(true), "1");
    EXPECT_EQ(Schema::FormatFlag(false), "0");
}

TEST(LobbyAttributeSchema, IdListsRefuseWhatNoOwnerWrites) {
    const std::string a(32, 'a');
    const std::string b(32, 'b');
    struct Case {
        std::string text;
        std::optional<Ids> ids;
    };
    // One bad part refuses the whole list instead of being dropped: an empty part, a repeat, a
    // space or another separator. An id of 32 characters passes and one of 65 does not.
    const Case cases[] = {
        {a + "," + b, Ids{a, b}},
        {a, Ids{a}},
        {"p1,p2,p3,p4", Ids{"p1", "p2", "p3", "p4"}},
        {"", std::nullopt},
        {"p1,p2,p3,p4,p5", std::nullopt},  // more than a room holds
        {"p1,,p2", std::nullopt},
        {"p1,", std::nullopt},
        {",p1", std::nullopt},
        {"p1,p1", std::nullopt},
        {"p1, p2", std::nullopt},
        {"p1;p2", std::nullopt},
        {"p1|p2", std::nullopt},
        {std::string(65, 'c'), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Schema::ParseIdList(c.text), c.ids) << "'" << c.text << "'";
    }
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Schema::ParseIdList(Schema::FormatIdList({a, b})), (Ids{a, b}));
}

TEST(LobbyAttributeSchema, FormerMembersCarryTheirEpoch) {
    struct Case {
        std::string_view text;
        std::optional<FormerMembersLedger> ledger;
    };
    // The list may be empty here, although ParseIdList refuses empty text: "5|" is epoch 5 with
    // nobody in it. The epoch part is stricter than ParseInvariantInt, which accepts outer spaces,
    // so " 3|p1" is refused.
    const Case cases[] = {
        {"3|p1,p2", FormerMembersLedger{3, {"p1", "p2"}}},
        {"0|p1", FormerMembersLedger{0, {"p1"}}},
        {"5|", FormerMembersLedger{5, {}}},
        {"p1,p2", std::nullopt},
        {"|p1", std::nullopt},
        {"-1|p1", std::nullopt},
        {" 3|p1", std::nullopt},
        {"x|p1", std::nullopt},
        {"3|p1,p1", std::nullopt},
        {"3|p1|p2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Schema::ParseFormerMembers(c.text), c.ledger) << "'" << c.text << "'";
    }
    EXPECT_EQ(Schema::FormatFormerMembers(7, {"p1", "p2"}), "7|p1,p2");
    EXPECT_EQ(Schema::ParseFormerMembers(Schema::FormatFormerMembers(7, {"p1", "p2"})),
              (FormerMembersLedger{7, {"p1", "p2"}}));
}

TEST(LobbyAttributeSchema, RoomCodesAreSixUpperAlphanumerics) {
    struct Case {
        std::string_view typed;
        std::optional<std::string> code;
    };
    // Case is raised and outer whitespace dropped before the length counts, so "  q1w2e3\n"
    // becomes Q1W2E3. A dash inside is refused, not skipped.
    const Case cases[] = {
        {"ABC123", "ABC123"},     {"abc123", "ABC123"},      {"  q1w2e3\n", "Q1W2E3"},
        {"ABC12", std::nullopt},  {"ABC1234", std::nullopt}, {"ABC-12", std::nullopt},
        {"ÄBC123", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Schema::NormalizeRoomCode(c.typed), c.code) << "'" << c.typed << "'";
    }
    // Both ends of the 64-bit range are tried, and 35 and 36, around the count of 26 letters plus
    // 10 digits. Small values must still give a full-length code.
    for (const std::uint64_t bits : {0ull, 1ull, 35ull, 36ull, 0x123456789abcdefull, ~0ull}) {
        const std::string code = Schema::RoomCodeFromRandom(bits);
        EXPECT_TRUE(Schema::IsRoomCode(code)) << code;
    }
    EXPECT_NE(Schema::RoomCodeFromRandom(1), Schema::RoomCodeFromRandom(2));
}

TEST(LobbyAttributeSchema, MapValuesAreTrimmedAndHashesStrict) {
    EXPECT_EQ(Schema::ReadTrimmed(Text(" map-1 \t")), "map-1");
    // A missing value reads as empty text, so callers need no separate case for it.
    EXPECT_EQ(Schema::ReadTrimmed(std::nullopt), "");
    struct Case {
        std::string_view hash;
        bool valid;
    };
    // A valid hash has 16 lower-case hex digits; the refused rows have upper case, 15 digits, 17
    // digits and a "g".
    const Case cases[] = {{"0123456789abcdef", true},
                          {"0123456789ABCDEF", false},
                          {"0123456789abcde", false},
                          {"0123456789abcdefa", false},
                          {"0123456789abcdeg", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Schema::IsMapHash(c.hash), c.valid) << c.hash;
    }
}

TEST(LobbyAttributeSchema, MemberRowsReadBackWhatTheProfileWrote) {
    LocalMemberProfile profile{"u-1", "Ann", "duck.blue", "hat-2", "", "Male", true};
    std::map<std::string, std::string> attributes;
    // Entries go through a map because ReadMember takes one; a repeated key would keep its last
    // value.
    for (const LobbyAttributeEntry& entry : Schema::ProfileAttributes(profile)) {
        attributes[entry.Key] = entry.Value;
    }
    // These two are set by hand. The epoch comes back as the number 4, the capability as the same
    // raw text.
    attributes["load_epoch"] = "4";
    attributes["map_download_capability"] = "v1|A|0123456789abcdef|m";

    const LobbyMemberSnapshot row = Schema::ReadMember(PlayerId("p1"), attributes);
    EXPECT_EQ(row, (LobbyMemberSnapshot{PlayerId("p1"), "u-1", "Ann", "duck.blue", "hat-2", "", "Male", true,
                                        4, "v1|A|0123456789abcdef|m"}));

    // A member who has written nothing yet, or nonsense, reads as blank.
    const LobbyMemberSnapshot blank =
        Schema::ReadMember(PlayerId("p2"), {{"ready_status", "yes"}, {"load_epoch", "-1"}});
    // "yes" is not "1", so the member is not ready, and "-1" falls back to epoch 0.
    EXPECT_EQ(blank, (LobbyMemberSnapshot{PlayerId("p2"), "", "", "", "", "", "", false, 0, ""}));
}

}  // namespace
}  // namespace Hobnook::Net::Lobby
