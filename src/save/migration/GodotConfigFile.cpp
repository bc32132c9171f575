/*
 * Turns config text into a map of sections with typed values, one line at a time. Parse remembers
 * the section named by the last header and hands the text after the first equals sign to
 * TryParseScalar, which tries quoted text, booleans, whole numbers and floats in that order. A
 * line that yields no value is dropped and parsing goes on. The getters look a key up through Find
 * and give a value only when the stored kind fits. No state is kept between calls.
 */
#include "save/migration/GodotConfigFile.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "save/Utf8Text.h"

namespace Hobnook::Save::Migration {

namespace {

// A fixed ASCII set, so the result does not depend on the locale as std::isspace does.
bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts both letter cases and gives -1 for a character that is not a hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// std::from_chars accepts a leading minus but not a leading plus, so the plus has to go first.
std::string_view WithoutPlusSign(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

// An optional sign and at least one digit, nothing else; none when it does
// not fit 64 bits (the text may still read as a float).
std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
    std::size_t digitsStart = (!text.empty() && (text.front() == '+' || text.front() == '-')) ? 1 : 0;
    // Catches both the empty text and a lone sign.
    if (digitsStart == text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = digitsStart; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            return std::nullopt;
        }
    }
    const std::string_view number = WithoutPlusSign(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The digits are known to be good here, so this catches overflow: 9223372036854775808 is one
    // past the largest value and gives none.
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

// Sign, digits with at most one decimal point, and an exponent: the invariant
// culture's float form without thousands separators or named values.
bool IsFloatSyntax(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // Digits on both sides of the point are counted together, so ".5" and "5." pass while "."
    // alone fails.
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    // Anything left over makes the text invalid, such as the comma in "1,000".
    return i == text.size();
}

std::optional<double> ParseFloat(std::string_view text) {
    // This check must come first because std::from_chars would also accept "inf" and "nan". A
    // number outside the range of a double, such as 1e999, passes it but gives none below.
    if (!IsFloatSyntax(text)) {
        return std::nullopt;
    }
    const std::string_view number = WithoutPlusSign(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

// The pieces are views into the text and must not outlive it. The part after the last newline is
// always added, so empty text gives one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

GodotConfigSections GodotConfigFile::Parse(std::string_view text) {
    GodotConfigSections sections;
    std::string current;
    for (std::string_view line : SplitLines(text)) {
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = Trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // A header only sets the name; the section enters the map with its first readable
            // value. "[]" sets the empty name and so goes back to the section of the keys before
            // any header.
            current = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first equals sign splits the line, so url="a=b" gives the key url and the text
        // a=b.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            continue;
        }
        std::optional<GodotConfigValue> value = TryParseScalar(Trim(line.substr(equals + 1)));
        if (!value) {
            continue;
        }
        // Creates the section when needed and overwrites an earlier value of the same key. Name
        // and key are copied, so the result does not depend on the input text staying alive.
        sections[current][std::string(Trim(line.substr(0, equals)))] = std::move(*value);
    }
    return sections;
}

std::optional<GodotConfigValue> GodotConfigFile::TryParseScalar(std::string_view raw) {
    // Filled in place: GCC 12 with the sanitizers cannot follow a variant
    // holding a string moved into an optional and warns about it.
    std::optional<GodotConfigValue> value;
    // The size check keeps a single quote character from serving as both the opening and the
    // closing one. Quoted text with a bad escape gives none and is not tried as another kind.
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
        if (std::optional<std::string> text = UnescapeGodotString(raw.substr(1, raw.size() - 2))) {
            value.emplace(std::in_place_type<std::string>, std::move(*text));
        }
        return value;
    }
    if (raw == "true" || raw == "false") {
        value.emplace(std::in_place_type<bool>, raw == "true");
        return value;
    }
    const std::string_view trimmed = Trim(raw);
    // Whole numbers come first because the float syntax accepts them too; 42 stays an integer, and
    // only one too large for 64 bits goes on to ParseFloat.
    if (std::optional<std::int64_t> whole = ParseWholeNumber(trimmed)) {
        value.emplace(std::in_place_type<std::int64_t>, *whole);
    } else if (std::optional<double> number = ParseFloat(trimmed)) {
        value.emplace(std::in_place_type<double>, *number);
    }
    return value;
}

// The pointer refers into the given map, so it is good only while that map and entry exist; null
// means the section or the key is absent.
const GodotConfigValue* GodotConfigFile::Find(const GodotConfigSections& sections, std::string_view section,
                                              std::string_view key) {
    const auto foundSection = sections.find(std::string(section));
    if (foundSection == sections.end()) {
        return nullptr;
    }
    const auto foundKey = foundSection->second.find(std::string(key));
    if (foundKey == foundSection->second.end()) {
        return nullptr;
    }
    return &foundKey->second;
}

std::optional<std::string> GodotConfigFile::GetString(const GodotConfigSections& sections,
                                                      std::string_view section, std::string_view key) {
    const GodotConfigValue* value = Find(sections, section, key);
    if (value == nullptr || !std::holds_alternative<std::string>(*value)) {
        return std::nullopt;
    }
    return std::get<std::string>(*value);
}

std::optional<bool> GodotConfigFile::GetBool(const GodotConfigSections& sections, std::string_view section,
                                             std::string_view key) {
    const GodotConfigValue* value = Find(sections, section, key);
    if (value == nullptr || !std::holds_alternative<bool>(*value)) {
        return std::nullopt;
    }
    return std::get<bool>(*value);
}

std::optional<float> GodotConfigFile::GetFloat(const GodotConfigSections& sections, std::string_view section,
                                               std::string_view key) {
    const GodotConfigValue* value = Find(sections, section, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const double* number = std::get_if<double>(value)) {
        return static_cast<float>(*number);
    }
    if (const std::int64_t* whole = std::get_if<std::int64_t>(value)) {
        // Whole numbers beyond 24 bits may be rounded: 16777217 becomes 16777216.
        return static_cast<float>(*whole);
    }
    return std::nullopt;
}

std::optional<std::string> GodotConfigFile::UnescapeGodotString(std::string_view inside) {
    std::string text;
    text.reserve(inside.size());
    // A \u high surrogate waits here for the low half that may follow it; 0 when none waits.
    char32_t pendingHigh = 0;
    // Must run before anything other than a matching low half is appended, so that a lone high
    // surrogate is replaced at its own place in the text.
    const auto flushPending = [&text, &pendingHigh]() {
        if (pendingHigh != 0) {
            Utf8Text::AppendCodePoint(text, Utf8Text::ReplacementCharacter);
            pendingHigh = 0;
        }
    };

    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if (c != '\\') {
            flushPending();
            // Bytes are copied one by one, so multi-byte UTF-8 characters pass through unchanged.
            text.push_back(c);
            continue;
        }
        if (i + 1 >= inside.size()) {
            return std::nullopt;
        }
        const char escaped = inside[++i];
        if (escaped == 'u') {
            // Here i is at the 'u', so the subtraction counts the characters after it and cannot
            // go below zero.
            if (inside.size() - (i + 1) < 4) {
                return std::nullopt;
            }
            char32_t unit = 0;
            for (std::size_t d = 1; d <= 4; ++d) {
                const int digit = HexValue(inside[i + d]);
                if (digit < 0) {
                    return std::nullopt;
                }
                // Each digit shifts the earlier ones by four bits: 0041 ends as 4 * 16 + 1 = 65,
                // the letter A.
                unit = unit * 16 + static_cast<char32_t>(digit);
            }
            // Stops at the last hex digit; the loop's own increment moves past it.
            i += 4;
            if (pendingHigh != 0 && IsLowSurrogate(unit)) {
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                const char32_t codePoint = 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00);
                pendingHigh = 0;
                Utf8Text::AppendCodePoint(text, codePoint);
                continue;
            }
            // A high half followed by another high half is replaced here, and the second one then
            // waits in its turn.
            flushPending();
            if (IsHighSurrogate(unit)) {
                pendingHigh = unit;
            } else if (IsLowSurrogate(unit)) {
                Utf8Text::AppendCodePoint(text, Utf8Text::ReplacementCharacter);
            } else {
                Utf8Text::AppendCodePoint(text, unit);
            }
            continue;
        }
        flushPending();
        switch (escaped) {
            case '"':
                text.push_back('"');
                break;
            case '\\':
                text.push_back('\\');
                break;
            case 'b':
                text.push_back('\b');
                break;
            case 'f':
                text.push_back('\f');
                break;
            case 'n':
                text.push_back('\n');
                break;
            case 'r':
                text.push_back('\r');
                break;
            case 't':
                text.push_back('\t');
                break;
            default:
                // One unknown escape rejects the whole text, which makes Parse skip the line.
                return std::nullopt;
        }
    }
    // A high half at the very end has nothing left to pair with.
    flushPending();
    return text;
}

}  // namespace Hobnook::Save::Migration
