#pragma once

#include <string>
#include <vector>

#include "net/session/ISessionVoice.h"

namespace Hobnook::Net::Session {

// Voice for tests of the session and the orchestrator: every call is
// recorded as a line ("BindAsync(puid,lobby)", "Unbind()",
// "Suspend(app_background)", "Resume()", "DeviceChanged()"); room entries and match
// begins are kept apart (RoomEntries, MatchBegins). A bind
// answers at once with the result the test set and makes voice ready;
// suspend and resume nest like the facade's.
class FakeSessionVoice : public ISessionVoice {
public:
    bool IsFeatureEnabled() const override { return FeatureEnabled; }
    bool IsReady() const override { return FeatureEnabled && _bound; }
    bool IsOverlaySuspended() const override { return _depth > 0; }

    Lobby::LobbyVoiceOptions RoomEntryOptions() const override { return EntryOptions; }
    void RecordRoomEntry(const Lobby::PlayerId& localUser, const std::string& lobbyId,
                         bool manualAudioInput) override;
    Platform::Async::Task<bool> BindAsync(Lobby::PlayerId localUser, std::string lobbyId) override;
    void Unbind() override;
    Platform::Async::Task<void> SuspendForOverlayAsync(std::string reason) override;
    Platform::Async::Task<void> ResumeAfterOverlayAsync() override;
    Platform::Async::Task<void> OnAudioDeviceChangedAsync() override;
    Platform::Async::Task<bool> BeginMatchAsync(Lobby::PlayerId localUser, RosterProvider roster) override;

    bool FeatureEnabled = true;
    bool BindResult = true;
    // What creates and joins are given; the default enters a voice room muted.
    Lobby::LobbyVoiceOptions EntryOptions{true, true, false};
    // "puid,lobby,manual" per recorded room entry.
    const std::vector<std::string>& RoomEntries() const { return _entries; }
    // "puid:<roster size>" per match begin; the last roster seen.
    const std::vector<std::string>& MatchBegins() const { return _matchBegins; }
    const std::vector<Lobby::RosterMember>& LastMatchRoster() const { return _lastRoster; }
    // Makes voice ready as if an earlier bind had succeeded.
    void SetBound(bool bound) { _bound = bound; }
    int Depth() const { return _depth; }
    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    bool _bound = false;
    int _depth = 0;
    std::vector<std::string> _calls;
    std::vector<std::string> _entries;
    std::vector<std::string> _matchBegins;
    std::vector<Lobby::RosterMember> _lastRoster;
};

}  // namespace Hobnook::Net::Session
