/*
 * Checks the saved form of a pending reward claim in both directions: the exact text a record
 * produces, the texts that are refused and with which reason, and what happens to absent or
 * unknown members. The exact text matters because records saved on a device are read back by later
 * runs.
 */
#include "ads/claims/PendingRewardClaimRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/claims/PendingRewardClaimTestRecords.h"

namespace Hobnook::Ads {
namespace {

using namespace Testing;

// The record is set up so that differences show: one optional text is set and the other empty, and
// the two trailing flags have opposite values, so swapping them would fail.
TEST(PendingRewardClaimRecord, WritesTheEighteenKeysInOrderAndReadsThemBackByteForByte) {
    PendingRewardClaimRecord record = ClickCandidate();
    // Makes one of the two optional texts empty, so the output must contain null instead of
    // dropping the key.
    record.MapId.reset();
    record.BackgroundedAtUtc = DisplayedAt + 6;
    record.EligibleAtUtc = DisplayedAt + 16;
    record.State = "eligible";
    record.AttemptCount = 2;
    record.AwayIntervalVerifiedByMonotonic = true;

    // Adjacent literals are joined by the compiler, so this is a single line of JSON without
    // spaces.
    const std::string expected =
        R"({"schemaVersion":1,"uid":"user-1","claimId":"0123456789abcdef0123456789ABCDEF","skinId":"duck.chef",)"
        R"("mapId":null,"matchBonus":false,"placement":"rewarded_default",)"
        R"("processSessionId":"11111111111111111111111111111111","provenance":"click",)"
        R"("displayedAtUtc":1700000000,"clickedAtUtc":1700000005,"backgroundedAtUtc":1700000006,)"
        R"("eligibleAtUtc":1700000016,"rewardedAtUtc":0,"state":"eligible","attemptCount":2,)"
        R"("clockRollbackDetected":false,"awayIntervalVerifiedByMonotonic":true})";
    EXPECT_EQ(record.ToJson(), expected);

    const PendingRewardClaimRecord::ParseResult parsed = PendingRewardClaimRecord::Parse(expected);
    ASSERT_TRUE(parsed.record.has_value()) << parsed.error;
    EXPECT_EQ(*parsed.record, record);
    // Writing the parsed record again shows that a load followed by a save does not alter the
    // text.
    EXPECT_EQ(parsed.record->ToJson(), expected);
}

TEST(PendingRewardClaimRecord, RefusesTextThatIsNotARecordWithAReason) {
    struct Case {
        std::string text;
        const char* reasonPart;
    };
    // Each row looks for a part of the reason only, so the wording around it may change. The last
    // row wraps 4096 letters in 10 more bytes; it is valid JSON and is refused for its size alone.
    const Case cases[] = {
        {"not json", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {R"({"schemaVersion":"1"})", "\"schemaVersion\" is not"},
        {R"({"schemaVersion":1.5})", "\"schemaVersion\" is not"},
        {R"({"schemaVersion":4294967297})", "32-bit"},
        {R"({"uid":7})", "\"uid\" is not a text"},
        {R"({"skinId":false})", "\"skinId\" is not a text or null"},
        {R"({"matchBonus":"true"})", "\"matchBonus\" is not true or false"},
        {R"({"displayedAtUtc":18446744073709551615})", "64-bit"},
        {R"({"clickedAtUtc":null})", "\"clickedAtUtc\" is not"},
        {R"({"attemptCount":[]})", "\"attemptCount\" is not"},
        {"{\"uid\":\"" + std::string(PendingRewardClaimRecord::MaxTextBytes, 'u') + "\"}", "longer than"},
    };
    for (const Case& c : cases) {
        const PendingRewardClaimRecord::ParseResult parsed = PendingRewardClaimRecord::Parse(c.text);
        // The text is cut to 60 characters to keep the oversized row from flooding the output.
        EXPECT_FALSE(parsed.record.has_value()) << c.text.substr(0, 60);
        EXPECT_NE(parsed.error.find(c.reasonPart), std::string::npos)
            << c.text.substr(0, 60) << ": " << parsed.error;
    }
}

TEST(PendingRewardClaimRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const PendingRewardClaimRecord::ParseResult parsed =
        PendingRewardClaimRecord::Parse(R"({"uid":"u","futureKey":{"a":1},"skinId":null})");
    ASSERT_TRUE(parsed.record.has_value()) << parsed.error;
    EXPECT_EQ(parsed.record->Uid, "u");
    // Parsing accepts the default 0, but the policy does not: being readable and being valid are
    // separate questions.
    EXPECT_EQ(parsed.record->SchemaVersion, 0);
    EXPECT_FALSE(parsed.record->SkinId.has_value());
    EXPECT_EQ(parsed.record->State, "");
}

}  // namespace
}  // namespace Hobnook::Ads
