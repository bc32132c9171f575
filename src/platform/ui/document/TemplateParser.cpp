/*
 * Turns template text into a tree of TemplateNode in a single pass over the lines. Parse checks
 * the size first, then for each line measures the indent, lets a LineReader pick out the type and
 * the attributes, and uses a stack of open elements to find the parent. The first problem ends the
 * pass, with the line number in the error unless it concerns the text as a whole. Whether a type
 * or attribute exists is not decided here.
 */
#include "platform/ui/document/TemplateParser.h"

#include <algorithm>
#include <cctype>

namespace Platform::UI::Document {
namespace {

// The cast matters because the cctype functions must not be given a negative char, and a byte of a
// UTF-8 character can be one.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
}

struct LineReader {
    std::string_view text;
    size_t pos = 0;
    std::string error;

    bool AtEnd() const { return pos >= text.size(); }
    void SkipSpaces() {
        while (!AtEnd() && text[pos] == ' ') {
            ++pos;
        }
    }
    std::string ReadName() {
        const size_t start = pos;
        while (!AtEnd() && IsNameChar(text[pos])) {
            ++pos;
        }
        return std::string(text.substr(start, pos - start));
    }
    // Expects pos on the opening quote and leaves it just past the closing one. On failure error
    // is set and out may hold part of the value.
    bool ReadQuoted(std::string& out) {
        if (AtEnd() || text[pos] != '"') {
            error = "a value must be in double quotes";
            return false;
        }
        ++pos;
        while (!AtEnd()) {
            const char c = text[pos++];
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash that ends the line has nothing to escape, so the value counts as not
            // closed.
            if (AtEnd()) {
                break;
            }
            const char escaped = text[pos++];
            if (escaped == '"' || escaped == '\\') {
                out.push_back(escaped);
            } else if (escaped == 'n') {
                out.push_back('\n');
            } else {
                error = std::string("unknown escape \\") + escaped;
                return false;
            }
        }
        error = "a value is not closed by a double quote";
        return false;
    }
};

std::string LineError(int line, const std::string& reason) {
    return "template line " + std::to_string(line) + ": " + reason;
}

}  // namespace

TemplateParser::Result TemplateParser::Parse(std::string_view text) {
    Result result;
    if (text.size() > MaxTextBytes) {
        result.error = "template is larger than " + std::to_string(MaxTextBytes) + " bytes";
        return result;
    }
    if (text.find('\0') != std::string_view::npos) {
        result.error = "template holds a NUL byte";
        return result;
    }
    // The chain of elements the next line may nest under, with their indents.
    struct Open {
        int indent;
        TemplateNode* node;
    };
    // Indents rise strictly from front to back. The node pointers stay valid because a list of
    // siblings grows only after the earlier siblings have been popped, so no entry here points
    // into it at that moment.
    std::vector<Open> open;
    int elements = 0;
    int lineNumber = 0;
    size_t start = 0;
    // With <=, a text that ends in a line break gets one last empty line, and an empty text gives
    // no roots and no error.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Runs before comments are skipped, so a control character in a comment refuses the
        // template too. A tab passes here and is kept inside a value.
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; })) {
            result.error = LineError(lineNumber, "control character");
            return result;
        }
        const size_t firstNonSpace = line.find_first_not_of(' ');
        if (firstNonSpace == std::string_view::npos || line[firstNonSpace] == '#') {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        if (line[firstNonSpace] == '\t' ||
            line.substr(0, firstNonSpace).find('\t') != std::string_view::npos) {
            result.error = LineError(lineNumber, "indent with spaces, not tabs");
            return result;
        }
        const int indent = static_cast<int>(firstNonSpace);

        LineReader reader{line, firstNonSpace, {}};
        TemplateNode node;
        node.line = lineNumber;
        node.type = reader.ReadName();
        if (node.type.empty() || std::isupper(static_cast<unsigned char>(node.type[0])) == 0) {
            result.error = LineError(lineNumber, "a line must start with an element type such as Button");
            return result;
        }
        while (true) {
            const size_t before = reader.pos;
            reader.SkipSpaces();
            if (reader.AtEnd()) {
                break;
            }
            // No space was skipped, so this token touches the one before, as in text="a"".
            if (reader.pos == before) {
                result.error = LineError(lineNumber, "attributes must be separated by spaces");
                return result;
            }
            const std::string key = reader.ReadName();
            if (key.empty() || reader.AtEnd() || reader.text[reader.pos] != '=') {
                result.error = LineError(lineNumber, "expected key=\"value\"");
                return result;
            }
            ++reader.pos;
            std::string value;
            if (!reader.ReadQuoted(value)) {
                result.error = LineError(lineNumber, reader.error);
                return result;
            }
            const bool repeated =
                std::any_of(node.attributes.begin(), node.attributes.end(),
                            [&key](const auto& attribute) { return attribute.first == key; });
            if (repeated) {
                result.error = LineError(lineNumber, "attribute '" + key + "' given twice");
                return result;
            }
            node.attributes.emplace_back(key, std::move(value));
        }

        if (++elements > MaxElements) {
            result.error = LineError(lineNumber, "more than " + std::to_string(MaxElements) + " elements");
            return result;
        }
        // Closes the elements this line cannot nest under. With 0, 2, 4 open, indent 2 pops 4 and
        // 2 and leaves 0 as the parent. With 0, 4 open, indent 2 is refused: 4 is deeper, yet the
        // next one out is 0, so no element stands at 2.
        while (!open.empty() && open.back().indent >= indent) {
            if (open.back().indent > indent && (open.size() == 1 || open[open.size() - 2].indent < indent)) {
                result.error = LineError(lineNumber, "indent matches no enclosing element");
                return result;
            }
            open.pop_back();
        }
        if (open.empty() && indent != 0) {
            result.error = LineError(lineNumber, "a top-level element must not be indented");
            return result;
        }
        // The stack now holds just the ancestors, so with a limit of 32 the 32nd level passes and
        // the 33rd is refused.
        if (static_cast<int>(open.size()) >= MaxDepth) {
            result.error = LineError(lineNumber, "nested deeper than " + std::to_string(MaxDepth));
            return result;
        }
        std::vector<TemplateNode>& siblings = open.empty() ? result.roots : open.back().node->children;
        siblings.push_back(std::move(node));
        // The address is taken after push_back, which may move the siblings.
        open.push_back({indent, &siblings.back()});
        if (end == text.size()) {
            break;
        }
    }
    return result;
}

}  // namespace Platform::UI::Document
