#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class Transform;
}
namespace Platform::UI::Document {
class Element;
}

namespace HN::UI::Screens {

class MapEditorHud;
class MapEditorToolkitView;

// The base of the map editor's modal popups (validation, publishing, order
// rules): a scene object under the HUD's object with its own document over
// the template "UI/MapEditor/MapEditorModal", registered with the HUD as its
// one modal while open, closed by "modal-close" or Escape. These popups are
// apart from the UI manager's popup stack. Main thread only.
//
// A subclass names its scene object and fills Content():
//
//     class MyPopup : public MapEditorToolkitPopup {
//     public:
//         static constexpr const char* ObjectName = "MyPopup";
//     };
//     MyPopup* popup = MapEditorToolkitPopup::Create<MyPopup>(hud.GetTransform(), "Title");
//     popup->Content()->AddNew<Label>("...");
class MapEditorToolkitPopup : public Platform::Engine::Component {
public:
    static constexpr int SortingOrder = 100;
    static constexpr const char* CloseSkin = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* CloseIcon = "Textures/LayerLab/Icon_PictoIcon_Close";

    // A new popup of class T under parent, titled with Loc::Tr(title),
    // registered as modal with the first HUD on parent or above it. Throws
    // std::logic_error when the modal template is missing (nothing is left).
    template <typename T>
    static T* Create(Platform::Engine::Transform& parent, const std::string& title);

    // Closes once: the view goes, the HUD is told, the object is
    // deactivated and, with DestroyWhenHidden, destroyed.
    virtual void Hide();
    virtual void HideImmediately();

    bool DestroyWhenHidden = true;

    MapEditorToolkitView* View() const { return _view.get(); }
    Platform::UI::Document::Element* MainPanel() const { return _mainPanel; }
    Platform::UI::Document::Element* Content() const { return _content; }
    MapEditorHud* Owner() const { return _owner.Get(); }
    bool IsClosed() const { return _closed; }

    ~MapEditorToolkitPopup() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    MapEditorToolkitPopup();

private:
    static void Abandon(Platform::Engine::GameObject& object);
    void Setup(const std::string& title);
    void ReleaseOwner();

    std::unique_ptr<MapEditorToolkitView> _view;
    Platform::UI::Document::Element* _mainPanel = nullptr;
    Platform::UI::Document::Element* _content = nullptr;
    Platform::Engine::Handle<MapEditorHud> _owner;
    bool _closed = false;
};

template <typename T>
T* MapEditorToolkitPopup::Create(Platform::Engine::Transform& parent, const std::string& title) {
    Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create(T::ObjectName, &parent);
    T* popup = object->AddComponent<T>();
    try {
        popup->Setup(title);
    } catch (...) {
        Abandon(*object);
        throw;
    }
    return popup;
}

}  // namespace HN::UI::Screens
