#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::Tween {
class Sequence;
}
namespace Platform::UI::Canvas {
class CanvasGroup;
class Image;
class RectTransform;
class Selectable;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// The base of every modal popup: a full-screen dim, a centred rounded panel
// (optionally with a close button), the 0.3 s open and close animation on
// unscaled time, and the Closing / Closed events the UI manager listens to.
class BasePopupPanel : public Platform::Engine::Component {
public:
    static constexpr float CanvasMargin = 20.0f;
    static constexpr float AnimationSeconds = 0.3f;

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> MainPanel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> Dim;
    bool DestroyWhenHidden = false;
    // Raised by Hide before the close animation starts.
    Platform::Engine::EngineEvent<> Closing{"[BasePopupPanel] Closing: "};
    // Raised by HideImmediately once the popup is inactive.
    Platform::Engine::EngineEvent<> Closed{"[BasePopupPanel] Closed: "};

    // A popup root named name, stretched over parent, carrying a new T.
    template <typename T>
    static T* CreateShell(const std::string& name, Platform::UI::Canvas::RectTransform* parent,
                          Platform::Engine::Vector2 panelSize, bool withCloseButton = true) {
        Platform::Engine::GameObject* root = CreateShellRoot(name, parent);
        T* popup = root->AddComponent<T>();
        popup->BuildShell(panelSize, withCloseButton);
        return popup;
    }

    // The size to give the main panel under root: kept inside its canvas.
    static Platform::Engine::Vector2 ClampToCanvas(Platform::UI::Canvas::RectTransform* root,
                                                   Platform::Engine::Vector2 panelSize);

    void Show();
    virtual void Hide();
    // An override must end by calling this one, so that Closed is raised.
    virtual void HideImmediately();
    // Inactive without events; stays stacked and comes back with Show.
    void HideTemporarily();

    Platform::UI::Canvas::Selectable* PreferredFocus() const;
    void SetPreferredFocus(Platform::UI::Canvas::Selectable* control);
    // The preferred control when focusable, else the first focusable control
    // among the active descendants in hierarchy order, else none.
    Platform::UI::Canvas::Selectable* ResolvePreferredFocus() const;
    static bool IsFocusable(const Platform::UI::Canvas::Selectable* control);

    bool IsAnimating() const;

protected:
    void BuildShell(Platform::Engine::Vector2 panelSize, bool withCloseButton);

private:
    static Platform::Engine::GameObject* CreateShellRoot(const std::string& name,
                                                         Platform::UI::Canvas::RectTransform* parent);
    Platform::UI::Canvas::CanvasGroup* EnsureGroup();
    void KillAnimation();

    Platform::Engine::Handle<Platform::UI::Canvas::Selectable> _preferredFocus;
    std::shared_ptr<Platform::Tween::Sequence> _anim;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _group;
};

}  // namespace HN::UI
