#pragma once

namespace HN::UI::Screens {

// The read-only preview's own part of the HUD: the build animation behind
// the "Animation" button, the button's enabled state and the preview's
// loading and error notices. The HUD makes one in a preview run (see
// MapEditorHud::SetPreviewRunFactory) and owns it.
class IMapEditorPreviewRun {
public:
    virtual ~IMapEditorPreviewRun() = default;

    // The "Animation" button was pressed.
    virtual void OnAnimationPressed() = 0;
    // Every frame, after the HUD's pointer-release gate and before its
    // notification timer.
    virtual void Tick() = 0;
    // The HUD is disabled or destroyed: stop the animation and put every
    // object back at its rest pose.
    virtual void Stop() = 0;
};

}  // namespace HN::UI::Screens
