#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/Graphic.h"

namespace Platform::UI::Canvas {

class FontAsset;

// Horizontal bits (left 1, centre 2, right 4) joined with vertical ones
// (top 256, middle 512, bottom 1024, midline 4096).
enum class TextAlignment : int {
    TopLeft = 257,
    Top = 258,
    TopRight = 260,
    Left = 513,
    Center = 514,
    Right = 516,
    BottomLeft = 1025,
    Bottom = 1026,
    BottomRight = 1028,
    MidlineLeft = 4097,
    Midline = 4098,
    MidlineRight = 4100,
};

enum class TextOverflow : int { Overflow = 0, Truncate = 1, Ellipsis = 2 };
enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, Underline = 4 };

// A text on a canvas. Headless, its preferred size is an estimate: half the
// font size per character of the longest line, line spacing times the font
// size per line.
class Text : public Graphic {
public:
    std::string text;
    std::string font;                      // font asset path; empty for the built-in font
    std::shared_ptr<FontAsset> fontAsset;  // null: the text renderer's default font
    float fontSize = 14.0f;
    int fontStyle = static_cast<int>(FontStyle::Normal);
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;
    bool autoSize = false;
    float autoSizeMin = 10.0f;
    float autoSizeMax = 72.0f;
    float lineSpacing = 1.2f;  // in font sizes
    Engine::Color outlineColor = Engine::Color::Black();
    float outlineWidth = 0.0f;
    Engine::Color underlayColor = Engine::Color::Clear();
    Engine::Vector2 underlayOffset;
    float underlaySoftness = 0.0f;

    // The font this text draws with: its own, else the default one (null when neither exists).
    std::shared_ptr<FontAsset> EffectiveFont() const;
    bool Bold() const { return (fontStyle & static_cast<int>(FontStyle::Bold)) != 0; }
    Engine::Vector2 PreferredSize() const;
    float PreferredWidth() const { return PreferredSize().x; }
};

}  // namespace Platform::UI::Canvas
