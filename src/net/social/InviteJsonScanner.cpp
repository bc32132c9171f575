/*
 * Reads single fields out of JSON-like text and escapes text for writing into it. A field read
 * finds the first quoted key, steps past the next colon and white space, and decodes a string or a
 * number from there. Nothing is kept between calls: each lookup starts again at the front of the
 * text, so fields can be read in any order.
 */
#include "net/social/InviteJsonScanner.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "net/social/SocialText.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/JsonScan.h"
#include "platform/engine/Utf8Encoder.h"

namespace Hobnook::Net::Voice {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// Reads exactly four hex digits, the most significant first, so "00e9" gives 0xE9. It gives none
// when the text ends too early or a character is no hex digit; the caller moves its own position
// only on success.
std::optional<std::uint32_t> ReadHex4(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<int> digit = Platform::Engine::AsciiText::HexDigitValue(text[at + i]);
        if (!digit) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(*digit);
    }
    return value;
}

bool IsHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The position just after the key's ":" and any white space, or none.
std::optional<std::size_t> ValueStart(std::string_view json, std::string_view field) {
    const long keyAt = InviteJsonScanner::IndexOfKey(json, field);
    if (keyAt < 0) {
        return std::nullopt;
    }
    // The 2 counts the key's two quotes, so the search starts just after the closing one. In
    // {"v":1} the key is at 1 and the search starts at 4, on the colon.
    const std::size_t colon = json.find(':', static_cast<std::size_t>(keyAt) + field.size() + 2);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t at = colon + 1;
    while (at < json.size() && SocialText::IsSpace(json[at])) {
        ++at;
    }
    // This can equal json.size() when nothing follows the colon, so callers must check it before
    // reading a character.
    return at;
}

}  // namespace

void InviteJsonScanner::AppendJsonEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    const auto byte = static_cast<unsigned char>(c);
                    out += "\\u00";
                    out.push_back(HexDigits[byte >> 4]);
                    out.push_back(HexDigits[byte & 0x0F]);
                } else {
                    out.push_back(c);
                }
        }
    }
}

std::optional<std::string_view> InviteJsonScanner::ExtractJsonObject(std::string_view content) {
    const std::size_t begin = content.find('{');
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::size_t> end = Platform::Engine::JsonScan::MatchingClose(content, begin, '{', '}');
    if (!end.has_value()) {
        return std::nullopt;
    }
    // The end is the closing brace's own position, hence the + 1: in "x{a}" begin is 1 and end is
    // 3, so three characters are taken.
    return content.substr(begin, *end - begin + 1);
}

// The quotes are part of the search, so the key v is not found inside "version".
long InviteJsonScanner::IndexOfKey(std::string_view json, std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.push_back('"');
    quoted.append(key);
    quoted.push_back('"');
    const std::size_t at = json.find(quoted);
    return at == std::string_view::npos ? -1L : static_cast<long>(at);
}

// Copies plain bytes and decodes escapes until an unescaped quote closes the value. If the text
// runs out first the result is none, so a string that was cut off is never returned in part.
std::optional<std::string> InviteJsonScanner::TryGetJsonStringField(std::string_view json,
                                                                    std::string_view field) {
    const std::optional<std::size_t> start = ValueStart(json, field);
    if (!start || *start >= json.size() || json[*start] != '"') {
        return std::nullopt;
    }
    std::string value;
    std::size_t at = *start + 1;
    while (at < json.size()) {
        const char c = json[at];
        if (c == '"') {
            return value;
        }
        if (c != '\\') {
            value.push_back(c);
            ++at;
            continue;
        }
        if (at + 1 >= json.size()) {
            return std::nullopt;
        }
        const char escape = json[at + 1];
        // Steps over the backslash and the escaped character together, so an escaped quote is not
        // taken for the closing one.
        at += 2;
        switch (escape) {
            case 'n':
                value.push_back('\n');
                break;
            case 'r':
                value.push_back('\r');
                break;
            case 't':
                value.push_back('\t');
                break;
            case 'u': {
                // A malformed \u is dropped and what follows it is read as plain text.
                const std::optional<std::uint32_t> unit = ReadHex4(json, at);
                if (!unit) {
                    break;
                }
                at += 4;
                std::uint32_t codePoint = *unit;
                if (IsHighSurrogate(codePoint) && at + 1 < json.size() && json[at] == '\\' &&
                    json[at + 1] == 'u') {
                    const std::optional<std::uint32_t> low = ReadHex4(json, at + 2);
                    if (low && IsLowSurrogate(*low)) {
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
                        at += 6;
                    }
                }
                // A lone half of a pair has no UTF-8 form of its own.
                if (IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint)) {
                    codePoint = 0xFFFD;
                }
                Platform::Engine::Utf8Encoder::AppendCodePoint(value, codePoint);
                break;
            }
            default:
                // Quote, backslash and every other escaped character stand for themselves.
                value.push_back(escape);
        }
    }
    return std::nullopt;
}

// A missing, malformed or truly empty value all read as the empty string here; a caller that must
// tell them apart needs TryGetJsonStringField.
std::string InviteJsonScanner::ExtractLooseStringField(std::string_view json, std::string_view field) {
    return TryGetJsonStringField(json, field).value_or(std::string());
}

std::optional<double> InviteJsonScanner::TryGetJsonNumberField(std::string_view json,
                                                               std::string_view field) {
    const std::optional<std::size_t> start = ValueStart(json, field);
    if (!start) {
        return std::nullopt;
    }
    std::size_t at = *start;
    bool negative = false;
    // The sign is taken by hand because std::from_chars does not accept a leading plus.
    if (at < json.size() && (json[at] == '-' || json[at] == '+')) {
        negative = json[at] == '-';
        ++at;
    }
    const std::size_t digitsBegin = at;
    // Reading stops at the first other character, so 1e5 gives 1.
    while (at < json.size() && ((json[at] >= '0' && json[at] <= '9') || json[at] == '.')) {
        ++at;
    }
    const std::string_view digits = json.substr(digitsBegin, at - digitsBegin);
    if (digits.empty() || digits.find_first_of("0123456789") == std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    // from_chars stops at a second point, so 1.2.3 is refused instead of being read as 1.2. A
    // number too large for a double still consumes all its digits and passes on to the range
    // check.
    if (end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double: the caller saturates it.
        value = std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace Hobnook::Net::Voice
