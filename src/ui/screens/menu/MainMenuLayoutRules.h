#pragma once

#include <string>

namespace HN::UI::Screens {

// The main menu's pure layout answers: the chat badge, the width classes of
// the view and the safe element's margins.
class MainMenuLayoutRules {
public:
    static constexpr int BadgeCap = 99;
    static constexpr float CompactHeight = 620.0f;
    static constexpr float CompactWidth = 1300.0f;
    static constexpr float NarrowWidth = 1000.0f;

    struct Badge {
        bool visible = false;
        std::string text;
    };
    // Shown above 0; the count below 100, else "99+".
    static Badge UnreadBadge(int count);

    struct WidthClasses {
        bool compact = false;
        bool narrow = false;
    };
    // "compact" under 620 high or 1300 wide; "narrow" under 1000 wide.
    static WidthClasses ResolveClasses(float width, float height);

    struct Margins {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    // The safe area (pixels, origin bottom-left) mapped onto a view of
    // width x height panel units over a screen of screenW x screenH pixels.
    static Margins SafeMargins(float width, float height, float safeX, float safeY, float safeW, float safeH,
                               float screenW, float screenH);
};

}  // namespace HN::UI::Screens
