#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::UI::Document {

// One step of a selector: an element of a type (empty for any), carrying
// every class listed and, when given, the name. childOfPrevious: written
// after '>' (the element's parent must match the step before), not after a
// space (any ancestor may).
struct StyleSelectorStep {
    std::string type;
    std::vector<std::string> classes;
    std::string name;
    bool childOfPrevious = false;
};

struct StyleRule {
    std::vector<StyleSelectorStep> steps;  // outermost first; the last matches the element itself
    int specificity = 0;                   // names count 10000, classes 100, types 1
    int order = 0;                         // place in its sheet
    std::vector<std::pair<std::string, std::string>> declarations;
};

// A style sheet in our small CSS-like text: rules of comma-separated
// selectors and a block of declarations, with /* comments */.
//
//   .hidden { display: none; }
//   Button.primary, #StartButton { width: 300px; background-tint: #ffcc00; }
//   .screen > .title { font-size: 40px; }
//
// Selectors are a type name, *, .class and #name steps, joined by spaces
// (descendant) or '>' (child). The text comes from files, so it is checked
// whole: too big, too many rules, a malformed selector, a pseudo-class (there
// is no hover or focus state here), an unknown property or a bad value
// refuses the sheet with the line and the reason.
class StyleSheet {
public:
    static constexpr size_t MaxTextBytes = 256 * 1024;
    static constexpr int MaxRules = 4096;
    static constexpr int MaxSteps = 16;

    struct Result {
        std::shared_ptr<const StyleSheet> sheet;  // null on error
        std::string error;
        bool Ok() const { return sheet != nullptr; }
    };

    static Result Parse(std::string path, std::string_view text);

    const std::string& Path() const { return _path; }
    const std::vector<StyleRule>& Rules() const { return _rules; }

private:
    std::string _path;
    std::vector<StyleRule> _rules;
};

}  // namespace Platform::UI::Document
