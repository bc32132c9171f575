#pragma once

#include <exception>
#include <string>
#include <vector>

#include "core/FormatArg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/ToolkitPopupView.h"

namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Element;
class TextElement;
}  // namespace Platform::UI::Document

namespace HN::UI {

// The base of popups whose content is a document template rather than
// canvas widgets. A derived popup is made with CreateToolkit, fills the
// elements of View()->Root() (found by name), binds its texts here, and is
// pushed on the stack like any popup:
//
//   auto* popup = ToolkitPopupPanel::CreateToolkit<DailyMissionPopup>("DailyMissionPopup", parent,
//                                                                    "DailyMissions");
//   popup->Bind(popup->View()->Root()->Q<Label>("Title"), "Daily Missions");
//   UIManager::Instance().PushPopup(popup);
//
// It is destroyed when hidden. The base's open and close animations only
// fade the popup here (its canvas MainPanel stays none); the view turns
// that fade into the document's opacity and reveal scale.
class ToolkitPopupPanel : public BasePopupPanel {
public:
    // An inactive popup T named name under parent, showing the template tree
    // (a name without "/" is looked up under "UI/SocialProgression/"). A
    // missing template throws std::logic_error "Missing popup template
    // <tree>" and leaves nothing behind.
    template <typename T>
    static T* CreateToolkit(const std::string& name, Platform::UI::Canvas::RectTransform* parent,
                            const std::string& tree) {
        Platform::Engine::GameObject* root = CreateToolkitRoot(name, parent);
        T* popup = root->AddComponent<T>();
        popup->DestroyWhenHidden = true;
        ToolkitPopupView* view = root->AddComponent<ToolkitPopupView>();
        popup->_view = view;
        try {
            view->Initialize(tree);
        } catch (...) {
            DestroyImmediate(root);
            throw;
        }
        return popup;
    }

    ToolkitPopupView* View() const { return _view.Get(); }
    // The template's element "MainPanel" (the view's content), or none.
    Platform::UI::Document::Element* MainPanel() const;

    // Shows the key's translation, again on every language change.
    void Bind(Platform::UI::Document::TextElement* label, const std::string& key);
    // Shows producer(), again on every language change.
    void BindDynamic(Platform::UI::Document::TextElement* label, ToolkitPopupView::TextProducer producer);
    // Shows the key's translation filled with arguments, again on every language change.
    void BindFormat(Platform::UI::Document::TextElement* label, const std::string& key,
                    std::vector<Hobnook::Core::FormatArg> arguments);

private:
    static Platform::Engine::GameObject* CreateToolkitRoot(const std::string& name,
                                                           Platform::UI::Canvas::RectTransform* parent);

    Platform::Engine::Handle<ToolkitPopupView> _view;
};

}  // namespace HN::UI
