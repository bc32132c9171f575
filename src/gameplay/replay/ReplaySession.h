#pragma once

namespace Hobnook::Gameplay::Replay {

// Whether the game is playing a recorded match back. Playback sets it; the
// recorder and the kitchen read it. Main thread only.
class ReplaySession {
public:
    static bool IsPlayback() { return _isPlayback; }
    static void SetPlayback(bool playback) { _isPlayback = playback; }
    static void ResetStatics() { _isPlayback = false; }

private:
    static inline bool _isPlayback = false;
};

}  // namespace Hobnook::Gameplay::Replay
