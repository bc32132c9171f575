#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/input/ButtonControl.h"

namespace Platform::Input {

using Platform::Engine::Vector2;

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

struct TouchState {
    int touchId = 0;
    TouchPhase phase = TouchPhase::None;
    bool isInProgress = false;  // down now
    Vector2 position;
    Vector2 startPosition;
    Vector2 delta;  // moved since the previous frame
};

// Fingers on the screen. A touch that ended or was cancelled stays listed for
// the frame it ended in, then goes. The primary touch is the first finger down
// while no other was; it drives PrimaryPress and PrimaryPosition.
class Touchscreen {
public:
    explicit Touchscreen(int deviceId = 1) : _deviceId(deviceId) {}

    int DeviceId() const { return _deviceId; }
    const std::vector<TouchState>& Touches() const { return _touches; }
    const TouchState* FindTouch(int touchId) const;
    bool AnyTouchInProgress() const;
    const ButtonControl& PrimaryPress() const { return _primaryPress; }
    Vector2 PrimaryPosition() const { return _primaryPosition; }
    std::optional<int> PrimaryTouchId() const { return _primaryId; }

    // Injection, applied at the next frame in the order given. A move or end
    // of a touch that is not down, and a second begin of one that is, are ignored.
    void BeginTouch(int touchId, const Vector2& position) {
        _queued.push_back({Operation::Begin, touchId, position});
    }
    void MoveTouch(int touchId, const Vector2& position) {
        _queued.push_back({Operation::Move, touchId, position});
    }
    void EndTouch(int touchId) { _queued.push_back({Operation::End, touchId, {}}); }
    void CancelTouch(int touchId) { _queued.push_back({Operation::Cancel, touchId, {}}); }

    void BeginFrame();

private:
    enum class Operation { Begin, Move, End, Cancel };
    struct Queued {
        Operation operation;
        int touchId;
        Vector2 position;
    };

    TouchState* FindLive(int touchId);
    void Apply(const Queued& queued);

    int _deviceId;
    std::vector<TouchState> _touches;
    std::vector<Queued> _queued;
    ButtonControl _primaryPress;
    Vector2 _primaryPosition;
    std::optional<int> _primaryId;
};

}  // namespace Platform::Input
