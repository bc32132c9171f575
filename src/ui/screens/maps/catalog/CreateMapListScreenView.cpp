// View: the selected map opened read-only in the editor. A draft opens from
// its file; a published map may first need its build version (from the
// map's detail), the player's word on another editor version, and its
// document (inline, or downloaded under a loading overlay that this screen
// owns for as long as the one request runs). Every step after a wait checks
// that the request, the selection and the signed-in user are still current.

#include <exception>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerResponse.h"
#include "core/Utils.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcMapCatalogPresentation.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "ui/screens/maps/catalog/CatalogPreviewRules.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"

namespace HN::UI::Screens {

using Hobnook::Core::Utils;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcMapCatalogPresentation;
using Hobnook::Gameplay::Maps::UgcMapDownloadPayload;
using Platform::Async::Task;
using Platform::Engine::Log;

namespace {

// Shared by the button handler and PreviewRemoteCore, so the two refusals read alike.
constexpr const char* WaitForPlayStatus = "Wait for play to finish before viewing\xE2\x80\xA6";

// Adapts the override's payload to the result type of the real download. Both parameters are taken
// by value, so they live in the coroutine's frame while the download is awaited.
Task<UgcMapDownload::Result> PreviewDownloadThrough(CreateMapListScreen::MapDownloadOverride download,
                                                    std::string mapId) {
    const UgcMapDownloadPayload payload = co_await download(mapId);
    if (payload.Ok()) {
        co_return UgcMapDownload::Result::Success(payload.Json);
    }
    co_return UgcMapDownload::Result::Failure(payload.Error);
}

}  // namespace

// A selected draft wins over a map id and opens at once from its file. A published map is checked
// here against the current selection, then handed to a detached task because it may have to wait.
void CreateMapListScreen::OnPreviewViewPressed() {
    if (_previewDraft.has_value()) {
        // The copy keeps the argument valid even if _previewDraft changes while the draft is being
        // opened.
        const DraftInfo draft = *_previewDraft;
        OnPreviewDraft(draft);
        return;
    }
    if (_previewMapId.empty()) {
        return;
    }
    if (_playLoading) {
        SetStatus(WaitForPlayStatus);
        return;
    }
    if (!IsSelectedPreviewActionCurrent(_previewIdentityUid, _previewMapId, _previewSelectionGeneration, true)) {
        SetStatus(SelectionExpiredStatus);
        return;
    }
    // Copies, since a new selection can replace these members while the task is still running.
    const std::string mapId = _previewMapId;
    const std::string title = CatalogPreviewRules::TitleOr(&_previewRaw, mapId);
    const Json raw = _previewRaw;
    Platform::Async::DetachedTask::Start("catalog map view", [this, mapId, title, raw] {
        return OnPreviewRemoteAsync(mapId, title, raw);
    });
}

// Opens the draft without a wait, so no currency check is needed. A draft that fails to load
// leaves the screen as it is, with no status.
void CreateMapListScreen::OnPreviewDraft(const DraftInfo& draft) {
    const std::optional<Hobnook::Gameplay::Maps::MapDocument> document = MapDraftStore::LoadDraft(draft.id);
    if (!document.has_value()) {
        return;
    }
    // A draft that was published before goes under its published id; one with an empty
    // publishedMapId uses its own draft id.
    const std::string mapId = !draft.publishedMapId.empty() ? draft.publishedMapId : draft.id;
    MapFlowSession::BeginEditorPreviewExisting(mapId, document->ToJson(false, false), "");
    LeaveCatalogForCommittedSession();
}

// Passes the screen as a pointer together with the shared _alive flag, so that after a wait the
// coroutine can read the flag before it touches the screen.
Task<void> CreateMapListScreen::OnPreviewRemoteAsync(std::string mapId, std::string title, Json raw) {
    return PreviewRemoteCore(this, _alive, std::move(mapId), std::move(title), std::move(raw));
}

// True while no later open has raised the counter and the same map is still selected. The user and
// the selection generation are not compared here; callers pair this with
// IsSelectedPreviewActionCurrent.
bool CreateMapListScreen::IsPreviewOpenCurrent(int openGeneration, const std::string& mapId) const {
    return IsScreenAlive() && openGeneration == _previewOpenGeneration && !_previewMapId.empty() &&
           CatalogPreviewRules::SameMapId(_previewMapId, mapId);
}

// Admits one open at a time, runs PreviewRemoteSteps and then clears the loading state, whether
// the steps finished, stopped early or threw. The play and selection checks are repeated because
// this runs as a task of its own after the press.
Task<void> CreateMapListScreen::PreviewRemoteCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                  std::string mapId, std::string title, Json raw) {
    if (self->_previewOpenLoading) {
        self->SetStatus("Already opening map preview\xE2\x80\xA6");
        co_return;
    }
    if (self->_playLoading) {
        self->SetStatus(WaitForPlayStatus);
        co_return;
    }
    // Taken before the first wait; the later checks compare against these values, not against
    // whatever is selected by then.
    const std::string uid = self->_previewIdentityUid;
    const int selection = self->_previewSelectionGeneration;
    if (!self->IsSelectedPreviewActionCurrent(uid, mapId, selection, true)) {
        co_return;
    }
    // Names this open. If the counter stood at 4, this open is 5; should it move on to 6
    // meanwhile, the steps stop at their next check and the cleanup below leaves the loading flag
    // alone.
    const int openGeneration = ++self->_previewOpenGeneration;
    self->_previewOpenLoading = true;
    self->SetPreviewOpenBusy(true);

    // The exception is held back so that the cleanup runs on failure too, and is rethrown at the
    // end for the task's caller.
    std::exception_ptr failure;
    try {
        co_await PreviewRemoteSteps(self, alive, mapId, title, raw, uid, selection, openGeneration);
    } catch (...) {
        failure = std::current_exception();
    }
    // The flag comes first: the screen may have gone during the wait, and then self must not be
    // touched.
    if (*alive) {
        // Outside the generation test below, because the overlay carries its own owner generation.
        self->ReleasePreviewLoadingIfOwner(openGeneration);
        if (openGeneration == self->_previewOpenGeneration) {
            // Cleared even when another map is selected by now; left set, it would make the next
            // open stop at "Already opening map preview". The button's busy look is reset just for
            // the map it was set for.
            self->_previewOpenLoading = false;
            if (self->IsScreenAlive() && CatalogPreviewRules::SameMapId(self->_previewMapId, mapId)) {
                self->SetPreviewOpenBusy(false);
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Finds the version, asks about a mismatch, gets the document and opens the editor. An open that
// is no longer current ends silently, leaving the cleanup to PreviewRemoteCore.
Task<void> CreateMapListScreen::PreviewRemoteSteps(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                   std::string mapId, std::string title, Json raw, std::string uid,
                                                   int selection, int openGeneration) {
    // Reads *alive before self, and the && stops there when it is false. The captured references
    // point into this coroutine's frame, so they stay valid across the waits.
    const auto openCurrent = [&] { return *alive && self->IsPreviewOpenCurrent(openGeneration, mapId); };
    const auto selectionCurrent = [&] {
        return *alive && self->IsSelectedPreviewActionCurrent(uid, mapId, selection, true);
    };
    const auto bothCurrent = [&] { return openCurrent() && selectionCurrent(); };

    int version = UgcMapCatalogPresentation::ParseVersion(&raw);
    std::optional<Json> detail;
    // The list entry gave no usable version, so the map's detail is asked for it. Without a
    // backend, or on an error reply, version stays at 0 or below and the flow still goes on.
    if (version <= 0) {
        if (Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance()) {
            const Hobnook::Backend::ServerResponse reply = co_await api->GetMapDetail(mapId);
            if (!bothCurrent()) {
                co_return;
            }
            if (!reply.IsError() && reply.GetData() != nullptr) {
                // Going through text turns the backend's JSON type into the one used here, and
                // gives detail its own copy, since reply ends with this block.
                detail = Json::parse(reply.GetData()->dump());
                version = UgcMapCatalogPresentation::ParseVersion(&*detail);
            }
        }
    }
    const int appVersion = Hobnook::Backend::LambdaConfig::BuildMapVersion;
    if (CatalogPreviewRules::AsksVersionQuestion(version, appVersion)) {
        const bool confirmed = co_await self->ConfirmVersionMismatchAsync(version);
        if (!openCurrent()) {
            co_return;
        }
        const bool stillSelected = selectionCurrent();
        // Declining the question ends the open without a status.
        if (!confirmed || !stillSelected) {
            co_return;
        }
    }
    if (!bothCurrent()) {
        co_return;
    }
    const std::string inlineDocument = CatalogPreviewRules::InlineMapJson(&raw);
    UgcMapDownload::Result result;
    // A document carried by the list entry needs no download, so this branch shows no overlay and
    // does not wait.
    if (!inlineDocument.empty()) {
        result = UgcMapDownload::ValidateInlineMapJson(inlineDocument);
    } else {
        self->TrySpawnPreviewLoading(openGeneration);
        self->SetStatus("Downloading map for 3D preview\xE2\x80\xA6");
        result = co_await self->DownloadMapForPreviewFromDetailAsync(mapId, detail);
    }
    if (!bothCurrent()) {
        co_return;
    }
    if (!result.Ok()) {
        self->SetStatus("Cannot preview: " +
                        (result.error && !result.error->empty() ? *result.error : std::string("download failed")));
        co_return;
    }
    self->SetStatus("Opening 3D map preview\xE2\x80\xA6");
    MapFlowSession::BeginEditorPreviewExisting(mapId, *result.json, title);
    self->LeaveCatalogForCommittedSession();
}

// Picks the source in order: the override, then the detail already fetched for the version, then a
// download by map id. It is not a coroutine itself; it returns the chosen task.
Task<UgcMapDownload::Result> CreateMapListScreen::DownloadMapForPreviewFromDetailAsync(std::string mapId,
                                                                                      std::optional<Json> detail) {
    if (_previewDownloadMapOverride) {
        return PreviewDownloadThrough(_previewDownloadMapOverride, std::move(mapId));
    }
    if (detail.has_value()) {
        return UgcMapDownload::DownloadForCatalogPreviewFromDetailData(UgcMapDownload::Json::parse(detail->dump()),
                                                                      SelectionToken());
    }
    return UgcMapDownload::DownloadForCatalogPreviewByMapIdAsync(std::move(mapId), SelectionToken());
}

Task<UgcMapDownload::Result> CreateMapListScreen::DownloadMapForPreviewScreenAsync(std::string mapId) {
    if (_previewDownloadMapOverride) {
        return PreviewDownloadThrough(_previewDownloadMapOverride, std::move(mapId));
    }
    return UgcMapDownload::DownloadForCatalogPreviewByMapIdAsync(std::move(mapId), SelectionToken());
}

// ---------------------------------------------------------------- the loading overlay

void CreateMapListScreen::TrySpawnPreviewLoading(int openGeneration) {
    if (!Platform::Engine::Application::IsPlaying() || !IsScreenAlive()) {
        return;
    }
    // An overlay left from an earlier open of this screen has to go first. Otherwise it would
    // count as already shown, the new request would not own it, and nothing here would take it
    // down.
    ReleasePreviewLoadingOwnedByThisScreen();
    try {
        // Has to be read before the spawn, which changes the current loading scene.
        const bool alreadyShown = Utils::CurrentLoadingScene() != nullptr;
        Platform::Engine::GameObject* spawned = Utils::SpawnLoadingScene();
        // Only an overlay this request put up is ours to take down.
        const bool owned = !alreadyShown && spawned != nullptr && Utils::CurrentLoadingScene() == spawned;
        _previewLoadingOwned = owned;
        _previewLoadingOwnerGeneration = owned ? openGeneration : 0;
    } catch (const std::exception& error) {
        // A failed overlay is only logged, so the download goes on without one.
        Log::Warning(std::string(LoadingOverlayFailedWarning) + error.what());
        _previewLoadingOwned = false;
        _previewLoadingOwnerGeneration = 0;
    }
}

// Keeps an older open, finishing late, from taking down the overlay of a newer one.
void CreateMapListScreen::ReleasePreviewLoadingIfOwner(int openGeneration) {
    if (_previewLoadingOwned && _previewLoadingOwnerGeneration == openGeneration) {
        ReleasePreviewLoadingOwnedByThisScreen();
    }
}

void CreateMapListScreen::ReleasePreviewLoadingOwnedByThisScreen() {
    if (!_previewLoadingOwned) {
        return;
    }
    // Ownership is given up before the teardown, so a second call returns early and does not
    // destroy a scene shown by someone else.
    _previewLoadingOwned = false;
    _previewLoadingOwnerGeneration = 0;
    TryDestroyPreviewLoading();
}

void CreateMapListScreen::TryDestroyPreviewLoading() {
    if (!Platform::Engine::Application::IsPlaying()) {
        return;
    }
    try {
        Utils::DestroyLoadingScene();
    } catch (const std::exception& error) {
        // Logged instead of passed on, so that PreviewRemoteCore can still clear its loading flag.
        Log::Warning(std::string(DestroyLoadingFailedWarning) + error.what());
    }
}

}  // namespace HN::UI::Screens
