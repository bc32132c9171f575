#pragma once

#include <functional>

namespace Platform::UI::Document {

class Panel;

// Work an element scheduled on its panel's clock. It runs only while its
// element is in a panel and dies with the element. Made by Element::Schedule;
// by default it runs once on the panel's next tick.
class ScheduledItem {
public:
    explicit ScheduledItem(std::function<void()> action) : _action(std::move(action)) {}

    // Runs no earlier than this long after it was scheduled, or after its
    // element last joined a panel.
    ScheduledItem& StartingIn(double milliseconds);
    // Runs again every interval after the first run, until paused or the element goes.
    ScheduledItem& Every(double milliseconds);
    // Runs once after the panel's next layout pass instead of on a tick.
    ScheduledItem& AfterLayout();

    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    bool IsPaused() const { return _paused; }
    // Ran its last time.
    bool IsDone() const { return _done; }

private:
    friend class Panel;
    friend class Element;

    std::function<void()> _action;
    double _delay = 0.0;
    double _interval = 0.0;
    bool _repeats = false;
    bool _afterLayout = false;
    bool _anchored = false;  // _anchorAt is set
    double _anchorAt = 0.0;  // panel time the wait counts from
    bool _paused = false;
    bool _done = false;
};

}  // namespace Platform::UI::Document
