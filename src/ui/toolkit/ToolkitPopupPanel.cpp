/*
 * Builds the inactive object behind a toolkit popup and routes its text bindings to the view
 * through a handle, so binding does nothing once the view is gone.
 */
#include "ui/toolkit/ToolkitPopupPanel.h"

#include <span>

#include "core/Loc.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;

Platform::Engine::GameObject* ToolkitPopupPanel::CreateToolkitRoot(const std::string& name,
                                                                   Canvas::RectTransform* parent) {
    Canvas::RectTransform* rect = HNUIFactory::CreateRect(name, parent);
    Platform::Engine::GameObject& object = rect->GetGameObject();
    // Switched off before components are added, so CreateToolkit can initialize the view before
    // the popup is shown.
    object.SetActive(false);
    object.AddComponent<Canvas::CanvasGroup>();
    return &object;
}

Doc::Element* ToolkitPopupPanel::MainPanel() const {
    const ToolkitPopupView* view = _view.Get();
    return view != nullptr ? view->Content() : nullptr;
}

void ToolkitPopupPanel::Bind(Doc::TextElement* label, const std::string& key) {
    BindDynamic(label, [key] { return Loc::Tr(key); });
}

void ToolkitPopupPanel::BindDynamic(Doc::TextElement* label, ToolkitPopupView::TextProducer producer) {
    if (ToolkitPopupView* view = _view.Get()) {
        view->Bind(label, std::move(producer));
    }
}

void ToolkitPopupPanel::BindFormat(Doc::TextElement* label, const std::string& key,
                                   std::vector<Hobnook::Core::FormatArg> arguments) {
    // The producer is kept and run again later, so it owns copies of the key and arguments; the
    // span is made afresh over the captured vector on each run.
    BindDynamic(label, [key, arguments = std::move(arguments)] {
        return Loc::Tr(key, std::span<const Hobnook::Core::FormatArg>(arguments));
    });
}

}  // namespace HN::UI
