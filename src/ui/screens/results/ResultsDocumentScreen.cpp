/*
 * Connects the state a document-built results screen holds to ResultsScreenFrame, which does the
 * fitting, reattaching, listening and releasing. The view and layout are weak references, so they
 * are fetched anew at each use.
 */
#include "ui/screens/results/ResultsDocumentScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/results/ResultsScreenFrame.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;

Doc::UIDocument* ResultsDocumentScreen::Document() const {
    return GetComponent<Doc::UIDocument>();
}

void ResultsDocumentScreen::SetScreenCovered(bool covered) {
    _covered = covered;
    // The flag above is kept even when the view is gone; a living view is switched through its
    // enabled state.
    if (Doc::Element* view = _view.Get()) {
        view->SetEnabled(!covered);
    }
}

void ResultsDocumentScreen::FitStage() {
    ResultsScreenFrame::FitStage(_view.Get(), _layout.Get(), _panel.rendersIntoTexture, _minStageScale);
}

void ResultsDocumentScreen::LateUpdate() {
    ResultsScreenFrame::Reattach(Document(), _view.Get(), [this] { FitStage(); });
}

void ResultsDocumentScreen::ListenToLocaleAndLayout(Doc::Element& view) {
    // The callbacks hold a handle instead of this, because a language or layout change may arrive
    // after the screen was destroyed; Get then gives null and nothing happens.
    const Platform::Engine::Handle<ResultsDocumentScreen> self(this);
    _localeToken = ResultsScreenFrame::Listen(
        view,
        [self] {
            if (ResultsDocumentScreen* screen = self.Get()) {
                screen->RefreshTexts();
            }
        },
        [self] {
            if (ResultsDocumentScreen* screen = self.Get()) {
                screen->FitStage();
            }
        });
}

void ResultsDocumentScreen::ReleaseDocument() {
    ResultsScreenFrame::Release(Document(), _panel, _localeToken);
}

}  // namespace HN::UI::Screens
