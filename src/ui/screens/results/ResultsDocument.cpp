/*
 * Builds a results screen's document and holds the helpers its pictures, visibility and stage go
 * through. Load works in a fixed order, from panel settings over theme and template to the view,
 * its style sheet and the root font. Missing settings, template or view end it with an error,
 * while a missing theme or style sheet does not. The helpers that take pointers accept null, so
 * lookup results can be passed on unchecked.
 */
#include "ui/screens/results/ResultsDocument.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/RuntimePanelSettings.h"
#include "ui/toolkit/ToolkitTemplates.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Platform::Engine::Log;

std::optional<ResultsDocument::Loaded> ResultsDocument::Load(Platform::Engine::GameObject& object,
                                                             const std::string& templatePath,
                                                             const std::string& viewName,
                                                             const std::string& styleSheetPath,
                                                             Doc::PanelSettings& panel) {
    try {
        // Done before the component is added, so a failure here leaves object as it was.
        panel = RuntimePanelSettings::Create();
    } catch (const std::exception& error) {
        Log::Error(std::string("[Results] ") + error.what());
        return std::nullopt;
    }
    panel.scaleMode = Doc::PanelScaleMode::ConstantPixelSize;
    panel.sortingOrder = 1;
    panel.textSettings = "UI/Lobby/LobbyTextSettings";
    panel.themeStyleSheet = "UI/Lobby/LobbyTheme";

    Doc::UIDocument* document = object.AddComponent<Doc::UIDocument>();
    document->SetPanelSettings(panel);
    const auto theme = ToolkitTemplates::StyleSheets().Load(panel.themeStyleSheet);
    // A missing theme is passed over without a log line.
    if (theme.Ok()) {
        document->GetPanel().SetThemeStyleSheet(theme.sheet);
    }
    // LoadTemplate returns the reason for a refusal, so a value here means failure. The document
    // component stays on object in that case, and also when the view is not found below.
    if (std::optional<std::string> refused = document->LoadTemplate(ToolkitTemplates::Templates(), templatePath)) {
        Log::Error("[Results] template " + templatePath + ": " + *refused);
        return std::nullopt;
    }
    Doc::Element* view = document->RootElement().Q(viewName);
    if (view == nullptr) {
        Log::Error("[Results] template " + templatePath + " has no element " + viewName);
        return std::nullopt;
    }
    if (const auto sheet = ToolkitTemplates::StyleSheets().Load(styleSheetPath); sheet.Ok()) {
        view->AddStyleSheet(sheet.sheet);
    } else {
        Log::Warning("[Results] style sheet " + styleSheetPath + ": " + sheet.error);
    }
    Doc::Element& root = document->RootElement();
    root.GetStyle().font = RootFont;
    // The style field is written directly, so the change is then marked by its property name;
    // PlaceStage does the same for its four.
    root.MarkStyleWritten("font");
    return Loaded{view};
}

void ResultsDocument::SetImage(Doc::Image* image, const std::string& resourcePath, Doc::ScaleMode mode) {
    if (image == nullptr) {
        return;
    }
    image->SetSource(resourcePath);
    image->SetScaleMode(mode);
}

void ResultsDocument::SetKitSprite(Doc::Image* image, const std::string& spritePath) {
    if (image == nullptr) {
        return;
    }
    // The store is asked with the short path, but the picture's source needs the "UI/" prefix:
    // "Textures/X" becomes "UI/Textures/X".
    image->SetSource(HNUIAssets::LoadSprite(spritePath) != nullptr ? "UI/" + spritePath : std::string());
    image->SetScaleMode(Doc::ScaleMode::ScaleToFit);
}

void ResultsDocument::Show(Doc::Element* element, bool visible) {
    if (element != nullptr) {
        // The second argument says whether the class is present, hence the negation.
        element->EnableInClassList(HiddenClass, !visible);
    }
}

bool ResultsDocument::IsShown(const Doc::Element* element) {
    // Looks at this element's own class, so an element under a hidden parent still counts as
    // shown.
    return element != nullptr && !element->ClassListContains(HiddenClass);
}

void ResultsDocument::PlaceStage(Doc::Element& layout, const ResultsScreenRules::StageFit& fit) {
    Doc::Style& style = layout.GetStyle();
    style.position = Doc::Position::Absolute;
    style.left = Doc::Length::Px(fit.left);
    style.top = Doc::Length::Px(fit.top);
    // One factor for both axes keeps the stage's proportions.
    style.scale = {fit.scale, fit.scale};
    for (const char* property : {"position", "left", "top", "scale"}) {
        layout.MarkStyleWritten(property);
    }
}

bool ResultsDocument::Reattach(Doc::UIDocument& document, Doc::Element* view) {
    if (view == nullptr) {
        return false;
    }
    Doc::Element& root = document.RootElement();
    // Only a direct child of the root counts as in place; a view nested deeper is moved up.
    if (view->Parent() == &root) {
        return true;
    }
    // Removal hands over ownership. With nothing handed over, the root keeps what it has.
    std::unique_ptr<Doc::Element> taken = view->RemoveFromHierarchy();
    if (taken == nullptr) {
        return false;
    }
    // The view is already out of the tree, so clearing cannot destroy it, while whatever else sat
    // under the root goes.
    root.Clear();
    root.Add(std::move(taken));
    return true;
}

}  // namespace HN::UI::Screens
