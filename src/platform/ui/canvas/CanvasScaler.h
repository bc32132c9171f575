/*
 * Holds the scaling settings and works out the factor on demand: either the constant, or the
 * result of CanvasScaleMath for the given screen and the stored reference, match mode and weight.
 * No result is kept, so a changed setting counts from the next ScaleFactorFor call.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/CanvasScaleMath.h"

namespace Platform::UI::Canvas {

// Decides its canvas's scale factor from the screen size.
class CanvasScaler : public Engine::Component {
public:
    ScaleMode UiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode) { _mode = mode; }
    float ConstantScaleFactor() const { return _constantScale; }
    // Zero, negative and NaN scales become 1, so the constant mode always returns a positive
    // factor.
    void SetConstantScaleFactor(float scale) { _constantScale = scale > 0.0f ? scale : 1.0f; }
    Engine::Vector2 ReferenceResolution() const { return _reference; }
    // Stored unchecked; a side of zero or less makes the screen size mode return 1.
    void SetReferenceResolution(Engine::Vector2 reference) { _reference = reference; }
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    float MatchWidthOrHeight() const { return _match; }
    // Stored as given: the math limits it to 0..1 when it uses it.
    void SetMatchWidthOrHeight(float match) { _match = match; }

    // With the default reference and match 0, screen size mode gives 1600 / 800 = 2 for a 1600x900
    // screen; the height has no weight.
    float ScaleFactorFor(Engine::Vector2 screen) const {
        if (_mode == ScaleMode::ConstantPixelSize) {
            return _constantScale;
        }
        return CanvasScaleMath::ScaleWithScreenSize(screen, _reference, _matchMode, _match);
    }

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _constantScale = 1.0f;
    Engine::Vector2 _reference{800.0f, 600.0f};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
};

}  // namespace Platform::UI::Canvas
