#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/ui/document/PanelSettings.h"
#include "ui/screens/results/ResultsElementRef.h"
#include "ui/toolkit/IScreenCoverageHandler.h"

namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Element;
class UIDocument;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// What the two document-built results screens hold alike: their own panel
// copy, the view with its stage, the Next button and its pending state, the
// ad-resolved flag of the leave and the locale listener; and what they do
// alike with these alone: hiding the view while covered, putting it back and
// fitting its stage, and listening for language and layout changes. Main
// thread only.
class ResultsDocumentScreen : public Platform::Engine::Component, public IScreenCoverageHandler {
public:
    void SetScreenCovered(bool covered) override;
    bool IsCovered() const { return _covered; }

    Platform::UI::Document::Element* View() const { return _view.Get(); }
    Platform::UI::Document::UIDocument* Document() const;

    void LateUpdate() override;

protected:
    // minStageScale: the smallest scale the stage is fitted down to.
    explicit ResultsDocumentScreen(float minStageScale) : _minStageScale(minStageScale) {}

    // The screen's texts as they read now, also after a language change.
    virtual void RefreshTexts() = 0;
    void FitStage();
    // Texts refreshed after every language change, the stage fitted after
    // every new layout of view, until ReleaseDocument.
    void ListenToLocaleAndLayout(Platform::UI::Document::Element& view);
    // Drops the locale listener and the owned panel copy.
    void ReleaseDocument();

    Platform::UI::Document::PanelSettings _panel;
    ResultsElementRef<Platform::UI::Document::Element> _view;
    ResultsElementRef<Platform::UI::Document::Element> _layout;
    ResultsElementRef<Platform::UI::Document::Button> _next;
    bool _pending = false;
    bool _resultsAdResolved = false;
    bool _covered = false;

private:
    float _minStageScale;
    std::optional<int> _localeToken;
};

}  // namespace HN::UI::Screens
