#pragma once

#include <string>
#include <vector>

#include "platform/ui/document/Style.h"

namespace Platform::UI::Document {

class Element;
struct StyleRule;

// Which style an element shows. It starts from the defaults; the rules of
// the style sheets on the element and its ancestors that match it apply in
// turn, lower specificity first, and at equal specificity the sheets of
// outer elements before inner ones, each sheet in the order added and each
// rule in its order; the inline style comes last. An inline value counts
// when it differs from the default or was written as a property (a
// template's style attribute, Element::SetStyleProperty), so code that
// must put a default back over a sheet's value writes it as a property.
class StyleCascade {
public:
    static Style Compute(const Element& element);
    static bool Matches(const StyleRule& rule, const Element& element);
    // Copies onto resolved the inline values that count (see above).
    static void OverlayInline(const Style& inlineStyle, const std::vector<std::string>& writtenProperties,
                              Style& resolved);
};

}  // namespace Platform::UI::Document
