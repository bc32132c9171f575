#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/document/PanelSettings.h"

namespace Platform::UI::Canvas {
class Canvas;
class CanvasGroup;
}  // namespace Platform::UI::Canvas
namespace Platform::UI::Document {
class Button;
class Element;
class Image;
class TextElement;
class TextField;
class UIDocument;
}  // namespace Platform::UI::Document

namespace HN::UI {

// Hosts one document template inside the popup stack, on the root object of
// a popup (see ToolkitPopupPanel::CreateToolkit, which builds both):
// - owns the document's panel settings and keeps its sort order equal to
//   the popup's place in the stack (UIManager::PushPopup tells it);
// - turns the popup's canvas-group fade into the tree's opacity and scales
//   the element "Reveal" from 0.8 to 1 with it (unless ScaleReveal is off);
// - enables the tree only while the popup is the top one, and places the
//   focus (first visible text field, else the button "Close") each time it
//   becomes the top one;
// - keeps the element "Safe" 24 units inside the screen's safe area;
// - re-evaluates bound texts on every language change.
// Template element names it relies on: "MainPanel" (the content), and the
// optional "Reveal", "Safe" and "Close"; the class "hidden" must hide an
// element. The static helpers serve the rows and items inside such popups
// too. Main thread only.
class ToolkitPopupView : public Platform::Engine::Component {
public:
    using TextProducer = std::function<std::string()>;

    static constexpr const char* RootFont = "UI/Lobby/Fonts/Fredoka-SemiBold";
    static constexpr const char* HiddenClass = "hidden";
    static constexpr const char* TemplateRowClass = "template-row";
    static constexpr const char* IconClass = "icon";

    // Whether the element "Reveal" grows with the fade (a fade only when false).
    bool ScaleReveal = true;

    // Clones the template (a name without "/" is looked up under
    // "UI/SocialProgression/") and adds the document that shows it. Throws
    // std::logic_error "Missing popup template <tree>" when it is missing or
    // refused, and the error of RuntimePanelSettings when the panel-settings
    // resource is missing.
    void Initialize(const std::string& tree);

    Platform::UI::Document::UIDocument* Document() const;
    // The cloned template; none before Initialize or once its document is gone.
    Platform::UI::Document::Element* Root() const;
    // The template's element "MainPanel", or none.
    Platform::UI::Document::Element* Content() const;

    // The order given by the stack; it wins over the canvas's from now on.
    void SetSortingOrder(int order);
    std::optional<int> StackOrder() const { return _stackOrder; }
    // Whether the tree took input at the last frame.
    bool Interactive() const { return _interactive; }

    // Shows producer() in label now and again on every language change; a
    // later binding of the same label replaces this one. Labels no longer in
    // the tree are dropped. Nothing for no label.
    void Bind(Platform::UI::Document::TextElement* label, TextProducer producer);
    // Sets every bound label to its producer's current text.
    void RefreshText();
    // Insets "Safe" by the screen's safe area plus 24 units.
    void Layout();

    void OnEnable() override;
    void LateUpdate() override;
    // A hidden popup shown again counts as newly on top: its focus is placed again.
    void OnDisable() override;
    void OnDestroy() override;

    // ---- helpers for the elements of toolkit popups and their rows ----
    // Shows or hides through the class "hidden"; nothing for no element.
    static void Visible(Platform::UI::Document::Element* element, bool visible);
    // The kit sprite at path as the element's background (none clears it). A
    // sprite without nine-slice borders gets slice margins of
    // min(0.4 x its shorter side, 20) at slice scale 1; otherwise the margins
    // come from the style sheets again, at slice scale 0.5.
    static void Skin(Platform::UI::Document::Element* element, const std::string& path);
    // A new image named name showing the kit sprite at path, scaled to fit,
    // ignored by picking, with the class "icon", appended to parent.
    static Platform::UI::Document::Image* Icon(Platform::UI::Document::Element* parent, const std::string& name,
                                               const std::string& path);
    // Moves the button's text into a child label "Caption", skins it with
    // background, adds the image "Icon" and runs action on each click.
    static void IconButton(Platform::UI::Document::Button* button, const std::string& background,
                           const std::string& icon, std::function<void()> action);
    // A clone of the row template "UI/SocialProgression/<name>" with the
    // class "template-row", appended to parent; none (logged) when the
    // template is missing or there is no parent.
    static Platform::UI::Document::Element* Template(const std::string& name,
                                                     Platform::UI::Document::Element* parent);
    // The element's centre in screen pixels, origin bottom-left (for effects
    // that start from it, such as rewards flying to the wallet).
    static Platform::Engine::Vector2 ScreenCenter(const Platform::UI::Document::Element* element);
    // Return or keypad Enter in the field runs action once and goes no
    // further (no line break, no submit of its own), except while the
    // keyboard's input method is composing: that Enter belongs to the
    // composition.
    static void Submit(Platform::UI::Document::TextField* field, std::function<void()> action);

private:
    // An element of the tree that may be destroyed under us.
    struct ElementRef {
        Platform::UI::Document::Element* element = nullptr;
        std::weak_ptr<const bool> life;

        void Set(Platform::UI::Document::Element* target);
        Platform::UI::Document::Element* Get() const;
    };
    struct Binding {
        ElementRef label;
        TextProducer producer;
    };

    void Attach();
    Platform::UI::Canvas::CanvasGroup* Group();
    void ApplySortOrder();
    void ApplyFade();
    void ApplyInteractivity();
    void ScheduleFocus();
    void DetachRoot();
    static bool ShowText(const Binding& binding);

    Platform::Engine::Handle<Platform::UI::Document::UIDocument> _document;
    ElementRef _root;
    std::unique_ptr<Platform::UI::Document::Element> _detachedRoot;  // owned until attached
    ElementRef _content;
    Platform::UI::Document::PanelSettings _ownedPanel;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _group;
    std::vector<Binding> _bindings;
    bool _interactive = false;
    std::optional<int> _stackOrder;
    Platform::Engine::Handle<Platform::UI::Canvas::Canvas> _canvas;
    ElementRef _reveal;
    bool _revealLooked = false;
    ElementRef _safe;
    bool _safeLooked = false;
    float _lastAlpha = -1.0f;
    int _lastScreenW = 0;
    int _lastScreenH = 0;
    Platform::Engine::Rect _lastSafeArea;
    std::optional<int> _localeToken;
};

}  // namespace HN::UI
