// The catalog's preview column: what it shows for the selected row, when its
// actions are enabled, the preview picture and the staleness keys that every
// action started from the column checks.

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "gameplay/maps/UgcMapCatalogPresentation.h"
#include "gameplay/maps/UgcMapPreviewPolicy.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/maps/catalog/CatalogPreviewRules.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Gameplay::Maps::UgcMapCatalogPresentation;
using Hobnook::Gameplay::Maps::UgcMapPreviewPolicy;
using Platform::Async::Task;
using Platform::Engine::Log;

namespace {

std::string HeadingText() {
    // The heading's key carries a trailing blank; without a translation the plain words show.
    constexpr const char* HeadingKey = "Map Review ";
    return Hobnook::Core::LocalizationManager::Shared().HasKey(HeadingKey) ? Loc::Tr(HeadingKey) : std::string("Map Review");
}

// The column's elements are part of the template's contract.
template <typename T>
T* Need(Doc::Element& root, const std::string& name) {
    // The lookup matches both name and type, so an element of the right name but another type also
    // ends in the exception. Code that has passed through here may use the pointer without a null
    // check.
    T* element = root.Q<T>(name);
    if (element == nullptr) {
        throw std::logic_error(std::string("The map catalog template has no element '") + name + "'");
    }
    return element;
}

}  // namespace

// Looks up each element once and keeps plain pointers into the tree, so _toolkitRoot must be set
// before the call. Each run also subscribes the View and Like handlers, so a second run on the
// same tree would add them again.
void CreateMapListScreen::ConnectPreviewColumn() {
    _previewRoot = Need<Doc::Element>(*_toolkitRoot, "Preview");
    _previewReveal = Need<Doc::Element>(*_toolkitRoot, "Reveal");
    Skin(*_previewReveal, FrameRound);
    _previewTitle = Need<Doc::Label>(*_toolkitRoot, "PreviewTitle");
    _previewTitle->SetRichText(false);
    _previewTitle->SetText(HeadingText());
    _previewPrice = Need<Doc::Label>(*_toolkitRoot, "price");
    _previewPrice->SetRichText(false);
    _previewImage = Need<Doc::Image>(*_toolkitRoot, "TextureRect");
    _previewImage->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    _previewLoading = Need<Doc::Label>(*_toolkitRoot, "PreviewLoading");
    _previewLoading->SetRichText(false);
    // Play's press belongs to the play flow; the column only enables it.
    _previewPlayButton = Need<Doc::Button>(*_toolkitRoot, "PreviewPlay");
    Skin(*_previewPlayButton, BtnBlue);
    _previewViewButton = Need<Doc::Button>(*_toolkitRoot, "PreviewView");
    Skin(*_previewViewButton, BtnGray);
    _previewViewButton->Clicked.Subscribe([this] { OnPreviewViewPressed(); });
    _previewLikeButton = Need<Doc::Button>(*_toolkitRoot, "PreviewLike");
    Skin(*_previewLikeButton, BtnGray);
    // The icon is added only when the template brings none. UpdatePreviewLikeLabel later finds
    // this image by type and tints it, so the button needs one to show its liked state.
    if (_previewLikeButton->Q<Doc::Image>() == nullptr) {
        AddToolkitIcon(*_previewLikeButton, LikeIcon);
    }
    _previewLikeButton->Clicked.Subscribe([this] { OnPreviewLikePressed(); });
    // Until this source exists, SelectionToken hands out a default token that no selection change
    // can cancel.
    _selectionDownloads = std::make_unique<Platform::Async::CancellationSource>();
}

// ---------------------------------------------------------------- open and close

