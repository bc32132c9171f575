/*
 * Drives a tree of elements: it restyles and places them, repaints, runs scheduled work and turns
 * pointer and key input into events. Pointer input goes to the capturing element or to whatever
 * Pick finds, then through Dispatch, which walks from the root to the target, back up, and on to
 * the default actions. Callbacks may destroy elements, so life tokens are checked before work on
 * an element goes on, and OnElementGone clears the raw pointers held for focus, capture and
 * presses. Picking reads placed bounds, so Layout has to come before pointer input.
 */
#include "platform/ui/document/Panel.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/ui/document/FlexLayout.h"
#include "platform/ui/document/PanelScaleMath.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/TextField.h"

namespace Platform::UI::Document {
namespace {

// Dispatch refuses these for a disabled element. Focus, capture and geometry events fall to the
// default, so an element that was disabled still hears that it lost focus or capture.
bool IsInput(EventType type) {
    switch (type) {
        case EventType::PointerDown:
        case EventType::PointerMove:
        case EventType::PointerUp:
        case EventType::PointerCancel:
        case EventType::Click:
        case EventType::KeyDown:
        case EventType::NavigationSubmit:
        case EventType::NavigationCancel:
            return true;
        default:
            return false;
    }
}

}  // namespace

Panel::Panel(PanelSettings settings) : _settings(std::move(settings)), _root(std::make_unique<Element>()) {
    _root->SetName("Root");
    // Dispatch and Focus turn away elements whose panel is not this one, so the root has to be
    // attached before anything else.
    _root->SetPanel(this);
}

Panel::~Panel() {
    _focused = nullptr;
    _captures.clear();
    _pressed.clear();
    // The tree goes while the other members still exist, so whatever an element calls on the panel
    // as it is destroyed finds them intact.
    _root.reset();
}

float Panel::ScaleFactor() const {
    return PanelScaleMath::ScaleFactor(_settings, _screenSize);
}

// A 3000 by 1400 screen at scale 2 is laid out as 1500 by 700.
Engine::Vector2 Panel::PanelSize() const {
    const float scale = ScaleFactor();
    return {_screenSize.x / scale, _screenSize.y / scale};
}

// Screen y counts up from the bottom and panel y down from the top. At scale 2 on a screen 1400
// high, (200, 1300) becomes (100, 50), and PanelToScreen takes it back.
Engine::Vector2 Panel::ScreenToPanel(Engine::Vector2 screenPoint) const {
    const float scale = ScaleFactor();
    return {screenPoint.x / scale, (_screenSize.y - screenPoint.y) / scale};
}

Engine::Vector2 Panel::PanelToScreen(Engine::Vector2 panelPoint) const {
    const float scale = ScaleFactor();
    return {panelPoint.x * scale, _screenSize.y - panelPoint.y * scale};
}

void Panel::SetThemeStyleSheet(std::shared_ptr<const StyleSheet> theme) {
    _theme = std::move(theme);
    _root->MarkStyleStale();
}

void Panel::Layout() {
    const Engine::Vector2 size = PanelSize();
    const FlexLayout::RestyleResult restyle = FlexLayout::RestyleStale(*_root);
    _lastWork = {restyle.resolved, false};
    std::vector<FlexLayout::GeometryChange> changes;
    // Placing is skipped when no style changed, nobody asked for it and the size is the one last
    // arranged.
    if (restyle.changed || _layoutWanted || !_laidOut || !(size == _arrangedSize)) {
        // Cleared first: what a geometry handler changes asks for the next pass.
        _layoutWanted = false;
        changes = FlexLayout::Arrange(*_root, size);
        _arrangedSize = size;
        _lastWork.arranged = true;
    }
    // Set before any callback runs, so a handler that calls ClickAt does not start a nested first
    // layout.
    _laidOut = true;
    std::vector<Element*> changed;
    for (const FlexLayout::GeometryChange& change : changes) {
        changed.push_back(change.element);
    }
    Repaint(changed);
    for (const FlexLayout::GeometryChange& change : changes) {
        // An earlier handler may have destroyed the element or taken it out of this panel. The
        // token is tested first because the second test dereferences the pointer.
        if (change.life.expired() || change.element->GetPanel() != this) {
            continue;
        }
        Event event;
        event.type = EventType::GeometryChanged;
        event.target = change.element;
        event.oldRect = change.oldRect;
        event.newRect = change.newRect;
        Dispatch(event);
    }
    // After-layout work runs on every pass, even when nothing was placed again.
    RunScheduled(true);
}

// Changed elements are only flagged; the walk over the whole tree then paints every flagged one,
// including those flagged before this pass.
void Panel::Repaint(const std::vector<Element*>& changed) {
    for (Element* element : changed) {
        element->_repaintWanted = true;
    }
    std::vector<Element*> stack{_root.get()};
    while (!stack.empty()) {
        Element* element = stack.back();
        stack.pop_back();
        // Pushed last to first, so the first child comes off the stack first and siblings are
        // painted in order.
        for (int i = element->ChildCount() - 1; i >= 0; --i) {
            stack.push_back(element->ChildAt(i));
        }
        if (!element->_repaintWanted) {
            continue;
        }
        // Cleared before the callback, so a repaint asked for while painting is kept for the next
        // pass.
        element->_repaintWanted = false;
        if (!element->_paint) {
            continue;
        }
        // A new painter drops the old commands and resets colours and line state. If the callback
        // throws, what it recorded up to then stays.
        element->_painter = Painter2D();
        try {
            element->_paint(element->_painter);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("document: paint callback failed: ") + error.what());
        }
    }
}

