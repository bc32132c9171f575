#include "platform/input/Touchscreen.h"

#include <algorithm>

namespace Platform::Input {

const TouchState* Touchscreen::FindTouch(int touchId) const {
    for (const TouchState& touch : _touches) {
        if (touch.touchId == touchId) {
            return &touch;
        }
    }
    return nullptr;
}

TouchState* Touchscreen::FindLive(int touchId) {
    for (TouchState& touch : _touches) {
        if (touch.touchId == touchId && touch.isInProgress) {
            return &touch;
        }
    }
    return nullptr;
}

bool Touchscreen::AnyTouchInProgress() const {
    return std::any_of(_touches.begin(), _touches.end(),
                       [](const TouchState& touch) { return touch.isInProgress; });
}

void Touchscreen::BeginFrame() {
    std::erase_if(_touches, [](const TouchState& touch) { return !touch.isInProgress; });
    for (TouchState& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vector2::Zero();
    }
    for (const Queued& queued : _queued) {
        Apply(queued);
    }
    _queued.clear();
    _primaryPress.BeginFrame();
    if (_primaryId) {
        if (const TouchState* primary = FindTouch(*_primaryId)) {
            _primaryPosition = primary->position;
        }
        if (FindLive(*_primaryId) == nullptr) {
            _primaryId.reset();
        }
    }
}

void Touchscreen::Apply(const Queued& queued) {
    TouchState* live = FindLive(queued.touchId);
    switch (queued.operation) {
        case Operation::Begin:
            if (live != nullptr) {
                return;
            }
            if (!_primaryId && !AnyTouchInProgress()) {
                _primaryId = queued.touchId;
                _primaryPress.Press();
            }
            _touches.push_back(
                {queued.touchId, TouchPhase::Began, true, queued.position, queued.position, {}});
            return;
        case Operation::Move:
            if (live == nullptr) {
                return;
            }
            live->delta += queued.position - live->position;
            live->position = queued.position;
            if (live->phase != TouchPhase::Began) {
                live->phase = TouchPhase::Moved;
            }
            return;
        case Operation::End:
        case Operation::Cancel:
            if (live == nullptr) {
                return;
            }
            live->phase = queued.operation == Operation::End ? TouchPhase::Ended : TouchPhase::Canceled;
            live->isInProgress = false;
            if (_primaryId == queued.touchId) {
                _primaryPress.Release();
            }
            return;
    }
}

}  // namespace Platform::Input
