#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Engine {

// Culture-independent text helpers for codes, keys and protocol words. White
// space is the ASCII set (space, tab, line feed, vertical tab, form feed,
// carriage return); letter case folds for ASCII letters only, every other
// byte compares as it is.
class AsciiText {
public:
    static bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static std::string_view Trim(std::string_view text);
    // Strips spaces and tabs only, so line breaks and other white space stay.
    static std::string_view TrimBlanks(std::string_view text);

    static char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
    static std::string ToLower(std::string_view text);
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
    static bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
    static bool ContainsIgnoringCase(std::string_view text, std::string_view part);

    // The value of a hexadecimal digit in either case; empty for any other character.
    static std::optional<int> HexDigitValue(char c);

    // A whole text of decimal digits with an optional leading '+' or '-', in
    // int32's range; empty for anything else, white space included (trim first).
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    // The same in int64's range.
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
};

}  // namespace Platform::Engine
