#include "net/session/FakeSessionVoice.h"

#include <utility>

namespace Hobnook::Net::Session {

Platform::Async::Task<bool> FakeSessionVoice::BindAsync(Lobby::PlayerId localUser, std::string lobbyId) {
    _calls.push_back("BindAsync(" + localUser.Value + "," + lobbyId + ")");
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
