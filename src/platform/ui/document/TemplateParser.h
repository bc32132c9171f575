#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/document/TemplateNode.h"

namespace Platform::UI::Document {

// Reads our element-tree template text. One element per line: its type,
// then attributes written key="value"; indentation (spaces only) nests an
// element under the last less-indented one. Blank lines and lines starting
// with '#' are ignored. Inside values, \" \\ and \n stand for a quote, a
// backslash and a line break.
//
//   # main menu
//   Element name="Menu" class="screen" style="flex-direction: row"
//     Button name="StartButton" class="primary big" text="Start"
//     Label name="Version" text="v1.0"
//
// The text comes from files, so it is checked whole: too big, too deep, too
// many elements, a bad indent, a malformed or repeated attribute, or a
// control character refuses the template with the line and the reason.
class TemplateParser {
public:
    static constexpr size_t MaxTextBytes = 256 * 1024;
    static constexpr int MaxDepth = 32;
    static constexpr int MaxElements = 4096;

    struct Result {
        std::vector<TemplateNode> roots;
        std::string error;  // empty on success
        bool Ok() const { return error.empty(); }
    };

    static Result Parse(std::string_view text);
};

}  // namespace Platform::UI::Document
