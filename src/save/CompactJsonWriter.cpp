#include "save/CompactJsonWriter.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "save/JsonByteScan.h"
#include "save/Utf8Text.h"

namespace Hobnook::Save {

namespace {

enum class ByteKind : unsigned char { Plain, Escape, Multibyte };

// One look-up per byte: this loop is most of the cost of a save.
constexpr std::array<ByteKind, 256> MakeByteKinds() {
    std::array<ByteKind, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
        if (c < 0x20 || c == '"' || c == '\\') {
            kinds[c] = ByteKind::Escape;
        } else if (c >= 0x80) {
            kinds[c] = ByteKind::Multibyte;
        } else {
            kinds[c] = ByteKind::Plain;
        }
    }
    return kinds;
}

constexpr std::array<ByteKind, 256> ByteKinds = MakeByteKinds();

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

void WriteString(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + JsonByteScan::WordSize <= text.size()) {
            const std::uint64_t word = JsonByteScan::LoadWord(text, i);
            if (!JsonByteScan::HasQuoteBackslashOrControl(word) && !JsonByteScan::HasNonAscii(word)) {
                i += JsonByteScan::WordSize;
                continue;
            }
        }
        const ByteKind kind = ByteKinds[static_cast<unsigned char>(text[i])];
        if (kind == ByteKind::Plain) {
            ++i;
            continue;
        }
        if (kind == ByteKind::Multibyte) {
            // A valid sequence stays in the run; a broken one becomes U+FFFD.
            const std::size_t length = Utf8Text::ValidSequenceLength(text.substr(i));
            if (length > 0) {
                i += length;
                continue;
            }
            out.append(text.substr(runStart, i - runStart));
            Utf8Text::AppendCodePoint(out, Utf8Text::ReplacementCharacter);
            i += Utf8Text::IllFormedLength(text.substr(i));
            runStart = i;
            continue;
        }
        out.append(text.substr(runStart, i - runStart));
        AppendEscaped(out, text[i]);
        ++i;
        runStart = i;
    }
    out.append(text.substr(runStart));
    out.push_back('"');
}

void WriteValue(std::string& out, const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        WriteString(out, value.get_ref<const std::string&>());
    } else if (value.is_object()) {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            WriteString(out, key);
            out.push_back(':');
            WriteValue(out, member);
        }
        out.push_back('}');
    } else if (value.is_array()) {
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
    } else {
        // Numbers, booleans and null: short, and the library's forms are the standard ones.
        out += value.dump();
    }
}

}  // namespace

std::string CompactJsonWriter::Write(const nlohmann::ordered_json& value) {
    std::string out;
    out.reserve(4096);
    WriteValue(out, value);
    return out;
}

}  // namespace Hobnook::Save
