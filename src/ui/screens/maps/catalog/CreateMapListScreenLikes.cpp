// Liking and unliking the map in the preview column: the new count shows at
// once and is put back when the request fails or goes stale; an unlike on
// the Liked tab takes the row out of the list.

#include <algorithm>
#include <cctype>
#include <exception>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "ui/screens/maps/catalog/CatalogPreviewRules.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Maps::UgcMapLikePayload;
using Platform::Async::Task;

namespace {

constexpr const char* LikeInProgressStatus = "Like already in progress\xE2\x80\xA6";
constexpr const char* NoLikedMapsText = "No liked maps yet.\nBrowse community maps and tap Like.";

// Lowercase form of a map id, used as the key for _remoteRows, _likeGenerations and _listedMapIds,
// so "AbC" and "abc" reach one entry. The lambda takes unsigned char because std::tolower is
// undefined for a negative char, which a non-ASCII byte is wherever char is signed.
std::string LowerId(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

void CreateMapListScreen::OnPreviewLikePressed() {
    // A draft, an empty id or a record that is not a JSON object is ignored without a word, while
    // a selection that has expired gets a status line.
    if (_previewDraft.has_value() || _previewMapId.empty() || !_previewRaw.is_object()) {
        return;
    }
    if (!IsSelectedPreviewActionCurrent(_previewIdentityUid, _previewMapId, _previewSelectionGeneration, true)) {
        SetStatus(SelectionExpiredStatus);
        return;
    }
    const bool liked = CatalogPreviewRules::ReadLiked(&_previewRaw);
    const int count = CatalogPreviewRules::ReadLikesCount(&_previewRaw);
    // Id and record are copied for the task, because the preview members can move on to another
    // map while the request is out.
    const std::string mapId = _previewMapId;
    const Json raw = _previewRaw;
    Platform::Async::DetachedTask::Start("catalog like", [this, mapId, raw, liked, count] {
        return OnLikeRemoteAsync(mapId, raw, !liked, count, liked);
    });
}

// Hands _alive over by value, so the coroutine holds its own share of the flag and can tell after
// the reply whether the screen still exists without reading a member of it.
Task<void> CreateMapListScreen::OnLikeRemoteAsync(std::string mapId, Json raw, bool like, int count, bool wasLiked) {
    return LikeCore(this, _alive, std::move(mapId), std::move(raw), like, count, wasLiked);
}

Task<void> CreateMapListScreen::LikeCore(CreateMapListScreen* self, std::shared_ptr<bool> alive, std::string mapId,
                                         Json raw, bool like, int count, bool wasLiked) {
    if (self->_likeInFlightIds.contains(mapId)) {
        self->SetStatus(LikeInProgressStatus);
        co_return;
    }
    if (mapId.empty()) {
        self->SetStatus("Cannot like: empty mapId");
        co_return;
    }
    const std::string uid = self->CurrentUid();
    self->EnsureIdentityScope(uid);
    const int selection = self->_previewSelectionGeneration;
    if (!self->IsSelectedPreviewActionCurrent(uid, mapId, selection, true)) {
        co_return;
    }
    const std::string key = LowerId(mapId);
    // A new key starts at zero, so the first like of a map is generation 1 and the next is 2. An
    // answer belonging to 1 that arrives once the entry holds 2 fails IsLikeRequestCurrent.
    const int generation = ++self->_likeGenerations[key];
    self->_likeInFlightIds.insert(mapId);

    const int optimistic = CatalogPreviewRules::OptimisticLikeCount(count, like, wasLiked);
    if (RemoteRowView* row = self->_remoteRows.contains(key) ? &self->_remoteRows.at(key) : nullptr;
        row != nullptr && row->Likes != nullptr) {
        row->Likes->SetText(std::to_string(optimistic));
    }
    if (self->_previewMapId == mapId && self->_previewLikeButton != nullptr) {
        self->_previewLikeButton->SetEnabled(false);
        self->UpdatePreviewLikeLabel(like);
    }

    try {
        const UgcMapLikePayload payload = co_await self->LikeMapForScreenAsync(mapId, like);
        // The flag is read before anything reached through self, which is a raw pointer and
        // dangles once the screen is destroyed.
        if (!*alive) {
            co_return;
        }
        // Staleness is tested before the error, so a failure for a map that is no longer selected
        // puts the old count back without writing a status about it.
        if (!self->IsLikeRequestCurrent(mapId, generation) ||
            !self->IsSelectedPreviewActionCurrent(uid, mapId, selection, true)) {
            self->RestoreLikePresentation(mapId, count, wasLiked);
        } else if (payload.IsError()) {
            self->RestoreLikePresentation(mapId, count, wasLiked);
            self->SetStatus("Like failed: " + payload.Error);
        } else {
            const int newCount = CatalogPreviewRules::ReadReplyLikeCount(&payload.Data).value_or(optimistic);
            // The row is looked up again rather than kept from before the wait, since the list may
            // have been rebuilt meanwhile and an old pointer would dangle.
            RemoteRowView* row = self->_remoteRows.contains(key) ? &self->_remoteRows.at(key) : nullptr;
            // The record copied at the press is preferred and the row's own record is the
            // fallback. When the copy is used, the row's record gets the same two values below;
            // when record already points at the row's, that second write is skipped.
            Json* record = raw.is_object() ? &raw : (row != nullptr ? &row->Raw : nullptr);
            if (record != nullptr) {
                (*record)["liked"] = like;
                (*record)["likesCount"] = newCount;
            }
            if (row != nullptr) {
                if (record != &row->Raw && row->Raw.is_object()) {
                    row->Raw["liked"] = like;
                    row->Raw["likesCount"] = newCount;
                }
                if (row->Likes != nullptr) {
                    row->Likes->SetText(std::to_string(newCount));
                }
            }
            if (self->_previewMapId == mapId) {
                if (record != nullptr) {
                    self->_previewRaw = *record;
                }
                self->UpdatePreviewLikeLabel(like);
            }
            self->SetStatus(std::string(like ? "Liked " : "Unliked ") + mapId + " (" + std::to_string(newCount) +
                            ")");
            // This stays the last step of the success branch: removal erases the map entry that
            // row, and possibly record, points into.
            if (!like && self->_tabState.tab == Tab::Liked) {
                self->RemoveRemoteRowInPlace(mapId);
            }
        }
    } catch (const std::exception& error) {
        if (*alive) {
            // The two conditions differ: the old count returns if this is still the latest request
            // for the map, but the error text needs the map to be selected as well.
            const bool selectionCurrent = self->IsSelectedPreviewActionCurrent(uid, mapId, selection, true);
            if (self->IsLikeRequestCurrent(mapId, generation)) {
                self->RestoreLikePresentation(mapId, count, wasLiked);
            }
            if (selectionCurrent && self->IsScreenAlive()) {
                self->SetStatus(std::string("Like error: ") + error.what());
            }
        }
    }
    // Success, failure and exception all meet here. Without the erase, later presses on this map
    // would stop at the in-progress check, and the button disabled at the press is refreshed only
    // here.
    if (*alive && self->IsLikeRequestCurrent(mapId, generation)) {
        self->_likeInFlightIds.erase(mapId);
        self->RefreshPreviewLikeInteractable();
    }
}

Task<UgcMapLikePayload> CreateMapListScreen::LikeMapForScreenAsync(std::string mapId, bool like) {
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        co_return UgcMapLikePayload(Json(), "offline");
    }
    const Hobnook::Backend::ServerResponse reply = co_await api->LikeMap(mapId, like);
    const Hobnook::Backend::Json* data = reply.GetData();
    // Dumping and parsing turns the backend's JSON type into the one this screen uses, and gives
    // the payload its own value before reply goes out of scope.
    co_return UgcMapLikePayload(data != nullptr ? Json::parse(data->dump()) : Json(), reply.ErrorMessage());
}

bool CreateMapListScreen::IsLikeRequestCurrent(const std::string& mapId, int likeGeneration) const {
    if (!IsScreenAlive()) {
        return false;
    }
    const auto found = _likeGenerations.find(LowerId(mapId));
    return found != _likeGenerations.end() && found->second == likeGeneration;
}

void CreateMapListScreen::RestoreLikePresentation(const std::string& mapId, int count, bool liked) {
    if (!IsScreenAlive()) {
        return;
    }
    // The record goes back along with the label; otherwise a later read of the row could find a
    // like the backend did not accept.
    if (const auto found = _remoteRows.find(LowerId(mapId)); found != _remoteRows.end()) {
        RemoteRowView& row = found->second;
        if (row.Likes != nullptr) {
            row.Likes->SetText(std::to_string(count));
        }
        if (row.Raw.is_object()) {
            row.Raw["liked"] = liked;
            row.Raw["likesCount"] = count;
        }
    }
    if (_previewMapId == mapId) {
        UpdatePreviewLikeLabel(liked);
    }
}

// For rows A, B, C, D with B leaving, the order tried is C, D, A, then the Liked tab, the default
// button and Back. A row missing from _rows goes straight to the buttons.
Doc::Element* CreateMapListScreen::ResolveFocusAfterRowRemoval(const Doc::Element* row) {
    const auto at = std::find(_rows.begin(), _rows.end(), row);
    const auto focusable = [](Doc::Element* candidate) -> Doc::Element* {
        if (candidate == nullptr) {
            return nullptr;
        }
        if (Doc::Element* select = candidate->Q("Select")) {
            return select;
        }
        return candidate->Q<Doc::Button>();
    };
    if (at != _rows.end()) {
        for (auto next = at + 1; next != _rows.end(); ++next) {
            if (Doc::Element* target = focusable(*next)) {
                return target;
            }
        }
        for (auto previous = at; previous != _rows.begin();) {
            --previous;
            if (Doc::Element* target = focusable(*previous)) {
                return target;
            }
        }
    }
    if (_likedTabButton != nullptr) {
        return _likedTabButton;
    }
    return _defaultFocusButton != nullptr ? static_cast<Doc::Element*>(_defaultFocusButton) : _backButton;
}

void CreateMapListScreen::RemoveRemoteRowInPlace(const std::string& mapId) {
    const std::string key = LowerId(mapId);
    const auto found = _remoteRows.find(key);
    if (found == _remoteRows.end()) {
        return;
    }
    // Root is copied out, and the focus target chosen, before the erases below: the map entry dies
    // with its iterator, and the target depends on the row's place in _rows.
    Doc::Element* row = found->second.Root;
    Doc::Element* target = ResolveFocusAfterRowRemoval(row);
    Doc::Panel* panel = _toolkitRoot != nullptr ? _toolkitRoot->GetPanel() : nullptr;
    Doc::Element* focused = panel != nullptr ? panel->FocusedElement() : nullptr;
    const bool showsThisMap = _previewMapId == mapId;
    bool movedFocus = false;
    if ((focused != nullptr && row != nullptr && row->Contains(focused)) || showsThisMap) {
        _lastCatalogFocus = target;
        (void)FocusCatalog(target);
        movedFocus = true;
    } else if (_lastCatalogFocus != nullptr && row != nullptr && row->Contains(_lastCatalogFocus)) {
        _lastCatalogFocus = target;
    }
    // Remembered focus pointers inside the leaving row move to the target, so none of them refers
    // to a removed element later.
    if (_focusBeforeCoverage != nullptr && row != nullptr && row->Contains(_focusBeforeCoverage)) {
        _focusBeforeCoverage = target;
    }
    _remoteRows.erase(found);
    _listedMapIds.erase(key);
    std::erase(_rows, row);
    if (_listContent != nullptr && row != nullptr) {
        _listContent->Remove(row);
    }
    _listedCount = std::max(0, _listedCount - 1);
    if (showsThisMap) {
        HidePreview();
    }
    // Focus is set a second time because the row and perhaps the preview have left the tree since
    // the first call.
    if (movedFocus) {
        (void)FocusCatalog(target);
    }
    if (_listedCount == 0) {
        ShowEmpty(NoLikedMapsText);
    }
}

}  // namespace HN::UI::Screens
