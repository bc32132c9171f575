/*
 * Sends a friend request from a lobby slot and turns whatever happens into one outcome. SendAsync
 * first asks ClassifyEligibility, then marks the target busy, awaits the injected send function,
 * maps its answer, and removes the mark before it returns. The production instance plugs in the
 * social cache, SendProductionAsync and analytics, while other instances can supply their own
 * functions. The busy set belongs to an instance but is co-owned by its running sends. Notify is
 * separate: SendAsync shows no toast itself, so the caller passes the outcome on.
 */
#include "ui/screens/lobby/LobbyFriendRequestOrchestrator.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/SocialData.h"
#include "core/Utils.h"
#include "net/social/SocialGraph.h"
#include "net/social/SocialText.h"
#include "platform/engine/Log.h"
#include "save/SaveData.h"
#include "telemetry/AnalyticsEvents.h"

namespace HN::UI::Screens {

using Hobnook::Net::Voice::SocialGraph;
using Hobnook::Net::Voice::SocialText;
using Platform::Async::Task;
using Outcome = LobbyFriendRequestOutcome;

namespace {

// The text "null" counts as no id, as do empty and blank strings.
bool IsMissingUid(std::string_view uid) { return SocialText::IsBlank(uid) || uid == "null"; }

LobbyFriendRequestResult Result(Outcome outcome, std::string error = {}) { return {outcome, std::move(error)}; }

}  // namespace

LobbyFriendRequestOrchestrator::LobbyFriendRequestOrchestrator(ResolveSelf resolveSelfUid, UidTest isFriend,
                                                               UidTest isPending, Send send, AddPending addPending,
                                                               Track track)
    : _resolveSelfUid(std::move(resolveSelfUid)),
      _isFriend(std::move(isFriend)),
      _isPending(std::move(isPending)),
      _send(std::move(send)),
      _addPending(std::move(addPending)),
      _track(std::move(track)) {}

// ---------------------------------------------------------------- the shared instance

LobbyFriendRequestOrchestrator& LobbyFriendRequestOrchestrator::Shared() {
    // Created on first use, and again after SetShared(nullptr). The returned reference is good
    // only while the instance stays installed or someone else owns it, so don't hold it across
    // SetShared or ResetStatics.
    if (_shared == nullptr) {
        _shared = CreateProduction();
    }
    return *_shared;
}

void LobbyFriendRequestOrchestrator::SetShared(std::shared_ptr<LobbyFriendRequestOrchestrator> orchestrator) {
    _shared = std::move(orchestrator);
}

std::shared_ptr<LobbyFriendRequestOrchestrator> LobbyFriendRequestOrchestrator::CreateProduction() {
    // The lambdas capture nothing, so copies of them held by a running send don't depend on the
    // instance.
    return std::make_shared<LobbyFriendRequestOrchestrator>(
        [] { return ResolveSelfUid(); },
        [](std::string_view uid) { return Hobnook::Backend::SocialData::IsFriend(uid); },
        [](std::string_view uid) { return Hobnook::Backend::SocialData::IsInMyRequest(uid); },
        [](std::string uid) { return SendProductionAsync(std::move(uid)); },
        [](std::string_view uid) { Hobnook::Backend::SocialData::AddMyRequestLocal(uid); },
        [](std::string_view uid, bool success) {
            Hobnook::Telemetry::AnalyticsEvents::TrackFriendRequestSent(std::string(uid), TrackSource, success);
        });
}

void LobbyFriendRequestOrchestrator::ResetSharedBusyState() {
    // With no shared instance there is nothing to clear, and none is created for it. The set is
    // emptied in place, so running sends keep pointing at the same one.
    if (_shared != nullptr) {
        _shared->_busyUids->clear();
    }
}

// The new instance has its own empty busy set; sends still running on the old one release their
// mark in the old set.
void LobbyFriendRequestOrchestrator::ResetStatics() { _shared = CreateProduction(); }

// ---------------------------------------------------------------- rules

std::optional<Outcome> LobbyFriendRequestOrchestrator::ClassifyEligibility(std::string_view targetUid) const {
    // The own id is resolved on each call, so a change of account takes effect at once. Without a
    // resolver it stays empty and the answer is InvalidUser.
    const std::string self = _resolveSelfUid ? _resolveSelfUid() : std::string();
    // Must come before the self test: two empty ids would otherwise be compared with each other
    // instead of being reported as InvalidUser.
    if (IsMissingUid(targetUid) || IsMissingUid(self)) {
        return Outcome::InvalidUser;
    }
    if (SocialGraph::IsSelfUid(self, targetUid)) {
        return Outcome::Self;
    }
    // Friendship is tested before pending, so an id found in both lists reports AlreadyFriends. An
    // unset test function counts as "no".
    if (_isFriend && _isFriend(targetUid)) {
        return Outcome::AlreadyFriends;
    }
    if (_isPending && _isPending(targetUid)) {
        return Outcome::AlreadyPending;
    }
    return std::nullopt;
}

bool LobbyFriendRequestOrchestrator::IsBusy(std::string_view targetUid) const {
    return !targetUid.empty() && _busyUids->contains(targetUid);
}

Task<LobbyFriendRequestResult> LobbyFriendRequestOrchestrator::SendAsync(std::string targetUid) {
    // A refusal returns before the busy mark, the send and the tracking, so it leaves no trace.
    if (const std::optional<Outcome> refused = ClassifyEligibility(targetUid)) {
        co_return Result(*refused);
    }
    // Taken before the first wait, so a button refreshed right after the call shows it busy.
    std::shared_ptr<BusySet> busy = _busyUids;
    // The loser returns without releasing, because the mark belongs to the request already
    // running.
    if (!SocialGraph::TryAcquireBusyUid(busy.get(), targetUid)) {
        co_return Result(Outcome::Busy);
    }
    // Copies: the request ends cleanly even when this instance is replaced meanwhile.
    const Send send = _send;
    const AddPending addPending = _addPending;
    const Track track = _track;
    LobbyFriendRequestResult result = Result(Outcome::Failed);
    bool threw = false;
    try {
        if (!send) {
            throw std::runtime_error("no send function");
        }
        const Task<LobbyFriendGatewayResult> request = send(targetUid);
        const LobbyFriendGatewayResult answer = co_await request;
        // No call was made, so nothing is tracked as sent or failed.
        if (!answer.Connected) {
            result = Result(Outcome::Disconnected);
        } else {
            if (track) {
                track(targetUid, answer.Success);
            }
            // Success alone does not mean a new request: the status decides. "ALREADY_FRIENDS"
            // records nothing as pending, "already_pending" is recorded but reported as
            // AlreadyPending, and an empty status is recorded and reported as Sent.
            if (answer.Success) {
                if (SocialGraph::IsAlreadyFriendsStatus(answer.Status)) {
                    result = Result(Outcome::AlreadyFriends);
                } else {
                    if (addPending) {
                        addPending(targetUid);
                    }
                    result = Result(SocialGraph::IsAlreadyPendingStatus(answer.Status) ? Outcome::AlreadyPending
                                                                                      : Outcome::Sent);
                }
            } else if (SocialText::ContainsIgnoringCase(answer.Error, "cannot_friend_self")) {
                result = Result(Outcome::Self);
            } else {
                result = Result(Outcome::Failed, answer.Error);
            }
        }
    } catch (const std::exception& error) {
        // The exception text goes to the log only. The result below carries an empty error, so
        // Notify shows its general failure text.
        Platform::Engine::Log::Warning(std::string("[LobbyFriendRequest] SendFriendRequest threw: ") + error.what());
        threw = true;
    } catch (...) {
        Platform::Engine::Log::Warning("[LobbyFriendRequest] SendFriendRequest threw: unknown error");
        threw = true;
    }
    if (threw) {
        if (track) {
            track(targetUid, false);
        }
        result = Result(Outcome::Failed);
    }
    // Reached after an answer and after a caught exception alike. It uses the local pointer
    // because the instance may be gone by now, and runs before the result is delivered, so whoever
    // awaits it finds the target free again.
    SocialGraph::ReleaseBusyUid(busy.get(), targetUid);
    co_return result;
}

// ---------------------------------------------------------------- toasts and production

void LobbyFriendRequestOrchestrator::Notify(Outcome outcome, const std::string& error) {
    using Hobnook::Core::Utils;
    // Busy shows nothing, since the request already running will report its own outcome.
    switch (outcome) {
        case Outcome::InvalidUser: Utils::SpawnNotification("Invalid user", 2.0f); break;
        case Outcome::Self: Utils::SpawnNotification("You can't add yourself", 2.5f); break;
        case Outcome::AlreadyFriends: Utils::SpawnNotification("Already friends", 2.0f); break;
        case Outcome::AlreadyPending: Utils::SpawnNotification("Request already pending", 2.0f); break;
        case Outcome::Busy: break;
        case Outcome::Disconnected: Utils::SpawnNotification("Not connected to server", 2.5f); break;
        case Outcome::Sent: Utils::SpawnNotification("Friend request sent", 2.0f); break;
        case Outcome::Failed:
            if (!error.empty()) {
                Utils::SpawnLiteralNotification(error, 2.5f);  // the server's words, never a key
            } else {
                Utils::SpawnNotification("Failed to send request", 2.5f);
            }
            break;
    }
}

// Prefers the signed-in client's id and falls back to the saved one. Exceptions from either source
// are swallowed, so the worst result is an empty string, which ClassifyEligibility reports as
// InvalidUser.
std::string LobbyFriendRequestOrchestrator::ResolveSelfUid() {
    try {
        if (const Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance()) {
            std::string uid = api->GetCurrentUid();
            if (!uid.empty()) {
                return uid;
            }
        }
    } catch (...) {
        // the saved id is tried next
    }
    try {
        std::string saved = Hobnook::Save::SaveData::GetUserId();
        if (!saved.empty() && saved != "null") {
            return saved;
        }
    } catch (...) {
    }
    return {};
}

Task<LobbyFriendGatewayResult> LobbyFriendRequestOrchestrator::SendProductionAsync(std::string targetUid) {
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        // The default answer has Connected false, which SendAsync turns into Disconnected.
        co_return LobbyFriendGatewayResult{};
    }
    const Task<Hobnook::Backend::ServerResponse> request = api->SendFriendRequest(targetUid);
    const Hobnook::Backend::ServerResponse reply = co_await request;
    LobbyFriendGatewayResult result;
    // Connected says only that a client existed and the call was awaited; a reply reporting an
    // error still has it set.
    result.Connected = true;
    result.Success = reply.IsSuccess();
    // Without JSON the status stays empty, so a successful reply then counts as Sent.
    if (reply.JsonData() != nullptr) {
        result.Status = SocialGraph::ExtractFriendRequestStatusMessage(reply.JsonData()->dump());
    }
    result.Error = reply.ErrorMessage();
    co_return result;
}

}  // namespace HN::UI::Screens
