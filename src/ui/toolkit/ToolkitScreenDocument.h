#pragma once

#include <string>

#include "platform/ui/document/PanelSettings.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Document {
class Element;
class UIDocument;
}  // namespace Platform::UI::Document

namespace HN::UI {

// A document screen's tree: a UI document on the screen's object, laid out
// by the given panel settings, holding a template whose first element is the
// screen's root, with the template's style sheet and, when it is packaged,
// the screen's font. Screens that share the lobby's look build this way.
class ToolkitScreenDocument {
public:
    struct Paths {
        std::string templatePath;
        std::string styleSheetPath;
        std::string fontPath;
        // What a thrown std::logic_error says when a resource is missing.
        std::string missingError;
    };
    struct Loaded {
        Platform::UI::Document::UIDocument* document = nullptr;
        Platform::UI::Document::Element* root = nullptr;
    };

    // Throws std::logic_error (paths.missingError) when the template or its
    // style sheet cannot be loaded or the template has no root element.
    static Loaded Load(Platform::Engine::GameObject& owner, const Platform::UI::Document::PanelSettings& settings,
                       const Paths& paths);
};

}  // namespace HN::UI
