#pragma once

#include <string>

#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/CanvasScaleMath.h"

namespace Platform::Engine {
class FieldReader;
}

namespace Platform::UI::Document {

enum class PanelScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
// How a scale-with-screen-size panel weighs width against height: as a canvas does.
using ScreenMatchMode = Canvas::ScreenMatchMode;

// Settings a panel is drawn with; screens copy a shared one and change it.
struct PanelSettings {
    PanelScaleMode scaleMode = PanelScaleMode::ConstantPixelSize;
    float scale = 1.0f;  // constant pixel size
    Engine::Vector2 referenceResolution{1500.0f, 700.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float match = 0.0f;  // 0 width, 1 height
    int sortingOrder = 0;
    std::string themeStyleSheet;
    std::string textSettings;
    bool rendersIntoTexture = false;

    // Reads a panel-settings data asset ("UI/RuntimePanelSettings"):
    //   {"scaleMode": "ScaleWithScreenSize", "referenceResolution": {"x": 1500, "y": 700},
    //    "screenMatchMode": "Expand", "match": 0.5, "scale": 1, "sortingOrder": 0,
    //    "themeStyleSheet": "UI/Lobby/LobbyTheme", "textSettings": "UI/Lobby/LobbyTextSettings"}
    // A missing field keeps its default; an unknown mode name, a scale or a
    // reference side that is not above 0, or a match outside 0..1 is logged
    // and keeps the default too.
    void Read(const Engine::FieldReader& fields);
};

}  // namespace Platform::UI::Document
