/*
 * Plays a voice service for tests: it records calls as text and gives the outcome the test has
 * set. Calls that return a bool go through Answer, which settles them at once or, under hold,
 * queues them until ReleaseOldest decides the oldest. Their state change is applied on success
 * alone, so a failed call is recorded but alters nothing. Unbinding and the overlay calls bypass
 * this and take effect immediately.
 */
#include "net/voice/FakeVoiceChatService.h"

#include <utility>

namespace Hobnook::Net::Voice {
namespace {

const char* Flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The call is recorded before its outcome is known, so waiting and failed calls are listed too.
// Under hold _result plays no part; the result comes from ReleaseOldest.
Platform::Async::Task<bool> FakeVoiceChatService::Answer(std::string call, std::function<void()> apply) {
    _calls.push_back(std::move(call));
    if (_hold) {
        Waiting waiting{Platform::Async::TaskCompletionSource<bool>(), std::move(apply)};
        Platform::Async::Task<bool> task = waiting.answer.Task();
        _waiting.push_back(std::move(waiting));
        return task;
    }
    if (_result) {
        apply();
    }
    return Platform::Async::FromResult(_result);
}

bool FakeVoiceChatService::ReleaseOldest(bool result) {
    if (_waiting.empty()) {
        return false;
    }
    // Taken off the queue before the change is applied, because that can raise events whose
    // handlers may call this object again.
    Waiting waiting = std::move(_waiting.front());
    _waiting.pop_front();
    if (result) {
        waiting.apply();
    }
    // The state is changed first, so code that continues from the task already sees it.
    waiting.answer.TrySetResult(result);
    return true;
}

void FakeVoiceChatService::ApplyMicMuted(bool muted) {
    // Setting the same value again raises no event.
    if (_micMuted == muted) {
        return;
    }
    _micMuted = muted;
    _mic.Raise(muted);
}

void FakeVoiceChatService::ApplyVolumeMuted(bool muted) {
    if (_volumeMuted == muted) {
        return;
    }
    _volumeMuted = muted;
    _volume.Raise(muted);
}

void FakeVoiceChatService::SetRtcConnected(bool connected) {
    if (_rtcConnected == connected) {
        return;
    }
    _rtcConnected = connected;
    _rtc.Raise(connected);
}

Platform::Async::Task<bool> FakeVoiceChatService::BindAsync(Lobby::PlayerId localUser, std::string lobbyId) {
    std::string call = "BindAsync(" + localUser.ToString() + "," + lobbyId + ")";
    // The values are captured by copy because a held call applies them after BindAsync has
    // returned.
    return Answer(std::move(call), [this, localUser, lobbyId] {
        _active = true;
        _boundUser = localUser;
        _boundLobbyId = lobbyId;
    });
}

void FakeVoiceChatService::Unbind() {
    _calls.emplace_back("Unbind()");
    ++_unbinds;
    _active = false;
    _suspended = false;
    _boundUser = Lobby::PlayerId();
    _boundLobbyId.clear();
    _receiveMuted.clear();
    // Comes last, so handlers of the event find the service already unbound.
    SetRtcConnected(false);
}

Platform::Async::Task<bool> FakeVoiceChatService::SetMuteMicAsync(bool muted) {
    return Answer(std::string("SetMuteMicAsync(") + Flag(muted) + ")",
                  [this, muted] { ApplyMicMuted(muted); });
}

Platform::Async::Task<bool> FakeVoiceChatService::SetMuteAllAudioAsync(bool muted) {
    return Answer(std::string("SetMuteAllAudioAsync(") + Flag(muted) + ")",
                  [this, muted] { ApplyVolumeMuted(muted); });
}

Platform::Async::Task<bool> FakeVoiceChatService::SetMemberReceiveMutedAsync(Lobby::PlayerId remoteMember,
                                                                             bool muted) {
    std::string call = "SetMemberReceiveMutedAsync(" + remoteMember.ToString() + "," + Flag(muted) + ")";
    return Answer(std::move(call), [this, remoteMember, muted] {
        if (muted) {
            _receiveMuted.insert(remoteMember.Value);
        } else {
            _receiveMuted.erase(remoteMember.Value);
        }
    });
}

Platform::Async::Task<bool> FakeVoiceChatService::MuteMembersReceiveAsync(
    std::vector<Lobby::PlayerId> members, bool muted) {
    std::string call = "MuteMembersReceiveAsync(";
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Members a and b with muted set are recorded as MuteMembersReceiveAsync(a,b;true).
        call += (i == 0 ? "" : ",") + members[i].ToString();
    }
    call += std::string(";") + Flag(muted) + ")";
    return Answer(std::move(call), [this, members, muted] {
        for (const Lobby::PlayerId& member : members) {
            if (muted) {
                _receiveMuted.insert(member.Value);
            } else {
                _receiveMuted.erase(member.Value);
            }
        }
    });
}

Platform::Async::Task<bool> FakeVoiceChatService::ClearMemberReceiveMutesAsync() {
    return Answer("ClearMemberReceiveMutesAsync()", [this] { _receiveMuted.clear(); });
}

Platform::Async::Task<void> FakeVoiceChatService::SuspendForOverlayAsync(std::string reason) {
    _calls.push_back("SuspendForOverlayAsync(" + reason + ")");
    // Saved before the mute below overwrites it.
    _volumeBeforeSuspend = _volumeMuted;
    _suspended = true;
    ApplyMicMuted(true);
    ApplyVolumeMuted(true);
    return Platform::Async::CompletedTask();
}

Platform::Async::Task<void> FakeVoiceChatService::ResumeAfterOverlayAsync() {
    _calls.emplace_back("ResumeAfterOverlayAsync()");
    // Without a suspension there is no saved value to restore. The microphone stays muted either
    // way.
    if (_suspended) {
        _suspended = false;
        ApplyVolumeMuted(_volumeBeforeSuspend);
    }
    return Platform::Async::CompletedTask();
}

Platform::Async::Task<bool> FakeVoiceChatService::EnsureMicMutedWithRetryAsync(std::int32_t maxRetries,
                                                                               float retryDelaySec) {
    // The numbers are recorded but cause no retries. std::to_string writes six decimals, so a
    // delay of 0.5 appears as 0.500000.
    std::string call = "EnsureMicMutedWithRetryAsync(" + std::to_string(maxRetries) + "," +
                       std::to_string(retryDelaySec) + ")";
    return Answer(std::move(call), [this] { ApplyMicMuted(true); });
}

}  // namespace Hobnook::Net::Voice
