// The catalog's row actions besides play and like: editing one's own
// published map, deleting a draft or a published map after a confirmation,
// the version question of View and Play, the creator summary, and the
// in-place row updates of the play flow.

#include <algorithm>
#include <cctype>
#include <exception>

#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerResponse.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcDisplayText.h"
#include "gameplay/maps/UgcMapCatalogPresentation.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/maps/CreatorPulsePopup.h"
#include "ui/screens/maps/catalog/CatalogPreviewRules.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcDisplayText;
using Hobnook::Gameplay::Maps::UgcMapCatalogPresentation;
using Hobnook::Gameplay::Maps::UgcMapDownloadPayload;
using Hobnook::Gameplay::Maps::UgcMapOwnership;
using Platform::Async::Task;

namespace {

// Runs the catalog's edit, delete, version question and creator summary, and updates rows in place
// after a purchase. Edit, delete and summary are coroutines that can outlive the screen: a member
// passes its pointer and the shared alive flag to a core, which reads the flag after each wait
// before it touches the screen. Popup callbacks hold a Handle to the screen for the same reason.
// Outcomes go to the status line; a finished edit is stored in MapFlowSession before the catalog
// is left. This colour marks the price label of an owned row.
constexpr Platform::Engine::Color RowOwnedColour{0.12f, 0.55f, 0.28f, 1.0f};

std::string LowerKey(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A failure leaves here with a reason in any case: an empty error becomes "download failed", so
// the status line has something to show.
UgcMapDownload::Result FromPayload(const UgcMapDownloadPayload& payload) {
    if (payload.Ok()) {
        return UgcMapDownload::Result::Success(payload.Json);
    }
    return UgcMapDownload::Result::Failure(payload.Error.empty() ? std::string("download failed") : payload.Error);
}

// Both parameters are taken by value, so the callable and the id live in the coroutine frame while
// the download is awaited.
Task<UgcMapDownload::Result> DownloadThrough(CreateMapListScreen::MapDownloadOverride download, std::string mapId) {
    const UgcMapDownloadPayload payload = co_await download(mapId);
    co_return FromPayload(payload);
}

// Covers both an absent error and one that is present but empty.
std::string ErrorOr(const UgcMapDownload::Result& result, const char* fallback) {
    return result.error && !result.error->empty() ? *result.error : std::string(fallback);
}

}  // namespace

Platform::UI::Canvas::RectTransform* CreateMapListScreen::PopupParent() {
    return &Platform::UI::Canvas::RectTransform::Of(GetGameObject());
}

// ---------------------------------------------------------------- edit

Task<void> CreateMapListScreen::OnEditRemoteAsync(std::string mapId, std::string title, Json raw) {
    // The shared pointer is copied into the coroutine, so the flag can still be read after the
    // screen itself has been destroyed.
    return EditCore(this, _alive, std::move(mapId), std::move(title), std::move(raw));
}

// Tells whether an edit started earlier still fits the screen: alive, not refreshed since, same
// user, and the row's record unchanged. EditCore asks again after its download, when any of these
// may have changed.
bool CreateMapListScreen::EditActionCurrent(const std::string& uid, int refreshGeneration, const std::string& mapId,
                                            const Json& raw) {
    if (!IsScreenAlive() || _refreshGeneration != refreshGeneration || !IsIdentityCurrent(uid)) {
        return false;
    }
    const RemoteRowView* row = RemoteRow(mapId);
    // Compares the whole record, so a like count written into the row during the download also
    // ends the edit. A row that is not listed does not block it.
    return row == nullptr || row->Raw == raw;
}

Task<void> CreateMapListScreen::EditCore(CreateMapListScreen* self, std::shared_ptr<bool> alive, std::string mapId,
                                         std::string title, Json raw) {
    const std::string uid = self->CurrentUid();
    // Done before the generation is read, so that a change of scope here cannot make this very
    // edit look outdated.
    self->EnsureIdentityScope(uid);
    const int refreshGeneration = self->_refreshGeneration;
    // Ownership is judged again from the record and the current user, not from the button having
    // been shown. A user change since the row was drawn ends in the message below, as does an
    // empty id.
    const UgcMapCatalogPresentation::Model model = UgcMapCatalogPresentation::Parse(&raw, uid, false, false);
    if (!model.IsCreator || mapId.empty()) {
        self->SetStatus("Cannot edit \xE2\x80\x94 creator identity changed");
        co_return;
    }
    if (!self->EditActionCurrent(uid, refreshGeneration, mapId, raw)) {
        co_return;
    }
    std::string document = CatalogPreviewRules::InlineMapJson(&raw);
    if (document.empty()) {
        self->SetStatus("Downloading map JSON for edit\xE2\x80\xA6");
        const UgcMapDownload::Result downloaded = co_await self->DownloadMapForScreenAsync(mapId);
        // The flag comes first, because the second check is a call on the screen. Both cases
        // return without a message, leaving the status line to whatever replaced this edit.
        if (!*alive || !self->EditActionCurrent(uid, refreshGeneration, mapId, raw)) {
            co_return;
        }
        if (!downloaded.Ok()) {
            self->SetStatus("Cannot edit: " + ErrorOr(downloaded, "download failed") + " (" + mapId + ")");
            co_return;
        }
        document = *downloaded.json;
    } else {
        // A document from the record is validated too, and the text returned by the check is the
        // one handed to the editor.
        const UgcMapDownload::Result checked = UgcMapDownload::ValidateInlineMapJson(document);
        if (!checked.Ok()) {
            self->SetStatus("Cannot edit: " + ErrorOr(checked, "invalid map"));
            co_return;
        }
        document = *checked.json;
    }
    if (self->EditActionCurrent(uid, refreshGeneration, mapId, raw)) {
        // The session is filled before the catalog is left for it. A map without a title goes in
        // under its id.
        MapFlowSession::BeginEditorEditExisting(mapId, document, "", title.empty() ? mapId : title);
        self->LeaveCatalogForCommittedSession();
    }
}

Task<UgcMapDownload::Result> CreateMapListScreen::DownloadMapForScreenAsync(std::string mapId) {
    // An override replaces the real download completely and gets no screen token, so dropping its
    // late result is left to the checks in EditCore.
    if (_downloadMapOverride) {
        return DownloadThrough(_downloadMapOverride, std::move(mapId));
    }
    return UgcMapDownload::DownloadByMapIdAsync(std::move(mapId), ScreenToken());
}

// ---------------------------------------------------------------- delete

void CreateMapListScreen::ConfirmDeleteDraft(const DraftInfo& draft) {
    std::string name = UgcDisplayText::ForLabel(draft.title);
    // If nothing of the title remains for display, the id names the draft, so the question never
    // shows empty quotes.
    if (name.empty()) {
        name = draft.id;
    }
    const std::string message = "Delete local draft \"" + name + "\"? This cannot be undone.";
    const Platform::Engine::Handle<CreateMapListScreen> self(this);
    const std::string draftId = draft.id;
    // The draft is deleted by id on confirmation even if the screen is gone by then; only the
    // status and the reload need it.
    ConfirmPopup* popup = ConfirmPopup::Show(
        "Delete draft?", message,
        [self, draftId] {
            (void)MapDraftStore::DeleteDraft(draftId);
            if (CreateMapListScreen* screen = self.Get()) {
                // The reload then writes a status of its own over this one: after the last draft
                // it ends as "0 local draft(s)".
                screen->SetStatus("Deleted draft " + draftId);
                screen->Refresh();
            }
        },
        nullptr, PopupParent());
    // Set on the popup that Show returned, so tags in a draft title appear as typed instead of
    // being read as markup.
    popup->SetLiteralMessage(message);
}

void CreateMapListScreen::ConfirmDeleteRemote(const std::string& mapId) {
    // The id comes from the backend: shown exactly, never as markup.
    const std::string message = "Delete published map \"" + mapId + "\"? This removes it from My Maps.";
    const Platform::Engine::Handle<CreateMapListScreen> self(this);
    ConfirmPopup* popup = ConfirmPopup::Show(
        "Delete published map?", message,
        [self, mapId] {
            // Unlike a draft, a published map is deleted through the screen, so without it no
            // request is sent. The callback cannot await, hence the detached task.
            if (CreateMapListScreen* screen = self.Get()) {
                Platform::Async::DetachedTask::Start("catalog delete",
                                                     [screen, mapId] { return screen->DeleteRemoteAsync(mapId); });
            }
        },
        nullptr, PopupParent());
    popup->SetLiteralMessage(message);
}

Task<void> CreateMapListScreen::DeleteRemoteAsync(std::string mapId) { return DeleteCore(this, _alive, std::move(mapId)); }

// Sends the deletion and reloads after any reply. A refusal puts the backend's reason on the
// status line first; an exception only sets the status and leaves the list as it was.
Task<void> CreateMapListScreen::DeleteCore(CreateMapListScreen* self, std::shared_ptr<bool> alive, std::string mapId) {
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        self->SetStatus("Cannot delete: offline");
        co_return;
    }
    try {
        const Hobnook::Backend::ServerResponse reply = co_await api->DeleteMap(mapId);
        if (!*alive) {
            co_return;
        }
        self->SetStatus(reply.IsError() ? "Delete failed: " + reply.ErrorMessage() : "Deleted map " + mapId);
        // The list shows what the backend holds now, whatever it answered.
        if (self->IsScreenAlive()) {
            self->Refresh();
        }
    } catch (const std::exception& error) {
        if (*alive) {
            self->SetStatus(std::string("Delete error: ") + error.what());
        }
    }
}

