#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/document/Length.h"

namespace Platform::UI::Document {

enum class Display : int { Flex = 0, None = 1 };
enum class Position : int { Relative = 0, Absolute = 1 };
enum class FlexDirection : int { Column = 0, Row = 1 };
enum class Justify : int { FlexStart = 0, Center = 1, FlexEnd = 2, SpaceBetween = 3 };
enum class Align : int { Stretch = 0, FlexStart = 1, Center = 2, FlexEnd = 3 };
enum class ScaleMode : int { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };
enum class WhiteSpace : int { Normal = 0, NoWrap = 1 };

struct Edges {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool operator==(const Edges&) const = default;
};

// An element's inline style: what its template or code set on it. Layout
// reads the box properties; the rest is kept for screens and tests to read.
struct Style {
    Display display = Display::Flex;
    Position position = Position::Relative;
    FlexDirection flexDirection = FlexDirection::Column;
    Justify justifyContent = Justify::FlexStart;
    Align alignItems = Align::Stretch;
    float flexGrow = 0.0f;
    float flexShrink = 1.0f;
    Length left;
    Length top;
    Length right;
    Length bottom;
    Length width;
    Length height;
    Edges margin;
    Edges padding;

    float opacity = 1.0f;
    Engine::Vector2 translate;  // pixels
    Engine::Vector2 scale = Engine::Vector2::One();
    float rotate = 0.0f;  // degrees

    std::string backgroundImage;  // resource path of a sprite or texture; empty for none
    ScaleMode backgroundScaleMode = ScaleMode::StretchToFill;
    Engine::Color backgroundTint = Engine::Color::White();
    Edges sliceMargins;
    float sliceScale = 1.0f;

    std::string font;
    float fontSize = 14.0f;
    Engine::Color color = Engine::Color::Black();
    WhiteSpace whiteSpace = WhiteSpace::Normal;

    bool operator==(const Style&) const = default;
};

}  // namespace Platform::UI::Document
