#pragma once

#include <string>
#include <vector>

#include "net/session/ISessionVoice.h"

namespace Hobnook::Net::Session {

// Voice for tests of the session and the orchestrator: every call is
// recorded as a line ("BindAsync(puid,lobby)", "Unbind()",
// "Suspend(app_background)", "Resume()", "DeviceChanged()"). A bind
// answers at once with the result the test set and makes voice ready;
// suspend and resume nest like the facade's.
class FakeSessionVoice : public ISessionVoice {
public:
    bool IsFeatureEnabled() const override { return FeatureEnabled; }
    bool IsReady() const override { return FeatureEnabled && _bound; }
    bool IsOverlaySuspended() const override { return _depth > 0; }

    Platform::Async::Task<bool> BindAsync(Lobby::PlayerId localUser, std::string lobbyId) override;
    void Unbind() override;
    Platform::Async::Task<void> SuspendForOverlayAsync(std::string reason) override;
    Platform::Async::Task<void> ResumeAfterOverlayAsync() override;
    Platform::Async::Task<void> OnAudioDeviceChangedAsync() override;

    bool FeatureEnabled = true;
    bool BindResult = true;
    // Makes voice ready as if an earlier bind had succeeded.
    void SetBound(bool bound) { _bound = bound; }
    int Depth() const { return _depth; }
    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    bool _bound = false;
    int _depth = 0;
    std::vector<std::string> _calls;
};

}  // namespace Hobnook::Net::Session