void CreateMapListScreen::ShowPreview(const std::string& mapId, const Json* raw, bool owned, const DraftInfo* draft) {
    // Work for the previous selection is cancelled before any new state is written, and the source
    // is renewed at once because the picture load at the end takes its token from it.
    CancelDownloads(_selectionDownloads, true);
    // The load keeps this copy while the member moves on. If this opening gets 5 and the column is
    // then closed, the member becomes 6, and IsRequestCurrent is given both numbers when the
    // picture arrives.
    const int imageGeneration = ++_previewImageGeneration;
    ++_previewOpenGeneration;
    ++_previewSelectionGeneration;
    CancelPreviewOpenInFlight(true);
    ClearPreviewImage();

    _previewMapId = mapId;
    // The signed-in user is recorded with the selection, so that IsSelectedPreviewActionCurrent
    // can later refuse an action begun under another account.
    _previewIdentityUid = CurrentUid();
    // Stored by value because the caller's pointer is only used during this call. A null entry
    // becomes an empty Json, and RefreshPreviewLikeInteractable reads the liked state from this
    // copy.
    _previewRaw = raw != nullptr ? *raw : Json();

    // Either source is enough: the caller's flag or the screen's own lookup for the row. A map
    // without a remote row simply gets no creator hint.
    const bool ownedForModel = owned || IsOwnedForRow(mapId);
    const RemoteRowView* row = RemoteRow(mapId);
    const bool creatorHint = row != nullptr && row->IsCreator;
    const UgcMapCatalogPresentation::Model model =
        UgcMapCatalogPresentation::Parse(raw, _previewIdentityUid, ownedForModel, creatorHint);

    _previewDraft = draft != nullptr ? std::optional<DraftInfo>(*draft) : std::nullopt;
    // A draft counts as the user's own whatever the parsed model says about ownership.
    _previewIsOwn = draft != nullptr || model.IsOwned;

    if (_previewTitle != nullptr) {
        _previewTitle->SetText(HeadingText());
    }
    // A draft shows its publishing state instead of a price, a creator sees the price together
    // with the revenue read from the raw entry, and everyone else sees the plain price label.
    if (_previewPrice != nullptr) {
        if (draft != nullptr) {
            _previewPrice->SetText(draft->isPublished ? "Published" : "Draft");
        } else if (model.IsCreator) {
            _previewPrice->SetText(CatalogPreviewRules::PriceWithRevenue(model.PriceLabel,
                                                                         CatalogPreviewRules::ReadRevenue(raw)));
        } else {
            _previewPrice->SetText(model.PriceLabel);
        }
    }
    if (_previewPlayButton != nullptr) {
        _previewPlayButton->SetText(draft != nullptr ? std::string("Play") : model.PlayLabel);
    }
    if (_previewLikeButton != nullptr) {
        SetVisible(_previewLikeButton, draft == nullptr);
        UpdatePreviewLikeLabel(model.IsLiked);
        _previewLikeButton->SetEnabled(CatalogPreviewRules::LikeEnabled(
            true, draft != nullptr, model.IsLiked, _tabState.tab == Tab::Liked, _likeInFlightIds.contains(mapId)));
    }
    if (_previewViewButton != nullptr) {
        _previewViewButton->SetText("View");
        SetPreviewActionAccessibility(_previewViewButton, "View map", "Open map flythrough");
    }
    if (draft == nullptr) {
        SetStatus("Flythrough available");
    }
    // Has to follow the Play text set above, because the refresh picks the tooltip by comparing
    // that text with "Buy". The earlier refresh inside CancelPreviewOpenInFlight still saw the
    // previous selection's label.
    RefreshPreviewActionInteractable();
    // For a draft this text stays, since no picture load is started for it below. For a remote map
    // it stands until the load clears or replaces it.
    if (_previewLoading != nullptr) {
        _previewLoading->SetText(draft != nullptr ? DraftPreviewText : PreviewLoadingText);
    }

    SetPreviewColumnOpen(true);
    StopPreviewReveal();
    // The pop-in needs TickPreviewReveal to move it on, so it starts only while the application is
    // playing and the screen is active. Otherwise the column goes straight to full size and
    // opacity. The first sample is applied here so the column does not stand at its previous scale
    // until the next tick.
    if (Platform::Engine::Application::IsPlaying() && IsActiveAndEnabled()) {
        _previewRevealRunning = true;
        _previewRevealElapsed = 0.0f;
        const CatalogPreviewRules::RevealSample first = CatalogPreviewRules::PreviewRevealSample(0.0f);
        SetRevealSample(first.opacity, first.scale);
    } else {
        SetRevealSample(1.0f, 1.0f);
    }
    (void)FocusCatalog(_previewPlayButton);

    // The task captures the id and generation by value, so a later selection cannot change what
    // this load believes it was started for.
    if (draft == nullptr && !mapId.empty()) {
        Platform::Async::DetachedTask::Start("catalog preview image", [this, mapId, imageGeneration] {
            return LoadPreviewImageCore(this, _alive, mapId, imageGeneration);
        });
    }
}

