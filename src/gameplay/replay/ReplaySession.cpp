/*
 * Carries one playback in static state: entering resets it all and parks the document, consuming
 * hands that document over once, and clearing returns to the defaults.
 */
#include "gameplay/replay/ReplaySession.h"

#include <utility>

namespace Hobnook::Gameplay::Replay {

void ReplaySession::EnterPlayback(std::shared_ptr<const ReplayDocument> document) {
    _isPlayback = true;
    _runnerMounted = false;
    _elapsedMs = 0;
    _durationMs = 0;
    _endedAnalyticsSent = false;
    // Cloned before the move below empties the pointer, so the header stays readable after the
    // pending document has been consumed.
    _activeHeader = document != nullptr ? document->Header.Clone() : ReplayHeader{};
    _pending = std::move(document);
}

void ReplaySession::ClearPlayback() {
    _isPlayback = false;
    _activeHeader = ReplayHeader{};
    _pending.reset();
    _runnerMounted = false;
    _elapsedMs = 0;
    _durationMs = 0;
    _endedAnalyticsSent = false;
}

std::shared_ptr<const ReplayDocument> ReplaySession::ConsumePendingPlaybackDocument() {
    return std::exchange(_pending, nullptr);
}

bool ReplaySession::TryMarkPlaybackEndedAnalytics() {
    if (!_isPlayback || _endedAnalyticsSent) {
        return false;
    }
    _endedAnalyticsSent = true;
    return true;
}

}  // namespace Hobnook::Gameplay::Replay
