#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace HN::UI {

// The numbers a document-hosted popup works out: the "Safe" element's insets,
// the "Reveal" scale during the fade, the slice margins of a skin and the
// document's sort order.
class ToolkitPopupRules {
public:
    static constexpr float SafeMargin = 24.0f;
    static constexpr int DefaultSortOrder = 300;
    static constexpr const char* SocialProgressionFolder = "UI/SocialProgression/";

    struct Insets {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    struct PixelRect {
        float x = 0.0f;
        float y = 0.0f;  // from the bottom
        float width = 0.0f;
        float height = 0.0f;
    };

    // The safe area (pixels) in the document's units, plus 24 on every edge;
    // none when the root size is not finite or the screen has no size.
    static std::optional<Insets> SafeInsets(float rootWidth, float rootHeight, float screenWidth, float screenHeight,
                                            const PixelRect& safeArea);
    // 0.8 + 0.2 x alpha (clamped) when revealing, else 1.
    static float RevealScale(float alpha, bool scaleReveal);
    // A borderless sprite's slice margin: min(0.4 x its shorter side, 20), halves to even.
    static int SkinSliceMargin(float spriteWidth, float spriteHeight);
    // The stack's order when given, else the canvas's, else 300.
    static int DocumentSortOrder(std::optional<int> stackOrder, std::optional<int> canvasOrder);
    // A popup's template: a name with a "/" is a resource path as it stands,
    // any other name lives in the social-progression folder.
    static std::string PopupTemplatePath(std::string_view tree);
    // Row templates always live in the social-progression folder.
    static std::string RowTemplatePath(std::string_view name);
    // The centre of an element's bounds in screen pixels (origin bottom-left),
    // from the bounds of its panel's whole tree (panel units, y down); the
    // screen's centre when the tree has no size.
    static Platform::Engine::Vector2 ScreenCenter(const Platform::Engine::Rect& element,
                                                  const Platform::Engine::Rect& tree,
                                                  Platform::Engine::Vector2 screenSize);
};

}  // namespace HN::UI
