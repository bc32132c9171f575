#include "platform/ui/document/Element.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/ui/document/AttributeValues.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/StyleCascade.h"
#include "platform/ui/document/StyleParser.h"
#include "platform/ui/document/StyleSheet.h"

namespace Platform::UI::Document {

Element::Element() : _life(std::make_shared<const bool>(true)) {}

Element::~Element() {
    // Children go first, so each tells the panel before its parent does.
    _children.clear();
    if (_panel != nullptr) {
        _panel->OnElementGone(this);
    }
}

void Element::SetName(std::string name) {
    if (name != _name) {
        _name = std::move(name);
        MarkStyleStale();
    }
}

void Element::AddToClassList(const std::string& className) {
    if (!className.empty() && !ClassListContains(className)) {
        _classes.push_back(className);
        MarkStyleStale();
    }
}

void Element::RemoveFromClassList(const std::string& className) {
    if (std::erase(_classes, className) > 0) {
        MarkStyleStale();
    }
}

void Element::MarkStyleStale() {
    _styleStale = true;
    MarkLayoutDirty();
}

void Element::MarkLayoutDirty() {
    if (_panel != nullptr) {
        _panel->WantLayout();
    }
}

void Element::ToggleInClassList(const std::string& className) {
    EnableInClassList(className, !ClassListContains(className));
}

void Element::EnableInClassList(const std::string& className, bool enable) {
    if (enable) {
        AddToClassList(className);
    } else {
        RemoveFromClassList(className);
    }
}

bool Element::ClassListContains(std::string_view className) const {
    return std::find(_classes.begin(), _classes.end(), className) != _classes.end();
}

bool Element::IsDisplayed() const {
    for (const Element* e = this; e != nullptr; e = e->_parent) {
        if (StyleCascade::Compute(*e).display == Display::None) {
            return false;
        }
    }
    return true;
}

bool Element::EnabledInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->_parent) {
        if (!e->_enabled) {
            return false;
        }
    }
    return true;
}

Element* Element::Add(std::unique_ptr<Element> child) {
    Element* container = ContentContainer();
    return container->InsertHere(container->ChildCount(), std::move(child));
}

Element* Element::Insert(int index, std::unique_ptr<Element> child) {
    return ContentContainer()->InsertHere(index, std::move(child));
}

Element* Element::AddOwnPart(std::unique_ptr<Element> child) {
    return InsertHere(ChildCount(), std::move(child));
}

Element* Element::InsertHere(int index, std::unique_ptr<Element> child) {
    if (child == nullptr) {
        return nullptr;
    }
    if (child->Contains(this)) {
        Engine::Log::Error("document: an element cannot be added under itself");
        return nullptr;
    }
    if (child->_parent != nullptr) {
        Engine::Log::Error("document: an element that has a parent cannot be added elsewhere");
        return nullptr;
    }
    index = std::clamp(index, 0, ChildCount());
    Element* raw = child.get();
    raw->_parent = this;
    _children.insert(_children.begin() + index, std::move(child));
    raw->SetPanel(_panel);
    // Selectors read the ancestors, which are new.
    raw->MarkStyleStale();
    MarkLayoutDirty();
    return raw;
}

std::unique_ptr<Element> Element::RemoveFromHierarchy() {
    if (_parent == nullptr) {
        return nullptr;
    }
    Element* parent = _parent;
    const auto it = std::find_if(parent->_children.begin(), parent->_children.end(),
                                 [this](const std::unique_ptr<Element>& c) { return c.get() == this; });
    std::unique_ptr<Element> self = std::move(*it);
    parent->_children.erase(it);
    parent->MarkLayoutDirty();
    _parent = nullptr;
    SetPanel(nullptr);
    MarkStyleStale();
    return self;
}

void Element::Remove(Element* child) {
    Element* container = ContentContainer();
    if (child == nullptr || child->_parent != container) {
        return;
    }
    std::unique_ptr<Element> removed = child->RemoveFromHierarchy();
}

void Element::Clear() {
    Element* container = ContentContainer();
    while (!container->_children.empty()) {
        std::unique_ptr<Element> removed = container->_children.back()->RemoveFromHierarchy();
    }
}

