#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/document/Event.h"
#include "platform/ui/document/Painter2D.h"
#include "platform/ui/document/ScheduledItem.h"
#include "platform/ui/document/Style.h"

namespace Platform::UI::Document {

class Panel;
class StyleSheet;

enum class PickingMode : int { Position = 0, Ignore = 1 };

// A node of a document tree: a name, style classes, an inline style, children
// it owns, and the layout its panel resolved. Controls derive from it, and so
// may a screen's own element types. Main thread only.
class Element {
public:
    Element();
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // The type name templates use ("Element", "Button", ...).
    virtual std::string TypeName() const { return "Element"; }

    // ---- identity and classes ----
    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    const std::vector<std::string>& Classes() const { return _classes; }
    void AddToClassList(const std::string& className);
    void RemoveFromClassList(const std::string& className);
    void ToggleInClassList(const std::string& className);
    void EnableInClassList(const std::string& className, bool enable);
    bool ClassListContains(std::string_view className) const;

    // ---- style and state ----
    // The inline style; what the element shows is ResolvedStyle (see StyleCascade).
    Style& GetStyle() { return _style; }
    const Style& GetStyle() const { return _style; }
    // Writes one inline property as a template would ("display", "flex"); it
    // then counts over style sheets even at its default value.
    std::optional<std::string> SetStyleProperty(const std::string& property, const std::string& value);
    // Counts an inline property over style sheets even at its default value
    // (for code that writes GetStyle() fields directly, such as tweens).
    void MarkStyleWritten(const std::string& property);
    // Stops counting a written inline property: with the inline value back at
    // its default, the style sheets' value shows again.
    void UnmarkStyleWritten(const std::string& property);
    const std::vector<std::string>& WrittenStyleProperties() const { return _writtenProperties; }
    // The style the last layout pass resolved from the sheets and the inline style.
    const Style& ResolvedStyle() const { return _resolvedStyle; }
    PickingMode GetPickingMode() const { return _pickingMode; }
    void SetPickingMode(PickingMode mode) { _pickingMode = mode; }
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    // Display (as the style sheets and inline styles resolve it now) is not
    // none here and on every parent.
    bool IsDisplayed() const;
    bool EnabledSelf() const { return _enabled; }
    // Enabled here and on every parent: a disabled element takes no input.
    bool EnabledInHierarchy() const;
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Focusable() const { return _focusable; }
    void SetFocusable(bool focusable) { _focusable = focusable; }
    const std::string& Tooltip() const { return _tooltip; }
    void SetTooltip(std::string tooltip) { _tooltip = std::move(tooltip); }

    // Style sheets whose rules apply to this element and everything under it.
    // Adding the same sheet twice keeps one.
    void AddStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    bool HasStyleSheet(std::string_view path) const;
    const std::vector<std::shared_ptr<const StyleSheet>>& StyleSheets() const { return _styleSheets; }

