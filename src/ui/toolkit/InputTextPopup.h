#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
class Image;
class InputField;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// A single-line text entry that keeps itself above the on-screen keyboard
// while it has focus, and reports every change and the submitted text
// through TextChanged.
class InputTextPopup : public Platform::Engine::Component {
public:
    static constexpr float KeyboardGap = 12.0f;

    Platform::Engine::Handle<Platform::UI::Canvas::InputField> InputField;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> DemoPanel;
    // Lifted instead of the field when set before wiring.
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> TargetToMove;
    Platform::Engine::EngineEvent<const std::string&> TextChanged{"[InputTextPopup] "};

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    // Keyboard pixels in canvas units (a scale factor below 0.0001 counts as 0.0001).
    static float KeyboardHeightInCanvasUnits(float keyboardPixels, float scaleFactor);
    // Where the moved node goes: lifted so the field's bottom (canvas-local y,
    // origin at the canvas centre) sits 12 units above the keyboard, never more
    // than the keyboard's height above its resting place; unchanged when no lift is needed.
    static float LiftedY(float currentY, float restingY, float keyboardUnits, float canvasHeight, float fieldBottomY);

    std::string GetText() const;
    void SetText(const std::string& text);
    void FocusInput();
    void WireInput();

    void Update() override;
    void OnDestroy() override;

private:
    void OnTextChanged(const std::string& text);
    void OnSubmit(const std::string& text);
    void OnFocusExited();
    void Restore();

    bool _startedTyping = false;
    Platform::Engine::Vector2 _originalPos;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _moved;
    bool _wasFocused = false;
    std::uint64_t _changedToken = 0;
    std::uint64_t _submitToken = 0;
    std::uint64_t _endEditToken = 0;
};

}  // namespace HN::UI