Element* Element::ChildAt(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<size_t>(index)].get();
}

int Element::IndexOf(const Element* child) const {
    for (int i = 0; i < ChildCount(); ++i) {
        if (_children[static_cast<size_t>(i)].get() == child) {
            return i;
        }
    }
    return -1;
}

bool Element::Contains(const Element* element) const {
    for (const Element* e = element; e != nullptr; e = e->_parent) {
        if (e == this) {
            return true;
        }
    }
    return false;
}

void Element::BringToFront() {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const std::unique_ptr<Element>& c) { return c.get() == this; });
    std::rotate(it, it + 1, siblings.end());
    MarkLayoutDirty();
}

void Element::SendToBack() {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const std::unique_ptr<Element>& c) { return c.get() == this; });
    std::rotate(siblings.begin(), it, it + 1);
    MarkLayoutDirty();
}

void Element::SetPanel(Panel* panel) {
    if (_panel == panel) {
        return;
    }
    if (_panel != nullptr && Contains(_panel->FocusedElement())) {
        _panel->Focus(nullptr);  // the focused element leaves: it loses focus first, while still attached
    }
    for (const auto& child : _children) {
        child->SetPanel(panel);
    }
    if (_panel != nullptr) {
        Panel* old = _panel;
        Event detach;
        detach.type = EventType::DetachFromPanel;
        detach.target = this;
        detach.currentTarget = this;
        HandleEvent(detach);
        old->OnElementGone(this);
    }
    _panel = panel;
    _styleStale = true;  // another panel, another theme
    MarkLayoutDirty();
    for (const auto& item : _scheduled) {
        // Waits count on the new panel's clock, from now.
        item->_anchored = panel != nullptr;
        item->_anchorAt = panel != nullptr ? panel->NowMilliseconds() : 0.0;
    }
}

Element* Element::Q(std::string_view name) {
    return Q<Element>(name);
}

std::vector<Element*> Element::QueryByClass(std::string_view className) {
    return QueryAll<Element>({}, className);
}

Engine::Rect Element::ContentRect() const {
    const Edges& p = _resolvedStyle.padding;
    return {p.left, p.top, std::max(0.0f, _layout.width - p.left - p.right),
            std::max(0.0f, _layout.height - p.top - p.bottom)};
}

float Element::ResolvedWidth() const {
    return _hasLayout ? _layout.width : std::numeric_limits<float>::quiet_NaN();
}

float Element::ResolvedHeight() const {
    return _hasLayout ? _layout.height : std::numeric_limits<float>::quiet_NaN();
}

void Element::SetLayout(const Engine::Rect& layout, const Engine::Rect& worldBound) {
    _layout = layout;
    _worldBound = worldBound;
    _hasLayout = true;
}

std::uint64_t Element::RegisterCallback(EventType type, Handler handler, Phase phase) {
    const std::uint64_t id = ++_lastCallbackId;
    _callbacks.push_back({id, type, phase, std::move(handler)});
    return id;
}

void Element::UnregisterCallback(std::uint64_t id) {
    std::erase_if(_callbacks, [id](const Callback& c) { return c.id == id; });
}

void Element::HandleEvent(Event& event) {
    // A handler may register or unregister handlers, or destroy elements: walk a copy.
    const std::vector<Callback> snapshot = _callbacks;
    const std::weak_ptr<const bool> alive = _life;
    for (const Callback& callback : snapshot) {
        if (callback.type != event.type || callback.phase != event.phase) {
            continue;
        }
        try {
            callback.handler(event);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("document: event handler failed: ") + error.what());
        } catch (...) {
            Engine::Log::Error("document: event handler failed with an unknown exception");
        }
        if (alive.expired() || event.propagationStopped) {
            return;
        }
    }
}

void Element::Focus() {
    if (_panel != nullptr) {
        _panel->Focus(this);
    }
}

void Element::Blur() {
    if (_panel != nullptr && _panel->FocusedElement() == this) {
        _panel->Focus(nullptr);
    }
}

bool Element::IsFocused() const {
    return _panel != nullptr && _panel->FocusedElement() == this;
}

