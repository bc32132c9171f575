/*
 * Builds the document tree of a screen in one call: it adds the document component, loads template
 * and style sheet from the shared libraries, then dresses the template's first element as the
 * screen's root. Panel settings go on before the template is loaded. A missing font is tolerated,
 * while a missing template, sheet or root element throws.
 */
#include "ui/toolkit/ToolkitScreenDocument.h"

#include <optional>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/ResourceStore.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/StyleSheet.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/ToolkitTemplates.h"

namespace HN::UI {

namespace Doc = Platform::UI::Document;

ToolkitScreenDocument::Loaded ToolkitScreenDocument::Load(Platform::Engine::GameObject& owner,
                                                          const Doc::PanelSettings& settings, const Paths& paths) {
    Loaded loaded;
    loaded.document = owner.AddComponent<Doc::UIDocument>();
    loaded.document->SetPanelSettings(settings);

    Doc::TemplateLibrary& templates = ToolkitTemplates::Templates();
    const Doc::StyleSheet::Result sheet = ToolkitTemplates::StyleSheets().Load(paths.styleSheetPath);
    // For a template a value means an error, the reverse of the font check further down, where a
    // value means the resource was found.
    if (templates.Load(paths.templatePath).has_value() || !sheet.Ok()) {
        throw std::logic_error(paths.missingError);
    }
    if (const std::optional<std::string> error = loaded.document->LoadTemplate(templates, paths.templatePath)) {
        throw std::logic_error(paths.missingError + ": " + *error);
    }

    Doc::Element& documentRoot = loaded.document->RootElement();
    // The document's own root is a container; the screen's root is the template's first element
    // inside it.
    loaded.root = documentRoot.ChildCount() > 0 ? documentRoot.ChildAt(0) : nullptr;
    if (loaded.root == nullptr) {
        throw std::logic_error(paths.missingError);
    }
    loaded.root->GetStyle().flexGrow = 1.0f;
    loaded.root->MarkStyleWritten("flex-grow");
    loaded.root->AddStyleSheet(sheet.sheet);
    if (HNUIAssets::Store().LoadFields(paths.fontPath).has_value()) {
        loaded.root->GetStyle().font = paths.fontPath;
        loaded.root->MarkStyleWritten("font");
    }
    return loaded;
}

}  // namespace HN::UI