    // ---- tree ----
    // Adds to the end of this element's content container (itself for most
    // elements; a scroll view's content). Returns the added element.
    Element* Add(std::unique_ptr<Element> child);
    template <typename T, typename... Args>
    T* AddNew(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = child.get();
        Add(std::move(child));
        return raw;
    }
    Element* Insert(int index, std::unique_ptr<Element> child);
    // Takes this element out of its parent, handing over ownership (null at a root).
    std::unique_ptr<Element> RemoveFromHierarchy();
    // Destroys a direct child of the content container.
    void Remove(Element* child);
    void Clear();
    Element* Parent() const { return _parent; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Element* ChildAt(int index) const;
    int IndexOf(const Element* child) const;
    // True for a descendant (and for itself).
    bool Contains(const Element* element) const;
    void BringToFront();
    void SendToBack();
    Panel* GetPanel() const { return _panel; }
    bool IsAttachedToPanel() const { return _panel != nullptr; }
    virtual Element* ContentContainer() { return this; }

    // ---- queries (depth-first, this element included) ----
    Element* Q(std::string_view name);
    template <typename T>
    T* Q(std::string_view name = {}, std::string_view className = {});
    template <typename T>
    std::vector<T*> QueryAll(std::string_view name = {}, std::string_view className = {});
    std::vector<Element*> QueryByClass(std::string_view className);

    // ---- layout ----
    // Relative to the parent's top-left corner, before translate and scale.
    const Engine::Rect& LayoutRect() const { return _layout; }
    // Panel coordinates (y down), translate and scale applied.
    const Engine::Rect& WorldBound() const { return _worldBound; }
    Engine::Rect ContentRect() const;
    // NaN until the panel laid the element out.
    float ResolvedWidth() const;
    float ResolvedHeight() const;
    bool HasLayout() const { return _hasLayout; }
    // The size the element's own content asks for (text, for example).
    virtual Engine::Vector2 MeasureContent() const { return {}; }

    // ---- events ----
    using Handler = std::function<void(Event&)>;
    std::uint64_t RegisterCallback(EventType type, Handler handler, Phase phase = Phase::BubbleUp);
    void UnregisterCallback(std::uint64_t id);
    // Runs this element's handlers of the event's type and phase (a panel calls this).
    void HandleEvent(Event& event);
    // What the element does itself once its handlers ran, unless prevented.
    // True when it handled the event: the panel offers it to the target, then
    // to each parent in turn, until one handles it.
    virtual bool ExecuteDefaultAction(Event& event) {
        (void)event;
        return false;
    }

    // ---- focus and pointers (through the panel) ----
    void Focus();
    void Blur();
    bool IsFocused() const;
    void CapturePointer(int pointerId);
    void ReleasePointer(int pointerId);
    bool HasPointerCapture(int pointerId) const;

    // ---- painting ----
    // Draws the element's own vector content; the panel calls it after a
    // layout pass when the element is new, changed geometry or asked to repaint.
    void SetPaintCallback(std::function<void(Painter2D&)> paint);
    void MarkDirtyRepaint() { _repaintWanted = true; }
    // What the last paint drew.
    const Painter2D& LastPaint() const { return _painter; }

    // ---- scheduling ----
    std::shared_ptr<ScheduledItem> Schedule(std::function<void()> action);
    const std::vector<std::shared_ptr<ScheduledItem>>& ScheduledItems() const { return _scheduled; }

    // ---- attributes (templates) ----
    // Applies one template attribute; an error text when the attribute is
    // unknown for this type or its value is malformed.
    virtual std::optional<std::string> ApplyAttribute(const std::string& key, const std::string& value);

    // A liveness token: weak references to it expire when the element is destroyed.
    std::weak_ptr<const bool> LifeToken() const { return _life; }

    // For the layout pass only.
    void SetLayout(const Engine::Rect& layout, const Engine::Rect& worldBound);
    void ResolveStyle();
    // Resolves again only when something the style is made from changed since
    // the last time: this element's inline style, or what selectors read (its
    // classes, name, sheets, place in the tree or panel, or with
    // selectorsChangedAbove an ancestor's). Whether it resolved again, whether
    // the result differs, and whether what selectors read changed, so that
    // everything below must resolve again too.
    struct Restyle {
        bool resolved = false;
        bool changed = false;
        bool selectorsChanged = false;
    };
    Restyle ResolveStyleIfStale(bool selectorsChangedAbove);
    // What the layout reads changed (content, order, scrolling): the panel
    // lays the tree out again on its next pass.
    void MarkLayoutDirty();

protected:
    // Adds to this element itself, bypassing ContentContainer (a control's own parts).
    Element* AddOwnPart(std::unique_ptr<Element> child);

private:
    friend class Panel;

    struct Callback {
        std::uint64_t id;
        EventType type;
        Phase phase;
        Handler handler;
    };

    Element* InsertHere(int index, std::unique_ptr<Element> child);
    void MarkStyleStale();
    void SetPanel(Panel* panel);
    template <typename T>
    void Collect(std::vector<T*>& found, std::string_view name, std::string_view className, bool firstOnly);

    std::string _name;
    std::vector<std::string> _classes;
    Style _style;
    PickingMode _pickingMode = PickingMode::Position;
    bool _visible = true;
    bool _enabled = true;
    bool _focusable = false;
    std::string _tooltip;
    std::vector<std::shared_ptr<const StyleSheet>> _styleSheets;
    std::vector<std::string> _writtenProperties;
    Style _resolvedStyle;
    // The inline style as it was when last resolved: code may write it through GetStyle().
    Style _inlineWhenResolved;
    bool _styleStale = true;

    Element* _parent = nullptr;
    std::vector<std::unique_ptr<Element>> _children;
    Panel* _panel = nullptr;

    Engine::Rect _layout;
    Engine::Rect _worldBound;
    bool _hasLayout = false;

    std::vector<Callback> _callbacks;
    std::uint64_t _lastCallbackId = 0;
    std::vector<std::shared_ptr<ScheduledItem>> _scheduled;
    std::function<void(Painter2D&)> _paint;
    Painter2D _painter;
    bool _repaintWanted = false;
    std::shared_ptr<const bool> _life;
};

// ----- templates -----

template <typename T>
void Element::Collect(std::vector<T*>& found, std::string_view name, std::string_view className,
                      bool firstOnly) {
    if (T* typed = dynamic_cast<T*>(this); typed != nullptr && (name.empty() || _name == name) &&
                                           (className.empty() || ClassListContains(className))) {
        found.push_back(typed);
        if (firstOnly) {
            return;
        }
    }
    for (const auto& child : _children) {
        child->Collect(found, name, className, firstOnly);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

template <typename T>
T* Element::Q(std::string_view name, std::string_view className) {
    std::vector<T*> found;
    Collect(found, name, className, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> Element::QueryAll(std::string_view name, std::string_view className) {
    std::vector<T*> found;
    Collect(found, name, className, false);
    return found;
}

}  // namespace Platform::UI::Document
