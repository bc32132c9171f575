#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Event.h"
#include "platform/ui/document/PanelSettings.h"

namespace Platform::UI::Document {

// The host of one document tree: it owns the root, lays the tree out to the
// screen, picks elements under a point, routes input events (pointer, click,
// key, navigation, focus) through the tree, holds pointer captures and the
// focused element, and runs the elements' scheduled work on its clock. The
// app (or a test) feeds it screen size, input and time. Main thread only.
//
// Routing: an event goes to its target's ancestors in the trickle-down
// phase (root first), then to the target and its ancestors in the bubble-up
// phase; then, unless prevented, the target and each parent in turn are
// offered its default action. Input aimed at a disabled element is dropped.
class Panel {
public:
    explicit Panel(PanelSettings settings = {});
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    Element& Root() { return *_root; }
    const PanelSettings& Settings() const { return _settings; }
    void SetSettings(const PanelSettings& settings) { _settings = settings; }
    // The sheet under every other: its rules apply to the whole tree.
    void SetThemeStyleSheet(std::shared_ptr<const StyleSheet> theme);
    const std::shared_ptr<const StyleSheet>& ThemeStyleSheet() const { return _theme; }

    // ---- geometry ----
    void SetScreenSize(Engine::Vector2 pixels) { _screenSize = pixels; }
    Engine::Vector2 ScreenSize() const { return _screenSize; }
    float ScaleFactor() const;
    // The root's size in panel units.
    Engine::Vector2 PanelSize() const;
    // A screen point (pixels, origin bottom-left) in panel units (origin top-left).
    Engine::Vector2 ScreenToPanel(Engine::Vector2 screenPoint) const;
    // A panel point back in screen pixels (origin bottom-left).
    Engine::Vector2 PanelToScreen(Engine::Vector2 panelPoint) const;
    // Lays the tree out, raises geometry changes, repaints what needs it, then
    // runs the work waiting for layout.
    void Layout();
    bool IsLaidOut() const { return _laidOut; }
    // Asks the next Layout to place the tree again (elements call it when what
    // the layout reads changed).
    void WantLayout() { _layoutWanted = true; }
    // What the last Layout had to do: a pass in which nothing changed resolves
    // no style and places nothing.
    struct LayoutWork {
        int restyled = 0;
        bool arranged = false;
    };
    const LayoutWork& LastLayoutWork() const { return _lastWork; }
    // The topmost displayed, visible, pickable element at a panel point: later
    // siblings lie over earlier ones, children over their parent.
    Element* Pick(Engine::Vector2 panelPoint);

    // ---- time ----
    // Advances the panel clock and runs the scheduled work that is due.
    void Tick(double deltaMilliseconds);
    // One frame: layout, then tick.
    void Update(double deltaMilliseconds);
    double NowMilliseconds() const { return _now; }

    // ---- input (panel coordinates) ----
    void PointerDown(Engine::Vector2 point, int pointerId = 0, int button = 0,
                     PointerType type = PointerType::Mouse);
    void PointerMove(Engine::Vector2 point, int pointerId = 0, PointerType type = PointerType::Mouse);
    // A release over the element that took the press (or inside it) clicks it.
    void PointerUp(Engine::Vector2 point, int pointerId = 0, int button = 0,
                   PointerType type = PointerType::Mouse);
    void PointerCancel(int pointerId = 0);
    // Press and release at the centre of the element's bound: whatever lies
    // on top there takes the click. Lays out first when needed.
    void ClickAt(Engine::Vector2 point, int pointerId = 0);
    void Click(Element& element);
    // Sends a click event to the element itself (no picking). False when it
    // cannot take input (detached or disabled).
    bool SendClick(Element& element);
    // To the focused element, or the root. Return and keypad Enter then
    // submit, Escape cancels, unless the key's default action was prevented.
    void KeyDown(KeyCode key, char character = '\0');
    // Typed text for the focused text field.
    void TypeText(std::string_view text);
    void NavigationSubmit();
    void NavigationCancel();

    // ---- focus and capture ----
    Element* FocusedElement() const { return _focused; }
    // Moves focus (null blurs); raises focus out on the old and focus in on the new.
    void Focus(Element* element);
    void CapturePointer(int pointerId, Element* element);
    void ReleasePointer(int pointerId, Element* element);
    Element* CapturingElement(int pointerId) const;

    // Routes an event to event.target as described above. Returns false
    // when the target cannot take it.
    bool Dispatch(Event& event);

    // For elements leaving the panel or being destroyed.
    void OnElementGone(Element* element);

private:
    Element* PickIn(Element& element, Engine::Vector2 point);
    void RunScheduled(bool afterLayout);
    void Repaint(const std::vector<Element*>& changed);
    Element* KeyTarget();
    void SendPointer(EventType type, Element* target, Engine::Vector2 point, int pointerId, int button,
                     PointerType pointerType);

    PanelSettings _settings;
    std::shared_ptr<const StyleSheet> _theme;
    Engine::Vector2 _screenSize{1500.0f, 700.0f};
    std::unique_ptr<Element> _root;
    Element* _focused = nullptr;
    std::map<int, Element*> _captures;
    std::map<int, Element*> _pressed;
    double _now = 0.0;
    bool _laidOut = false;
    bool _layoutWanted = true;
    Engine::Vector2 _arrangedSize;
    LayoutWork _lastWork;
};

}  // namespace Platform::UI::Document
