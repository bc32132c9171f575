#pragma once

namespace Platform::UI::Document {
class StyleSheetLibrary;
class TemplateLibrary;
}  // namespace Platform::UI::Document

namespace HN::UI {

// The kit's document templates and style sheets, read from the kit's
// resource store (HNUIAssets::Store) and parsed once. Screens register
// their own element types on Templates(); tests register template texts
// there. Both libraries start afresh when the kit's store changes. Main
// thread only.
class ToolkitTemplates {
public:
    static Platform::UI::Document::TemplateLibrary& Templates();
    static Platform::UI::Document::StyleSheetLibrary& StyleSheets();
    // Forgets every parsed and registered template and sheet (between tests).
    static void Reset();
};

}  // namespace HN::UI
