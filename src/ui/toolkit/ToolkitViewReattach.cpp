#include "ui/toolkit/ToolkitViewReattach.h"

#include <memory>
#include <utility>

#include "platform/ui/document/Element.h"

namespace HN::UI {

bool ToolkitViewReattach::Reattach(Platform::UI::Document::Element& documentRoot,
                                   Platform::UI::Document::Element& view) {
    if (&view == &documentRoot || view.Parent() == &documentRoot || view.Parent() == nullptr ||
        view.Contains(&documentRoot)) {
        return false;
    }
    // Taken out first: clearing the root must not destroy the view with whatever now holds it.
    std::unique_ptr<Platform::UI::Document::Element> owned = view.RemoveFromHierarchy();
    documentRoot.Clear();
    documentRoot.Add(std::move(owned));
    return true;
}

}  // namespace HN::UI