// ---------------------------------------------------------------- version question

Task<bool> CreateMapListScreen::ConfirmVersionMismatchAsync(int mapBuildVersion) {
    // The source is copied into the callback, and that copy completes the task returned here. Both
    // button callbacks are null because the single subscription reports yes and no alike, as true
    // or false.
    Platform::Async::TaskCompletionSource<bool> answer;
    const int appVersion = Hobnook::Backend::LambdaConfig::BuildMapVersion;
    ConfirmPopup* popup = ConfirmPopup::Show(
        "Version mismatch", CatalogPreviewRules::VersionQuestion(mapBuildVersion, appVersion), nullptr, nullptr,
        PopupParent());
    (void)popup->SubscribeChoiceMade([answer](bool confirmed) { (void)answer.TrySetResult(confirmed); });
    return answer.Task();
}

// ---------------------------------------------------------------- creator summary

Task<void> CreateMapListScreen::OnCreatorPulsePressed() { return CreatorPulseCore(this, _alive); }

Task<void> CreateMapListScreen::CreatorPulseCore(CreateMapListScreen* self, std::shared_ptr<bool> alive) {
    if (!self->IsScreenAlive()) {
        co_return;
    }
    self->SetStatus("Loading Creator Pulse\xE2\x80\xA6");
    UIManager* manager = UIManager::Existing();
    // The popup goes under the UI manager's object if there is one, and under this screen's own
    // object otherwise.
    Platform::UI::Canvas::RectTransform* parent =
        manager != nullptr ? &Platform::UI::Canvas::RectTransform::Of(manager->GetGameObject()) : self->PopupParent();
    try {
        const bool shown = co_await CreatorPulsePopup::FetchAndShowAsync(parent, true, false);
        // Two different questions: the flag tells whether the object still exists, and only then
        // may the screen be asked whether it is still alive as a screen.
        if (*alive && self->IsScreenAlive()) {
            self->SetStatus(shown ? "Creator Pulse opened" : "Creator Pulse unavailable / no data");
        }
    } catch (const std::exception& error) {
        if (*alive && self->IsScreenAlive()) {
            self->SetStatus(std::string("Creator Pulse error: ") + error.what());
        }
    }
}

