#pragma once

#include "platform/engine/EngineEvent.h"
#include "platform/ui/canvas/Selectable.h"

namespace Platform::UI::Canvas {

// On or off; a click flips it. The checkmark graphic is enabled while on.
class Toggle : public Selectable {
public:
    Engine::Handle<Graphic> graphic;
    Engine::EngineEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    bool OnPointerClick(PointerEventData& data) override;

private:
    void Apply(bool on, bool notify);
    bool _isOn = false;
};

}  // namespace Platform::UI::Canvas
