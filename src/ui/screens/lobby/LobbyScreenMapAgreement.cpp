// A room that plays a user-made map: the owner's agreement on one map id and
// content hash, every member's proof that it fetched exactly that map, the
// owner's gate on those proofs, the review card of the room's map, the
// custom-map starts into "KitchenGym" and the end of the map flow when the
// player leaves. Everything fails closed: no verified payload, no matching
// grant or no map text means no start.
#include <exception>

#include "backend/LambdaAPI.h"
#include "core/Utils.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcDisplayText.h"
#include "gameplay/maps/UgcRoomMapPolicy.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "core/Loc.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "shell/SceneRouter.h"
#include "ui/screens/lobby/LobbyCustomMapHooks.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"
#include "ui/screens/maps/UgcMapDownload.h"

namespace HN::UI::Screens {

using Hobnook::Core::Loc;
using Hobnook::Core::SceneRouter;
using Hobnook::Core::Utils;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcDisplayText;
using Hobnook::Gameplay::Maps::UgcRoomMapGrant;
using Hobnook::Gameplay::Maps::UgcRoomMapPolicy;
using Hobnook::Gameplay::Maps::UgcVerifiedMapCapabilityResult;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::ProductLobbySession;
using Hobnook::Net::Session::SessionOrchestrator;
using Platform::Async::Task;
using Platform::Engine::Log;
using Visibility = LobbyToolkitVisibility;

namespace {

constexpr const char* LogPrefix = "[LobbyScreen] ";
constexpr float MapToastSeconds = 3.0f;
constexpr const char* KitchenGymScene = "KitchenGym";
constexpr const char* LoadingPreviewSuffix = " \u00b7 Loading preview\u2026";

// Text of nothing but blanks comes back empty, so one empty test covers both cases. For " ab " the
// first kept place is 1 and the last is 2, which gives a length of 2.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The comparison for map ids and hashes in this code: two spellings that differ only in case count
// as the same map.
bool SameIgnoringCase(std::string_view a, std::string_view b) { return UgcRoomMapPolicy::Equal(a, b, true); }

// The name is trimmed only for the test; a name with any visible text is shown as it was given.
std::string NameOrAPlayer(const std::string& name) { return Trimmed(name).empty() ? "a player" : name; }

std::string DeniedMessage(const std::string& name) {
    return "Cannot start \u2014 " + NameOrAPlayer(name) + " cannot access this map";
}

std::shared_ptr<Platform::Render::Sprite> WholeTextureSprite(const std::shared_ptr<Platform::Render::Texture2D>& texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    // The rectangle spans the whole texture and the pivot sits at its centre.
    std::shared_ptr<Platform::Render::Sprite> sprite = Platform::Render::Sprite::Create(
        texture, {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
        {0.5f, 0.5f}, 100.0f);
    if (sprite != nullptr) {
        // The card builds its image source from this name, which gives "runtime:map-review".
        sprite->SetName("map-review");
    }
    return sprite;
}

}  // namespace

// ---------------------------------------------------------------- owner's agreement

bool LobbyScreen::HostAgreementCancelled(const ProductLobbySession* session) const {
    // The order guards the pointer: it is compared with null and with the current session before
    // it is used, so a session that has been replaced is not called. Losing the lobby or the
    // ownership cancels too.
    return _destroyed || _lobbyTerminationCleaned || session == nullptr || ProductLobbySession::Instance() != session ||
           !session->IsInLobby() || !session->ResolveIsOwner();
}

Task<bool> LobbyScreen::EnsureHostCustomMapAgreementAsync(ProductLobbySession* session) {
    if (session == nullptr || !session->IsInLobby() || !session->ResolveIsOwner()) {
        co_return false;
    }
    const bool custom = MapFlowSession::IsCustomMapContext();
    const std::optional<std::string> roomMapId = session->TryGetCustomMapId();
    const std::optional<std::string> roomHash = session->TryGetCustomMapContentHash();
    // Neither this player nor the room has a custom map, so there is nothing to agree on and the
    // start may go ahead.
    if (!custom && !roomMapId.has_value() && !roomHash.has_value()) {
        co_return true;
    }
    // Id and hash come from the same side, both from the local map flow or both from the room, so
    // the pair cannot mix two maps. The local flow wins for an owner who has a map open.
    const std::string mapId = Trimmed(custom ? MapFlowSession::MapId() : roomMapId.value_or(""));
    const std::string hash = Trimmed(custom ? MapFlowSession::ContentHash() : roomHash.value_or(""));
    // An id without a hash would name a map but not its content, so half a pair is refused.
    if (mapId.empty() || hash.empty()) {
        ShowLobbyToast("Cannot sync map \u2014 missing map id or content hash");
        co_return false;
    }
    // The shared flag outlives the screen. It is tested before any member is reached, so the check
    // can still be called after the screen was destroyed during a wait.
    std::shared_ptr<bool> alive = _alive;
    const std::function<bool()> cancelled = [this, alive, session] {
        return !*alive || HostAgreementCancelled(session);
    };

    // The hosting right is asked once per map id and remembered. Another map, or the clean-up on
    // leaving, brings the question back.
    if (!SameIgnoringCase(_hostEntitlementMapId, mapId)) {
        const Task<std::string> check = LobbyCustomMapHooks::VerifyMayHostAsync(mapId, cancelled);
        const std::string reason = co_await check;
        // Comes before any member is written or toast shown, because the screen or the session may
        // have gone during the wait. After it, an empty reason means permission.
        if (cancelled()) {
            co_return false;
        }
        if (!reason.empty()) {
            Log::Warning(std::string(LogPrefix) + "custom map host entitlement: " + reason);
            ShowLobbyToast("Cannot host map: " + reason);
            co_return false;
        }
        _hostEntitlementMapId = mapId;
    }

    // The remembered pair alone is not enough: the room must still hold it. Only then can a
    // repeated call skip the write.
    if (SameIgnoringCase(_confirmedAgreementMapId, mapId) && SameIgnoringCase(_confirmedAgreementHash, hash) &&
        session->IsCurrentCustomMapAgreement(mapId, hash)) {
        co_return true;
    }

    const Task<bool> publish = session->PublishAndConfirmCustomMapAgreementAsync(mapId, hash, cancelled);
    const bool published = co_await publish;
    if (cancelled()) {
        co_return false;
    }
    // A reported success is not taken as proof. The expected lobby, id and hash are compared with
    // what the room holds after the write, so a room that changed in between does not pass.
    const UgcRoomMapGrant expected(session->LobbyId(), mapId, hash);
    const bool allowed = UgcRoomMapPolicy::CanBeginCustomMatch(
        true, published, expected, session->IsInLobby(), session->LobbyId(),
        session->TryGetCustomMapId().value_or(""), session->TryGetCustomMapContentHash().value_or(""));
    if (allowed) {
        _confirmedAgreementMapId = mapId;
        _confirmedAgreementHash = hash;
        // Hands the agreed pair to the map flow as the requirement for the other players, beside
        // the two fields that let the next call return early.
        MapFlowSession::SetPeerAgreementRequirement(mapId, hash);
        co_return true;
    }
    // Forgetting the pair makes the next attempt publish again instead of trusting an older
    // success.
    _confirmedAgreementMapId.clear();
    _confirmedAgreementHash.clear();
    ShowLobbyToast("Map sync failed \u2014 press Ready to retry");
    co_return false;
}

// ---------------------------------------------------------------- room grant

bool LobbyScreen::TryCreateCurrentRoomMapGrant(const ProductLobbySession* session, UgcRoomMapGrant& grant) {
    if (session == nullptr) {
        // A missing session takes the same route as a player outside a lobby, so the policy alone
        // decides what the grant holds after a failure.
        return UgcRoomMapPolicy::TryCreateGrant(false, "", "", "", &grant);
    }
    const bool inLobby = session->IsInLobby();
    // The lobby id is read only while in a lobby; outside one the policy gets an empty text.
    return UgcRoomMapPolicy::TryCreateGrant(inLobby, inLobby ? session->LobbyId() : std::string(),
                                            session->TryGetCustomMapId().value_or(""),
                                            session->TryGetCustomMapContentHash().value_or(""), &grant);
}

// Tests a grant taken earlier against the room as it is now. The room must hold a complete pair;
// one that has lost its id or its hash no longer matches.
bool LobbyScreen::IsCurrentRoomMapGrant(const ProductLobbySession* session, const UgcRoomMapGrant& grant) {
    if (session == nullptr) {
        return false;
    }
    const std::optional<std::pair<std::string, std::string>> agreement = session->TryGetCompleteCustomMapAgreement();
    if (!agreement.has_value()) {
        return false;
    }
    return UgcRoomMapPolicy::SnapshotMatches(grant, session->IsInLobby(), session->LobbyId(), agreement->first,
                                             agreement->second);
}

// ---------------------------------------------------------------- local capability probe

Task<LobbyScreen::CapabilityStatus> LobbyScreen::EnsureLocalMapDownloadCapabilityAsync(ProductLobbySession* session,
                                                                                      bool showFailureUx) {
    if (session == nullptr || !session->IsInLobby()) {
        // Unknown means no verdict yet, not a refusal. It is also the answer when the room has no
        // complete pair to check.
        co_return CapabilityStatus::Unknown;
    }
    const std::optional<std::pair<std::string, std::string>> agreement = session->TryGetCompleteCustomMapAgreement();
    if (!agreement.has_value()) {
        co_return CapabilityStatus::Unknown;
    }
    const std::string mapId = agreement->first;
    const std::string hash = agreement->second;

    // An earlier verdict counts only for the same id and hash. A denial that was not explicit
    // falls through to a new check, since the verification itself may have failed and could
    // succeed now.
    if (SameIgnoringCase(_localCapabilityMapId, mapId) && SameIgnoringCase(_localCapabilityHash, hash) &&
        _localCapabilityStatus != CapabilityStatus::Unknown) {
        if (_localCapabilityStatus == CapabilityStatus::Allowed) {
            if (!_localVerifiedCapabilityJson.empty()) {
                co_return CapabilityStatus::Allowed;
            }
            _localCapabilityStatus = CapabilityStatus::Unknown;  // no payload to play: verify again
        } else if (_localCapabilityExplicitDenied) {
            if (showFailureUx) {
                ShowLobbyToast("Map access unavailable \u2014 purchase this map or retry verification");
            }
            co_return CapabilityStatus::Denied;
        }
    }

    if (_mapCapabilityProbeInFlight) {
        // A second call for the map already being checked does not start another download. It
        // returns Unknown, and the running check stores the verdict.
        if (SameIgnoringCase(_probeCapabilityMapId, mapId) && SameIgnoringCase(_probeCapabilityHash, hash)) {
            if (showFailureUx) {
                ShowLobbyToast("Verifying map access\u2026");
            }
            co_return CapabilityStatus::Unknown;
        }
        ++_mapCapabilityGeneration;  // the running probe is for another map: its answer no longer counts
    }

    // Set before the first wait, so a call arriving during the download sees the probe.
    _mapCapabilityProbeInFlight = true;
    _probeCapabilityMapId = mapId;
    _probeCapabilityHash = hash;
    // The number marks this probe as the newest. If probe 4 is running and another map comes in,
    // the step above makes it 5 and this one 6, so the old probe wakes, finds 6 instead of 4 and
    // drops its answer.
    const int generation = ++_mapCapabilityGeneration;
    std::shared_ptr<bool> alive = _alive;

    // Becomes a verdict only after the answer was both stored and written to the room; the other
    // ways out leave it Unknown.
    CapabilityStatus outcome = CapabilityStatus::Unknown;
    // An exception is held back until the in-flight marks have been reset; otherwise a failed
    // download would block later checks of the same map.
    std::exception_ptr failure;
    try {
        CapabilityDownload download;
#if HOBNOOK_DEV_TOOLS
        download = MapCapabilityDownloadOverride;
#endif
        // A replacement download is used when one is set, which only builds with the developer
        // tools can do. Otherwise the map is fetched by id and checked against the hash.
        const Task<UgcVerifiedMapCapabilityResult> fetch =
            download ? download(mapId, hash) : UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync(mapId, hash);
        const UgcVerifiedMapCapabilityResult result = co_await fetch;

        // The session pointer is compared with the current one before it is used, because the
        // lobby may have been replaced during the download.
        const bool sessionHere = *alive && ProductLobbySession::Instance() == session;
        // The alive flag comes first, since the tests after it read members. A screen that is
        // closing, a newer probe, a left lobby or a changed agreement makes the answer worthless,
        // and nothing is stored.
        const bool stale = !*alive || _destroyed || _lobbyTerminationCleaned ||
                           _mapCapabilityGeneration != generation || !sessionHere || !session->IsInLobby() ||
                           !session->IsCurrentCustomMapAgreement(mapId, hash);
        if (!stale) {
            // A failed verification also counts as Denied. The separate explicit flag keeps it
            // apart from a real refusal, so that it can be tried again.
            const CapabilityStatus status = result.Allowed ? CapabilityStatus::Allowed : CapabilityStatus::Denied;
            _localCapabilityMapId = mapId;
            _localCapabilityHash = hash;
            _localCapabilityStatus = status;
            _localCapabilityExplicitDenied = result.ExplicitlyDenied;
            // Only an allowed answer keeps the map text, which StartCustomMapByIdAsync later
            // requires. An old map's text must not survive a denial.
            _localVerifiedCapabilityJson = result.Allowed ? result.Json : std::string();
            if (!result.Allowed) {
                Log::Info(std::string(LogPrefix) + "map access check denied: " + result.Reason);
            }

            // The room needs this answer too, because the owner's gate counts the written proofs,
            // not what each member knows locally.
            const Task<bool> write = session->SetLocalMapDownloadCapabilityAsync(mapId, hash, status);
            const bool written = co_await write;
            // Checked again because the write was a second wait. Success needs the written proof
            // and this probe still being the newest.
            if (*alive && !_destroyed && written && _mapCapabilityGeneration == generation) {
                if (status != CapabilityStatus::Allowed && showFailureUx) {
                    // The two texts separate a map the player must buy from a check that is worth
                    // retrying.
                    const char* message = result.ExplicitlyDenied
                                              ? "This paid map is not owned \u2014 purchase it before joining"
                                              : "Map access could not be verified \u2014 retry Ready";
                    ShowLobbyToast(message);
                    Utils::SpawnNotification(message, MapToastSeconds);
                }
                outcome = status;
            } else if (*alive && _mapCapabilityGeneration == generation) {
                // The others never saw this answer: it must not count here either.
                _localCapabilityStatus = CapabilityStatus::Unknown;
                _localCapabilityExplicitDenied = false;
                _localVerifiedCapabilityJson.clear();
                if (showFailureUx && !_destroyed) {
                    ShowLobbyToast("Could not publish map access check \u2014 retry Ready");
                }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the newest probe may clear the marks. One that was overtaken would otherwise wipe those
    // of the probe now running and let a duplicate start.
    if (*alive && _mapCapabilityGeneration == generation) {
        _mapCapabilityProbeInFlight = false;
        _probeCapabilityMapId.clear();
        _probeCapabilityHash.clear();
    }
    if (failure) {
        // Thrown on only now, with the marks cleared, so the caller still learns of the failure
        // and a retry is possible.
        std::rethrow_exception(failure);
    }
    co_return outcome;
}

// ---------------------------------------------------------------- owner's gate on the proofs

bool LobbyScreen::BlockHostOnReplicatedMapDenial(ProductLobbySession* session) {
    // Answers true only when a member's proof is a denial. Members who have not answered yet do
    // not block here; GateHostOnReplicatedMapCapabilities is the stricter test.
    const std::optional<std::pair<std::string, std::string>> agreement =
        session != nullptr ? session->TryGetCompleteCustomMapAgreement() : std::nullopt;
    if (agreement.has_value()) {
        const Hobnook::Net::Lobby::RoomMapCapabilityQuorum quorum =
            session->EvaluateMapDownloadCapabilityQuorum(agreement->first, agreement->second);
        if (quorum.Denied > 0) {
            const std::string message = DeniedMessage(quorum.FirstDeniedName);
            // The same denial still blocks but is not announced again, since repeated calls would
            // otherwise repeat the toast.
            if (message == _lastCapabilityDenialNotice) {
                return true;
            }
            _lastCapabilityDenialNotice = message;
            ShowLobbyToast(message);
            // The message carries a member's own name, so it is sent as literal text.
            Utils::SpawnLiteralNotification(message, MapToastSeconds);
            return true;
        }
    }
    // With no denial left the notice is forgotten, so the same player's next denial is announced
    // again.
    _lastCapabilityDenialNotice.clear();
    return false;
}

bool LobbyScreen::GateHostOnReplicatedMapCapabilities(ProductLobbySession* session, const std::string& mapId,
                                                      const std::string& hash) {
    if (session == nullptr) {
        return false;
    }
    const Hobnook::Net::Lobby::RoomMapCapabilityQuorum quorum =
        session->EvaluateMapDownloadCapabilityQuorum(mapId, hash);
    // A start needs the full quorum, so a proof that is still pending holds the owner back as
    // well.
    if (quorum.CanBegin()) {
        return true;
    }
    // A denial is named before a pending check, because waiting would not resolve it.
    ShowLobbyToast(quorum.Denied > 0 ? DeniedMessage(quorum.FirstDeniedName)
                                     : "Waiting for " + NameOrAPlayer(quorum.FirstPendingName) +
                                           " to verify map access");
    return false;
}

// ---------------------------------------------------------------- review card

void LobbyScreen::ApplyCustomMapReviewFromSession() {
    // Without a custom map the card goes away and the owner's or guest's level view returns. The
    // flag is cleared first, so the view is set up with no map on show.
    if (!MapFlowSession::IsCustomMapContext()) {
        _showingCustomMap = false;
        Visibility::SetActive(MapReviewView, false);
        SetOwnerView(_isOwnerView);
        return;
    }
    // A downloaded picture from an earlier map is dropped, the sprite before the texture it was
    // made from.
    _mapReviewRuntimeSprite.reset();
    _mapReviewRuntimeTexture.reset();
    // A map with a blank name is shown under its id, so the card does not end up without a title.
    const std::string name = Trimmed(MapFlowSession::MapName()).empty() ? MapFlowSession::MapId()
                                                                        : MapFlowSession::MapName();
    SetCustomMapReview(name, MapFlowSession::CreatorName(), nullptr);
    // Has to follow SetCustomMapReview, which was given no picture and therefore hid the image.
    if (MapReviewImage != nullptr && MapFlowSession::PreviewTexture() != nullptr) {
        // The map flow keeps its picture; the card only shows it.
        MapReviewImage->SetSource("runtime:map-flow-preview");
        Visibility::SetActive(MapReviewImage, true);
    }
}

Task<void> LobbyScreen::RefreshCustomMapReviewFromRoomAsync() {
    // Raised before anything else, even for the path without a wait, so a slower refresh begun
    // earlier cannot draw over this one.
    const int generation = ++_mapReviewGeneration;
    const bool custom = MapFlowSession::IsCustomMapContext();
    // The picture is already in memory, so neither the map's details nor its preview need
    // fetching.
    if (custom && MapFlowSession::PreviewTexture() != nullptr) {
        ApplyCustomMapReviewFromSession();
        co_return;
    }
    std::string mapId;
    if (const ProductLobbySession* session = ProductLobbySession::Instance()) {
        // The room's id comes first, so a guest sees the map the room plays. The local id fills in
        // only while a custom map is open here.
        mapId = session->TryGetCustomMapId().value_or(custom ? MapFlowSession::MapId() : std::string());
    } else if (custom) {
        mapId = MapFlowSession::MapId();
    }
    mapId = Trimmed(mapId);
    if (mapId.empty()) {
        HideCustomMapReview();
        co_return;
    }
    // The best title known so far: the local name, or the id until the server answers.
    std::string title = custom && !Trimmed(MapFlowSession::MapName()).empty() ? MapFlowSession::MapName() : mapId;
    std::string creator = custom ? MapFlowSession::CreatorName() : std::string();
    // Shows the card at once with a loading note. Each ending that still owns the card draws it
    // again without the note.
    SetCustomMapReview(title + LoadingPreviewSuffix, creator, nullptr);

    std::shared_ptr<bool> alive = _alive;
    std::string failure;
    try {
        if (Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance()) {
            const Task<Hobnook::Backend::ServerResponse> detail = api->GetMapDetail(mapId);
            const Hobnook::Backend::ServerResponse reply = co_await detail;
            // Alive is tested before the members. A newer refresh has its own card to draw, so
            // this one ends without touching it.
            if (!*alive || _destroyed || _mapReviewGeneration != generation) {
                co_return;
            }
            // A failed reply is not fatal: the title and creator known so far stay, and the
            // preview is still tried.
            if (reply.IsSuccess()) {
                if (const Hobnook::Backend::Json* data = reply.GetData()) {
                    if (const auto found = data->find("title"); found != data->end() && found->is_string()) {
                        title = found->get<std::string>();
                    }
                    // The server's details replace the local creator even when they name none. The
                    // two keys are tried in order, and the first that holds a text wins.
                    creator.clear();
                    for (const char* key : {"creatorName", "creator_username"}) {
                        if (const auto found = data->find(key); found != data->end() && found->is_string()) {
                            creator = found->get<std::string>();
                            break;
                        }
                    }
                } else {
                    creator.clear();
                }
            }
        }
        const Task<UgcMapDownload::PreviewResult> download = UgcMapDownload::DownloadPreviewByMapIdAsync(mapId);
        const UgcMapDownload::PreviewResult preview = co_await download;
        if (!*alive || _destroyed || _mapReviewGeneration != generation) {
            co_return;  // a newer card draws; this picture goes with the result
        }
        // The old sprite goes before the texture behind it is replaced.
        _mapReviewRuntimeSprite.reset();
        // A failed download leaves a null texture, which gives a null sprite, so the card is drawn
        // with its texts and a hidden image.
        _mapReviewRuntimeTexture = preview.Ok() ? preview.texture : nullptr;
        _mapReviewRuntimeSprite = WholeTextureSprite(_mapReviewRuntimeTexture);
        SetCustomMapReview(title, creator, _mapReviewRuntimeSprite);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    // Replaces the loading card after an error, as its note would otherwise stay for good. The
    // title is the server's if that part had already arrived.
    if (!failure.empty() && *alive && !_destroyed && _mapReviewGeneration == generation) {
        Log::Warning(std::string(LogPrefix) + "custom map review failed: " + failure);
        SetCustomMapReview(title, creator, nullptr);
    }
}

void LobbyScreen::SetCustomMapReview(const std::string& mapName, const std::string& creatorName,
                                     std::shared_ptr<Platform::Render::Sprite> preview) {
    // Set before the story card is refreshed, since that call reads the flag to hide itself.
    _showingCustomMap = true;
    RefreshStoryPreview(_selectedLevel);
    Visibility::SetActive(MapReviewView, true);
    Visibility::SetActive(OwnerLevelView, false);
    Visibility::SetActive(ClientLevelView, false);
    // Names are the players' own texts: made safe once, never looked up as keys.
    const std::string name = UgcDisplayText::ForLabel(mapName);
    const std::string creator = UgcDisplayText::ForLabel(creatorName);
    // The cleaned name is captured by value and only the "Map: " part is translated, so the label
    // can be read again later.
    BindToolkitDynamic(MapNameLabel, [name] { return Loc::Tr("Map: ") + name; });
    BindToolkitDynamic(MapCreatorLabel, [creator] { return Loc::Tr("Creator: ") + creator; });
    if (MapReviewImage != nullptr) {
        // The source is a name and not the picture itself; without a picture it is emptied and the
        // image hidden.
        MapReviewImage->SetSource(preview != nullptr ? "runtime:" + preview->Name() : std::string());
        Visibility::SetActive(MapReviewImage, preview != nullptr);
    }
    RefreshReadyButtonLabel();
}

void LobbyScreen::HideCustomMapReview() {
    // Cleared before the owner or guest view is restored, so the level picker takes presses again.
    _showingCustomMap = false;
    Visibility::SetActive(MapReviewView, false);
    SetOwnerView(_isOwnerView);
}

// ---------------------------------------------------------------- starts

Task<bool> LobbyScreen::StartCustomMapGameAsync() {
    SceneRouter* router = SceneRouter::Instance();
    // Checked before the room is touched, so a build without the scene ends here with nothing
    // agreed or marked as loading.
    if (router == nullptr || !SceneRouter::IsBuildScene(KitchenGymScene)) {
        ShowLobbyToast("KitchenGym missing \u2014 cannot start custom map");
        Log::Warning(std::string(LogPrefix) + "KitchenGym missing \u2014 fail-closed (no soft empty gym)");
        co_return false;
    }
    const std::string mapId = MapFlowSession::MapId();
    const std::string hash = MapFlowSession::ContentHash();
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session != nullptr && session->IsInLobby()) {
        UgcRoomMapGrant grant;
        // In a lobby the room's pair must match the map held locally in both id and hash. An owner
        // who opened another map since the agreement is stopped here.
        if (!TryCreateCurrentRoomMapGrant(session, grant) || !UgcRoomMapPolicy::CanConsume(grant, mapId, hash)) {
            ShowLobbyToast("Map sync incomplete \u2014 cannot start");
            co_return false;
        }
        MapFlowSession::SetPeerAgreementRequirement(grant.MapId, grant.ContentHash);
    } else if (SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
               orchestrator != nullptr && !mapId.empty() && !hash.empty()) {
        // Outside a lobby there is no room pair to compare, so the local map's own id and hash
        // become the requirement.
        MapFlowSession::SetPeerAgreementRequirement(mapId, hash);
        std::shared_ptr<bool> alive = _alive;
        const Task<bool> agreement = orchestrator->SetCustomMapAgreementAsync(mapId, hash);
        (void)co_await agreement;
        // The screen may have closed while the agreement was written, and the steps below use its
        // members.
        if (!*alive || _destroyed) {
            co_return false;
        }
    }
    // Tested after the wait and just before the load: without the map's text the scene would open
    // with its stock content instead of the player's map.
    if (!MapFlowSession::HasSourceJson()) {
        ShowLobbyToast("Map data missing \u2014 cannot start");
        Log::Error(std::string(LogPrefix) +
                   "StartCustomMapGameAsync refused \u2014 no SourceJson (would load KitchenGym stock)");
        co_return false;
    }
    // Read again because the router found at the start may have gone during the wait.
    router = SceneRouter::Instance();
    if (router == nullptr) {
        ShowLobbyToast("KitchenGym missing \u2014 cannot start custom map");
        co_return false;
    }
    // Marked before the load is issued: if leaving the lobby is triggered by it, the clean-up sees
    // a load in flight and can keep the map data.
    _matchLoadInFlight = true;
    // Both hosts are set up before the scene is requested, so they are in place when it opens.
    Hobnook::Gameplay::MapEditor::MapTestPlayReturnHost::Ensure();
    Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::CreateApplierHost();
    Log::Info(std::string(LogPrefix) + "Start \u2192 custom map KitchenGym mapId=" + mapId +
              " hasJson=True session=" + std::to_string(MapFlowSession::SessionId()));
    if (router->TryLoad(KitchenGymScene)) {
        co_return true;
    }
    // Undoes the preparation when the router refuses, so no applier is left waiting for a scene
    // that does not come.
    Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::DestroyAllApplierHosts();
    _matchLoadInFlight = false;
    ShowLobbyToast("Cannot load KitchenGym \u2014 try again");
    co_return false;
}

Task<bool> LobbyScreen::StartCustomMapByIdAsync(std::string mapId) {
    // A later start raises this number, and the cancel test of the earlier one then answers true.
    const int generation = ++_customStartGeneration;
    ShowLobbyToast("Loading custom map\u2026");
    UgcRoomMapGrant grant;
    ProductLobbySession* session = ProductLobbySession::Instance();
    // Inside a lobby a grant is required, so a guest who presses too early waits for the owner.
    // Outside one the grant stays incomplete and the checks bound to it are skipped.
    if (session != nullptr && session->IsInLobby() && !TryCreateCurrentRoomMapGrant(session, grant)) {
        ShowLobbyToast("Waiting for host map sync\u2026");
        co_return false;
    }
    std::string verifiedJson;
    if (grant.IsComplete()) {
        // The stored proof must be allowed, for this exact id and hash, and still have its text. A
        // verdict for an earlier map does not count.
        const bool verified = _localCapabilityStatus == CapabilityStatus::Allowed &&
                              SameIgnoringCase(_localCapabilityMapId, grant.MapId) &&
                              SameIgnoringCase(_localCapabilityHash, grant.ContentHash) &&
                              !_localVerifiedCapabilityJson.empty();
        if (!verified) {
            ShowLobbyToast("Verified map payload expired \u2014 unready and verify again");
            co_return false;
        }
        // Copied, because the member may be cleared or replaced while the launch is waiting.
        verifiedJson = _localVerifiedCapabilityJson;
    }

    _matchLoadInFlight = true;
    std::shared_ptr<bool> alive = _alive;
    LobbyCustomMapHooks::PlayRequest request;
    request.mapId = mapId;
    request.title = MapFlowSession::MapName();
    request.grant = grant;
    request.verifiedJson = verifiedJson;
    // Asked while the launch runs, so it holds copies of the number and the grant. Once the room
    // moves to another map or hash, the grant no longer matches and the launch is called off.
    request.cancelled = [this, alive, generation, grant] {
        if (!*alive || _destroyed || _customStartGeneration != generation) {
            return true;
        }
        return grant.IsComplete() && !IsCurrentRoomMapGrant(ProductLobbySession::Instance(), grant);
    };
    const Task<std::optional<std::string>> launch = LobbyCustomMapHooks::PlayByIdAsync(std::move(request));
    const std::optional<std::string> error = co_await launch;
    // The screen is gone, so not even the in-flight flag may be written.
    if (!*alive) {
        co_return false;
    }
    if (_destroyed || _customStartGeneration != generation) {
        _matchLoadInFlight = false;
        co_return false;
    }
    // No error text means the map was launched. The in-flight flag stays set on purpose, so the
    // clean-up can tell that a match is loading.
    if (!error.has_value()) {
        SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
        // Without a room grant the agreement is made only now, with the hash read from the map
        // flow after the launch. With a grant the room already holds the pair.
        if (!grant.IsComplete() && orchestrator != nullptr) {
            const std::string hash = MapFlowSession::ContentHash();
            const Task<bool> agreement = orchestrator->SetCustomMapAgreementAsync(mapId, hash);
            (void)co_await agreement;
            MapFlowSession::SetPeerAgreementRequirement(mapId, hash);
        }
        co_return true;
    }
    _matchLoadInFlight = false;
    // A cancelled start ends without a word, as the player or the room has already moved on.
    if (*error != LobbyCustomMapHooks::Cancelled) {
        Log::Error(std::string(LogPrefix) + "Custom map start failed: " + *error);
        ShowLobbyToast("Custom map failed: " + *error);
    }
    co_return false;
}

// ---------------------------------------------------------------- termination

void LobbyScreen::TerminateLobbyMapFlowForExit(bool forceClear) {
    // Leaving can be reported from more than one place; only the first call does the work.
    if (_lobbyTerminationCleaned) {
        return;
    }
    // Set first, because the owner's agreement and the capability probe read it after their waits
    // and then stop.
    _lobbyTerminationCleaned = true;
    // Raising the numbers makes a running review refresh or map start discard its result when it
    // wakes.
    ++_mapReviewGeneration;
    ++_customStartGeneration;
    ++_connectGeneration;
    CancelProductLobbyConnect();

    // Remembered before the flag is reset, since the decision about the map data at the end
    // depends on it.
    const bool loadWasInFlight = _matchLoadInFlight;
    _preserveLobbyForCoLoad = false;
    _matchLoadInFlight = false;
    _hostBeginInFlight = false;

    // Rights and agreements belong to the room being left; in the next one they must be earned
    // again.
    _hostEntitlementMapId.clear();
    _confirmedAgreementMapId.clear();
    _confirmedAgreementHash.clear();
    // Reset by hand, because the raised generation below keeps a running probe from clearing these
    // marks itself.
    _mapCapabilityProbeInFlight = false;
    _probeCapabilityMapId.clear();
    _probeCapabilityHash.clear();
    ++_mapCapabilityGeneration;
    _localCapabilityMapId.clear();
    _localCapabilityHash.clear();
    _localCapabilityStatus = CapabilityStatus::Unknown;
    _localCapabilityExplicitDenied = false;
    // The verified map text goes together with its verdict, so no later start can use a proof from
    // this room.
    _localVerifiedCapabilityJson.clear();
    _lastCapabilityDenialNotice.clear();

    if (ProductLobbySession* session = ProductLobbySession::Instance()) {
        session->PreserveLobbyForCoLoad = false;
    }
    // The map data is kept when the policy finds that a loading match still needs it; otherwise
    // the whole map flow ends with the lobby.
    if (LobbyMatchPolicy::ShouldClearMapFlowSessionOnLobbyTerminate(loadWasInFlight, forceClear)) {
        MapFlowSession::ClearAll();
    } else {
        Log::Info(std::string(LogPrefix) +
                  "TerminateLobbyMapFlowForExit: preserve MapFlowSession (match load in flight, not force-clear leave)");
    }
}

}  // namespace HN::UI::Screens
