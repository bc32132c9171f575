#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::Net::Voice {

// Small readers for the invite payload and the chat frames that carry it.
// They scan the text directly instead of parsing JSON, so a payload embedded
// in other text (a chat line, a push frame) is still found. Keys are matched
// at their first occurrence anywhere in the text, nested objects included.
class InviteJsonScanner {
public:
    // Appends the text as the inside of a JSON string.
    static void AppendJsonEscaped(std::string& out, std::string_view text);

    // The text from the first "{" to the brace that closes it, or none.
    static std::optional<std::string_view> ExtractJsonObject(std::string_view content);

    // The position of the quoted key in the text, or -1.
    static long IndexOfKey(std::string_view json, std::string_view key);

    // The string value of the key, unescaped; none when the key is missing,
    // its value is not a string, or the string is not closed.
    static std::optional<std::string> TryGetJsonStringField(std::string_view json, std::string_view field);
    // The same, empty when not found.
    static std::string ExtractLooseStringField(std::string_view json, std::string_view field);

    // A plain decimal number (sign, digits and one point; no exponent).
    static std::optional<double> TryGetJsonNumberField(std::string_view json, std::string_view field);
};

}  // namespace Hobnook::Net::Voice