void CreateMapListScreen::HidePreview() { ClosePreview(true); }

// Takes back what ShowPreview set up. The three counters rise so that work still running for this
// selection finds itself out of date, and the cancellation source is renewed only while the screen
// is alive. With refocus false the focus is left where it is.
void CreateMapListScreen::ClosePreview(bool refocus) {
    CancelDownloads(_selectionDownloads, IsScreenAlive());
    StopPreviewReveal();
    ++_previewImageGeneration;
    ++_previewOpenGeneration;
    ++_previewSelectionGeneration;
    CancelPreviewOpenInFlight(true);
    _previewMapId.clear();
    _previewIdentityUid.clear();
    _previewRaw = Json();
    _previewDraft.reset();
    HighlightSelectedRow(nullptr);
    ClearPreviewImage();
    if (_previewLoading != nullptr) {
        _previewLoading->SetText("");
    }
    SetPreviewColumnOpen(false);
    SetRevealSample(1.0f, 1.0f);
    // Focus returns to the element remembered in _lastCatalogFocus, and the default button is
    // tried only when that attempt reports failure.
    if (refocus && IsScreenAlive() && !FocusCatalog(_lastCatalogFocus)) {
        (void)FocusCatalog(_defaultFocusButton);
    }
}

void CreateMapListScreen::SetPreviewColumnOpen(bool open) { SetVisible(_previewRoot, open); }

// ---------------------------------------------------------------- picture

void CreateMapListScreen::ClearPreviewImage() {
    // The element lets go of its source before the sprite and texture are released, so it does not
    // keep naming a picture that is being dropped. The sprite goes before the texture it was made
    // from.
    if (_previewImage != nullptr) {
        _previewImage->SetSource("");
        _previewImage->SetTint(PlaceholderTint);
    }
    _previewSprite.reset();
    _previewTexture.reset();
}

// The same load for callers that want to await it. They pass the generation themselves, and one
// that is no longer current has its picture discarded.
Task<void> CreateMapListScreen::LoadPreviewImageAsync(std::string mapId, int imageGeneration) {
    return LoadPreviewImageCore(this, _alive, std::move(mapId), imageGeneration);
}

