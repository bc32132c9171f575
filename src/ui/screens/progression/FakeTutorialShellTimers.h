/*
 * Queues delayed actions in a map keyed by id and runs them inside Advance, on the caller's
 * thread, so tests of timed steps need no real waiting.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>

#include "shell/TutorialShellCoordinator.h"

namespace HN::UI::Screens::Testing {

// The tutorial shell's real-time waits on a hand-driven clock: Advance fires
// what falls due, in time order.
class FakeTutorialShellTimers : public Hobnook::Core::ITutorialShellTimers {
public:
    TimerId After(double seconds, std::function<void()> action) override {
        _pending[++_last] = {now + seconds, std::move(action)};
        return _last;
    }
    void Cancel(TimerId id) override { _pending.erase(id); }
    bool IsAlive() const override { return true; }

    void Advance(double seconds) {
        const double end = now + seconds;
        for (;;) {
            // On equal due times the timer set first wins, as min_element returns the first
            // minimum and ids only grow.
            auto next = std::min_element(_pending.begin(), _pending.end(), [](const auto& a, const auto& b) {
                return a.second.due < b.second.due;
            });
            // The slack absorbs rounding: ten steps of 0.1 add up to just under 1.0 and must still
            // fire a timer due at 1.0.
            if (next == _pending.end() || next->second.due > end + 1e-9) {
                break;
            }
            now = next->second.due;
            std::function<void()> action = std::move(next->second.action);
            // Removed before it runs, because the action may itself call After or Cancel. A new
            // timer due by end fires in this same Advance.
            _pending.erase(next);
            action();
        }
        now = end;
    }

    double now = 0.0;

private:
    struct Entry {
        double due;
        std::function<void()> action;
    };
    std::map<TimerId, Entry> _pending;
    TimerId _last = 0;
};

}  // namespace HN::UI::Screens::Testing
