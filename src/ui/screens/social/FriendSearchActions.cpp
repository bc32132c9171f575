#include "ui/screens/social/FriendSearchActions.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/LambdaJson.h"
#include "backend/ServerResponse.h"
#include "backend/SocialData.h"
#include "core/Utils.h"
#include "net/social/SocialGraph.h"
#include "platform/engine/Log.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/social/BusyUidClaim.h"
#include "ui/screens/social/SocialScreenText.h"

namespace HN::UI::Screens {

using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::SocialData;
using Hobnook::Core::Utils;
using Hobnook::Net::Voice::SocialGraph;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;

Task<bool> FriendSearchActions::SendFriendRequestAsync(std::string uid) {
    const BusyUidClaim claim(&BusyUids, uid);
    if (!claim.Held()) {
        co_return false;
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Utils::SpawnNotification("Not connected to server", FailureToastSeconds);
        co_return false;
    }
    ServerResponse reply;
    bool threw = false;
    try {
        reply = co_await api->SendFriendRequest(uid);
    } catch (const std::exception& error) {
        threw = true;
        Platform::Engine::Log::Warning(std::string("[FriendSearchActions] SendFriendRequest threw: ") +
                                       error.what());
    }
    if (threw) {
        AnalyticsEvents::TrackFriendRequestSent(uid, Source, false);
        Utils::SpawnNotification("Failed to send request", FailureToastSeconds);
        co_return false;
    }
    const bool ok = reply.IsSuccess();
    AnalyticsEvents::TrackFriendRequestSent(uid, Source, ok);
    if (!ok) {
        const std::string message =
            reply.ErrorMessage().empty() ? "Failed to send request" : reply.ErrorMessage();
        Utils::SpawnNotification(SocialScreenText::ContainsIgnoreCase(message, "cannot_friend_self")
                                     ? "You can't add yourself"
                                     : message,
                                 FailureToastSeconds);
        co_return false;
    }
    const std::string status = SocialGraph::ExtractFriendRequestStatusMessage(
        reply.JsonData() != nullptr ? reply.JsonData()->dump() : "");
    if (SocialGraph::IsAlreadyFriendsStatus(status)) {
        Utils::SpawnNotification("Already friends", SuccessToastSeconds);
        co_return true;
    }
    SocialData::AddMyRequestLocal(uid);
    Utils::SpawnNotification(
        SocialGraph::IsAlreadyPendingStatus(status) ? "Request already pending" : "Friend request sent",
        SuccessToastSeconds);
    co_return true;
}

}  // namespace HN::UI::Screens
