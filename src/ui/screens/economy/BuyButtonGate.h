#pragma once

namespace Platform::UI::Canvas {
class Button;
}

namespace HN::UI::Screens {

// One purchase at a time behind a popup's buy button. The button is locked while a purchase
// runs; when it ends the button comes back only on a popup still shown, and a popup that
// closed meanwhile gets it back when it is filled again for its next opening.
class BuyButtonGate {
public:
    bool Running() const { return _running; }

    // The purchase starts: later presses are ignored and the button is locked.
    void Begin(Platform::UI::Canvas::Button* button);
    // The purchase ended, however it went.
    void End(Platform::UI::Canvas::Button* button, bool popupShown);
    // A reopened or reused popup takes purchases again unless one is running.
    void RestoreWhenIdle(Platform::UI::Canvas::Button* button) const;

private:
    bool _running = false;
};

}  // namespace HN::UI::Screens
