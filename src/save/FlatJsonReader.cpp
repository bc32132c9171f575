/*
 * Reads one flat JSON object in a single pass from left to right. TryRead makes a Reader, whose
 * methods share a view of the text and a position that each successful step moves past what it
 * took. ReadObject drives the loop of key, colon, value and comma, and the methods below it return
 * empty or false on anything they do not accept. That result passes straight up to the caller, so
 * there is never a partial object.
 */
#include "save/FlatJsonReader.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/AsciiText.h"
#include "save/JsonByteScan.h"
#include "save/Utf8Text.h"

namespace Hobnook::Save {

namespace {

using Json = nlohmann::ordered_json;

// Good for one ReadObject call, since the position is not set back. It holds only a view, so the
// text must outlive it; the object it returns owns its strings.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    std::optional<Json> ReadObject() {
        SkipWhiteSpace();
        if (!Take('{')) {
            return std::nullopt;
        }
        Json object = Json::object();
        // Working on the underlying member list allows the reserve below and leaves the handling
        // of repeated keys to SetMember.
        Json::object_t& members = object.get_ref<Json::object_t&>();
        // Growing the member list would copy every member (its keys are
        // const), values and all; the save's fifteen keys fit, and the list
        // stays small enough for the allocator's quick path.
        members.reserve(ExpectedMembers);
        SkipWhiteSpace();
        if (Take('}')) {
            return FinishedDocument(std::move(object));
        }
        // The key may be a view into this buffer, so it is valid only until the next key is read.
        // ReadScalar uses a buffer of its own, which keeps the key intact until SetMember copies
        // it.
        std::string keyScratch;
        while (true) {
            SkipWhiteSpace();
            const std::optional<std::string_view> key = ReadString(keyScratch);
            SkipWhiteSpace();
            if (!key || !Take(':')) {
                return std::nullopt;
            }
            SkipWhiteSpace();
            std::optional<Json> value = ReadScalar();
            if (!value) {
                return std::nullopt;
            }
            SetMember(members, *key, std::move(*value));
            SkipWhiteSpace();
            if (Take('}')) {
                return FinishedDocument(std::move(object));
            }
            // After a comma the loop demands another key, so the trailing comma in {"a":1,} ends
            // in ReadString meeting a brace and giving up.
            if (!Take(',')) {
                return std::nullopt;
            }
        }
    }

private:
    // A size hint, not a limit: a longer object still reads, at the cost of growing the list.
    static constexpr std::size_t ExpectedMembers = 16;

    // As the JSON library does: a repeated key keeps its first place and
    // takes the last value.
    static void SetMember(Json::object_t& members, std::string_view key, Json value) {
        // Each new member scans those before it, which is cheap for a short list but grows with
        // the square of the count. For {"b":"2","a":"1","b":"3"} the result is b with "3", then a
        // with "1".
        for (auto& member : members) {
            if (member.first == key) {
                member.second = std::move(value);
                return;
            }
        }
        members.emplace_back(std::string(key), std::move(value));
    }

    // Only white space may follow the closing brace, so {"a":1} x is refused although its object
    // was complete.
    std::optional<Json> FinishedDocument(Json object) {
        SkipWhiteSpace();
        return _position == _text.size() ? std::optional<Json>(std::move(object)) : std::nullopt;
    }

    // Leaves the position alone when the character differs, so a caller can try another one at the
    // same place.
    bool Take(char expected) {
        if (_position < _text.size() && _text[_position] == expected) {
            ++_position;
            return true;
        }
        return false;
    }