// The screen may be gone when an await returns, so the alive flag comes as a shared pointer of its
// own that stays readable without the screen. The id is taken by value so that the coroutine owns
// it across the await.
Task<void> CreateMapListScreen::LoadPreviewImageCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                     std::string mapId, int imageGeneration) {
    UgcMapDownload::PreviewResult result;
    try {
        if (self->_previewImageLoaderInjected && self->_previewImageLoader) {
            // The loader is copied first, so replacing it through SetPreviewImageLoader during the
            // await does not destroy the one in use.
            const PreviewImageLoader loader = self->_previewImageLoader;
            result = co_await loader(mapId);
        } else {
            ++self->_previewNetworkFallbackCalls;
            result = co_await UgcMapDownload::DownloadPreviewByMapIdAsync(mapId, self->SelectionToken());
        }
    } catch (const std::exception& error) {
        // This path touches nothing on the screen, which is why it can return without testing the
        // alive flag.
        Log::Warning(std::string("[CreateMapList] preview image failed: ") + error.what());
        co_return;
    }
    // The alive flag must stay first: when it is false, the short circuit keeps every read through
    // self from happening.
    const bool current =
        *alive && UgcMapPreviewPolicy::IsRequestCurrent(mapId, self->_previewMapId, imageGeneration,
                                                        self->_previewImageGeneration, !self->IsScreenAlive());
    if (!current) {
        // A picture for an earlier selection is never shown: it goes at once.
        result.texture.reset();
        co_return;
    }
    // Only the text changes here; the image keeps the placeholder look that ShowPreview gave it.
    if (!result.Ok()) {
        result.texture.reset();
        if (self->_previewLoading != nullptr) {
            self->_previewLoading->SetText(PreviewUnavailableText);
        }
        co_return;
    }
    // Must come before the move below, because it resets _previewTexture and would otherwise throw
    // away the picture that has just arrived.
    self->ClearPreviewImage();
    self->_previewTexture = std::move(result.texture);
    // The sprite covers the whole texture: a picture of 640 by 360 gives a rectangle from 0, 0
    // with width 640 and height 360.
    const Platform::Engine::Rect whole(0.0f, 0.0f, static_cast<float>(self->_previewTexture->Width()),
                                       static_cast<float>(self->_previewTexture->Height()));
    self->_previewSprite = Platform::Render::Sprite::Create(self->_previewTexture, whole, {0.5f, 0.5f}, 100.0f);
    if (self->_previewSprite != nullptr) {
        self->_previewSprite->SetName("MapPreview_" + mapId);
    }
    if (self->_previewImage != nullptr) {
        // The image is pointed at the sprite by name, so the name has to be set before this line.
        // Without a sprite the source stays empty.
        self->_previewImage->SetSource(self->_previewSprite != nullptr ? self->_previewSprite->Name() : std::string());
        self->_previewImage->SetScaleMode(Doc::ScaleMode::ScaleToFit);
        // Replaces the placeholder tint that ClearPreviewImage has just put back.
        self->_previewImage->SetTint(Platform::Engine::Color::White());
    }
    if (self->_previewLoading != nullptr) {
        self->_previewLoading->SetText("");
    }
}

// ---------------------------------------------------------------- staleness

bool CreateMapListScreen::IsSelectedPreviewActionCurrent(const std::string& expectedUid, const std::string& mapId,
                                                         int selectionGeneration, bool invalidateOnIdentityMismatch) {
    // Tells whether an action started earlier still belongs to what the column shows. With the
    // same user it only compares: an action begun at selection generation 7 fails once another row
    // has raised it to 8. With a different user it also acts, moving the screen to the new
    // identity before answering false.
    const std::string current = CurrentUid();
    if (current == expectedUid) {
        return IsScreenAlive() && selectionGeneration == _previewSelectionGeneration &&
               _previewIdentityUid == expectedUid && !_previewMapId.empty() &&
               CatalogPreviewRules::SameMapId(_previewMapId, mapId);
    }
    // Read before EnsureIdentityScope, which may itself change the preview. HidePreview then runs
    // only if the column was open before and is still open after.
    const bool wasOpen = IsPreviewOpen();
    EnsureIdentityScope(current);
    if (invalidateOnIdentityMismatch && wasOpen && IsPreviewOpen()) {
        HidePreview();
    }
    return false;
}

// Works on the caller's slot, so one routine serves any of the screen's sources. Cancel comes
// before reset so that holders of the old token are told before the source goes. Without renew the
// slot stays null.
void CreateMapListScreen::CancelDownloads(std::unique_ptr<Platform::Async::CancellationSource>& source, bool renew) {
    if (source != nullptr) {
        source->Cancel();
        source.reset();
    }
    if (renew) {
        source = std::make_unique<Platform::Async::CancellationSource>();
    }
}

Platform::Async::CancellationToken CreateMapListScreen::SelectionToken() const {
    return _selectionDownloads != nullptr ? _selectionDownloads->Token() : Platform::Async::CancellationToken();
}

Platform::Async::CancellationToken CreateMapListScreen::ScreenToken() const {
    return _screenDownloads != nullptr ? _screenDownloads->Token() : Platform::Async::CancellationToken();
}