Element* Panel::Pick(Engine::Vector2 panelPoint) {
    return PickIn(*_root, panelPoint);
}

// Goes through children last to first, so the later of two overlapping siblings wins, and tests
// the element itself only after them. A child that sticks out of its parent can still be hit, and
// a parent whose picking mode is not Position still lets its children be found.
Element* Panel::PickIn(Element& element, Engine::Vector2 point) {
    if (element.ResolvedStyle().display == Display::None || !element.Visible() || !element.HasLayout()) {
        return nullptr;
    }
    // A scroll view clips its content: what is scrolled out of its viewport
    // is not on screen there, so a press there never reaches it.
    if (dynamic_cast<const ScrollView*>(&element) != nullptr && !element.WorldBound().Contains(point)) {
        return nullptr;
    }
    for (int i = element.ChildCount() - 1; i >= 0; --i) {
        if (Element* hit = PickIn(*element.ChildAt(i), point)) {
            return hit;
        }
    }
    if (element.GetPickingMode() == PickingMode::Position && element.WorldBound().Contains(point)) {
        return &element;
    }
    return nullptr;
}

// A zero, negative or non-finite step leaves the clock alone, as an infinite one would make every
// delay run out for good; due work is still looked for.
void Panel::Tick(double deltaMilliseconds) {
    if (deltaMilliseconds > 0.0 && std::isfinite(deltaMilliseconds)) {
        _now += deltaMilliseconds;
    }
    RunScheduled(false);
}

void Panel::Update(double deltaMilliseconds) {
    Layout();
    Tick(deltaMilliseconds);
}

void Panel::RunScheduled(bool afterLayout) {
    struct Due {
        std::weak_ptr<const bool> life;
        std::shared_ptr<ScheduledItem> item;
    };
    // Due items are collected first and run afterwards, because an action may change the tree or
    // the scheduled lists being walked. What an action schedules waits for a later call.
    std::vector<Due> due;
    std::vector<Element*> stack{_root.get()};
    while (!stack.empty()) {
        Element* element = stack.back();
        stack.pop_back();
        std::erase_if(element->_scheduled, [](const auto& item) { return item->_done; });
        for (const auto& item : element->_scheduled) {
            // The delay counts from the first walk that sees the item, in either mode: seen at 100
            // with a delay of 50, it is due at 150.
            if (!item->_anchored) {
                item->_anchored = true;
                item->_anchorAt = _now;
            }
            if (item->_paused || item->_afterLayout != afterLayout) {
                continue;
            }
            if (afterLayout || _now >= item->_anchorAt + item->_delay) {
                due.push_back({element->LifeToken(), item});
            }
        }
        for (int i = element->ChildCount() - 1; i >= 0; --i) {
            stack.push_back(element->ChildAt(i));
        }
    }
    for (const Due& entry : due) {
        // An earlier action may have destroyed the element or paused this item.
        if (entry.life.expired() || entry.item->_paused || entry.item->_done) {
            continue;
        }
        // The next run counts from now, not from the missed due time: anchored at 0 with an
        // interval of 10, a tick to 35 runs it once and the next is due at 45. After-layout items
        // run once even if marked as repeating. Both branches act before the action, so a one-shot
        // that throws is not tried again.
        if (entry.item->_repeats && !afterLayout) {
            entry.item->_anchorAt = _now;
            entry.item->_delay = entry.item->_interval;
        } else {
            entry.item->_done = true;
        }
        try {
            if (entry.item->_action) {
                entry.item->_action();
            }
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("document: scheduled work failed: ") + error.what());
        } catch (...) {
            Engine::Log::Error("document: scheduled work failed with an unknown exception");
        }
    }
}

