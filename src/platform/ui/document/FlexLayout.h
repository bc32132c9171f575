#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Document {

class Element;

// A small flex layout: each element lays its displayed children out in a
// column or a row inside its padding, with fixed or percentage sizes, auto
// sizes from content, grow and shrink, margins, justify and align; absolute
// children sit by left/top/right/bottom against their parent's box. A scroll
// view's content takes the height it needs and moves by the scroll offset.
// Rotation is not laid out; translate moves an element and its children,
// scale grows an element's own bound about its centre.
class FlexLayout {
public:
    struct GeometryChange {
        Element* element = nullptr;
        std::weak_ptr<const bool> life;
        Engine::Rect oldRect;
        Engine::Rect newRect;
    };

    // Lays out root at (0, 0) with the given size, and everything under it.
    // Returns the elements whose layout rect changed, parents first.
    static std::vector<GeometryChange> Run(Element& root, Engine::Vector2 size);

    // The two halves of Run, for a panel that skips what did not change:
    // resolving the styles that went stale (see Element::ResolveStyleIfStale),
    // and placing the tree with the styles as they are.
    struct RestyleResult {
        int resolved = 0;      // elements whose style was worked out again
        bool changed = false;  // some resolved style differs from before
    };
    static RestyleResult RestyleStale(Element& root);
    static std::vector<GeometryChange> Arrange(Element& root, Engine::Vector2 size);
    // The size an element asks for inside a parent content box of the given size.
    static Engine::Vector2 Measure(const Element& element, Engine::Vector2 parentContent);
};

}  // namespace Platform::UI::Document
