/*
 * Trims, case-folds and parses text one byte at a time, so results do not depend on the locale.
 * The searches cut a slice and hand it to the equality check, which folds single bytes, and the
 * 32-bit parser narrows what the 64-bit one accepts. Trimming returns views into the caller's
 * text, which must outlive them.
 */
#include "platform/engine/AsciiText.h"

#include <limits>

namespace Platform::Engine {

std::string_view AsciiText::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    // Stops at begin, so a text of white space only gives an empty view.
    while (end > begin && IsWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string_view AsciiText::TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string AsciiText::ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = ToLower(c);
    }
    return lower;
}

bool AsciiText::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLower(a[i]) != ToLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool AsciiText::StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool AsciiText::ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.empty()) {
        return true;
    }
    // Adding to start, rather than subtracting from text.size(), keeps the unsigned arithmetic
    // from wrapping when part is the longer one; the loop then runs zero times.
    for (std::size_t start = 0; start + part.size() <= text.size(); ++start) {
        if (EqualsIgnoringCase(text.substr(start, part.size()), part)) {
            return true;
        }
    }
    return false;
}

std::optional<int> AsciiText::HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

std::optional<std::int64_t> AsciiText::ParseInt64(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone sign has nothing left here, so "-" fails like an empty text.
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulated as a negative number so that int64's minimum fits too.
    constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const int digit = c - '0';
        // Division truncates towards zero, so this is the smallest value
        // whose next digit still fits.
        if (value < (Min + digit) / 10) {
            return std::nullopt;
        }
        // With -922337203685477580 so far, the digit 8 has the limit -922337203685477580 and
        // passes, giving Min; the digit 9 has the limit -922337203685477579 and is refused.
        value = value * 10 - digit;
    }
    if (negative) {
        return value;
    }
    // Min has no positive counterpart, so negating it would overflow: "9223372036854775808" is
    // refused here, while the same digits after a minus have already returned.
    if (value == Min) {
        return std::nullopt;
    }
    return -value;
}

std::optional<std::int32_t> AsciiText::ParseInt32(std::string_view text) {
    const std::optional<std::int64_t> value = ParseInt64(text);
    // Checked on the 64-bit value, before the cast could change it.
    if (!value.has_value() || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

}  // namespace Platform::Engine
