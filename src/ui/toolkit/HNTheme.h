/*
 * Gathers the shared look as compile-time constants and holds no state. Fonts are runtime objects,
 * so only their names are constants, and the accessors turn those names into assets on request.
 */
#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
// A forward declaration is enough for the shared pointers returned below; code that uses a font's
// members needs the full header.
class FontAsset;
}

namespace HN::UI {

using Platform::Engine::Color;

// The colours, sizes, fonts and reference resolution every code-built widget shares.
// Sizes are canvas units of the 1500 x 700 reference; colours RGBA 0..1.
class HNTheme {
public:
    static constexpr Color PanelBg{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color PanelBorder{0.0f, 0.0f, 0.0f, 1.0f};
    // Black at 0.6 alpha, which lets 40 percent of what lies behind show through.
    static constexpr Color DimBackground{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr Color TextDark{0.1f, 0.1f, 0.1f, 1.0f};
    static constexpr Color TextWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color Primary{1.0f, 0.62f, 0.11f, 1.0f};
    static constexpr Color Positive{0.3f, 0.78f, 0.31f, 1.0f};
    static constexpr Color Negative{0.9f, 0.25f, 0.21f, 1.0f};
    static constexpr Color Accent{0.25f, 0.56f, 0.96f, 1.0f};
    static constexpr Color Gold{1.0f, 0.84f, 0.25f, 1.0f};

    static constexpr float PanelCornerRadius = 25.0f;
    static constexpr float PanelBorderWidth = 3.0f;
    static constexpr float FontSizeTitle = 64.0f;
    static constexpr float FontSizeHeading = 44.0f;
    static constexpr float FontSizeBody = 32.0f;
    static constexpr float FontSizeSmall = 24.0f;
    // A time, not a size in canvas units like the values above.
    static constexpr float PopupAnimationDuration = 0.3f;
    // An opacity in 0..1.
    static constexpr float TabInactiveAlpha = 0.58f;
    // The sizes above are expressed against this resolution, whose ratio is about 2.14, so
    // changing it changes what they mean.
    static constexpr Platform::Engine::Vector2 ReferenceResolution{1500.0f, 700.0f};

    static constexpr const char* FontBodyName = "Fredoka-Regular SDF";
    // The weights are shifted by a step: Bold here is the SemiBold asset, and Black is the Bold
    // one. Each name is also the key of the font cache.
    static constexpr const char* FontBoldName = "Fredoka-SemiBold SDF";
    static constexpr const char* FontBlackName = "Fredoka-Bold SDF";
    static constexpr const char* FontDisplayName = "Jumps Winter SDF";
    static constexpr const char* FontPromoName = "Spicy Sale SDF";

    // Each through HNUIAssets::LoadFont (the default font when one is missing).
    static std::shared_ptr<Platform::UI::Canvas::FontAsset> FontBody();
    static std::shared_ptr<Platform::UI::Canvas::FontAsset> FontBold();
    static std::shared_ptr<Platform::UI::Canvas::FontAsset> FontBlack();
    static std::shared_ptr<Platform::UI::Canvas::FontAsset> FontDisplay();
    static std::shared_ptr<Platform::UI::Canvas::FontAsset> FontPromo();
};

}  // namespace HN::UI
