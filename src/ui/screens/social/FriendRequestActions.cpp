#include "ui/screens/social/FriendRequestActions.h"

#include <exception>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "backend/SocialData.h"
#include "core/Utils.h"
#include "platform/engine/Log.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/social/BusyUidClaim.h"

namespace HN::UI::Screens {

using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::SocialData;
using Hobnook::Core::Utils;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;

namespace {

Task<bool> AnswerAsync(std::string otherUid, bool accept) {
    const BusyUidClaim claim(&FriendRequestActions::BusyUids, otherUid);
    if (!claim.Held()) {
        co_return false;
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Utils::SpawnNotification("Not connected to server", FriendRequestActions::FailureToastSeconds);
        co_return false;
    }
    const char* response = accept ? "accept" : "decline";
    const char* failure = accept ? "Failed to accept request" : "Failed to decline request";
    bool ok = false;
    std::string errorText;
    bool threw = false;
    try {
        ServerResponse reply;
        if (accept) {
            reply = co_await api->AcceptFriend(otherUid);
        } else {
            reply = co_await api->DeclineFriend(otherUid);
        }
        ok = reply.IsSuccess();
        errorText = reply.ErrorMessage();
    } catch (const std::exception& error) {
        threw = true;
        Platform::Engine::Log::Warning(std::string(accept ? "[FriendRequestActions] AcceptFriend threw: "
                                                          : "[FriendRequestActions] DeclineFriend threw: ") +
                                       error.what());
    }
    AnalyticsEvents::TrackFriendRequestResponded(otherUid, response, ok && !threw);
    if (threw) {
        Utils::SpawnNotification(failure, FriendRequestActions::FailureToastSeconds);
        co_return false;
    }
    if (!ok) {
        Utils::SpawnNotification(errorText.empty() ? std::string(failure) : errorText,
                                 FriendRequestActions::FailureToastSeconds);
        co_return false;
    }
    SocialData::RemoveOtherRequestLocal(otherUid);
    if (accept) {
        SocialData::AddFriendLocal(otherUid);
        Utils::SpawnNotification("Friend added", FriendRequestActions::SuccessToastSeconds);
    }
    co_return true;
}

}  // namespace

Task<bool> FriendRequestActions::AcceptFriendRequestAsync(std::string otherUid) {
    return AnswerAsync(std::move(otherUid), true);
}

Task<bool> FriendRequestActions::DeclineFriendRequestAsync(std::string otherUid) {
    return AnswerAsync(std::move(otherUid), false);
}

}  // namespace HN::UI::Screens