// Returns false only when the event was refused: no target, another panel, or input to a disabled
// element. A stopped or prevented event still returns true.
bool Panel::Dispatch(Event& event) {
    Element* target = event.target;
    if (target == nullptr || target->GetPanel() != this) {
        return false;
    }
    if (IsInput(event.type) && !target->EnabledInHierarchy()) {
        return false;
    }
    struct Stop {
        Element* element;
        std::weak_ptr<const bool> life;
    };
    // The route is fixed before any handler runs, so moving elements meanwhile does not change it;
    // destroyed ones are skipped.
    std::vector<Stop> path;  // target first, root last
    for (Element* e = target; e != nullptr; e = e->Parent()) {
        path.push_back({e, e->LifeToken()});
    }
    const auto visit = [&event](const Stop& stop, Phase phase) {
        if (stop.life.expired()) {
            return;
        }
        event.currentTarget = stop.element;
        event.phase = phase;
        stop.element->HandleEvent(event);
    };
    // The target is visited in both phases. Stopping here also skips the whole way up, so the
    // target may not see the event at all.
    for (auto it = path.rbegin(); it != path.rend() && !event.propagationStopped; ++it) {
        visit(*it, Phase::TrickleDown);
    }
    for (auto it = path.begin(); it != path.end() && !event.propagationStopped; ++it) {
        visit(*it, Phase::BubbleUp);
    }
    // Stopping propagation does not hold back default actions; only defaultPrevented does.
    if (event.defaultPrevented) {
        return true;
    }
    for (const Stop& stop : path) {
        if (stop.life.expired()) {
            continue;
        }
        event.currentTarget = stop.element;
        try {
            // Asked from the target upwards until one element reports that it handled the event.
            if (stop.element->ExecuteDefaultAction(event)) {
                break;
            }
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("document: default action failed: ") + error.what());
            break;
        }
    }
    return true;
}

void Panel::SendPointer(EventType type, Element* target, Engine::Vector2 point, int pointerId, int button,
                        PointerType pointerType) {
    Event event;
    event.type = type;
    event.target = target;
    event.pointerId = pointerId;
    event.button = button;
    event.pointerType = pointerType;
    event.position = point;
    Dispatch(event);
}

void Panel::PointerDown(Engine::Vector2 point, int pointerId, int button, PointerType type) {
    Element* target = CapturingElement(pointerId);
    if (target == nullptr) {
        target = Pick(point);
    }
    if (target == nullptr) {
        return;
    }
    const std::weak_ptr<const bool> life = target->LifeToken();
    Element* focusable = target;
    while (focusable != nullptr && !focusable->Focusable()) {
        focusable = focusable->Parent();
    }
    // Pressing where no ancestor is focusable clears the focus, while a disabled focusable
    // ancestor leaves it where it was.
    if (focusable == nullptr || focusable->EnabledInHierarchy()) {
        Focus(focusable);
    }
    // Focus handlers have run by now and may have destroyed the target.
    if (life.expired()) {
        return;
    }
    _pressed[pointerId] = target;
    SendPointer(EventType::PointerDown, target, point, pointerId, button, type);
}

void Panel::PointerMove(Engine::Vector2 point, int pointerId, PointerType type) {
    Element* target = CapturingElement(pointerId);
    if (target == nullptr) {
        target = Pick(point);
    }
    if (target != nullptr) {
        SendPointer(EventType::PointerMove, target, point, pointerId, 0, type);
    }
}

void Panel::PointerUp(Engine::Vector2 point, int pointerId, int button, PointerType type) {
    Element* target = CapturingElement(pointerId);
    if (target == nullptr) {
        target = Pick(point);
    }
    Element* pressed = nullptr;
    // The press ends here whatever follows, so a release over nothing leaves no entry behind for a
    // later click.
    if (const auto found = _pressed.find(pointerId); found != _pressed.end()) {
        pressed = found->second;
        _pressed.erase(found);
    }
    if (target == nullptr) {
        return;
    }
    const std::weak_ptr<const bool> pressedLife =
        pressed != nullptr ? pressed->LifeToken() : std::weak_ptr<const bool>();
    SendPointer(EventType::PointerUp, target, point, pointerId, button, type);
    if (pressed == nullptr || pressedLife.expired()) {
        return;
    }
    // Released over the pressed element (or something inside it): a click.
    Element* over = Pick(point);
    // Picks again, as the PointerUp handlers may have changed the tree. The click goes to the
    // pressed element, not to the child under the pointer, and capture does not count as being
    // over it.
    if (over != nullptr && pressed->Contains(over)) {
        SendPointer(EventType::Click, pressed, point, pointerId, button, type);
    }
}

// The press is dropped first, so a later release makes no click. Only a capturing element is told;
// if its handler already let go, ReleasePointer finds nothing to do.
void Panel::PointerCancel(int pointerId) {
    _pressed.erase(pointerId);
    if (Element* captured = CapturingElement(pointerId)) {
        SendPointer(EventType::PointerCancel, captured, {}, pointerId, 0, PointerType::Mouse);
        ReleasePointer(pointerId, captured);
    }
}

