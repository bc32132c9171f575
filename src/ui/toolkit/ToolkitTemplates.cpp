/*
 * Holds one template library and one style sheet library for all toolkit UI, made on first use and
 * tied to the current resource store. Both accessors go through the same function, so the two
 * libraries are replaced together.
 */
#include "ui/toolkit/ToolkitTemplates.h"

#include <memory>

#include "platform/engine/ResourceStore.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI {

namespace Document = Platform::UI::Document;

namespace {

struct Libraries {
    Platform::Engine::ResourceStore* store = nullptr;
    std::unique_ptr<Document::TemplateLibrary> templates;
    std::unique_ptr<Document::StyleSheetLibrary> sheets;
};

Libraries& Current() {
    static Libraries libraries;
    Platform::Engine::ResourceStore* store = &HNUIAssets::Store();
    // The store is compared by address. When it has changed, both libraries are rebuilt, and
    // references handed out earlier dangle.
    if (libraries.templates == nullptr || libraries.store != store) {
        libraries.store = store;
        libraries.templates = std::make_unique<Document::TemplateLibrary>(store);
        libraries.sheets = std::make_unique<Document::StyleSheetLibrary>(store);
    }
    return libraries;
}

}  // namespace

Document::TemplateLibrary& ToolkitTemplates::Templates() { return *Current().templates; }

Document::StyleSheetLibrary& ToolkitTemplates::StyleSheets() { return *Current().sheets; }

// Replaces both libraries over the same store, which drops everything registered by hand.
void ToolkitTemplates::Reset() {
    Libraries& libraries = Current();
    libraries.templates = std::make_unique<Document::TemplateLibrary>(libraries.store);
    libraries.sheets = std::make_unique<Document::StyleSheetLibrary>(libraries.store);
}

}  // namespace HN::UI
