/*
 * Serialises a JSON tree to compact text by appending to a single string. Write estimates the
 * length, reserves room and then walks the tree recursively; keys and string values share one
 * escaping routine. That routine copies plain runs whole and stops only at bytes the scanner
 * reports. Broken UTF-8 is replaced instead of failing the write, and scalars without a case of
 * their own are handed to the library's dump.
 */
#include "save/CompactJsonWriter.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "save/JsonByteScan.h"
#include "save/Utf8Text.h"

namespace Hobnook::Save {

namespace {

void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            static constexpr char Digits[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            out += "\\u00";
            out.push_back(Digits[byte >> 4]);
            out.push_back(Digits[byte & 0x0F]);
        }
    }
}

// Everything before runStart is already written, and the bytes from runStart up to i are plain
// text still waiting to be copied. Each branch that writes something must move runStart past it,
// or bytes would be repeated or lost. For a, 0xFF, z the run "a" is copied, U+FFFD is added, and
// the final append writes "z".
void WriteString(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (true) {
        i = JsonByteScan::FindStringSpecial(text, i);
        if (i >= text.size()) {
            break;
        }
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            // A valid sequence stays in the run; a broken one becomes U+FFFD.
            const std::size_t length = Utf8Text::ValidSequenceLength(text.substr(i));
            if (length > 0) {
                // Only i moves here, so the sequence is copied later together with the text around
                // it.
                i += length;
                continue;
            }
            out.append(text.substr(runStart, i - runStart));
            Utf8Text::AppendCodePoint(out, Utf8Text::ReplacementCharacter);
            // Skips the whole broken part, so it yields one replacement character; the step must
            // be above zero for the loop to advance.
            i += Utf8Text::IllFormedLength(text.substr(i));
            runStart = i;
            continue;
        }
        out.append(text.substr(runStart, i - runStart));
        AppendEscaped(out, text[i]);
        ++i;
        runStart = i;
    }
    // Copies the tail after the last special byte, or the whole text if there was none.
    out.append(text.substr(runStart));
    out.push_back('"');
}

// The text's length when nothing needs an escape: enough room for the
// usual save in one allocation.
std::size_t PlainLength(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return value.get_ref<const std::string&>().size() + 2;
    }
    if (value.is_object()) {
        std::size_t length = 2;
        for (const auto& [key, member] : value.get_ref<const nlohmann::ordered_json::object_t&>()) {
            // The 4 covers the key's two quotes, the colon and a comma. {"k":"ab"} is estimated at
            // 2 + 1 + 4 + 4 = 11 for 10 real characters, as the last member has no comma.
            length += key.size() + 4 + PlainLength(member);
        }
        return length;
    }
    if (value.is_array()) {
        std::size_t length = 2;
        for (const nlohmann::ordered_json& element : value) {
            length += 1 + PlainLength(element);
        }
        return length;
    }
    // A flat guess for numbers, booleans and null. A wrong guess costs at most spare room or
    // another allocation, never correctness.
    return 8;
}

void WriteValue(std::string& out, const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            WriteString(out, value.get_ref<const std::string&>());
            return;
        case nlohmann::json::value_t::object: {
            out.push_back('{');
            bool first = true;
            // Iterates the ordered object's own storage, so members come out in insertion order.
            for (const auto& [key, member] : value.get_ref<const nlohmann::ordered_json::object_t&>()) {
                if (!first) {
                    out.push_back(',');
                }
                first = false;
                WriteString(out, key);
                out.push_back(':');
                WriteValue(out, member);
            }
            out.push_back('}');
            return;
        }
        case nlohmann::json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const nlohmann::ordered_json& element : value) {
                if (!first) {
                    out.push_back(',');
                }
                first = false;
                WriteValue(out, element);
            }
            out.push_back(']');
            return;
        }
        case nlohmann::json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case nlohmann::json::value_t::null:
            out += "null";
            return;
        default:
            // Numbers (and the rest): the library's forms are the standard ones.
            out += value.dump();
            return;
    }
}

}  // namespace

std::string CompactJsonWriter::Write(const nlohmann::ordered_json& value) {
    std::string out;
    out.reserve(PlainLength(value) + 64);
    WriteValue(out, value);
    return out;
}

}  // namespace Hobnook::Save
