#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Plumwise::Extensions {

// Member-name conversions and pooled UTF-8 encoding. Letters and digits are the ASCII ones and
// case changes ignore the culture, since the texts are identifiers.
class StringExtensions {
public:
    static constexpr int UnsetIndex = -1;

    // The index of the first letter or digit; -1 for empty or white-space text or when none.
    static int GetFirstLetterOrDigitIndex(std::string_view value);

    // "_count" gives "Count"; a text whose first letter or digit is a digit or already upper
    // case comes back unchanged.
    static std::string MemberToPascalCase(std::string_view value);

    // "Count" gives "_count" (with the default prefix) or "count" (with an empty prefix).
    // A text that already starts with characters before its first letter or digit keeps them
    // ("_Count" gives "_count") instead of losing its prefix.
    static std::string PascalCaseToMember(std::string_view value, std::string_view prefix = "_");

    // The UTF-8 bytes of `value` at the start of an array rented from the shared byte-array pool
    // (which the caller gives back); `bytesWritten` says how many are meaningful.
    static std::vector<std::uint8_t> ToBytesNonAllocated(std::u16string_view value,
                                                         int& bytesWritten);

private:
    static bool IsLetterOrDigit(char c);
};

}  // namespace Plumwise::Extensions
