/*
 * Launches a published map by its id, and answers whether the signed-in player may host one. A
 * play request is wrapped in a Launch that passes through price, right to play, map JSON, peer
 * agreement and scene load in turn; a step that refuses gives a reason, which ends the launch. A
 * complete room grant skips the price and ownership steps and plays the JSON carried in the
 * request. Things can change while a task is suspended, so cancellation and the grant are tested
 * again between steps. The static map-flow state is written late, and refusals after that point
 * clear it.
 */
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapText.h"
#include "gameplay/maps/UgcMapAdPassMemory.h"
#include "gameplay/maps/UgcMapCatalogPresentation.h"
#include "gameplay/maps/UgcMapOwnership.h"
#include "gameplay/maps/UgcMapPurchasePolicy.h"
#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "gameplay/maps/UgcRoomMapPolicy.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "shell/SceneRouter.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"

namespace HN::UI::Screens {

namespace {

using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::MapText;
using Hobnook::Gameplay::Maps::UgcMapAdPassMemory;
using Hobnook::Gameplay::Maps::UgcMapCatalogPresentation;
using Hobnook::Gameplay::Maps::UgcMapOwnership;
using Hobnook::Gameplay::Maps::UgcMapPurchasePolicy;
using Hobnook::Gameplay::Maps::UgcMapSessionPurchaseMemory;
using Hobnook::Gameplay::Maps::UgcPeerMapAgreement;
using Hobnook::Gameplay::Maps::UgcRoomMapGrant;
using Hobnook::Gameplay::Maps::UgcRoomMapPolicy;
using Platform::Async::Task;
using Platform::Engine::AsciiText;
using Platform::Engine::Log;
using Json = nlohmann::ordered_json;

// Travels as an ordinary refusal reason, so a caller that treats cancelling differently has to
// compare the text.
constexpr const char* Cancelled = "cancelled";

// The catalog's price reader works on plain JSON.
bool TryReadPrice(const Json& data, UgcMapOwnership::MapPrice* price) {
    // Json is the key-ordered variant here, a different type from nlohmann::json, so the reader
    // gets a converted copy that lives only for this call.
    const nlohmann::json plain = data;
    return UgcMapCatalogPresentation::TryParsePrice(&plain, price);
}

std::string Trimmed(std::string_view text) {
    return std::string(MapText::Trim(text));
}

// The first present text member of the given keys.
std::string FirstText(const Json& data, std::initializer_list<const char*> keys) {
    // The order of the keys is their precedence. A key holding something other than text is passed
    // over, but an empty string ends the search: for the keys title and name, a title of "" and a
    // name of "Pier" give "". Data that is not an object finds nothing and gives an empty result.
    for (const char* key : keys) {
        const auto found = data.find(key);
        if (found != data.end() && found->is_string()) {
            return found->get<std::string>();
        }
    }
    return {};
}

// The detail's own word that the asking player owns the map (a JSON true only).
bool DetailSaysOwned(const Json& data) {
    const auto owned = data.find("owned");
    return owned != data.end() && owned->is_boolean() && owned->get<bool>();
}

// A missing client and a lookup that throws both give an empty uid, so callers have one value for
// an unknown player.
std::string CurrentUidOf(const LambdaAPI* api) {
    if (api == nullptr) {
        return {};
    }
    try {
        return api->GetCurrentUid();
    } catch (const std::exception&) {
        return {};
    }
}

// The id is taken by value because the task runs detached and must own its text after the launch
// has ended. Failures stop here as a warning; the launch does not depend on the count.
Task<void> IncrementPlayCountAsync(std::string mapId) {
    try {
        if (LambdaAPI* api = LambdaAPI::Instance()) {
            (void)co_await api->IncrementPlayCount(mapId);
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[MapEditorNavigation] IncrementPlayCount: ") + error.what());
    }
}

// One launch by id: the request and the cancellation test over it.
struct Launch {
    MapEditorNavigation::PlayByIdRequest request;
    // Set by PlayByIdCore from the grant. It selects the request's own JSON over a download and
    // switches the grant checks on.
    bool roomScoped = false;
    // The map detail said this player owns the map: the owned list, which
    // holds only its first page, is not asked.
    bool detailSaysOwned = false;

    // The token is asked first, and the probe only when the token has not fired. An empty probe
    // counts as not cancelled.
    bool IsCancelled() const {
        return request.cancellation.IsCancellationRequested() ||
               (request.cancelProbe && request.cancelProbe());
    }
    // A launch outside a room has no grant to lose, so it passes here.
    bool GrantStillCurrent() const {
        return !roomScoped ||
               MapEditorNavigation::IsCurrentProductRoomGrant(request.roomGrant, request.mapId);
    }
};

// The right to play: empty to go on, else the reason. May buy.
Task<std::string> EnsureRightToPlayAsync(Launch& launch, LambdaAPI& api) {
    MapEditorNavigation::PlayByIdRequest& request = launch.request;
    const UgcMapOwnership::MapPrice price =
        UgcMapOwnership::ParsePrice(request.priceGems, request.priceCoins);
    // The pass and the purchase memory are both looked up under this one uid. It is read again
    // just before buying.
    std::string chargeUid = CurrentUidOf(&api);
    const bool hasAdPass =
        UgcMapAdPassMemory::HasActivePassFor(chargeUid, request.mapId, MapEditorNavigation::UtcNowSeconds());
    // What is already known locally is tried first, because the owned list costs a backend request
    // that can fail.
    bool owned = request.isCreator || launch.detailSaysOwned ||
                 UgcMapSessionPurchaseMemory::WasPurchasedBy(chargeUid, request.mapId);
    // A free map, like an active pass, needs no owned list.
    if (!owned && !hasAdPass && !price.IsFree()) {
        try {
            owned = co_await MapEditorNavigation::FetchIsOwnedAsync(api, request.mapId);
        } catch (const std::exception& error) {
            // An unreadable list ends the launch. Treating it as "not owned" could lead the player
            // to buy a map they already have.
            co_return std::string("ownership check failed: ") + error.what();
        }
        if (launch.IsCancelled()) {
            co_return Cancelled;
        }
    }
    const UgcMapOwnership::AccessDecision access =
        UgcMapOwnership::EvaluatePlayAccess(price, request.isCreator, owned, false, hasAdPass);
    if (access.CanPlay) {
        co_return std::string();
    }
    // Buying needs both the caller's permission and a way to ask the player; if either is missing,
    // nothing is charged.
    if (!request.allowAutoBuy || !request.confirmBuy) {
        co_return "paid map not owned — buy required";
    }
    bool confirmed = false;
    try {
        confirmed = co_await request.confirmBuy(price.PriceGems, price.PriceCoins);
    } catch (const std::exception& error) {
        co_return std::string("buy confirm failed: ") + error.what();
    }
    // The last cancellation test before money is spent: a launch dropped while the question was
    // open does not reach BuyMap.
    if (launch.IsCancelled()) {
        co_return Cancelled;
    }
    if (!confirmed) {
        co_return "Buy cancelled";
    }
    // The account may have changed while the question was open, so the payer is read again. An
    // empty reading keeps the earlier uid.
    const std::string nowUid = CurrentUidOf(&api);
    if (!nowUid.empty()) {
        chargeUid = nowUid;
    }
    UgcMapSessionPurchaseMemory::BindUid(chargeUid);
    const ServerResponse bought = co_await api.BuyMap(request.mapId);
    if (bought.IsError()) {
        // Cancelling replaces only the message of a failed purchase. After a successful one it is
        // tested further down, once the purchase is recorded, and the answer then tells the player
        // that the map was bought.
        if (launch.IsCancelled()) {
            co_return Cancelled;
        }
        const std::string error =
            bought.ErrorMessage().empty() ? std::string("buy failed") : bought.ErrorMessage();
        if (UgcMapPurchasePolicy::IsInsufficientFundsError(error)) {
            co_return "Buy failed: insufficient currency";
        }
        co_return "paid map not owned — buy failed: " + error;
    }
    // The purchase is credited only while the paying player is still the one signed in.
    UgcMapSessionPurchaseMemory::BindUid(CurrentUidOf(&api));
    if (!UgcMapSessionPurchaseMemory::TryRecordPurchaseForUid(chargeUid, request.mapId)) {
        co_return "account changed during purchase — ownership not cached";
    }
    const UgcMapOwnership::AccessDecision afterBuy =
        UgcMapOwnership::EvaluatePlayAccess(price, request.isCreator, true, true, hasAdPass);
    if (launch.IsCancelled()) {
        co_return "Map purchased. Press Play again to start.";
    }
    if (!afterBuy.CanPlay) {
        co_return "Play blocked after buy: " + afterBuy.Reason;
    }
    co_return std::string();
}

// Reads the price (and the names) from the backend's detail: empty to go on, else the reason.
Task<std::string> VerifyPriceAsync(Launch& launch, LambdaAPI& api) {
    MapEditorNavigation::PlayByIdRequest& request = launch.request;
    // The reply is assigned inside the try but read after it, so it needs a value to start from.
    ServerResponse reply = ServerResponse::Failure("map detail missing");
    try {
        reply = co_await api.GetMapDetail(request.mapId);
    } catch (const std::exception& error) {
        co_return std::string("map detail failed: ") + error.what();
    }
    if (launch.IsCancelled()) {
        co_return Cancelled;
    }
    if (reply.IsError()) {
        co_return "cannot load map detail for ownership: " + reply.ErrorMessage();
    }
    const Json* data = reply.GetData();
    if (data == nullptr) {
        co_return "cannot verify map price — empty detail";
    }
    UgcMapOwnership::MapPrice price;
    // An unreadable price refuses the launch; going on would leave the decision to the numbers the
    // caller supplied.
    if (!TryReadPrice(*data, &price)) {
        co_return "cannot verify map price — fail-closed";
    }
    // The backend's price replaces the caller's, so EnsureRightToPlayAsync judges access and asks
    // for confirmation with the fetched numbers.
    request.priceGems = price.PriceGems;
    request.priceCoins = price.PriceCoins;
    const std::string creatorId = FirstText(*data, {"creatorUserId", "creator_user_id", "ownerId"});
    // The detail can only raise this flag: a player the caller already marked as creator stays
    // one.
    if (!request.isCreator && UgcMapOwnership::IsCreator(creatorId, CurrentUidOf(&api))) {
        request.isCreator = true;
    }
    // A title from the caller wins, then the detail's. With neither, the id stands in, so a map
    // "m7" gets the title "m7".
    if (request.title.empty()) {
        request.title = FirstText(*data, {"title", "name"});
        if (request.title.empty()) {
            request.title = request.mapId;
        }
    }
    const std::string& creator = request.creatorName;
    // These three words count as no name at all. They give way only to a non-empty name from the
    // detail, so "lobby" stays when the detail names nobody.
    if (creator.empty() || creator == "remote" || creator == "lobby" || creator == "qa") {
        const std::string named = FirstText(*data, {"creatorName", "creator_username"});
        if (!named.empty()) {
            request.creatorName = named;
        }
    }
    launch.detailSaysOwned = DetailSaysOwned(*data);
    request.priceKnown = true;
    co_return std::string();
}

// The validated map JSON, or the reason there is none.
Task<std::pair<std::string, std::string>> ObtainMapJsonAsync(const Launch& launch) {
    // The pair holds the JSON first and the reason second. The caller recognises success by an
    // empty reason, so each failure below puts a stock text in place of an empty error.
    const MapEditorNavigation::PlayByIdRequest& request = launch.request;
    UgcMapDownload::Result downloaded;
    if (launch.roomScoped) {
        // The room's JSON ends in the same result type as a download, so one failure path and one
        // preflight serve both sources.
        downloaded = UgcMapDownload::ValidateInlineMapJson(request.verifiedRoomJson);
    } else {
        downloaded = co_await UgcMapDownload::DownloadByMapIdAsync(request.mapId, request.cancellation);
        if (launch.IsCancelled()) {
            co_return std::pair<std::string, std::string>{{}, Cancelled};
        }
    }
    if (!downloaded.Ok()) {
        const std::string error = downloaded.error.value_or("");
        Log::Warning("[MapEditorNavigation] Failed to download map " + request.mapId + ": " + error);
        co_return std::pair<std::string, std::string>{{},
                                                      error.empty() ? std::string("download failed") : error};
    }
    const UgcMapDownload::Result preflight = UgcMapDownload::PreflightValidateMapJson(*downloaded.json);
    if (!preflight.Ok()) {
        const std::string error = preflight.error.value_or("");
        Log::Warning("[MapEditorNavigation] Map preflight failed: " + error);
        co_return std::pair<std::string, std::string>{
            {}, error.empty() ? std::string("validation failed") : error};
    }
    // The text that passed the preflight goes on, not the one that came in, so the hash and the
    // run are both based on it.
    co_return std::pair<std::string, std::string>{*preflight.json, {}};
}

Task<std::string> PlayByIdCore(Launch launch) {
    // The launch is a by-value parameter and so lives in this coroutine's frame. This reference,
    // and those the awaited steps take, stay valid across suspension.
    MapEditorNavigation::PlayByIdRequest& request = launch.request;
    if (request.mapId.empty()) {
        Log::Warning("[MapEditorNavigation] PlayCustomMapById: empty mapId");
        co_return "empty mapId";
    }
    if (launch.IsCancelled()) {
        co_return Cancelled;
    }
    // Must be set before the JSON step and GrantStillCurrent read it. An incomplete grant is not
    // refused: the launch goes on as an ordinary one, with the price and ownership checks.
    launch.roomScoped = request.roomGrant.IsComplete();
    if (launch.roomScoped) {
        if (!MapEditorNavigation::IsCurrentProductRoomGrant(request.roomGrant, request.mapId)) {
            co_return "room map grant is missing, stale, or mismatched";
        }
        if (request.verifiedRoomJson.empty()) {
            co_return "verified room map payload missing";
        }
    }
    LambdaAPI* api = LambdaAPI::Instance();
    // Only a launch outside a room needs the client for its checks, so a room launch can go on
    // with a null pointer here.
    if (!launch.roomScoped) {
        if (api == nullptr) {
            co_return "offline — LambdaAPI null";
        }
        // A caller that already knows the price skips the detail request, and with it the creator
        // test, the owned flag and the fallback names read there.
        if (!request.priceKnown) {
            const std::string refused = co_await VerifyPriceAsync(launch, *api);
            if (!refused.empty()) {
                co_return refused;
            }
        }
    }
    if (launch.IsCancelled()) {
        co_return Cancelled;
    }
    if (!launch.roomScoped) {
        // Looked up again because the client's instance may have changed while the price check was
        // suspended.
        api = LambdaAPI::Instance();
        if (api == nullptr) {
            co_return "offline — LambdaAPI null";
        }
        const std::string refused = co_await EnsureRightToPlayAsync(launch, *api);
        if (!refused.empty()) {
            co_return refused;
        }
    }
    if (launch.IsCancelled()) {
        co_return Cancelled;
    }

    const std::pair<std::string, std::string> obtained = co_await ObtainMapJsonAsync(launch);
    const std::string& json = obtained.first;
    const std::string& jsonError = obtained.second;
    if (!jsonError.empty()) {
        co_return jsonError;
    }
    // Computed from the JSON about to be played, not copied from the grant, so CanConsume gets a
    // value independent of the one the room agreed on.
    const std::string hash = UgcPeerMapAgreement::ComputeContentHash(json);
    if (launch.roomScoped && !UgcRoomMapPolicy::CanConsume(request.roomGrant, request.mapId, hash)) {
        co_return "room map hash/id mismatch";
    }
    // The grant was current at the start, but the room may have moved on to another map since.
    // Losing it here is reported as a cancelled launch, not as a stale grant.
    if (launch.IsCancelled() || !launch.GrantStillCurrent()) {
        co_return Cancelled;
    }
    Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance();
    // Tested before any map-flow state is written, so this refusal has nothing to undo.
    if (router == nullptr || !Hobnook::Core::SceneRouter::IsBuildScene(MapEditorNavigation::GymScene)) {
        co_return MapEditorNavigation::GymMissing;
    }

    // From here on the static state describes this run, and the refusals returned below clear it
    // first. The source JSON has to be set before ContentHash() is read for the agreement.
    MapFlowSession::PrepareCustomMapRun(request.mapId, "", request.title, request.creatorName);
    MapFlowSession::SetCustomMapSourceJson(json);
    try {
        // A room launch requires exactly the granted id and hash; an ordinary one takes its
        // requirement from whatever room the player is in.
        if (launch.roomScoped) {
            MapFlowSession::SetPeerAgreementRequirement(request.roomGrant.MapId,
                                                        request.roomGrant.ContentHash);
        } else {
            MapEditorNavigation::ApplyPeerMapAgreement(request.mapId, MapFlowSession::ContentHash());
        }
    } catch (const std::exception& error) {
        // A failed setup is only logged, because the agreement test that follows still decides
        // whether the launch goes on.
        Log::Warning(std::string("[MapEditorNavigation] Peer agreement setup: ") + error.what());
    }
    if (!MapFlowSession::PeerAgreementSatisfied()) {
        // Worked out before ClearAll, since the text is built from the state about to be cleared.
        const std::optional<std::string> reason = UgcPeerMapAgreement::MismatchReason(
            MapFlowSession::MapId(), MapFlowSession::ContentHash(), MapFlowSession::RequiredMapId(),
            MapFlowSession::RequiredContentHash());
        MapFlowSession::ClearAll();
        co_return "peer map agreement failed: " + reason.value_or("peer map mismatch");
    }
    // Started without waiting, so a slow or failing backend does not hold the launch up. The
    // lambda copies the id because the request ends with this coroutine.
    if (LambdaAPI::Instance() != nullptr) {
        Platform::Async::DetachedTask::Start(
            "map play count", [mapId = request.mapId] { return IncrementPlayCountAsync(mapId); });
    }
    if (launch.IsCancelled() || !launch.GrantStillCurrent()) {
        MapFlowSession::ClearAll();
        co_return Cancelled;
    }
    // The load is asked for before the launch counts as started: a refused
    // load leaves no applier waiting and no run behind.
    Hobnook::Gameplay::MapEditor::MapTestPlayReturnHost::Ensure();
    Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier* applier =
        Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::CreateApplierHost();
    if (!router->TryLoad(MapEditorNavigation::GymScene)) {
        if (applier != nullptr) {
            Platform::Engine::Object::DestroyImmediate(&applier->GetGameObject());
        }
        MapFlowSession::ClearAll();
        co_return MapEditorNavigation::GymLoadRefused;
    }
    co_return std::string();
}

Task<std::string> VerifyHostCore(std::string mapId, MapEditorNavigation::CancelProbe cancelProbe) {
    // Capturing by reference works because the probe is a parameter kept in this coroutine's frame
    // through the awaits. An empty probe means never cancelled.
    const auto cancelled = [&cancelProbe] { return cancelProbe && cancelProbe(); };
    // Trimmed once and used for both backend requests, so " m7 " and "m7" ask about the same map,
    // and an id of blanks alone is refused as empty.
    const std::string id = Trimmed(mapId);
    if (id.empty()) {
        co_return "empty mapId";
    }
    if (cancelled()) {
        co_return Cancelled;
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        co_return "offline — LambdaAPI null";
    }
    // One try spans both requests because FetchIsOwnedAsync throws when the list cannot be read.
    // That failure comes back as a reason and never as permission to host.
    try {
        const ServerResponse reply = co_await api->GetMapDetail(id);
        if (cancelled()) {
            co_return Cancelled;
        }
        if (reply.IsError()) {
            co_return "cannot verify host map entitlement: " + reply.ErrorMessage();
        }
        const Json* data = reply.GetData();
        if (data == nullptr) {
            co_return "cannot verify host map entitlement — empty detail";
        }
        const std::string creatorId = FirstText(
            *data, {"creatorUserId", "creator_user_id", "ownerId", "owner_id", "creatorUid", "creator_uid"});
        // Creator, free price and the detail's own flag all come from the one reply in hand. The
        // second request is made only when none of them settles the question.
        if (UgcMapOwnership::IsCreator(creatorId, CurrentUidOf(api))) {
            co_return std::string();
        }
        UgcMapOwnership::MapPrice price;
        // The price means something only when TryReadPrice succeeds, so that call has to come
        // first. A price that cannot be read does not count as free, but the owned flag or the
        // owned list can still allow hosting.
        if ((TryReadPrice(*data, &price) && price.IsFree()) || DetailSaysOwned(*data)) {
            co_return std::string();
        }
        const bool owned = co_await MapEditorNavigation::FetchIsOwnedAsync(*api, id);
        if (cancelled()) {
            co_return Cancelled;
        }
        co_return owned ? std::string() : std::string("host does not own this paid map");
    } catch (const std::exception& error) {
        co_return std::string("host map entitlement check failed: ") + error.what();
    }
}

// Letter case is ignored, so "AB1" matches "ab1". A number never matches: the JSON value 7 is not
// the id "7".
bool IdEquals(const Json& value, const std::string& mapId) {
    return value.is_string() && AsciiText::EqualsIgnoringCase(value.get<std::string>(), mapId);
}

}  // namespace

std::int64_t MapEditorNavigation::UtcNowSeconds() {
    if (_utcClock) {
        return _utcClock();
    }
    // The cast drops the fraction: 1,999 milliseconds after the epoch gives 1.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void MapEditorNavigation::SetUtcClock(std::function<std::int64_t()> clock) {
    _utcClock = std::move(clock);
}

Task<std::string> MapEditorNavigation::PlayCustomMapByIdAsync(PlayByIdRequest request) {
    // Named first: GCC 12 mishandles non-trivial temporaries inside a co_await expression.
    Launch launch{std::move(request), false};
    // Some awaits in PlayByIdCore, such as the BuyMap request, have no handler of their own.
    // Awaiting inside this try turns their exceptions into a reason; handing the inner task
    // straight back would let them reach the caller.
    try {
        co_return co_await PlayByIdCore(std::move(launch));
    } catch (const std::exception& error) {
        co_return std::string("play by id failed: ") + error.what();
    }
}

Task<std::string> MapEditorNavigation::VerifyCurrentUserMayHostMapAsync(std::string mapId,
                                                                        CancelProbe cancelProbe) {
    // Hands back the core's task directly. Both arguments are moved into it, so it depends on
    // nothing in this call's frame.
    return VerifyHostCore(std::move(mapId), std::move(cancelProbe));
}

bool MapEditorNavigation::IsCurrentProductRoomGrant(const UgcRoomMapGrant& grant,
                                                    const std::string& requestedMapId) {
    // Only the requested id is trimmed, and case is ignored: a grant for "AB1" fits a request for
    // " ab1 ".
    if (!grant.IsComplete() || !AsciiText::EqualsIgnoringCase(grant.MapId, MapText::Trim(requestedMapId))) {
        return false;
    }
    const Hobnook::Net::Session::ProductLobbySession* room =
        Hobnook::Net::Session::ProductLobbySession::Instance();
    if (room == nullptr) {
        return false;
    }
    // Read from the room on each call, not remembered, so that repeating this check during a
    // launch notices a changed agreement. No room, or an incomplete agreement, means the grant is
    // not current.
    const std::optional<std::pair<std::string, std::string>> agreed =
        room->TryGetCompleteCustomMapAgreement();
    if (!agreed.has_value()) {
        return false;
    }
    return UgcRoomMapPolicy::SnapshotMatches(grant, room->IsInLobby(), room->LobbyId(), agreed->first,
                                             agreed->second);
}

void MapEditorNavigation::ApplyPeerMapAgreement(const std::string& mapId,
                                                const std::string& localContentHash) {
    // Cleared before the early return, so a run outside any room starts with no requirement
    // instead of the previous run's.
    MapFlowSession::ClearPeerAgreementRequirement();
    Hobnook::Net::Session::SessionOrchestrator* orchestrator =
        Hobnook::Net::Session::SessionOrchestrator::Instance();
    const Hobnook::Net::Session::ProductLobbySession* room =
        Hobnook::Net::Session::ProductLobbySession::Instance();
    const bool roomInLobby = room != nullptr && room->IsInLobby();
    if (orchestrator == nullptr && !roomInLobby) {
        return;
    }
    std::string roomMapId;
    std::string roomHash;
    // The orchestrator's values are the base, and the lobby's non-empty ones then replace them
    // field by field. With ("m7", "h1") from the orchestrator and ("", "h2") from the lobby, the
    // result is ("m7", "h2").
    if (orchestrator != nullptr) {
        roomMapId = orchestrator->TryGetCustomMapId().value_or("");
        roomHash = orchestrator->TryGetCustomMapContentHash().value_or("");
    }
    if (roomInLobby) {
        const std::string ownId = room->TryGetCustomMapId().value_or("");
        const std::string ownHash = room->TryGetCustomMapContentHash().value_or("");
        if (!ownId.empty()) {
            roomMapId = ownId;
        }
        if (!ownHash.empty()) {
            roomHash = ownHash;
        }
    }
    // With nothing agreed in the room, the local pair becomes the requirement. Once the room names
    // either half, a missing id falls back to the local one, while a missing hash is passed on
    // empty and not filled from the local map.
    if (roomMapId.empty() && roomHash.empty()) {
        MapFlowSession::SetPeerAgreementRequirement(mapId, localContentHash);
    } else {
        MapFlowSession::SetPeerAgreementRequirement(roomMapId.empty() ? mapId : roomMapId, roomHash);
    }
    // An empty hash is not published. The publishing runs detached, so this method can return
    // before the room holds the pair.
    if (!localContentHash.empty() && orchestrator != nullptr) {
        Platform::Async::DetachedTask::Start(
            "custom map agreement", orchestrator->SetCustomMapAgreementAsync(mapId, localContentHash));
    }
}

Task<bool> MapEditorNavigation::FetchIsOwnedAsync(LambdaAPI& api, std::string mapId) {
    const ServerResponse reply = co_await api.GetOwnedMaps(OwnedMapsLimit);
    // Throws so that callers can tell an unreadable list from a map that is not owned;
    // ParseOwnedContains would answer false for both.
    if (reply.IsError()) {
        throw std::runtime_error("cannot verify ownership: " + reply.ErrorMessage());
    }
    co_return ParseOwnedContains(&reply, mapId);
}

bool MapEditorNavigation::ParseOwnedContains(const ServerResponse* reply, const std::string& mapId) {
    if (reply == nullptr || mapId.empty()) {
        return false;
    }
    try {
        const Json* data = reply->GetData();
        if (data == nullptr) {
            return false;
        }
        // Only the first of these keys that holds an array is searched. A miss there is not final,
        // and the search goes on to the lists below.
        for (const char* key : {"owned_ids", "ownedIds"}) {
            const auto ids = data->find(key);
            if (ids != data->end() && ids->is_array()) {
                for (const Json& id : *ids) {
                    if (IdEquals(id, mapId)) {
                        return true;
                    }
                }
                break;
            }
        }
        // Here the first array found settles the answer: when "items" is present and lacks the
        // map, "maps" is not looked at.
        for (const char* key : {"items", "maps", "ownedMaps"}) {
            const auto list = data->find(key);
            if (list == data->end() || !list->is_array()) {
                continue;
            }
            for (const Json& entry : *list) {
                // A list may mix objects with bare id strings; the strings are compared directly.
                if (entry.is_object()) {
                    // The first id key present decides for its entry, even when its value does not
                    // match: an entry with mapId "a" and id "b" is found as "a" only.
                    for (const char* idKey : {"mapId", "map_id", "id"}) {
                        const auto id = entry.find(idKey);
                        if (id != entry.end()) {
                            if (IdEquals(*id, mapId)) {
                                return true;
                            }
                            break;
                        }
                    }
                } else if (IdEquals(entry, mapId)) {
                    return true;
                }
            }
            return false;
        }
    } catch (const std::exception&) {
        // Data of an unexpected shape that makes the parser throw counts as not owned, so this
        // method refuses instead of failing.
        return false;
    }
    return false;
}

}  // namespace HN::UI::Screens