    // These four are all the white space JSON allows. Anything else, such as a no-break space,
    // stays in place and fails the next step.
    void SkipWhiteSpace() {
        while (_position < _text.size()) {
            const char c = _text[_position];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                return;
            }
            ++_position;
        }
    }

    // The position must not be past the end, where substr would throw. A tail shorter than the
    // word simply compares unequal. What follows the word is not checked here: in "truex" the x is
    // refused later, where a comma or brace is due.
    bool TakeWord(std::string_view word) {
        if (_text.substr(_position, word.size()) != word) {
            return false;
        }
        _position += word.size();
        return true;
    }

    std::optional<Json> ReadScalar() {
        if (_position >= _text.size()) {
            return std::nullopt;
        }
        const char c = _text[_position];
        if (c == '"') {
            // The text may be a view of this local buffer, so it is copied into the Json value
            // before returning.
            std::string scratch;
            const std::optional<std::string_view> text = ReadString(scratch);
            return text ? std::optional<Json>(Json(*text)) : std::nullopt;
        }
        if (TakeWord("true")) {
            return Json(true);
        }
        if (TakeWord("false")) {
            return Json(false);
        }
        if (TakeWord("null")) {
            // A JSON null is a value and must stay distinct from the empty optional, which means
            // giving up.
            return Json(nullptr);
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            return ReadNumber();
        }
        return std::nullopt;  // nested values go to the full parser
    }

    // The number's characters are handed to the JSON library, so its rules
    // and its integer/float split apply unchanged.
    std::optional<Json> ReadNumber() {
        // The run is gathered loosely, and the library judges it as a whole: 01 is taken as two
        // characters and then refused by the parse.
        const std::size_t start = _position;
        while (_position < _text.size()) {
            const char c = _text[_position];
            const bool numberChar =
                (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
            if (!numberChar) {
                break;
            }
            ++_position;
        }
        // The last argument turns exceptions off, so a malformed number comes back as a discarded
        // value.
        Json number = Json::parse(_text.substr(start, _position - start), nullptr, false);
        if (number.is_discarded() || !number.is_number()) {
            return std::nullopt;
        }
        return number;
    }

    std::optional<std::uint32_t> ReadHex4() {
        // Checking for all four digits here lets the loop index the text without further checks.
        if (_position + 4 > _text.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<int> digit = Platform::Engine::AsciiText::HexDigitValue(_text[_position++]);
            if (!digit) {
                return std::nullopt;
            }
            // Each digit moves the earlier ones up four bits: 00e9 goes through 0, 0, 0xe and ends
            // as 0xe9.
            value = (value << 4) | static_cast<std::uint32_t>(*digit);
        }
        return value;
    }

    bool ReadUnicodeEscape(std::string& out) {
        std::optional<std::uint32_t> unit = ReadHex4();
        // A low surrogate cannot come first, and a high one must be followed at once by an escaped
        // low one. Half a pair is not a character and has no valid UTF-8 form.
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) {
            return false;
        }
        char32_t codePoint = *unit;
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            if (!TakeWord("\\u")) {
                return false;
            }
            const std::optional<std::uint32_t> low = ReadHex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                return false;
            }
            codePoint = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
        }
        Utf8Text::AppendCodePoint(out, codePoint);
        return true;
    }

    // Starts just after the backslash and appends the decoded character. On failure the buffer may
    // hold part of a string, which does not matter because the whole read is then dropped.
    bool ReadEscape(std::string& out) {
        if (_position >= _text.size()) {
            return false;
        }
        const char c = _text[_position++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out.push_back(c);
                return true;
            case 'b':
                out.push_back('\b');
                return true;
            case 'f':
                out.push_back('\f');
                return true;
            case 'n':
                out.push_back('\n');
                return true;
            case 'r':
                out.push_back('\r');
                return true;
            case 't':
                out.push_back('\t');
                return true;
            case 'u':
                return ReadUnicodeEscape(out);
            default:
                return false;
        }
    }

    // The string's text: a view of the document when it holds no escape,
    // else the decoded text in scratch. Only quotes, escapes, control
    // characters and the bytes of multi-byte sequences need a look; a
    // sequence that is not well-formed UTF-8 gives up like any other error,
    // so a document read here is valid UTF-8 throughout.
    std::optional<std::string_view> ReadString(std::string& scratch) {
        if (!Take('"')) {
            return std::nullopt;
        }
        bool escaped = false;
        std::size_t runStart = _position;
        while (true) {
            _position = JsonByteScan::FindStringSpecial(_text, _position);
            if (_position >= _text.size()) {
                return std::nullopt;
            }
            const auto c = static_cast<unsigned char>(_text[_position]);
            if (c == '"') {
                const std::string_view run = _text.substr(runStart, _position - runStart);
                ++_position;
                if (!escaped) {
                    return run;
                }
                scratch.append(run);
                return std::string_view(scratch);
            }
            if (c >= 0x80) {
                // A valid sequence stays part of the current run: the position moves past it but
                // runStart does not, so its bytes are later copied or viewed unchanged.
                const std::size_t length = Utf8Text::ValidSequenceLength(_text.substr(_position));
                if (length == 0) {
                    return std::nullopt;
                }
                _position += length;
                continue;
            }
            if (c < 0x20) {
                return std::nullopt;
            }
            // A backslash: the plain run so far and the decoded escape go to scratch.
            if (!escaped) {
                // The key buffer may still hold an earlier key, so it is emptied at the first
                // escape. Later escapes in the same string must keep what is already there.
                scratch.clear();
                escaped = true;
            }
            scratch.append(_text.substr(runStart, _position - runStart));
            ++_position;
            if (!ReadEscape(scratch)) {
                return std::nullopt;
            }
            // The next run starts after the escape. For a\nb, "a" and the line break are in
            // scratch by now, and the closing quote adds "b".
            runStart = _position;
        }
    }

    std::string_view _text;
    std::size_t _position = 0;
};

}  // namespace

std::optional<nlohmann::ordered_json> FlatJsonReader::TryRead(std::string_view text) {
    return Reader(text).ReadObject();
}

}  // namespace Hobnook::Save
