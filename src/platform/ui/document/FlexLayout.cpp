#include "platform/ui/document/FlexLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/document/Element.h"
#include "platform/ui/document/ScrollView.h"

namespace Platform::UI::Document {
namespace {

// Styles resolve once per pass, before anything measures.
void ResolveStyles(Element& root) {
    std::vector<Element*> stack{&root};
    while (!stack.empty()) {
        Element* element = stack.back();
        stack.pop_back();
        element->ResolveStyle();
        for (int i = 0; i < element->ChildCount(); ++i) {
            stack.push_back(element->ChildAt(i));
        }
    }
}

using Engine::Rect;
using Engine::Vector2;

bool InFlow(const Element& child) {
    return child.ResolvedStyle().display != Display::None &&
           child.ResolvedStyle().position == Position::Relative;
}

bool IsColumn(const Element& element) {
    return element.ResolvedStyle().flexDirection == FlexDirection::Column;
}

float Main(const Vector2& v, bool column) {
    return column ? v.y : v.x;
}

float Cross(const Vector2& v, bool column) {
    return column ? v.x : v.y;
}

float MarginMain(const Edges& m, bool column) {
    return column ? m.top + m.bottom : m.left + m.right;
}

float MarginCross(const Edges& m, bool column) {
    return column ? m.left + m.right : m.top + m.bottom;
}

float NonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// The size the children (in flow) and the element's own content ask for, padding included.
Vector2 ContentSize(const Element& element, Vector2 ownContent) {
    const bool column = IsColumn(element);
    float main = 0.0f;
    float cross = 0.0f;
    for (int i = 0; i < element.ChildCount(); ++i) {
        const Element& child = *element.ChildAt(i);
        if (!InFlow(child)) {
            continue;
        }
        const Vector2 size = FlexLayout::Measure(child, ownContent);
        const Edges& m = child.ResolvedStyle().margin;
        main += Main(size, column) + MarginMain(m, column);
        cross = std::max(cross, Cross(size, column) + MarginCross(m, column));
    }
    Vector2 children = column ? Vector2(cross, main) : Vector2(main, cross);
    const Vector2 own = element.MeasureContent();
    const Edges& p = element.ResolvedStyle().padding;
    return {std::max(children.x, own.x) + p.left + p.right, std::max(children.y, own.y) + p.top + p.bottom};
}

class Pass {
public:
    std::vector<FlexLayout::GeometryChange> changes;

    void Place(Element& element, const Rect& rect, Vector2 parentWorld) {
        const Style& style = element.ResolvedStyle();
        const Vector2 world = parentWorld + rect.Position() + style.translate;
        const float width = rect.width * style.scale.x;
        const float height = rect.height * style.scale.y;
        const Rect bound(world.x + (rect.width - width) * 0.5f, world.y + (rect.height - height) * 0.5f,
                         width, height);
        const Rect old = element.LayoutRect();
        const bool had = element.HasLayout();
        element.SetLayout(rect, bound);
        if (!had || old != rect) {
            changes.push_back({&element, element.LifeToken(), old, rect});
        }
        if (auto* scrollView = dynamic_cast<ScrollView*>(&element)) {
            LayOutScrollView(*scrollView, world);
        } else {
            LayOutChildren(element, world);
        }
    }

    void LayOutChildren(Element& element, Vector2 world) {
        const Style& style = element.ResolvedStyle();
        const Rect box = element.LayoutRect();
        const Rect content = element.ContentRect();
        const bool column = IsColumn(element);
        const Vector2 contentSize = content.Size();

        struct Line {
            Element* child;
            float main;
            float cross;
        };
        std::vector<Line> lines;
        float used = 0.0f;
        float growTotal = 0.0f;
        float shrinkTotal = 0.0f;
        for (int i = 0; i < element.ChildCount(); ++i) {
            Element& child = *element.ChildAt(i);
            if (child.ResolvedStyle().display == Display::None) {
                continue;
            }
            if (child.ResolvedStyle().position == Position::Absolute) {
                PlaceAbsolute(child, box, content, world);
                continue;
            }
            const Style& cs = child.ResolvedStyle();
            const Vector2 measured = FlexLayout::Measure(child, contentSize);
            const Length& crossLength = column ? cs.width : cs.height;
            float cross = Cross(measured, column);
            if (crossLength.IsAuto() && style.alignItems == Align::Stretch) {
                cross = NonNegative(Cross(contentSize, column) - MarginCross(cs.margin, column));
            }
            const float main = Main(measured, column);
            lines.push_back({&child, main, cross});
            used += main + MarginMain(cs.margin, column);
            growTotal += cs.flexGrow;
            shrinkTotal += cs.flexShrink * main;
        }

        float free = Main(contentSize, column) - used;
        if (free > 0.0f && growTotal > 0.0f) {
            for (Line& line : lines) {
                line.main += free * line.child->ResolvedStyle().flexGrow / growTotal;
            }
            free = 0.0f;
        } else if (free < 0.0f && shrinkTotal > 0.0f) {
            for (Line& line : lines) {
                line.main = NonNegative(line.main + free * line.child->ResolvedStyle().flexShrink *
                                                        line.main / shrinkTotal);
            }
            free = 0.0f;
        }

        float cursor = 0.0f;
        float gap = 0.0f;
        const float slack = std::max(0.0f, free);
        switch (style.justifyContent) {
            case Justify::FlexStart:
                break;
            case Justify::Center:
                cursor = slack * 0.5f;
                break;
            case Justify::FlexEnd:
                cursor = slack;
                break;
            case Justify::SpaceBetween:
                gap = lines.size() > 1 ? slack / static_cast<float>(lines.size() - 1) : 0.0f;
                break;
        }

        for (const Line& line : lines) {
            const Edges& m = line.child->ResolvedStyle().margin;
            const float marginStart = column ? m.top : m.left;
            const float crossStart = column ? m.left : m.top;
            const float crossRoom = Cross(contentSize, column) - line.cross - MarginCross(m, column);
            float crossPos = crossStart;
            if (style.alignItems == Align::Center) {
                crossPos = crossStart + crossRoom * 0.5f;
            } else if (style.alignItems == Align::FlexEnd) {
                crossPos = crossStart + crossRoom;
            }
            const float mainPos = cursor + marginStart;
            const Rect rect = column ? Rect(content.x + crossPos, content.y + mainPos, line.cross, line.main)
                                     : Rect(content.x + mainPos, content.y + crossPos, line.main, line.cross);
            Place(*line.child, rect, world);
            cursor += line.main + MarginMain(m, column) + gap;
        }
    }

