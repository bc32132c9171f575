// The part of the preview column the play flow stands on: the selection it
// plays, its busy state, the map download and the row updates after a purchase.

#include <string>
#include <utility>

#include "gameplay/maps/UgcMapCatalogPresentation.h"
#include "platform/engine/AsciiText.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Maps::UgcMapCatalogPresentation;
using Platform::Async::Task;

// The record and the draft are copied, so the caller's pointers need only last for the call. A
// null pointer resets its field, so selecting a remote map also drops the previous draft.
void CreateMapListScreen::ShowPreview(const std::string& mapId, const Json* raw, bool,
                                      const DraftEntry* draft) {
    if (!IsScreenAlive()) {
        return;
    }
    _previewMapId = mapId;
    _previewRaw = raw != nullptr ? *raw : Json();
    _previewDraft = draft != nullptr ? std::optional<DraftEntry>(*draft) : std::nullopt;
    if (_previewRoot != nullptr) {
        _previewRoot->EnableInClassList("hidden", false);
    }
    // Reapplies the running flow's state, so choosing another row during a play does not turn the
    // buttons back on.
    SetPlayOpenBusy(_playLoading);
}

// Two flags hold the buttons off: the argument and _previewOpenLoading. Passing false while a View
// is still downloading therefore leaves both disabled.
void CreateMapListScreen::SetPlayOpenBusy(bool busy) {
    const bool enabled = !busy && !_previewOpenLoading;
    if (_previewPlayButton != nullptr) {
        _previewPlayButton->SetEnabled(enabled);
    }
    if (_toolkitRoot != nullptr) {
        if (Doc::Button* view = _toolkitRoot->Q<Doc::Button>("PreviewView")) {
            view->SetEnabled(enabled);
        }
    }
}

Task<UgcMapDownload::Result> CreateMapListScreen::DownloadMapForScreenAsync(std::string mapId) {
    // An override replaces the whole download and is not given the screen's cancellation token.
    if (_downloadMapOverride) {
        return _downloadMapOverride(mapId);
    }
    const Platform::Async::CancellationToken token =
        _screenDownloads != nullptr ? _screenDownloads->Token() : Platform::Async::CancellationToken();
    return UgcMapDownload::DownloadByMapIdAsync(std::move(mapId), token);
}

Task<bool> CreateMapListScreen::ConfirmVersionMismatchAsync(int mapBuildVersion) {
    return AskConfirmAsync(
        "Different map version",
        "This map was made with map version " + std::to_string(mapBuildVersion) + ". Play it anyway?");
}

// A null pointer or a record that is not an object is left untouched.
void CreateMapListScreen::WritePriceOntoRaw(Json* raw, const MapPrice& price) {
    if (raw == nullptr || !raw->is_object()) {
        return;
    }
    (*raw)["priceGems"] = price.PriceGems;
    (*raw)["priceCoins"] = price.PriceCoins;
    (*raw)["isFree"] = price.IsFree();
}

void CreateMapListScreen::ApplyPurchasedMapInPlace(const std::string& mapId, Json* raw) {
    if (raw != nullptr && raw->is_object()) {
        (*raw)["owned"] = true;
    }
    // Rows are keyed by the lower-case id. A map without a row is skipped here, and the preview is
    // still updated below.
    const auto found = _remoteRows.find(Platform::Engine::AsciiText::ToLower(mapId));
    if (found != _remoteRows.end()) {
        found->second.IsOwned = true;
        found->second.Raw["owned"] = true;
        if (found->second.Price != nullptr) {
            found->second.Price->SetText(std::string(UgcMapCatalogPresentation::OwnedLabel));
        }
    }
    // The preview holds its own copy of the record, so it is marked separately, and only if this
    // map is still the selected one.
    if (Platform::Engine::AsciiText::EqualsIgnoringCase(_previewMapId, mapId) && _previewRaw.is_object()) {
        _previewRaw["owned"] = true;
    }
}

}  // namespace HN::UI::Screens
