/*
 * Decodes, checks and repairs UTF-8 with a single routine, DecodeOne, which judges the sequence at
 * the start of a view and reports how many bytes it covers. The functions that walk a text advance
 * by that length, which is at least one, so their loops end on damaged input too. Repair and
 * FirstIllFormed pass over ASCII through JsonByteScan and decode only from a byte with the high
 * bit set. No state is kept between calls.
 */
#include "save/Utf8Text.h"

#include "platform/engine/Utf8Encoder.h"
#include "save/JsonByteScan.h"

namespace Hobnook::Save {

namespace {

// The defaults describe a single byte that cannot start a sequence: one U+FFFD for one byte.
struct DecodedSequence {
    char32_t codePoint = Utf8Text::ReplacementCharacter;
    std::size_t length = 1;
    bool valid = false;
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Reads one sequence at the start of the text. An ill-formed sequence gives
// U+FFFD and the length of its maximal ill-formed prefix (at least one byte),
// the replacement rule the Unicode standard recommends.
DecodedSequence DecodeOne(std::string_view text) {
    // The text must not be empty, which the callers check. The cast matters because char may be
    // signed, and a byte such as 0xC3 would then be negative and pass as ASCII.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    // These limits apply to the second byte only; some lead bytes narrow them to shut out code
    // points that are too small, too large or surrogates.
    unsigned char minSecond = 0x80;
    unsigned char maxSecond = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which take one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) {
            // A smaller second byte would be an overlong form: E0 9F BF comes to U+07FF, which
            // fits in two bytes.
            minSecond = 0xA0;
        } else if (lead == 0xED) {
            maxSecond = 0x9F;  // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) {
            // The same rule for four bytes: F0 8F BF BF would be U+FFFF, which fits in three.
            minSecond = 0x90;
        } else if (lead == 0xF4) {
            maxSecond = 0x8F;  // nothing above U+10FFFF
        }
    } else {
        // Reached by a stray continuation byte, by 0xC0 and 0xC1, and by 0xF5 and above.
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) {
            return {Utf8Text::ReplacementCharacter, i, false};
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool inRange = i == 1 ? (byte >= minSecond && byte <= maxSecond) : IsContinuation(byte);
        if (!inRange) {
            // The length leaves out the offending byte, which is then decoded afresh: E6 41 gives
            // U+FFFD followed by "A".
            return {Utf8Text::ReplacementCharacter, i, false};
        }
        // Each further byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {codePoint, length, true};
}

}  // namespace

std::vector<char32_t> Utf8Text::DecodeLenient(std::string_view bytes) {
    std::vector<char32_t> codePoints;
    // A code point uses up at least one byte, so the vector never has to grow.
    codePoints.reserve(bytes.size());
    while (!bytes.empty()) {
        const DecodedSequence sequence = DecodeOne(bytes);
        codePoints.push_back(sequence.codePoint);
        bytes.remove_prefix(sequence.length);
    }
    return codePoints;
}

std::string Utf8Text::Repair(std::string_view bytes) {
    std::string repaired;
    repaired.reserve(bytes.size());
    // Valid stretches are copied in one go; saves are nearly always valid.
    std::size_t validStart = 0;
    // Bytes from validStart up to position are checked but not yet copied.
    std::size_t position = 0;
    while (position < bytes.size()) {
        // The size test comes first so that a whole word is there to load. Near the end, or when
        // the word holds a non-ASCII byte, the scan goes on byte by byte.
        if (position + JsonByteScan::WordSize <= bytes.size() &&
            !JsonByteScan::HasNonAscii(JsonByteScan::LoadWord(bytes, position))) {
            position += JsonByteScan::WordSize;
            continue;
        }
        if (static_cast<unsigned char>(bytes[position]) < 0x80) {
            ++position;
            continue;
        }
        const DecodedSequence sequence = DecodeOne(bytes.substr(position));
        if (sequence.valid) {
            position += sequence.length;
            continue;
        }
        // For "a", 0xFF, "z" this copies "a", adds U+FFFD and moves validStart to 2; the append
        // after the loop brings the "z".
        repaired.append(bytes.substr(validStart, position - validStart));
        AppendCodePoint(repaired, ReplacementCharacter);
        position += sequence.length;
        validStart = position;
    }
    repaired.append(bytes.substr(validStart));
    return repaired;
}

std::size_t Utf8Text::FirstIllFormed(std::string_view bytes) {
    std::size_t position = 0;
    while (true) {
        position = JsonByteScan::FindNonAscii(bytes, position);
        if (position >= bytes.size()) {
            break;
        }
        const DecodedSequence sequence = DecodeOne(bytes.substr(position));
        if (!sequence.valid) {
            return position;
        }
        position += sequence.length;
    }
    return bytes.size();
}

void Utf8Text::RepairInPlace(std::string& text) {
    if (FirstIllFormed(text) != text.size()) {
        // Repair builds a separate string, so its view of the text is finished with before the
        // text is overwritten.
        text = Repair(text);
    }
}

std::size_t Utf8Text::ValidSequenceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const DecodedSequence sequence = DecodeOne(text);
    return sequence.valid ? sequence.length : 0;
}

std::size_t Utf8Text::IllFormedLength(std::string_view text) {
    // The length is returned for a well-formed start as well ("a" gives 1), so it counts damaged
    // bytes only where ValidSequenceLength gives 0.
    return text.empty() ? 0 : DecodeOne(text).length;
}

void Utf8Text::AppendCodePoint(std::string& text, char32_t codePoint) {
    Platform::Engine::Utf8Encoder::AppendCodePoint(text, codePoint);
}

}  // namespace Hobnook::Save
