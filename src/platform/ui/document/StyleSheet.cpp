/*
 * Turns sheet text into a flat list of rules, or into an error with the reason. The text is
 * checked for size and control characters, comments are blanked out, and the rest is walked block
 * by block: the declarations are tried once on a throwaway style, then copied into one rule per
 * comma-separated selector. The working copies keep the length of the input, so an offset found in
 * one gives the line in another. The sheet is handed out only once the whole text has passed.
 */
#include "platform/ui/document/StyleSheet.h"

#include <cctype>

#include "platform/ui/document/AttributeValues.h"
#include "platform/ui/document/Style.h"
#include "platform/ui/document/StyleParser.h"

namespace Platform::UI::Document {
namespace {

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

int LineAt(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
        }
    }
    return line;
}

// Comments become spaces, so offsets (and line numbers) stay where they were.
std::optional<std::string> StripComments(std::string_view text, std::string& out) {
    out.assign(text);
    size_t at = 0;
    while ((at = out.find("/*", at)) != std::string::npos) {
        // Searching from at + 2 keeps the opener's star from also serving as the closer's. The
        // blanks left behind separate: a comment between ".a" and ".b" makes them two steps, not
        // one.
        const size_t end = out.find("*/", at + 2);
        if (end == std::string::npos) {
            return "line " + std::to_string(LineAt(text, at)) + ": comment is not closed";
        }
        for (size_t i = at; i < end + 2; ++i) {
            if (out[i] != '\n') {
                out[i] = ' ';
            }
        }
        at = end + 2;
    }
    return std::nullopt;
}

// Each pass of the loop takes a space, a '>' or one whole step. "Button > .title" gives the steps
// Button and .title, the second marked as a child, with specificity 1 + 100 = 101. On an error the
// rule is left half filled, so the caller must drop it.
std::optional<std::string> ParseSelector(std::string_view text, StyleRule& rule) {
    text = AttributeValues::Trim(text);
    if (text.empty()) {
        return std::string("empty selector");
    }
    bool nextIsChild = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
            continue;
        }
        // A '>' needs a step before it and may not follow another '>'. It is only remembered here;
        // the next step takes the mark and clears it.
        if (c == '>') {
            if (rule.steps.empty() || nextIsChild) {
                return "misplaced '>' in selector '" + std::string(text) + "'";
            }
            nextIsChild = true;
            ++i;
            continue;
        }
        StyleSelectorStep step;
        step.childOfPrevious = nextIsChild;
        nextIsChild = false;
        // A '*' adds no type and no specificity. A step that starts with '.' or '#' passes both
        // branches and also keeps an empty type, which stands for any.
        if (c == '*') {
            ++i;
        } else if (IsIdentChar(c)) {
            const size_t start = i;
            while (i < text.size() && IsIdentChar(text[i])) {
                ++i;
            }
            step.type = std::string(text.substr(start, i - start));
            rule.specificity += 1;
        }
        while (i < text.size() && (text[i] == '.' || text[i] == '#')) {
            const char kind = text[i++];
            const size_t start = i;
            while (i < text.size() && IsIdentChar(text[i])) {
                ++i;
            }
            if (i == start) {
                return "a name must follow '" + std::string(1, kind) + "' in selector '" + std::string(text) +
                       "'";
            }
            const std::string ident(text.substr(start, i - start));
            if (kind == '.') {
                step.classes.push_back(ident);
                rule.specificity += 100;
            } else {
                if (!step.name.empty()) {
                    return "two names in one step of selector '" + std::string(text) + "'";
                }
                step.name = ident;
                rule.specificity += 10000;
            }
        }
        if (i < text.size() && text[i] == ':') {
            return "pseudo-classes are not supported: '" + std::string(text) + "'";
        }
        // Also catches a character that starts no step, such as '['; without this an empty step
        // would be pushed and i would not move.
        if (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) == 0 && text[i] != '>') {
            return "unexpected '" + std::string(1, text[i]) + "' in selector '" + std::string(text) + "'";
        }
        rule.steps.push_back(std::move(step));
        // Tested after the push, so a selector of exactly MaxSteps steps is still accepted.
        if (static_cast<int>(rule.steps.size()) > StyleSheet::MaxSteps) {
            return "selector '" + std::string(text) + "' has too many steps";
        }
    }
    if (nextIsChild) {
        return "selector '" + std::string(text) + "' ends with '>'";
    }
    return std::nullopt;
}

