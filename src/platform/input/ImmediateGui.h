#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/input/GuiStyle.h"

namespace Platform::Input {

enum class GuiCallKind { Label, Box, Button, HorizontalSlider, BeginArea, EndArea };

// One immediate-mode call as it was made. Rects are in GUI pixels: origin at
// the top left, y growing downwards.
struct GuiCall {
    GuiCallKind kind = GuiCallKind::Label;
    Platform::Engine::Rect rect;
    std::string text;
    GuiStyle style;
    float value = 0.0f;  // sliders: the value returned
    float min = 0.0f;
    float max = 0.0f;
    bool clicked = false;  // buttons: what the call returned
};

// The immediate-mode GUI drawn in the frame's GUI pass. Headless, nothing is
// drawn: the calls of the latest frame that drew are recorded for tests, and
// tests script what the user does (a click on a button with a given text, a
// slider's next value). Main thread only.
class ImmediateGui {
public:
    static void Label(const Platform::Engine::Rect& rect, std::string_view text, const GuiStyle& style = {});
    static void Box(const Platform::Engine::Rect& rect, std::string_view text, const GuiStyle& style = {});
    // True when the user clicked it this frame.
    static bool Button(const Platform::Engine::Rect& rect, std::string_view text, const GuiStyle& style = {});
    // The value after the user's change, clamped to min..max.
    static float HorizontalSlider(const Platform::Engine::Rect& rect, float value, float min, float max);
    static void BeginArea(const Platform::Engine::Rect& rect);
    static void EndArea();

    // The calls of the latest frame that made any.
    static const std::vector<GuiCall>& Calls();
    static std::vector<GuiCall> CallsOf(GuiCallKind kind);
    // The next Button call with this text returns true (once).
    static void ScriptClick(std::string buttonText);
    // The next HorizontalSlider call returns this value (clamped).
    static void ScriptSliderValue(float value);
    // Forgets calls and scripts (between tests).
    static void Reset();

private:
    static void Record(GuiCall call);
};

}  // namespace Platform::Input