// ---------------------------------------------------------------- in-place row updates

void CreateMapListScreen::WritePriceOntoRaw(Json* raw, const UgcMapOwnership::MapPrice& price) {
    // Writing by key only fits a JSON object: a null value would silently become one and an array
    // would throw, so both are left alone.
    if (raw == nullptr || !raw->is_object()) {
        return;
    }
    (*raw)["priceGems"] = price.PriceGems;
    (*raw)["price_gems"] = price.PriceGems;
    (*raw)["priceCoins"] = price.PriceCoins;
    (*raw)["price_coins"] = price.PriceCoins;
    if (price.IsFree()) {
        (*raw)["is_free"] = true;
        (*raw)["isFree"] = true;
    }
}

// Marks a map as owned without reloading the list. The caller's record, the row's and the
// preview's are separate copies, so each gets the flag; otherwise a later action on one of them
// would still see an unowned map.
void CreateMapListScreen::ApplyPurchasedMapInPlace(const std::string& mapId, Json* raw) {
    if (raw != nullptr && raw->is_object()) {
        (*raw)["owned"] = true;
    }
    // Rows are looked up by lower-case id, so "MapA" finds the entry "maps" would not, namely
    // "mapa".
    if (const auto found = _remoteRows.find(LowerKey(mapId)); found != _remoteRows.end()) {
        RemoteRowView& row = found->second;
        row.IsOwned = true;
        if (row.Raw.is_object()) {
            row.Raw["owned"] = true;
        }
        if (row.Price != nullptr) {
            row.Price->SetText(std::string(UgcMapCatalogPresentation::OwnedLabel));
            row.Price->GetStyle().color = RowOwnedColour;
            // The colour was written straight into the style, so the property is reported by name
            // afterwards.
            row.Price->MarkStyleWritten("color");
            if (Doc::Element* chip = row.Price->Parent()) {
                // The icon sits beside the label in the same parent and belongs to a price, so it
                // is hidden once the label says owned.
                if (Doc::Image* icon = chip->Q<Doc::Image>("Icon")) {
                    SetVisible(icon, false);
                }
            }
        }
    }
    // The preview column changes only while it shows this very map. Its label and button may be
    // absent, so each is checked on its own.
    if (_previewMapId == mapId) {
        _previewIsOwn = true;
        if (_previewRaw.is_object()) {
            _previewRaw["owned"] = true;
        }
        if (_previewPrice != nullptr) {
            _previewPrice->SetText(std::string(UgcMapCatalogPresentation::OwnedLabel));
        }
        if (_previewPlayButton != nullptr) {
            _previewPlayButton->SetText("Play");
        }
    }
}

}  // namespace HN::UI::Screens
