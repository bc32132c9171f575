/*
 * Exercises the identifier conversions, the pooled UTF-8 encoding and the size measurement of
 * types through their static functions. The name conversions run through tables of inputs and
 * expected texts. The encoding test gives each array it checks back to the shared byte pool, then
 * ends on a refused text to show that a failure also returns the encoder. The size test records
 * the log, so it can count the lines and match their text.
 */
#include "net/transports/reliable_udp/kit/StringExtensions.h"

#include "net/transports/reliable_udp/kit/ArrayPool.h"
#include "net/transports/reliable_udp/kit/ManagedSizeOf.h"
#include "net/transports/reliable_udp/kit/RecordingLogger.h"
#include "net/transports/reliable_udp/kit/Utf8EncodingPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Plumwise::Extensions {
namespace {

TEST(StringExtensions, FirstLetterOrDigit) {
    EXPECT_EQ(StringExtensions::GetFirstLetterOrDigitIndex(""), -1);
    EXPECT_EQ(StringExtensions::GetFirstLetterOrDigitIndex("   "), -1);
    EXPECT_EQ(StringExtensions::GetFirstLetterOrDigitIndex("__"), -1);
    // The underscore is neither a letter nor a digit, so the search goes on to index 1.
    EXPECT_EQ(StringExtensions::GetFirstLetterOrDigitIndex("_count"), 1);
    EXPECT_EQ(StringExtensions::GetFirstLetterOrDigitIndex("9a"), 0);
}

TEST(StringExtensions, MemberNameConversions) {
    struct Case {
        const char* value;
        const char* prefix;
        const char* member;
    };
    const Case toMember[] = {
        {"Count", "_", "_count"},
        {"Count", "", "count"},
        {"C", "_", "_c"},         // prefix as long as the text
        {"_Count", "_", "_count"},  // an existing prefix is kept, not dropped
        {"m_Count", "m_", "m_Count"},
        {"-Count", "_", "_count"},
        {"", "_", ""},
        {"__", "_", "__"},
    };
    for (const Case& c : toMember) {
        EXPECT_EQ(StringExtensions::PascalCaseToMember(c.value, c.prefix), c.member)
            << c.value << " / " << c.prefix;
    }
    EXPECT_EQ(StringExtensions::PascalCaseToMember("Count"), "_count");

    // Coming back unchanged includes the underscore: "_Count" and "_9lives" keep theirs, while
    // "_count" loses it.
    const std::pair<const char*, const char*> toPascal[] = {
        {"_count", "Count"}, {"Count", "Count"}, {"_Count", "_Count"}, {"_9lives", "_9lives"},
        {"   ", "   "},
    };
    for (const auto& [value, pascal] : toPascal) {
        EXPECT_EQ(StringExtensions::MemberToPascalCase(value), pascal) << value;
    }
}

TEST(StringExtensions, ToBytesNonAllocatedWritesUtf8IntoAPooledArray) {
    // Starts at -1 so that the 0 expected below proves the call set it.
    int written = -1;
    std::vector<std::uint8_t> empty = StringExtensions::ToBytesNonAllocated(u"", written);
    EXPECT_EQ(written, 0);
    // Matches the (0 + 1) * 3 = 3 bytes that Utf8Encoder::GetMaxByteCount gives for no text.
    EXPECT_GE(empty.size(), 3u);
    Performance::ArrayPool<std::uint8_t>::Shared().Return(std::move(empty));

    std::vector<std::uint8_t> two = StringExtensions::ToBytesNonAllocated(u"\u00e9", written);
    // Fatal on failure, since the next checks read two[0] and two[1].
    ASSERT_EQ(written, 2);
    // U+00E9 takes two bytes: 0xC0 | (0xE9 >> 6) is 0xC3, and 0x80 | (0xE9 & 0x3F) is 0xA9.
    EXPECT_EQ(two[0], 0xC3);
    EXPECT_EQ(two[1], 0xA9);
    Performance::ArrayPool<std::uint8_t>::Shared().Return(std::move(two));

    std::vector<std::uint8_t> mixed = StringExtensions::ToBytesNonAllocated(u"a\u20ac\U0001F600", written);
    // Four UTF-16 units give eight bytes, because the last character is a surrogate pair that
    // encodes as one four-byte sequence.
    EXPECT_EQ(written, 1 + 3 + 4);
    Performance::ArrayPool<std::uint8_t>::Shared().Return(std::move(mixed));

    const std::u16string unpaired(1, u'\xD800');
    EXPECT_THROW(StringExtensions::ToBytesNonAllocated(unpaired, written), std::invalid_argument);
    EXPECT_GE(Utf8EncodingPool::IdleCountForTesting(), 1u);  // the encoder went back anyway
}

enum class Small : std::uint8_t { A };

TEST(ManagedSizeOf, MeasuresPlainTypesAndLogsOthers) {
    Logging::ScopedRecordingLogger recording;
    EXPECT_EQ(ManagedSizeOf<std::int32_t>::Value(), 4);
    EXPECT_EQ(ManagedSizeOf<Small>::Value(), 1);
    EXPECT_EQ(ManagedSizeOf<std::string>::Value(), 0);
    EXPECT_EQ(ManagedSizeOf<std::string>::Value(), 0);  // measured once, logged once
    const auto lines = recording.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Only the start and the end are compared, because the exception's own text stands between
    // them.
    EXPECT_THAT(lines[0], ::testing::StartsWith(
                              "Error|[LogError]: [ManagedSizeOf`1::.cctor]: Type [String] caused an exception: ["));
    EXPECT_THAT(lines[0], ::testing::EndsWith("]."));
}

}  // namespace
}  // namespace Plumwise::Extensions
