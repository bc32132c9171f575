/*
 * Mutes the other team's voices for the local player in versus matches and tracks whether that
 * mute is on. Match begin, the toggle and the reapply after a general unmute all lead into
 * TryApplyOnMatchBeginAsync, which finds the other team in the roster and sends one request
 * through VoiceChat. The static flag follows the service's answers: set after a successful mute,
 * cleared after a successful clear. Resets change only the state kept here and send nothing to the
 * voice service.
 */
#include "net/voice/VoiceTeamMute.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "net/session/intent/LobbySessionIntent.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceTeamRules.h"
#include "platform/async/Delay.h"
#include "platform/engine/Log.h"

namespace Hobnook::Net::Voice {

using Platform::Async::Task;
using Platform::Engine::Log;

bool VoiceTeamMute::VoiceUsable() {
    return VoiceChatFeature::Enabled() && VoiceChat::IsReady();
}

Task<bool> VoiceTeamMute::MuteOppositeTeamAsync(std::vector<Lobby::PlayerId> ids) {
    std::vector<Lobby::PlayerId> valid;
    for (const Lobby::PlayerId& id : ids) {
        if (id.IsValid()) {
            valid.push_back(id);
        }
    }
    if (valid.empty()) {
        co_return false;
    }
    const bool muted = co_await VoiceChat::MuteOppositeTeamAsync(std::move(valid));
    // A refusal leaves the flag as it was, so a team muted earlier still counts as muted.
    if (muted) {
        TeamReceiveMuted = true;
    }
    co_return muted;
}

Task<bool> VoiceTeamMute::TryApplyOnMatchBeginAsync(std::string localUid, RosterProvider provider,
                                                    std::int32_t maxRetries, std::int32_t retryDelayMs) {
    if (!IsPvpMode) {
        co_return false;
    }
    if (!VoiceUsable()) {
        Log::Info("[Voice] PvP team mute skip \u2014 feature off or not bound");
        co_return false;
    }
    if (!provider) {
        co_return false;
    }
    // Kept before the roster is searched, so the context is there even when no opposite member is
    // found. The provider is copied because the loop below still calls it.
    RememberRosterContext(localUid, provider);

    // The roster may still be filling in at match begin: look again a few
    // times. No result is returned from inside the loop.
    const std::int32_t tries = std::max<std::int32_t>(maxRetries, 0) + 1;
    std::vector<Lobby::PlayerId> opposite;
    for (std::int32_t attempt = 0; attempt < tries && opposite.empty(); ++attempt) {
        if (attempt > 0) {
            co_await Platform::Async::Delay(std::chrono::milliseconds(retryDelayMs));
        }
        const std::vector<Lobby::RosterMember> roster = provider();
        opposite = VoiceTeamRules::ResolveOppositeTeamPuids(localUid, &roster);
    }
    if (opposite.empty()) {
        Log::Info("[Voice] PvP team mute skip \u2014 no opposite members (roster incomplete?)");
        co_return false;
    }
    Log::Info("[Voice] PvP mute opposite team count=" + std::to_string(opposite.size()));
    const bool muted = co_await MuteOppositeTeamAsync(std::move(opposite));
    co_return muted;
}

Task<bool> VoiceTeamMute::TryApplyOnMatchBeginAsync(std::string localUid,
                                                    std::vector<Lobby::RosterMember> roster,
                                                    std::int32_t maxRetries, std::int32_t retryDelayMs) {
    // Every look gets the same copy, so retries cannot pick up players who join later.
    RosterProvider provider = [roster = std::move(roster)] { return roster; };
    return TryApplyOnMatchBeginAsync(std::move(localUid), std::move(provider), maxRetries, retryDelayMs);
}

Task<bool> VoiceTeamMute::ToggleTeamReceiveMuteAsync(std::string localUid, RosterProvider provider) {
    if (!IsPvpMode || !VoiceUsable()) {
        return Platform::Async::FromResult(false);
    }
    if (!TeamReceiveMuted) {
        // Allows two looks at the roster with a zero delay between them, so a toggle is not held
        // up like a match begin may be.
        return TryApplyOnMatchBeginAsync(std::move(localUid), std::move(provider), 1, 0);
    }
    return ClearAsync();
}

Task<void> VoiceTeamMute::ReapplyTeamMuteAfterUnmuteAllAsync(std::string localUid, RosterProvider provider) {
    if (!IsPvpMode || !TeamReceiveMuted || !VoiceUsable()) {
        co_return;
    }
    co_await TryApplyOnMatchBeginAsync(std::move(localUid), std::move(provider), 1, 0);
}

Task<bool> VoiceTeamMute::ClearAsync() {
    // The pointer is only compared, never followed, so it does not matter if that service is gone
    // after the await. When another one is active by then, the flag is left alone.
    const IVoiceChatService* noted = VoiceChat::Active();
    const bool cleared = co_await VoiceChat::ClearTeamMutesAsync();
    if (!cleared || noted != VoiceChat::Active()) {
        co_return false;
    }
    TeamReceiveMuted = false;
    co_return true;
}

void VoiceTeamMute::RememberRosterContext(std::string localUid, RosterProvider provider) {
    LastLocalUidForTeamMute = std::move(localUid);
    LastRosterProvider = std::move(provider);
}

void VoiceTeamMute::ResetTeamMuteState() {
    TeamReceiveMuted = false;
    LastLocalUidForTeamMute.clear();
    LastRosterProvider = nullptr;
}

void VoiceTeamMute::EndVersusMode() {
    IsPvpMode = false;
    ResetTeamMuteState();
}

void VoiceTeamMute::BindSessionIntent() {
    // Ending versus mode also drops the mute flag and roster context, whereas the setter below
    // changes the mode alone.
    Session::LobbySessionIntent::EndVoiceVersusMode = [] { EndVersusMode(); };
    Session::LobbySessionIntent::SetVoiceVersusMode = [](bool versus) { IsPvpMode = versus; };
}

void VoiceTeamMute::ResetStatics() {
    IsPvpMode = false;
    ResetTeamMuteState();
}

}  // namespace Hobnook::Net::Voice