std::optional<std::string> ParseDeclarations(std::string_view text, StyleRule& rule) {
    if (std::optional<std::string> error = StyleParser::SplitDeclarations(text, rule.declarations)) {
        return error;
    }
    // The scratch style only proves that each property and value is accepted; the rule keeps the
    // pairs as text, in the order written.
    Style scratch;
    for (const auto& [property, value] : rule.declarations) {
        if (std::optional<std::string> error = StyleParser::ApplyProperty(scratch, property, value)) {
            return error;
        }
    }
    return std::nullopt;
}

}  // namespace

StyleSheet::Result StyleSheet::Parse(std::string path, std::string_view text) {
    Result result;
    // Returns a copy of result whose sheet is still null, which is what makes Ok() false.
    const auto fail = [&result](std::string error) {
        result.error = std::move(error);
        return result;
    };
    if (text.size() > MaxTextBytes) {
        return fail("style sheet is larger than " + std::to_string(MaxTextBytes) + " bytes");
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // As unsigned, bytes from 0x80 up (UTF-8 text) pass; as a signed char they would be
        // negative and count as control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') {
            return fail("line " + std::to_string(LineAt(text, i)) + ": control character in style sheet");
        }
    }
    std::string clean;
    if (std::optional<std::string> error = StripComments(text, clean)) {
        return fail(*error);
    }
    // Line breaks and tabs read as spaces; `lines` keeps them to number lines.
    const std::string lines = clean;
    for (char& c : clean) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    auto sheet = std::make_shared<StyleSheet>();
    sheet->_path = std::move(path);
    size_t at = 0;
    int order = 0;
    // Each turn handles one block, with at just past the previous '}'. Text with nothing but
    // spaces and comments ends here at once and gives a valid sheet without rules.
    while (true) {
        const size_t open = clean.find('{', at);
        if (open == std::string::npos) {
            if (!AttributeValues::Trim(std::string_view(clean).substr(at)).empty()) {
                return fail("line " + std::to_string(LineAt(lines, at)) + ": text after the last rule");
            }
            break;
        }
        const size_t close = clean.find('}', open);
        // Blocks do not nest, so a second '{' before the next '}' means this block was left open:
        // in ".a { b { } }" the brace after b is found first.
        const size_t nested = clean.find('{', open + 1);
        if (close == std::string::npos || (nested != std::string::npos && nested < close)) {
            return fail("line " + std::to_string(LineAt(lines, open)) + ": rule block is not closed");
        }
        const std::string_view selectors = std::string_view(clean).substr(at, open - at);
        if (selectors.find('}') != std::string_view::npos) {
            return fail("line " + std::to_string(LineAt(lines, at)) + ": '}' without a rule");
        }
        const std::string_view body = std::string_view(clean).substr(open + 1, close - open - 1);
        // Errors in the declarations and in the selectors both carry the line of the opening
        // brace.
        const std::string where = "line " + std::to_string(LineAt(lines, open)) + ": ";
        StyleRule declared;
        if (std::optional<std::string> error = ParseDeclarations(body, declared)) {
            return fail(where + *error);
        }
        size_t start = 0;
        // The <= lets the loop run once more when a comma is the last character, so ".a,{" fails
        // on an empty selector. A block with no selector at all fails the same way.
        while (start <= selectors.size()) {
            size_t comma = selectors.find(',', start);
            if (comma == std::string_view::npos) {
                comma = selectors.size();
            }
            StyleRule rule;
            if (std::optional<std::string> error =
                    ParseSelector(selectors.substr(start, comma - start), rule)) {
                return fail(where + *error);
            }
            // Counts selectors, not blocks: ".a, .b { } .c { }" gives the orders 0, 1 and 2, so no
            // two rules of a sheet tie.
            rule.order = order++;
            rule.declarations = declared.declarations;
            sheet->_rules.push_back(std::move(rule));
            if (static_cast<int>(sheet->_rules.size()) > MaxRules) {
                return fail(where + "more than " + std::to_string(MaxRules) + " rules");
            }
            start = comma + 1;
        }
        at = close + 1;
    }
    result.sheet = std::move(sheet);
    return result;
}

}  // namespace Platform::UI::Document