// The flag drops before the refresh below, which reads it to decide whether the buttons are
// enabled. The open generation is not raised here; the callers in this file do that themselves.
void CreateMapListScreen::CancelPreviewOpenInFlight(bool destroyLoading) {
    _previewOpenLoading = false;
    if (destroyLoading) {
        ReleasePreviewLoadingOwnedByThisScreen();
    }
    if (IsScreenAlive()) {
        RefreshPreviewActionInteractable();
    }
}

// Makes results still under way stale without closing the column: selection, picture and
// cancellation sources stay as they are. The loading flags are cleared before the last call
// because its refresh enables View and Play only when neither load is marked as running.
void CreateMapListScreen::SoftInvalidateInFlightAsync() {
    ++_refreshGeneration;
    ++_playGeneration;
    ++_previewImageGeneration;
    ++_previewOpenGeneration;
    ++_previewSelectionGeneration;
    _playLoading = false;
    _listLoading = false;
    _purchaseAttempts->End();
    CancelPreviewOpenInFlight(true);
}

// ---------------------------------------------------------------- action enabling

void CreateMapListScreen::RefreshPreviewActionInteractable() {
    if (!IsScreenAlive()) {
        return;
    }
    // View and Play share one state, so a map being opened for viewing also blocks Play, and the
    // other way round.
    const bool enabled = !_previewOpenLoading && !_playLoading;
    if (_previewViewButton != nullptr) {
        _previewViewButton->SetEnabled(enabled);
        SetPreviewActionAccessibility(_previewViewButton, "View map", "Open map flythrough");
    }
    if (_previewPlayButton != nullptr) {
        _previewPlayButton->SetEnabled(enabled);
        // The visible text decides the tooltip, and anything other than exactly "Buy" is described
        // as playing. A change to that label has to be matched here.
        SetPreviewActionAccessibility(_previewPlayButton,
                                      _previewPlayButton->Text() == "Buy" ? "Buy map" : "Play map", "");
    }
}

// Works from the stored selection instead of a parsed model, so a changed like shows up here only
// once _previewRaw carries it.
void CreateMapListScreen::RefreshPreviewLikeInteractable() {
    if (_previewLikeButton == nullptr) {
        return;
    }
    _previewLikeButton->SetEnabled(CatalogPreviewRules::LikeEnabled(
        !_previewMapId.empty(), _previewDraft.has_value(), CatalogPreviewRules::ReadLiked(&_previewRaw),
        _tabState.tab == Tab::Liked, _likeInFlightIds.contains(_previewMapId)));
}

// Changes the tint and tooltip only. Whether the button can be pressed is decided separately by
// LikeEnabled.
void CreateMapListScreen::UpdatePreviewLikeLabel(bool liked) {
    if (_previewLikeButton == nullptr) {
        return;
    }
    if (Doc::Image* icon = _previewLikeButton->Q<Doc::Image>()) {
        icon->SetTint(liked ? LikedTint : Platform::Engine::Color::White());
    }
    if (liked) {
        SetPreviewActionAccessibility(_previewLikeButton, "Unlike map", "Remove this map from liked maps");
    } else {
        SetPreviewActionAccessibility(_previewLikeButton, "Like map", "Add this map to liked maps");
    }
}

// Label and hint are translated separately and then joined, so each needs its own key: "View map"
// and "Open map flythrough" become one tooltip with a colon between them. An empty hint leaves the
// label alone.
void CreateMapListScreen::SetPreviewActionAccessibility(Doc::Button* button, const std::string& label,
                                                        const std::string& hint) {
    if (button == nullptr) {
        return;
    }
    std::string tooltip = Loc::Tr(label);
    if (!hint.empty()) {
        tooltip += ": " + Loc::Tr(hint);
    }
    button->SetTooltip(std::move(tooltip));
}

// The argument is ignored; the result comes from the loading flags, so they must be set before
// this call.
void CreateMapListScreen::SetPreviewOpenBusy(bool) { RefreshPreviewActionInteractable(); }

void CreateMapListScreen::SetPlayOpenBusy(bool) { RefreshPreviewActionInteractable(); }

void CreateMapListScreen::SetPlayLoading(bool loading) {
    _playLoading = loading;
    SetPlayOpenBusy(loading);
}