void Element::CapturePointer(int pointerId) {
    if (_panel != nullptr) {
        _panel->CapturePointer(pointerId, this);
    }
}

void Element::ReleasePointer(int pointerId) {
    if (_panel != nullptr) {
        _panel->ReleasePointer(pointerId, this);
    }
}

bool Element::HasPointerCapture(int pointerId) const {
    return _panel != nullptr && _panel->CapturingElement(pointerId) == this;
}

void Element::SetPaintCallback(std::function<void(Painter2D&)> paint) {
    _paint = std::move(paint);
    _repaintWanted = true;
}

void Element::AddStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    if (sheet != nullptr &&
        std::find(_styleSheets.begin(), _styleSheets.end(), sheet) == _styleSheets.end()) {
        _styleSheets.push_back(std::move(sheet));
        MarkStyleStale();
    }
}

bool Element::HasStyleSheet(std::string_view path) const {
    return std::any_of(_styleSheets.begin(), _styleSheets.end(),
                       [path](const auto& sheet) { return sheet->Path() == path; });
}

std::optional<std::string> Element::SetStyleProperty(const std::string& property, const std::string& value) {
    if (std::optional<std::string> error = StyleParser::ApplyProperty(_style, property, value)) {
        return error;
    }
    MarkStyleWritten(property);
    return std::nullopt;
}

void Element::MarkStyleWritten(const std::string& property) {
    if (std::find(_writtenProperties.begin(), _writtenProperties.end(), property) ==
        _writtenProperties.end()) {
        _writtenProperties.push_back(property);
        MarkStyleStale();
    }
}

void Element::UnmarkStyleWritten(const std::string& property) {
    if (std::erase(_writtenProperties, property) > 0) {
        MarkStyleStale();
    }
}

void Element::ResolveStyle() {
    _resolvedStyle = StyleCascade::Compute(*this);
    _inlineWhenResolved = _style;
    _styleStale = false;
}

Element::Restyle Element::ResolveStyleIfStale(bool selectorsChangedAbove) {
    const bool selectorsChanged = selectorsChangedAbove || _styleStale;
    if (!selectorsChanged && _style == _inlineWhenResolved) {
        return {};
    }
    const Style before = _resolvedStyle;
    ResolveStyle();
    return {true, !(before == _resolvedStyle), selectorsChanged};
}

std::shared_ptr<ScheduledItem> Element::Schedule(std::function<void()> action) {
    auto item = std::make_shared<ScheduledItem>(std::move(action));
    if (_panel != nullptr) {
        item->_anchored = true;
        item->_anchorAt = _panel->NowMilliseconds();
    }
    _scheduled.push_back(item);
    return item;
}

std::optional<std::string> Element::ApplyAttribute(const std::string& key, const std::string& value) {
    if (key == "name") {
        _name = value;
        return std::nullopt;
    }
    if (key == "class") {
        for (const std::string& className : AttributeValues::SplitWords(value)) {
            AddToClassList(className);
        }
        return std::nullopt;
    }
    if (key == "style") {
        std::vector<std::pair<std::string, std::string>> declarations;
        if (std::optional<std::string> error = StyleParser::SplitDeclarations(value, declarations)) {
            return error;
        }
        for (const auto& [property, propertyValue] : declarations) {
            if (std::optional<std::string> error = SetStyleProperty(property, propertyValue)) {
                return error;
            }
        }
        return std::nullopt;
    }
    if (key == "tooltip") {
        _tooltip = value;
        return std::nullopt;
    }
    if (key == "picking-mode") {
        if (value == "position") {
            _pickingMode = PickingMode::Position;
        } else if (value == "ignore") {
            _pickingMode = PickingMode::Ignore;
        } else {
            return "picking-mode must be position or ignore, not '" + value + "'";
        }
        return std::nullopt;
    }
    if (key == "enabled") {
        return AttributeValues::ReadBool(key, value, _enabled);
    }
    if (key == "focusable") {
        return AttributeValues::ReadBool(key, value, _focusable);
    }
    if (key == "visible") {
        return AttributeValues::ReadBool(key, value, _visible);
    }
    return "unknown attribute '" + key + "' on " + TypeName();
}

}  // namespace Platform::UI::Document