void Panel::ClickAt(Engine::Vector2 point, int pointerId) {
    if (!_laidOut) {
        Layout();
    }
    PointerDown(point, pointerId);
    PointerUp(point, pointerId);
}

// Goes through picking at the centre, so an element lying on top there takes the click. SendClick
// aims straight at the element instead, with no press, release or focus change, and works before
// layout.
void Panel::Click(Element& element) {
    if (!_laidOut) {
        Layout();
    }
    ClickAt(element.WorldBound().Center());
}

bool Panel::SendClick(Element& element) {
    Event click;
    click.type = EventType::Click;
    click.target = &element;
    if (element.HasLayout()) {
        click.position = element.WorldBound().Center();
    }
    return Dispatch(click);
}

Element* Panel::KeyTarget() {
    return _focused != nullptr ? _focused : _root.get();
}

void Panel::KeyDown(KeyCode key, char character) {
    Element* target = KeyTarget();
    const std::weak_ptr<const bool> life = target->LifeToken();
    Event event;
    event.type = EventType::KeyDown;
    event.target = target;
    event.keyCode = key;
    event.character = character;
    // Escape and Return become navigation events only if the key event was delivered, not
    // prevented, and its target still exists. Navigation looks up the key target afresh, so it
    // follows a focus change made by a handler.
    if (!Dispatch(event) || event.defaultPrevented || life.expired()) {
        return;
    }
    if (key == KeyCode::Escape) {
        NavigationCancel();
    } else if ((key == KeyCode::Return || key == KeyCode::KeypadEnter) &&
               dynamic_cast<TextField*>(target) == nullptr) {
        NavigationSubmit();
    }
}

void Panel::TypeText(std::string_view text) {
    auto* field = dynamic_cast<TextField*>(_focused);
    // Typed text does not pass through Dispatch, so the enabled check is made here; with no text
    // field focused the text is dropped.
    if (field != nullptr && field->EnabledInHierarchy()) {
        field->InsertTyped(text);
    }
}

void Panel::NavigationSubmit() {
    Event event;
    event.type = EventType::NavigationSubmit;
    event.target = KeyTarget();
    Dispatch(event);
}

void Panel::NavigationCancel() {
    Event event;
    event.type = EventType::NavigationCancel;
    event.target = KeyTarget();
    Dispatch(event);
}

void Panel::Focus(Element* element) {
    if (element == _focused) {
        return;
    }
    if (element != nullptr &&
        (element->GetPanel() != this || !element->Focusable() || !element->EnabledInHierarchy())) {
        return;
    }
    Element* old = _focused;
    // Switched before either event, so handlers already see the new focus.
    _focused = element;
    if (old != nullptr) {
        Event out;
        out.type = EventType::FocusOut;
        out.target = old;
        Dispatch(out);
    }
    // A FocusOut handler may have moved the focus on or destroyed the element, and then no FocusIn
    // is sent.
    if (element != nullptr && _focused == element) {
        Event in;
        in.type = EventType::FocusIn;
        in.target = element;
        Dispatch(in);
    }
}

void Panel::CapturePointer(int pointerId, Element* element) {
    if (element == nullptr || element->GetPanel() != this) {
        return;
    }
    Element* old = CapturingElement(pointerId);
    if (old == element) {
        return;
    }
    // Replaced before the old holder is told, so a ReleasePointer call from its handler no longer
    // matches and cannot undo the new capture.
    _captures[pointerId] = element;
    if (old != nullptr) {
        Event out;
        out.type = EventType::PointerCaptureOut;
        out.target = old;
        out.pointerId = pointerId;
        Dispatch(out);
    }
}

void Panel::ReleasePointer(int pointerId, Element* element) {
    const auto found = _captures.find(pointerId);
    if (found == _captures.end() || found->second != element) {
        return;
    }
    // Erased before the event, so a handler may capture the pointer again and keep it.
    _captures.erase(found);
    Event out;
    out.type = EventType::PointerCaptureOut;
    out.target = element;
    out.pointerId = pointerId;
    Dispatch(out);
}

Element* Panel::CapturingElement(int pointerId) const {
    const auto found = _captures.find(pointerId);
    return found != _captures.end() ? found->second : nullptr;
}

// Compares pointers without dereferencing them and sends no FocusOut or PointerCaptureOut.
void Panel::OnElementGone(Element* element) {
    if (_focused == element) {
        _focused = nullptr;
    }
    std::erase_if(_captures, [element](const auto& entry) { return entry.second == element; });
    std::erase_if(_pressed, [element](const auto& entry) { return entry.second == element; });
}

}  // namespace Platform::UI::Document
