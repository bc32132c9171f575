/*
 * Records calls as text and completes its work before returning the task, so a test sees the new
 * state without waiting. BindAsync and Unbind set the flag behind IsReady, which in turn decides
 * whether a first suspension counts.
 */
#include "net/session/FakeSessionVoice.h"

#include <utility>

namespace Hobnook::Net::Session {

void FakeSessionVoice::RecordRoomEntry(const Lobby::PlayerId& localUser, const std::string& lobbyId,
                                       bool manualAudioInput) {
    _entries.push_back(localUser.Value + "," + lobbyId + "," + (manualAudioInput ? "manual" : "native"));
}

Platform::Async::Task<bool> FakeSessionVoice::BeginMatchAsync(Lobby::PlayerId localUser, RosterProvider roster) {
    // An empty provider counts as an empty roster, since calling an empty std::function throws.
    _lastRoster = roster ? roster() : std::vector<Lobby::RosterMember>{};
    _matchBegins.push_back(localUser.Value + ":" + std::to_string(_lastRoster.size()));
    return Platform::Async::FromResult(false);
}

Platform::Async::Task<bool> FakeSessionVoice::BindAsync(Lobby::PlayerId localUser, std::string lobbyId) {
    _calls.push_back("BindAsync(" + localUser.Value + "," + lobbyId + ")");
    // The flag is overwritten, so a failed bind also ends an earlier successful one.
    _bound = BindResult && FeatureEnabled && localUser.IsValid() && !lobbyId.empty();
    return Platform::Async::FromResult(_bound);
}

void FakeSessionVoice::Unbind() {
    _calls.emplace_back("Unbind()");
    _bound = false;
    _depth = 0;
}

Platform::Async::Task<void> FakeSessionVoice::SuspendForOverlayAsync(std::string reason) {
    _calls.push_back("Suspend(" + reason + ")");
    // A suspend before voice is ready is recorded but not counted; once one counts, later ones
    // nest regardless of readiness.
    if (_depth > 0 || IsReady()) {
        ++_depth;
    }
    return Platform::Async::CompletedTask();
}

Platform::Async::Task<void> FakeSessionVoice::ResumeAfterOverlayAsync() {
    _calls.emplace_back("Resume()");
    if (_depth > 0) {
        --_depth;
    }
    return Platform::Async::CompletedTask();
}

Platform::Async::Task<void> FakeSessionVoice::OnAudioDeviceChangedAsync() {
    _calls.emplace_back("DeviceChanged()");
    return Platform::Async::CompletedTask();
}

}  // namespace Hobnook::Net::Session
