#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Platform::UI::Document {

// One element of a parsed template: its type, its attributes in the order
// written, and its children.
struct TemplateNode {
    std::string type;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<TemplateNode> children;
    int line = 0;
};

}  // namespace Platform::UI::Document
