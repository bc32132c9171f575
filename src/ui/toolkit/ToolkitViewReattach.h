#pragma once

namespace Platform::UI::Document {
class Element;
}

namespace HN::UI {

// Puts a screen's code-built view back as the only content of its document's
// root when something moved it elsewhere (under another element), so the
// screen keeps drawing and taking input. A view that is the root, sits
// directly under it, or has no parent (owned elsewhere) is left alone.
class ToolkitViewReattach {
public:
    // True when the view was put back.
    static bool Reattach(Platform::UI::Document::Element& documentRoot,
                         Platform::UI::Document::Element& view);
};

}  // namespace HN::UI
