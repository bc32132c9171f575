/*
 * Turns a translated text and its arguments into the final string, bringing both placeholder
 * styles to one positional form that CompositeFormatter fills. FormatGodotStyle picks the path by
 * brace order and rewrites "%" texts through ToPositionalTemplate first. FillSampleNumbers is a
 * separate path that uses no template and swaps literal zeros for numbers.
 */
#include "core/LocalizationFormatter.h"

#include "core/CompositeFormatter.h"

namespace Hobnook::Core {

namespace {

// An opening brace without any closing one also counts as positional, so it reaches the formatter
// as a malformed template. "}{0} %s" does not, as its "}" comes first.
bool IsPositional(std::string_view pattern) {
    const std::size_t open = pattern.find('{');
    if (open == std::string_view::npos) {
        return false;
    }
    const std::size_t close = pattern.find('}');
    return close == std::string_view::npos || open < close;
}

// Word characters as a regular expression's word boundary sees them; bytes of
// multi-byte characters count as letters, as most of them are in the tables.
bool IsWordByte(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the last comparison
    // without this cast.
    const unsigned char byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '_' || byte >= 0x80;
}

// In "Level 10: 0a 0" the zero of "10" follows a digit and the next one precedes a letter, so the
// result is 13, the last zero.
std::size_t FindStandAloneZero(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '0') {
            continue;
        }
        const bool wordBefore = i > 0 && IsWordByte(text[i - 1]);
        const bool wordAfter = i + 1 < text.size() && IsWordByte(text[i + 1]);
        if (!wordBefore && !wordAfter) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string LocalizationFormatter::ToPositionalTemplate(std::string_view pattern) {
    std::string result;
    result.reserve(pattern.size() + 8);
    int nextIndex = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next == 'd' || next == 'f' || next == 'i' || next == 's') {
                // "%s scored %d%%" becomes "{0} scored {1}%".
                result += "{" + std::to_string(nextIndex++) + "}";
                ++i;
                continue;
            }
            if (next == '%') {
                result.push_back('%');
                ++i;
                continue;
            }
            // Only the "%" is consumed; the next character takes its own turn, so a brace after it
            // is still doubled.
            result.push_back('%');
            continue;
        }
        if (c == '{') {
            // Doubled braces come out of the formatter as single literal ones.
            result += "{{";
        } else if (c == '}') {
            result += "}}";
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::string LocalizationFormatter::FormatGodotStyle(std::string_view pattern,
                                                    std::span<const FormatArg> args) {
    if (IsPositional(pattern)) {
        return CompositeFormatter::Format(pattern, args);
    }
    return CompositeFormatter::Format(ToPositionalTemplate(pattern), args);
}

std::string LocalizationFormatter::FillSampleNumbers(std::string_view text, std::span<const int> values) {
    std::string result(text);
    for (const int value : values) {
        // Each search starts again at the front. A 2 put into "0 of 0" hides the first zero from
        // the next value, while a value of 0 leaves a stand-alone zero that the next value
        // replaces: 0 and 7 give "7 of 0".
        const std::size_t at = FindStandAloneZero(result);
        if (at == std::string::npos) {
            continue;
        }
        result.replace(at, 1, std::to_string(value));
    }
    return result;
}

}  // namespace Hobnook::Core
