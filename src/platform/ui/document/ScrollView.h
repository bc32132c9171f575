#pragma once

#include "platform/engine/EngineEvent.h"
#include "platform/ui/document/Element.h"

namespace Platform::UI::Document {

enum class ScrollerVisibility : int { Auto = 0, AlwaysVisible = 1, Hidden = 2 };

// A viewport over a taller content container. Children added to the view go
// into the content; the layout gives the content the height it needs and
// moves it up by the vertical scroll offset, which stays between 0 and the
// vertical scroller's high value (content height minus viewport height).
class ScrollView : public Element {
public:
    ScrollView();
    std::string TypeName() const override { return "ScrollView"; }

    Element* ContentContainer() override { return _content; }

    Engine::Vector2 ScrollOffset() const { return {0.0f, _vertical}; }
    // Raises VerticalValueChanged when the offset changes.
    void SetScrollOffset(const Engine::Vector2& offset);
    float VerticalValue() const { return _vertical; }
    void SetVerticalValue(float value) { SetScrollOffset({0.0f, value}); }
    float VerticalHighValue() const { return _verticalHigh; }
    void ScrollToTop() { SetVerticalValue(0.0f); }
    // Moves the offset as little as needed to show a laid-out descendant whole
    // (its top when it is taller than the viewport).
    void ScrollTo(const Element& child);
    float ViewportHeight() const { return _viewportHeight; }

    ScrollerVisibility HorizontalScrollerVisibility() const { return _horizontalVisibility; }
    void SetHorizontalScrollerVisibility(ScrollerVisibility v) { _horizontalVisibility = v; }
    ScrollerVisibility VerticalScrollerVisibility() const { return _verticalVisibility; }
    void SetVerticalScrollerVisibility(ScrollerVisibility v) { _verticalVisibility = v; }
    // Whether the vertical scroller shows: content taller than the viewport, or forced.
    bool VerticalScrollerShown() const;

    // new offset
    Engine::EngineEvent<float> VerticalValueChanged;

    // For the layout pass.
    void OnContentLaidOut(float contentHeight, float viewportHeight);

    std::optional<std::string> ApplyAttribute(const std::string& key, const std::string& value) override;

private:
    Element* _content = nullptr;
    float _vertical = 0.0f;
    float _verticalHigh = 0.0f;
    float _viewportHeight = 0.0f;
    bool _laidOut = false;
    ScrollerVisibility _horizontalVisibility = ScrollerVisibility::Auto;
    ScrollerVisibility _verticalVisibility = ScrollerVisibility::Auto;
};

}  // namespace Platform::UI::Document
