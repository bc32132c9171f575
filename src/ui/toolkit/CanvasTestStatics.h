#pragma once

#include <memory>

#include "platform/ui/canvas/CanvasPointer.h"
#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/canvas/TextSettings.h"

namespace HN::UI {

// The canvas statics every UI test starts from: a 1500 x 700 screen, no
// pointer, and "Fredoka-Regular SDF" registered as the default font; Reset
// puts all three back.
class CanvasTestStatics {
public:
    static void SetUp() {
        Platform::UI::Canvas::Screen::Set(1500.0f, 700.0f);
        Platform::UI::Canvas::CanvasPointer::Reset();
        Platform::UI::Canvas::TextSettings::Reset();
        auto font = std::make_shared<Platform::UI::Canvas::FontAsset>("Fredoka-Regular SDF");
        Platform::UI::Canvas::TextSettings::RegisterFont("Fredoka-Regular SDF", font);
        Platform::UI::Canvas::TextSettings::SetDefaultFont(font);
    }

    static void Reset() {
        Platform::UI::Canvas::TextSettings::Reset();
        Platform::UI::Canvas::Screen::Reset();
        Platform::UI::Canvas::CanvasPointer::Reset();
    }
};

}  // namespace HN::UI
