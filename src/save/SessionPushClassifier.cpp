/*
 * Finds a push message's type by walking the members of its outermost JSON object from left to
 * right. ExtractMessageType trims the text and drives a scanner whose position only moves forward:
 * a key, a colon, then either the wanted value or a skip to the next comma. The scan stops at the
 * first matching key, so text after that value is not checked. IsSessionReplaced and IsPong each
 * run the scan afresh and compare the result without regard to case.
 */
#include "save/SessionPushClassifier.h"

#include <optional>

#include "save/TextRules.h"

namespace Hobnook::Save {
namespace {

// A cursor over the message text for the top-level scan.
class TopLevelScanner {
public:
    // Holds a view, not a copy, so the text must outlive the scanner.
    explicit TopLevelScanner(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos >= _text.size(); }
    // Does no bounds check; callers test AtEnd() first.
    char Peek() const { return _text[_pos]; }
    void Advance() { ++_pos; }

    void SkipWhiteSpace() {
        while (!AtEnd() && TextRules::IsWhiteSpace(Peek())) {
            ++_pos;
        }
    }

    // Reads the string that starts at the current double quote. Escapes b, f,
    // n, r and t become their control characters; any other escaped character
    // stands for itself (so \u0041 reads as "u0041"). Empty when the closing
    // quote is missing.
    std::optional<std::string> ReadString() {
        ++_pos;  // the opening quote
        std::string value;
        while (!AtEnd()) {
            const char c = _text[_pos++];
            if (c == '"') {
                return value;
            }
            if (c != '\\') {
                value.push_back(c);
                continue;
            }
            // A backslash as the last character has nothing to escape, and the read below would
            // run past the end.
            if (AtEnd()) {
                return std::nullopt;
            }
            value.push_back(Unescape(_text[_pos++]));
        }
        return std::nullopt;
    }

    // Steps over one value without validating it. A scalar runs up to a comma, a closing bracket
    // or white space, so for -1.5e3, the cursor stops on the comma. False when no character was
    // consumed, as after the colon in {"a":,"b":1}.
    bool SkipValue() {
        if (AtEnd()) {
            return false;
        }
        const char first = Peek();
        if (first == '{' || first == '[') {
            return SkipBracketed(first, first == '{' ? '}' : ']');
        }
        if (first == '"') {
            return ReadString().has_value();
        }
        const std::size_t start = _pos;
        while (!AtEnd() && Peek() != ',' && Peek() != '}' && Peek() != ']' &&
               !TextRules::IsWhiteSpace(Peek())) {
            ++_pos;
        }
        return _pos > start;
    }

private:
    static char Unescape(char escaped) {
        switch (escaped) {
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            default:
                return escaped;
        }
    }

    // Counts brackets of the opening kind, ignoring those inside strings.
    bool SkipBracketed(char open, char close) {
        // The first character read is the opening bracket itself, which takes the depth to 1. For
        // [1,[2,"]"],{"a":"}"}] the depth goes 1, 2, 1, 0: the quoted bracket and the braces do
        // not count.
        int depth = 0;
        bool inString = false;
        while (!AtEnd()) {
            const char c = _text[_pos++];
            if (inString) {
                // The character after a backslash is jumped over, so an escaped quote does not end
                // the string.
                if (c == '\\') {
                    if (AtEnd()) {
                        return false;
                    }
                    ++_pos;
                } else if (c == '"') {
                    inString = false;
                }
                continue;
            }
            if (c == '"') {
                inString = true;
            } else if (c == open) {
                ++depth;
            } else if (c == close && --depth == 0) {
                return true;
            }
        }
        return false;
    }

    std::string_view _text;
    std::size_t _pos = 0;
};

}  // namespace

std::string SessionPushClassifier::ExtractMessageType(std::string_view message) {
    const std::string_view text = TextRules::Trim(message);
    // The shortest object, {}, has two characters.
    if (text.size() < 2 || text.front() != '{') {
        return {};
    }
    TopLevelScanner scanner(text);
    scanner.Advance();
    while (true) {
        scanner.SkipWhiteSpace();
        // Ends the scan for {} as well, and for a comma with no key after it.
        if (scanner.AtEnd() || scanner.Peek() != '"') {
            return {};
        }
        const std::optional<std::string> key = scanner.ReadString();
        if (!key) {
            return {};
        }
        scanner.SkipWhiteSpace();
        if (scanner.AtEnd() || scanner.Peek() != ':') {
            return {};
        }
        scanner.Advance();
        scanner.SkipWhiteSpace();
        if (scanner.AtEnd()) {
            return {};
        }
        // The first matching key decides: if its value is not a string the result is "", even when
        // a later member repeats the key.
        if (TextRules::EqualsIgnoreCase(*key, "messageType")) {
            if (scanner.Peek() != '"') {
                return {};
            }
            return scanner.ReadString().value_or(std::string());
        }
        if (!scanner.SkipValue()) {
            return {};
        }
        scanner.SkipWhiteSpace();
        // A closing brace lands here too: the members ran out without a match.
        if (scanner.AtEnd() || scanner.Peek() != ',') {
            return {};
        }
        scanner.Advance();
        if (scanner.AtEnd()) {
            return {};
        }
    }
}

bool SessionPushClassifier::IsSessionReplaced(std::string_view message) {
    return TextRules::EqualsIgnoreCase(ExtractMessageType(message), MessageTypeSessionReplaced);
}

bool SessionPushClassifier::IsPong(std::string_view message) {
    return TextRules::EqualsIgnoreCase(ExtractMessageType(message), MessageTypePong);
}

}  // namespace Hobnook::Save