    void PlaceAbsolute(Element& child, const Rect& box, const Rect& content, Vector2 world) {
        const Style& cs = child.ResolvedStyle();
        const Vector2 measured = FlexLayout::Measure(child, box.Size());
        float width = measured.x;
        float height = measured.y;
        if (cs.width.IsAuto() && !cs.left.IsAuto() && !cs.right.IsAuto()) {
            width = NonNegative(box.width - cs.left.Resolve(box.width, 0.0f) -
                                cs.right.Resolve(box.width, 0.0f) - cs.margin.left - cs.margin.right);
        }
        if (cs.height.IsAuto() && !cs.top.IsAuto() && !cs.bottom.IsAuto()) {
            height = NonNegative(box.height - cs.top.Resolve(box.height, 0.0f) -
                                 cs.bottom.Resolve(box.height, 0.0f) - cs.margin.top - cs.margin.bottom);
        }
        float x = content.x + cs.margin.left;
        if (!cs.left.IsAuto()) {
            x = cs.left.Resolve(box.width, 0.0f) + cs.margin.left;
        } else if (!cs.right.IsAuto()) {
            x = box.width - cs.right.Resolve(box.width, 0.0f) - cs.margin.right - width;
        }
        float y = content.y + cs.margin.top;
        if (!cs.top.IsAuto()) {
            y = cs.top.Resolve(box.height, 0.0f) + cs.margin.top;
        } else if (!cs.bottom.IsAuto()) {
            y = box.height - cs.bottom.Resolve(box.height, 0.0f) - cs.margin.bottom - height;
        }
        Place(child, Rect(x, y, width, height), world);
    }

    void LayOutScrollView(ScrollView& view, Vector2 world) {
        Element& contentContainer = *view.ContentContainer();
        const Rect viewport = view.ContentRect();
        const Vector2 measured = FlexLayout::Measure(contentContainer, {viewport.width, 0.0f});
        const float contentHeight = std::max(viewport.height, measured.y);
        view.OnContentLaidOut(contentHeight, viewport.height);
        const Vector2 offset = view.ScrollOffset();
        Place(contentContainer,
              Rect(viewport.x - offset.x, viewport.y - offset.y, viewport.width, contentHeight), world);
        for (int i = 0; i < view.ChildCount(); ++i) {
            Element& part = *view.ChildAt(i);
            if (&part != &contentContainer && part.ResolvedStyle().display != Display::None) {
                PlaceAbsolute(part, view.LayoutRect(), viewport, world);
            }
        }
    }
};

}  // namespace

Vector2 FlexLayout::Measure(const Element& element, Vector2 parentContent) {
    const Style& style = element.ResolvedStyle();
    float width = style.width.Resolve(parentContent.x, NAN);
    float height = style.height.Resolve(parentContent.y, NAN);
    if (std::isnan(width) || std::isnan(height)) {
        const Edges& p = style.padding;
        const Vector2 own(
            std::isnan(width) ? parentContent.x - p.left - p.right : width - p.left - p.right,
            std::isnan(height) ? parentContent.y - p.top - p.bottom : height - p.top - p.bottom);
        const Vector2 content = ContentSize(element, {NonNegative(own.x), NonNegative(own.y)});
        if (std::isnan(width)) {
            width = content.x;
        }
        if (std::isnan(height)) {
            height = content.y;
        }
    }
    return {NonNegative(width), NonNegative(height)};
}

std::vector<FlexLayout::GeometryChange> FlexLayout::Run(Element& root, Vector2 size) {
    ResolveStyles(root);
    return Arrange(root, size);
}

FlexLayout::RestyleResult FlexLayout::RestyleStale(Element& root) {
    struct Visit {
        Element* element;
        bool selectorsChangedAbove;
    };
    RestyleResult result;
    std::vector<Visit> stack{{&root, false}};
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        const Element::Restyle restyle = visit.element->ResolveStyleIfStale(visit.selectorsChangedAbove);
        result.resolved += restyle.resolved ? 1 : 0;
        result.changed = result.changed || restyle.changed;
        for (int i = 0; i < visit.element->ChildCount(); ++i) {
            stack.push_back({visit.element->ChildAt(i), restyle.selectorsChanged});
        }
    }
    return result;
}

std::vector<FlexLayout::GeometryChange> FlexLayout::Arrange(Element& root, Vector2 size) {
    Pass pass;
    pass.Place(root, Rect(0.0f, 0.0f, NonNegative(size.x), NonNegative(size.y)), Vector2());
    return std::move(pass.changes);
}

}  // namespace Platform::UI::Document