// ---------------------------------------------------------------- pop-in

void CreateMapListScreen::TickPreviewReveal() {
    if (!_previewRevealRunning) {
        return;
    }
    // Unscaled time keeps the pop-in at its normal pace when the game's time scale is slowed or
    // set to zero.
    _previewRevealElapsed += Platform::Engine::Time::UnscaledDeltaTime();
    // A long frame can overshoot the end, so the final values are written exactly instead of being
    // sampled past 1.
    if (_previewRevealElapsed >= CatalogPreviewRules::RevealSeconds) {
        _previewRevealRunning = false;
        SetRevealSample(1.0f, 1.0f);
        return;
    }
    const CatalogPreviewRules::RevealSample sample =
        CatalogPreviewRules::PreviewRevealSample(_previewRevealElapsed / CatalogPreviewRules::RevealSeconds);
    SetRevealSample(sample.opacity, sample.scale);
}

// Only stops the ticking and leaves the column at its current look, so callers that need a settled
// state set a sample themselves.
void CreateMapListScreen::StopPreviewReveal() { _previewRevealRunning = false; }

// Holds the column at one chosen point of the pop-in. The running reveal is stopped first, or the
// next tick would overwrite it.
void CreateMapListScreen::ApplyRevealAt(float normalizedTime) {
    StopPreviewReveal();
    const CatalogPreviewRules::RevealSample sample = CatalogPreviewRules::PreviewRevealSample(normalizedTime);
    SetRevealSample(sample.opacity, sample.scale);
}

void CreateMapListScreen::SetRevealSample(float opacity, float scale) {
    // The scale is kept without the base factor, even when there is no element yet. With a reveal
    // scale of 0.5 and a base of 0.8 the element is drawn at 0.4, while PreviewRevealScale reports
    // 0.5.
    _previewRevealScale = scale;
    if (_previewReveal == nullptr) {
        return;
    }
    Doc::Style& style = _previewReveal->GetStyle();
    style.opacity = opacity;
    const float shown = scale * _previewBaseScale;
    style.scale = {shown, shown};
    // The style was changed directly through the reference, so each written property is reported
    // to the element by name.
    _previewReveal->MarkStyleWritten("opacity");
    _previewReveal->MarkStyleWritten("scale");
}

float CreateMapListScreen::ResponsivePreviewBaseScale() const { return _previewRoot != nullptr ? _previewBaseScale : 1.0f; }

float CreateMapListScreen::PreviewRevealScale() const { return _previewReveal != nullptr ? _previewRevealScale : 1.0f; }

// Ends a half-finished pop-in at full size, so the column is not left small or faint when the
// screen is enabled again.
void CreateMapListScreen::OnDisable() {
    StopPreviewReveal();
    SetRevealSample(1.0f, 1.0f);
}

// ---------------------------------------------------------------- injection

void CreateMapListScreen::SetPreviewImageLoader(PreviewImageLoader loader) {
    // The flag is taken before the move, after which the parameter's content can no longer be
    // relied on. An empty loader clears it and sends later loads back to the download.
    _previewImageLoaderInjected = static_cast<bool>(loader);
    _previewImageLoader = std::move(loader);
}

void CreateMapListScreen::SetPreviewDownloadAndEditorOpener(MapDownloadOverride previewDownload,
                                                            std::function<void()> openEditor) {
    _previewDownloadMapOverride = std::move(previewDownload);
    _openMapEditorOverride = std::move(openEditor);
}

void CreateMapListScreen::SetMapDownloadOverrides(MapDownloadOverride previewDownload,
                                                  MapDownloadOverride mapDownload, std::function<void()> openEditor) {
    // Both download overrides are replaced even by empty ones, while an empty opener keeps the one
    // already set. SetPreviewDownloadAndEditorOpener, in contrast, replaces the opener in either
    // case.
    _previewDownloadMapOverride = std::move(previewDownload);
    _downloadMapOverride = std::move(mapDownload);
    if (openEditor) {
        _openMapEditorOverride = std::move(openEditor);
    }
}

}  // namespace HN::UI::Screens
