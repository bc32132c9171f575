/*
 * Takes a press on Play to a started run for a previewed map, a local draft or a typed id. A
 * previewed map has its price, version and ownership settled, is downloaded and validated, and
 * then waits in the _pendingPlay fields until the mode picker sends it to a lobby or the gym. The
 * waiting steps are coroutines that carry the shared alive flag and a generation number and
 * recheck them on resuming, since the screen, the account or the attempt may have changed. Buying
 * a map ends the attempt, and a second press starts the game.
 */
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "ads/rules/AdsSkinOfferPolicy.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerResponse.h"
#include "core/Utils.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapText.h"
#include "gameplay/maps/UgcMapAdPassMemory.h"
#include "gameplay/maps/UgcMapAdPassPolicy.h"
#include "gameplay/maps/UgcMapCatalogPresentation.h"
#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "net/lobby/GameModes.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/canvas/Toggle.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/TextField.h"
#include "profile/UserData.h"
#include "shell/SceneRouter.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/menu/SelectModePanel.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcMapAdPassMemory;
using Hobnook::Gameplay::Maps::UgcMapAdPassPolicy;
using Hobnook::Gameplay::Maps::UgcMapCatalogPresentation;
using Hobnook::Gameplay::Maps::UgcMapOwnership;
using Hobnook::Gameplay::Maps::UgcMapPurchasePolicy;
using Hobnook::Gameplay::Maps::UgcMapSessionPurchaseMemory;
using Hobnook::Net::Lobby::GameMode;
using Hobnook::Net::Session::CreateMapModePickerRoute;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::LobbySessionIntent;
using Platform::Async::Task;
using Platform::Engine::Log;
using Outcome = Hobnook::Gameplay::Maps::UgcMapPurchaseOrchestrator::Outcome;
using AdPassOutcome = Hobnook::Gameplay::Maps::UgcMapPurchaseOrchestrator::AdPassOutcome;
using BackendResult = Hobnook::Gameplay::Maps::UgcMapPurchaseOrchestrator::BackendResult;

namespace {

constexpr const char* WaitForPreviewStatus = "Wait for map preview to finish before playing…";
constexpr const char* AlreadyLoadingStatus = "Already loading a map for play…";
constexpr const char* SelectionChangedStatus = "Cannot continue — map selection or account changed";
// PlayRemoteSteps recognises a finished purchase by the opening words "Map purchased", so
// rewording this text means changing that test as well.
constexpr const char* PurchasedStatus = "Map purchased. Press Play again to start.";
constexpr const char* CancelledStatus = "cancelled";

// Returns the first key that holds a string and passes over other types instead of throwing. With
// creatorUserId set to 7 and creator_user_id set to "u1" the result is "u1"; an empty string under
// the first key ends the search and is returned as it is.
std::string TextOf(const nlohmann::json& raw, std::initializer_list<const char*> keys) {
    if (!raw.is_object()) {
        return {};
    }
    for (const char* key : keys) {
        const auto found = raw.find(key);
        if (found != raw.end() && found->is_string()) {
            return found->get<std::string>();
        }
    }
    return {};
}

// The backend's map detail as plain JSON, for the catalog's readers.
struct Detail {
    bool error = false;
    std::string message;
    std::optional<nlohmann::json> data;
};

// The caller can tell three outcomes apart: an error with its message, a success without data, and
// a success with data. The JSON is copied because the reply is usually a temporary that dies at
// the end of the calling expression.
Detail ReadDetail(const Hobnook::Backend::ServerResponse& reply) {
    Detail detail;
    detail.error = reply.IsError();
    detail.message = reply.ErrorMessage();
    if (!detail.error && reply.GetData() != nullptr) {
        detail.data = nlohmann::json(*reply.GetData());
    }
    return detail;
}

bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned.
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// ---------------------------------------------------------------- wiring

void CreateMapListScreen::SetPlayCommerce(std::shared_ptr<ICatalogPlayCommerce> commerce) {
    _playCommerce = std::move(commerce);
}

void CreateMapListScreen::SetPlayOverrides(ConfirmBuyOverride confirmBuy,
                                           WalletDecisionOverride walletDecision, BuyMapOverride buyMap,
                                           OfferAdPassOverride offerAdPass) {
    // An empty function leaves the built-in step in use. A non-empty offerAdPass also makes
    // OwnershipCore offer the pass when no commerce object is installed.
    _confirmBuyOverride = std::move(confirmBuy);
    _walletDecisionOverride = std::move(walletDecision);
    _buyMapOverride = std::move(buyMap);
    _offerAdPassOverride = std::move(offerAdPass);
}

void CreateMapListScreen::ConnectPlayControls() {
    // The preview column found the button; its press is the play flow's.
    if (_previewPlayButton != nullptr) {
        _previewPlayButton->Clicked.Subscribe([this] { OnPreviewPlayPressed(); });
    }
    // The by-id dialog sits behind its own button on the tab bar.
    if (Doc::Element* bar = _toolkitRoot->Q("tab-bar")) {
        Doc::Button* byId = MakeButton(
            *bar, "PlayByIdButton", "Play by Id", [this] { OnPlayByIdPressed(); }, BtnSky);
        byId->AddToClassList("tab-button");
    }
}

// ---------------------------------------------------------------- guards

bool CreateMapListScreen::IsPlayAttemptCurrent(const std::shared_ptr<bool>& alive, int gen,
                                               const std::string& playUid) {
    // PlayRemoteSteps asks this after each of its waits and ends silently when it is false. The
    // alive flag stands first so that the other three conditions are skipped once the screen is
    // gone.
    return *alive && IsScreenAlive() && _playGeneration == gen && IsIdentityCurrent(playUid);
}

void CreateMapListScreen::EndPlayAttempt(int gen) {
    // An attempt may clear the busy state only while it is the current one. If attempt 4 ends when
    // _playGeneration is already 5, it returns here and leaves the loading flag and buttons alone.
    if (_playGeneration != gen) {
        return;
    }
    _playLoading = false;
    if (IsScreenAlive()) {
        SetPlayOpenBusy(false);
    }
}

bool CreateMapListScreen::WasPurchasedForPlay(const std::string& mapId, const std::string& uid) const {
    // Asked only for the player signed in now, whom the run's memory is then bound to.
    if (uid != CurrentUid()) {
        return false;
    }
    return _purchaseAttempts->WasPurchased(mapId) || UgcMapSessionPurchaseMemory::WasPurchasedBy(uid, mapId);
}

// Writes the purchase to the screen's own attempts and to the memory kept per account, which has
// to be bound to the account before it records. On false the callers clear the attempts and report
// a cancellation, so a purchase is not credited to whoever signed in meanwhile.
bool CreateMapListScreen::RecordPurchaseForPlay(const std::string& mapId, const std::string& expectedUid) {
    if (expectedUid != CurrentUid()) {
        return false;
    }
    _purchaseAttempts->RecordPurchase(mapId);
    UgcMapSessionPurchaseMemory::BindUid(expectedUid);
    return UgcMapSessionPurchaseMemory::TryRecordPurchaseForUid(expectedUid, mapId);
}

// The expiry is an absolute time in UTC seconds, not a duration. False, whether from the account
// check or from the memory itself, becomes AdPassOutcome::Failed in AdPassCore.
bool CreateMapListScreen::RecordAdPassForPlay(const std::string& mapId, const std::string& expectedUid,
                                              std::int64_t expiresAtUtc) {
    if (expectedUid != CurrentUid()) {
        return false;
    }
    UgcMapAdPassMemory::BindUid(expectedUid);
    return UgcMapAdPassMemory::Record(expectedUid, mapId, expiresAtUtc);
}

// ---------------------------------------------------------------- pressing Play

void CreateMapListScreen::OnPreviewPlayPressed() {
    // A draft is handled first because it plays from local storage and needs no price, ownership
    // or download.
    if (_previewDraft.has_value()) {
        OnPlayDraft(*_previewDraft);
        return;
    }
    if (_previewMapId.empty() || !_previewRaw.is_object()) {
        return;
    }
    std::string title = TextOf(_previewRaw, {"title"});
    if (title.empty()) {
        title = _previewMapId;
    }
    Platform::Async::DetachedTask::Start(
        "catalog play", [this, title] { return OnPlayRemoteAsync(_previewMapId, title, _previewRaw); });
}

Task<void> CreateMapListScreen::OnPlayRemoteAsync(std::string mapId, std::string title, Json raw) {
    return PlayRemoteCore(this, _alive, std::move(mapId), std::move(title), std::move(raw));
}

Task<void> CreateMapListScreen::PlayRemoteCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                               std::string mapId, std::string title, Json raw) {
    const std::string playUid = self->CurrentUid();
    self->EnsureIdentityScope(playUid);
    // Both refusals come before the generation is raised, so a second press leaves the attempt
    // already running current and able to finish.
    if (self->_previewOpenLoading) {
        self->SetStatus(WaitForPreviewStatus);
        co_return;
    }
    if (self->_playLoading) {
        self->SetStatus(AlreadyLoadingStatus);
        co_return;
    }
    const int gen = ++self->_playGeneration;
    self->_playLoading = true;
    self->SetPlayOpenBusy(true);
    std::optional<std::string> status;
    // An exception from a step is turned into status text here, so control still reaches
    // EndPlayAttempt and the controls do not stay busy.
    try {
        status = co_await PlayRemoteSteps(self, alive, mapId, title, std::move(raw), playUid, gen);
    } catch (const std::exception& error) {
        status = std::string("Play blocked: ") + error.what();
    }
    if (!*alive) {
        co_return;
    }
    // An empty text leaves the status line as the steps last set it, for example "Choose how to
    // play this map" once the picker is open.
    if (status.has_value() && !status->empty() && self->IsScreenAlive() && self->_playGeneration == gen) {
        self->SetStatus(*status);
    }
    self->EndPlayAttempt(gen);
}

Task<std::string> CreateMapListScreen::PlayRemoteSteps(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                       std::string mapId, std::string title, Json raw,
                                                       std::string playUid, int gen) {
    // An empty text from here means the attempt ended without a word (a
    // stale guard, or the picker took over); PlayRemoteCore shows the rest.
    std::string creatorUid = TextOf(raw, {"creatorUserId", "creator_user_id"});
    std::int32_t buildVersion = UgcMapCatalogPresentation::ParseVersion(&raw);
    MapPrice price;
    bool priceKnown = UgcMapCatalogPresentation::TryParsePrice(&raw, &price);
    const bool owned = self->WasPurchasedForPlay(mapId, playUid) ||
                       (self->_ownedMapsValid && UgcMapOwnership::IsOwned(&self->_ownedMapIds, mapId));
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();

    // An owned map whose price cannot be read is treated as costing 0 gems and 0 coins. That
    // avoids the price request below and lets OwnershipCore see a free map instead of asking the
    // player to buy it again.
    if (!priceKnown && owned) {
        price = MapPrice(0, 0);
        priceKnown = true;
    }
    if (priceKnown) {
        // With the price known, the detail is fetched only to fill in a version of 0 or less. A
        // failed request is not fatal here: buildVersion keeps its value and the version check
        // below decides whether to ask the player.
        if (buildVersion <= 0 && api != nullptr) {
            const Detail detail = ReadDetail(co_await api->GetMapDetail(mapId));
            if (!self->IsPlayAttemptCurrent(alive, gen, playUid)) {
                co_return std::string();
            }
            if (!detail.error && detail.data.has_value()) {
                buildVersion = UgcMapCatalogPresentation::ParseVersion(&*detail.data);
            }
        }
    } else {
        // With no price to go by, the backend has to supply one. Being offline, an error, an empty
        // detail or an unreadable price each end the attempt, so an unknown price is not mistaken
        // for a free map.
        if (api == nullptr) {
            co_return "Play blocked: offline — cannot verify price";
        }
        const Detail detail = ReadDetail(co_await api->GetMapDetail(mapId));
        if (!self->IsPlayAttemptCurrent(alive, gen, playUid)) {
            co_return std::string();
        }
        if (detail.error) {
            co_return "Play blocked: cannot verify price — " + detail.message;
        }
        if (!detail.data.has_value() || !detail.data->is_object()) {
            co_return "Play blocked: empty map detail";
        }
        if (!UgcMapCatalogPresentation::TryParsePrice(&*detail.data, &price)) {
            co_return "Play blocked: cannot verify map price — fail-closed";
        }
        // The price goes onto this attempt's copy of the record, which is what
        // ApplyPurchasedMapInPlace receives after a purchase. A creator named in the detail
        // replaces the row's, and matters because the creator is not asked to pay.
        WritePriceOntoRaw(&raw, price);
        const std::string detailCreator = TextOf(*detail.data, {"creatorUserId", "creator_user_id"});
        if (!detailCreator.empty()) {
            creatorUid = detailCreator;
        }
        // The detail's version wins when it is at least 1. A row saying 2 with a detail saying 3
        // gives 3, while a detail saying 0 leaves the 2 in place.
        const std::int32_t detailVersion = UgcMapCatalogPresentation::ParseVersion(&*detail.data);
        if (detailVersion >= 1) {
            buildVersion = detailVersion;
        }
    }

    if (UgcMapOwnership::NeedsVersionConfirm(buildVersion, Hobnook::Backend::LambdaConfig::BuildMapVersion)) {
        const bool confirmed = co_await self->ConfirmVersionMismatchAsync(buildVersion);
        if (!self->IsPlayAttemptCurrent(alive, gen, playUid)) {
            co_return std::string();
        }
        if (!confirmed) {
            co_return "Play cancelled (version mismatch)";
        }
    }

    const std::string refused = co_await OwnershipCore(self, alive, mapId, price, creatorUid, gen, playUid);
    if (!self->IsPlayAttemptCurrent(alive, gen, playUid)) {
        co_return std::string();
    }
    // Empty text means play may go on. A completed purchase also arrives here as a refusal,
    // because it needs a second press; its row is updated first, and then its text becomes the
    // status.
    if (!refused.empty()) {
        if (StartsWith(refused, "Map purchased")) {
            self->ApplyPurchasedMapInPlace(mapId, &raw);
        }
        co_return refused;
    }

    self->SetStatus("Downloading map for play…");
    const UgcMapDownload::Result downloaded = co_await self->DownloadMapForScreenAsync(mapId);
    if (!self->IsPlayAttemptCurrent(alive, gen, playUid)) {
        co_return std::string();
    }
    if (!downloaded.Ok()) {
        const std::string error = downloaded.error.value_or("");
        co_return "Play failed: " + (error.empty() ? std::string("download failed") : error) + " (" + mapId +
            ")";
    }
    // Validation comes before the picker, so a broken map is reported while the player is still
    // looking at the catalog. What travels on is the JSON in the validation result, not the
    // downloaded text.
    const UgcMapDownload::Result validated = UgcMapDownload::PreflightValidateMapJson(*downloaded.json);
    if (!validated.Ok()) {
        const std::string error = validated.error.value_or("");
        co_return "Play failed: " + (error.empty() ? std::string("validation failed") : error);
    }
    // The gym scene is required before the picker opens, whichever mode the player might then
    // choose.
    if (!CanLaunchKitchenGym()) {
        co_return MapEditorNavigation::GymMissing;
    }
    std::string creator = TextOf(raw, {"creatorName", "creator_username", "creator"});
    if (creator.empty()) {
        creator = "remote";
    }
    if (!self->TryOpenCreateMapModePicker(mapId, title, creator, *validated.json, playUid)) {
        co_return "Cannot open mode picker";
    }
    co_return std::string();
}

// ---------------------------------------------------------------- ownership for play

Task<std::string> CreateMapListScreen::EnsureOwnershipForPlayAsync(std::string mapId, MapPrice price,
                                                                   std::string creatorUid, int gen,
                                                                   std::string expectedUid) {
    return OwnershipCore(this, _alive, std::move(mapId), price, std::move(creatorUid), gen,
                         std::move(expectedUid));
}

// Gems take precedence when both prices are set: 5 gems and 100 coins gives "Buy this map for 5
// gems?". The question without an amount remains for a price with neither.
std::string CreateMapListScreen::PurchaseQuestion(const MapPrice& price) const {
    if (price.PriceGems >= 1) {
        return "Buy this map for " + std::to_string(price.PriceGems) + " gems?";
    }
    if (price.PriceCoins >= 1) {
        return "Buy this map for " + std::to_string(price.PriceCoins) + " coins?";
    }
    return "Buy this map?";
}

Task<bool> CreateMapListScreen::AskConfirmAsync(const std::string& title, const std::string& message) {
    // The completion source turns the popup's callback into something a coroutine can await. The
    // handler holds a copy of it because this function returns before the player answers, and
    // TrySetResult ignores a second choice.
    Platform::Async::TaskCompletionSource<bool> answer;
    Platform::UI::Canvas::RectTransform* parent = nullptr;
    if (UIManager* manager = UIManager::Existing()) {
        parent = manager->PopupRoot();
    }
    // With no UI manager there is nobody to ask, so the answer is no at once rather than a task
    // that stays pending.
    if (UIManager::Existing() == nullptr) {
        return Platform::Async::FromResult(false);
    }
    ConfirmPopup* popup = ConfirmPopup::Show(title, message, nullptr, nullptr, parent);
    popup->SubscribeChoiceMade([answer](bool confirmed) { answer.TrySetResult(confirmed); });
    return answer.Task();
}

CreateMapListScreen::WalletDecision CreateMapListScreen::CurrentWalletDecision(
    const MapPrice& price, const std::string& expectedUid) const {
    if (_walletDecisionOverride) {
        return _walletDecisionOverride(price);
    }
    // The wallet counts only while it is the account that pressed Play.
    const std::shared_ptr<Hobnook::Save::UserData> user = Hobnook::Save::UserData::CurrentUser();
    // Both balances stay empty when nobody is signed in or the account differs. The policy is then
    // told that the balance is unknown, which is not the same as 0 and should not read as too
    // little money.
    std::optional<std::int32_t> coins;
    std::optional<std::int32_t> gems;
    if (user != nullptr && !expectedUid.empty() && user->Uid() == expectedUid) {
        coins = user->Coin();
        gems = user->Gem();
    }
    return UgcMapPurchasePolicy::EvaluateWallet(price, coins, gems);
}

Task<BackendResult> CreateMapListScreen::BuyMapAsync(std::string mapId) {
    if (_buyMapOverride) {
        co_return co_await _buyMapOverride(mapId);
    }
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        co_return BackendResult{false, "offline — cannot play paid map"};
    }
    SetStatus("Buying map…");
    // Reply errors and exceptions both come back as a BackendResult with success false and a text,
    // so the orchestrator has one form of failure to handle. The override above runs outside this
    // try, and what it throws passes through.
    try {
        const Hobnook::Backend::ServerResponse reply = co_await api->BuyMap(mapId);
        if (reply.IsError()) {
            co_return BackendResult{false, reply.ErrorMessage()};
        }
        co_return BackendResult{true, {}};
    } catch (const std::exception& error) {
        co_return BackendResult{false, error.what()};
    }
}

// Returns empty text when the map may be played now, and otherwise the text to show. The checks
// run from cheap to costly: a free price, the creator or a purchase already remembered, the
// refreshed owned list, an ad pass, and last the paid path through the orchestrator.
Task<std::string> CreateMapListScreen::OwnershipCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                     std::string mapId, MapPrice price,
                                                     std::string creatorUid, int gen,
                                                     std::string expectedUid) {
    if (!self->IsIdentityCurrent(expectedUid)) {
        co_return "cancelled — account changed";
    }
    const bool isCreator = UgcMapOwnership::IsCreator(creatorUid, expectedUid);
    if (price.IsFree()) {
        co_return std::string();
    }
    const bool purchasedThisSession = self->WasPurchasedForPlay(mapId, expectedUid);
    // The owned list is refreshed only when neither authorship nor a remembered purchase settles
    // the matter. If the list is still not valid afterwards the attempt stops, because going on
    // could sell players a map they already own.
    if (!isCreator && !purchasedThisSession) {
        co_await self->RefreshOwnedMapsCacheAsync(-1);
        if (!*alive || !self->IsScreenAlive() || self->_playGeneration != gen ||
            !self->IsIdentityCurrent(expectedUid)) {
            co_return CancelledStatus;
        }
        if (!self->_ownedMapsValid) {
            co_return "cannot verify ownership — retry later";
        }
    }
    const bool owned = isCreator || purchasedThisSession ||
                       (self->_ownedMapsValid && UgcMapOwnership::IsOwned(&self->_ownedMapIds, mapId));
    const bool hasAdPass =
        UgcMapAdPassMemory::HasActivePassFor(expectedUid, mapId, MapEditorNavigation::UtcNowSeconds());
    const UgcMapOwnership::AccessDecision access =
        UgcMapOwnership::EvaluatePlayAccess(price, isCreator, owned, false, hasAdPass);
    if (access.CanPlay) {
        co_return std::string();
    }

    const std::string question = self->PurchaseQuestion(price);
    const ICatalogPlayCommerce* commerce = self->_playCommerce.get();
    // The policy is asked as though the wallet had already come up short, since the real balance
    // is not evaluated until the orchestrator runs. Here it is only settled whether an offer
    // callback is handed over at all.
    const bool offerPass =
        self->_offerAdPassOverride ||
        (commerce != nullptr &&
         UgcMapAdPassPolicy::ShouldOffer(commerce->AreAdsEnabled(), commerce->IsMapAdPassEnabled(),
                                         UgcMapPurchasePolicy::WalletDecision::Insufficient));
    // Every callback is a named std::function before it reaches the coroutine:
    // a lambda converted in the call itself would be destroyed twice by GCC 12.
    using Orchestrator = Hobnook::Gameplay::Maps::UgcMapPurchaseOrchestrator;
    // The callbacks own copies of the flag, ids and price because they may run after a wait. Each
    // one reads the alive flag before touching self, and gives a refusing answer if the screen has
    // gone.
    Orchestrator::IsCancelled cancelled = [self, alive, gen, expectedUid] {
        return !*alive || !self->IsScreenAlive() || self->_playGeneration != gen ||
               self->CurrentUid() != expectedUid;
    };
    Orchestrator::OfferAdPassAsync offer;
    if (offerPass) {
        offer = [self, alive, mapId, price, expectedUid, cancelled]() -> Task<AdPassOutcome> {
            if (!*alive) {
                return Platform::Async::FromResult(AdPassOutcome::Declined);
            }
            if (self->_offerAdPassOverride) {
                return self->_offerAdPassOverride(mapId, price);
            }
            return self->OfferMapAdPassAsync(mapId, price, expectedUid, cancelled);
        };
    }
    Orchestrator::ConfirmAsync confirm = [self, alive, mapId, price, question]() -> Task<bool> {
        if (!*alive) {
            return Platform::Async::FromResult(false);
        }
        if (self->_confirmBuyOverride) {
            return self->_confirmBuyOverride(mapId, price);
        }
        return self->AskConfirmAsync("Buy map", question);
    };
    Orchestrator::WalletDecisionFn wallet = [self, alive, price, expectedUid] {
        return *alive ? self->CurrentWalletDecision(price, expectedUid)
                      : UgcMapPurchasePolicy::WalletDecision::Unavailable;
    };
    Orchestrator::BuyAsync buy = [self, alive, mapId]() -> Task<BackendResult> {
        if (!*alive) {
            return Platform::Async::FromResult(BackendResult{false, CancelledStatus});
        }
        return self->BuyMapAsync(mapId);
    };
    // Moving cancelled away here does not affect the offer callback, which took its own copy when
    // it was created.
    const auto result = co_await Orchestrator::ResolvePaidAccessAsync(
        self->_purchaseAttempts, mapId, owned || hasAdPass, std::move(confirm), std::move(wallet),
        std::move(buy), std::move(cancelled), std::move(offer));
    if (!*alive) {
        co_return CancelledStatus;
    }
    switch (result.Value) {
        case Outcome::PlayAllowed:
            co_return std::string();
        case Outcome::PurchasedNeedsSecondPress:
            // Recording fails if another account signed in while the purchase was under way. The
            // attempts are then cleared, so the new player does not inherit a map bought by the
            // previous one.
            if (!self->RecordPurchaseForPlay(mapId, expectedUid)) {
                self->_purchaseAttempts->ClearForIdentityChange();
                co_return CancelledStatus;
            }
            // The id is added to the local list at once, so the second press finds the map owned
            // without waiting for the backend's list to include it.
            self->_ownedMapIds.insert(Platform::Engine::AsciiText::ToLower(mapId));
            self->_ownedMapsValid = true;
            co_return PurchasedStatus;
        case Outcome::WalletUnavailable:
            // The toast comes on top of the status: leaving the switch leads to OutcomeText, which
            // supplies the text for the status line. The shop case below works the same way.
            Hobnook::Core::Utils::SpawnNotification("Wallet unavailable — try again after sign-in",
                                                    WalletToastSeconds);
            break;
        case Outcome::Insufficient:
            self->OpenCurrencyShop(price, "Not enough currency — opening Shop");
            break;
        case Outcome::Stale: {
            // An attempt can go stale after the purchase itself went through. If the purchase is
            // remembered for this account it is recorded and kept; if not, the attempt counts as
            // cancelled.
            if (!self->WasPurchasedForPlay(mapId, expectedUid)) {
                co_return CancelledStatus;
            }
            if (!self->RecordPurchaseForPlay(mapId, expectedUid)) {
                self->_purchaseAttempts->ClearForIdentityChange();
                co_return CancelledStatus;
            }
            self->_ownedMapIds.insert(Platform::Engine::AsciiText::ToLower(mapId));
            self->_ownedMapsValid = true;
            if (!self->IsScreenAlive()) {
                co_return CancelledStatus;
            }
            // The row is updated here because the caller's own staleness check can return before
            // it reaches ApplyPurchasedMapInPlace.
            self->ApplyPurchasedMapInPlace(mapId, nullptr);
            co_return PurchasedStatus;
        }
        default:
            break;
    }
    co_return OutcomeText(result.Value, result.Error);
}

// The switch has no default, so compilers that check enum switches can point out a new outcome
// left unhandled. BackendError falls to the last line, where an empty error text gives "Buy
// failed: backend error".
std::string CreateMapListScreen::OutcomeText(Outcome outcome, const std::string& error) {
    switch (outcome) {
        case Outcome::PlayAllowed:
            return {};
        case Outcome::PurchasedNeedsSecondPress:
            return PurchasedStatus;
        case Outcome::Cancelled:
            return "Buy cancelled";
        case Outcome::WalletUnavailable:
            return "Buy blocked: wallet unavailable";
        case Outcome::Insufficient:
            return "Buy failed: insufficient currency";
        case Outcome::InvalidPrice:
            return "Buy blocked: invalid price";
        case Outcome::Busy:
            return "Buy already in progress";
        case Outcome::Stale:
            return CancelledStatus;
        case Outcome::AdPassGrantedNeedsSecondPress:
            return "Ad pass active. Press Play again to start.";
        case Outcome::AdPassFailed:
            return "Ad pass failed: " + (error.empty() ? std::string("ad not completed") : error);
        case Outcome::BackendError:
            break;
    }
    return "Buy failed: " + (error.empty() ? std::string("backend error") : error);
}

// ---------------------------------------------------------------- the ad pass and the shop

Task<AdPassOutcome> CreateMapListScreen::OfferMapAdPassAsync(std::string mapId, MapPrice price,
                                                             std::string expectedUid,
                                                             std::function<bool()> cancelled) {
    return AdPassCore(this, _alive, std::move(mapId), price, std::move(expectedUid), std::move(cancelled));
}

Task<AdPassOutcome> CreateMapListScreen::AdPassCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                    std::string mapId, MapPrice price,
                                                    std::string expectedUid,
                                                    std::function<bool()> cancelled) {
    const std::shared_ptr<ICatalogPlayCommerce> commerce = _playCommerce;
    // Without commerce the pass lasts 86,400 seconds, which is 24 hours. The fallback expiry is
    // fixed before the waits below: starting at second 1,000,000 it is 1,086,400, however long the
    // ad takes.
    const std::int32_t passSeconds = commerce != nullptr ? commerce->MapAdPassSeconds() : 86'400;
    const std::int64_t fallbackExpiresAt = MapEditorNavigation::UtcNowSeconds() + passSeconds;
    const auto fired = [&] { return !*alive || (cancelled && cancelled()); };

    // The backend is asked first whether a pass is already active, so the player does not watch an
    // ad for something already held. If this check throws, a warning is logged and the normal
    // offer follows.
    if (Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance()) {
        try {
            const std::string noSkin;
            const Hobnook::Backend::ServerResponse reply =
                co_await api->CanClaimAdReward(noSkin, mapId, false);
            if (fired()) {
                co_return AdPassOutcome::Declined;
            }
            const std::optional<nlohmann::ordered_json> payload =
                Hobnook::Config::AdsSkinOfferPolicy::ResolveClaimPayload(reply.JsonData());
            if (payload.has_value() && payload->is_object() &&
                payload->value("message", "") == "map_pass_active") {
                // The expiry is accepted only as an integer inside a map_pass object. A missing
                // object, another type or a value below 1 ends in the fallback time, so an active
                // pass is not recorded as already expired.
                std::int64_t expiresAt = 0;
                const auto pass = payload->find("map_pass");
                if (pass != payload->end() && pass->is_object()) {
                    const auto expires = pass->find("expires_at");
                    if (expires != pass->end() && expires->is_number_integer()) {
                        expiresAt = expires->get<std::int64_t>();
                    }
                }
                if (expiresAt < 1) {
                    expiresAt = fallbackExpiresAt;
                }
                co_return self->RecordAdPassForPlay(mapId, expectedUid, expiresAt) ? AdPassOutcome::Granted
                                                                                   : AdPassOutcome::Failed;
            }
        } catch (const std::exception& error) {
            Log::Warning(std::string("[CreateMapList] Ad pass check failed: ") + error.what());
        }
    }
    if (fired()) {
        co_return AdPassOutcome::Declined;
    }
    const std::string message = std::string("Not enough ") + (price.PriceGems > 0 ? "gems" : "coins") +
                                ". Watch an ad to play this map free for 24 hours?";
    const std::string watchTitle = "Watch ad";
    const bool watch = co_await self->AskConfirmAsync(watchTitle, message);
    // The attempt is checked again after the answer, because the player may have taken any length
    // of time and an ad should not start for an attempt that is over.
    if (!watch || fired()) {
        co_return AdPassOutcome::Declined;
    }
    if (commerce == nullptr) {
        co_return AdPassOutcome::Failed;
    }
    // The loading overlay goes only if this attempt made it and it is still the current one.
    auto owned = std::make_shared<Platform::Engine::GameObject*>(nullptr);
    // Both callbacks share one pointer cell, since commerce may run them after this function has
    // suspended. The cell is filled only if no overlay existed before and the new one became the
    // current scene.
    std::function<void()> onLoadingStart = [owned] {
        Platform::Engine::GameObject* before = Hobnook::Core::Utils::CurrentLoadingScene();
        Platform::Engine::GameObject* spawned = Hobnook::Core::Utils::SpawnLoadingScene();
        if (before == nullptr && spawned != nullptr &&
            spawned == Hobnook::Core::Utils::CurrentLoadingScene()) {
            *owned = spawned;
        }
    };
    // Clearing the cell makes a repeated call harmless: it finds nothing of its own left to
    // destroy.
    std::function<void()> onLoadingEnd = [owned] {
        if (*owned != nullptr && *owned == Hobnook::Core::Utils::CurrentLoadingScene()) {
            Hobnook::Core::Utils::DestroyLoadingScene();
        }
        *owned = nullptr;
    };
    const ICatalogPlayCommerce::AdPassWatch watched =
        co_await commerce->WatchMapAdPassAsync(mapId, std::move(onLoadingStart), std::move(onLoadingEnd));
    // Only the screen's life is checked here, not the attempt. The ad has been watched, so the
    // pass is recorded even if another attempt has begun, and RecordAdPassForPlay still refuses a
    // changed account.
    if (!*alive) {
        co_return AdPassOutcome::Declined;
    }
    if (!watched.Granted) {
        co_return AdPassOutcome::Failed;
    }
    const std::int64_t expiresAt = watched.ExpiresAtUtc > 0 ? watched.ExpiresAtUtc : fallbackExpiresAt;
    co_return self->RecordAdPassForPlay(mapId, expectedUid, expiresAt) ? AdPassOutcome::Granted
                                                                       : AdPassOutcome::Failed;
}

void CreateMapListScreen::OpenCurrencyShop(const MapPrice& price, const std::string& notification) {
    // The toast comes before the checks, so the player learns the reason even when no shop can
    // open.
    Hobnook::Core::Utils::SpawnNotification(notification, WalletToastSeconds);
    if (UIManager::Existing() == nullptr || !IsScreenAlive()) {
        return;
    }
    if (_playCommerce == nullptr) {
        Log::Info("[CreateMapList] No shop installed; the shop tab " +
                  std::to_string(UgcMapPurchasePolicy::ShopTab(price)) + " stays closed");
        return;
    }
    if (!_playCommerce->OpenShop(UgcMapPurchasePolicy::ShopTab(price))) {
        SetStatus("Shop unavailable");
    }
}

// ---------------------------------------------------------------- the mode picker

void CreateMapListScreen::ClearPendingModePickerPlay() {
    // These five strings describe one chosen map and are cleared together, so the id of one map
    // cannot be left beside the JSON or account of another.
    _pendingPlayMapId.clear();
    _pendingPlayTitle.clear();
    _pendingPlayCreator.clear();
    _pendingPlayJson.clear();
    _pendingPlayUid.clear();
}

bool CreateMapListScreen::TryOpenCreateMapModePicker(const std::string& mapId, const std::string& title,
                                                     const std::string& creator, const std::string& mapJson,
                                                     const std::string& playUid) {
    UIManager* manager = UIManager::Existing();
    if (!IsScreenAlive() || manager == nullptr || manager->PopupRoot() == nullptr) {
        ClearPendingModePickerPlay();
        return false;
    }
    // The handle is dropped before the old picker is popped. OnCreateMapModePanelClosed then no
    // longer sees it as the current one and does not report a cancelled setup.
    if (SelectModePanel* earlier = _createMapModePanel.Get()) {
        _createMapModePanel = nullptr;
        (void)manager->PopPopup(earlier);
    }
    Platform::Engine::GameObject* built = SelectModePanel::Build(*manager->PopupRoot());
    SelectModePanel* panel = built != nullptr ? built->GetComponent<SelectModePanel>() : nullptr;
    if (panel == nullptr) {
        // An object built without the expected component is destroyed here, because nothing else
        // has taken hold of it.
        if (built != nullptr) {
            Platform::Engine::Object::Destroy(built);
        }
        ClearPendingModePickerPlay();
        return false;
    }
    // The map is stored only once a panel exists to use it; the failures above clear the fields
    // instead.
    _pendingPlayMapId = mapId;
    _pendingPlayTitle = title;
    _pendingPlayCreator = creator;
    _pendingPlayJson = mapJson;
    _pendingPlayUid = playUid;
    _createMapModePanel = panel;
    panel->DestroyWhenHidden = true;
    panel->PrepareForCreateMap();
    // The panel lives under the UI manager's popup root and not in this screen, so its events can
    // arrive after the screen is gone. The handlers therefore hold the flag, and they pass the
    // panel along so that an outdated picker can be recognised.
    const std::shared_ptr<bool> alive = _alive;
    panel->CreateRoomRequested.Subscribe([this, alive, panel](GameMode mode, bool) {
        if (*alive) {
            HandleCreateMapModePickerPlay(panel, mode);
        }
    });
    panel->RandomMatchRequested.Subscribe([this, alive, panel](GameMode mode) {
        if (*alive) {
            HandleCreateMapModePickerPlay(panel, mode);
        }
    });
    panel->Closed.Subscribe([this, alive, panel] {
        if (*alive) {
            OnCreateMapModePanelClosed(panel);
        }
    });
    manager->PushPopup(panel, 0);
    SetStatus("Choose how to play this map");
    return true;
}

void CreateMapListScreen::OpenCreateMapModePicker() {
    // The fields are passed by reference and then stored into themselves, which std::string
    // assignment allows.
    if (!TryOpenCreateMapModePicker(_pendingPlayMapId, _pendingPlayTitle, _pendingPlayCreator,
                                    _pendingPlayJson, _pendingPlayUid)) {
        SetStatus("Cannot open mode picker");
    }
}

void CreateMapListScreen::HandleCreateMapModePickerPlay(SelectModePanel* panel, GameMode mode) {
    if (!IsScreenAlive() || panel == nullptr || panel != _createMapModePanel.Get()) {
        return;
    }
    // The player may have switched accounts while the picker was open. The price and ownership
    // checks were made for _pendingPlayUid, so the map is dropped instead of being played under
    // another account.
    if (_pendingPlayUid != CurrentUid()) {
        ClearPendingModePickerPlay();
        panel->SetBusy(false);
        SetStatus(SelectionChangedStatus);
        return;
    }
    const bool hasId = !_pendingPlayMapId.empty();
    const bool hasJson = !_pendingPlayJson.empty();
    const CreateMapModePickerRoute route =
        LobbyMatchPolicy::ResolveCreateMapModePickerRoute(mode, hasId, hasJson, CanLaunchKitchenGym());
    switch (route) {
        case CreateMapModePickerRoute::ProductLobby:
            EnterCustomMapLobby(panel, route);
            return;
        case CreateMapModePickerRoute::DirectCustomMapGym:
            EnterCustomMapDirectPlay(panel, route);
            return;
        case CreateMapModePickerRoute::FailClosed:
            break;
    }
    // The picker is usable again in both cases below. Missing data clears the rest of the pending
    // map, whereas a missing gym scene keeps it, so the player can still pick a mode that does not
    // need the gym.
    panel->SetBusy(false);
    if (!hasId || !hasJson) {
        ClearPendingModePickerPlay();
        SetStatus(SelectionChangedStatus);
        return;
    }
    SetStatus(MapEditorNavigation::GymMissing);
}

void CreateMapListScreen::PrepareRunForPendingPlay() {
    // The run is prepared first and then given its JSON and preview. This has to happen before
    // ReleasePicker, which empties the fields read here.
    MapFlowSession::PrepareCustomMapRun(_pendingPlayMapId, "", _pendingPlayTitle, _pendingPlayCreator);
    MapFlowSession::SetCustomMapSourceJson(_pendingPlayJson);
    if (std::shared_ptr<Platform::Render::Texture2D> texture =
            TakePreviewTextureForSession(_pendingPlayMapId)) {
        MapFlowSession::SetCustomMapPreview(std::move(texture));
    }
    MapFlowSession::ClearPeerAgreementRequirement();
}

void CreateMapListScreen::ReleasePicker(SelectModePanel* panel) {
    // Cleared before the pop for the same reason as in TryOpenCreateMapModePicker: closing after a
    // choice must not pass for a cancellation, which would change the status and move the focus.
    _createMapModePanel = nullptr;
    if (UIManager* manager = UIManager::Existing(); manager != nullptr && panel != nullptr) {
        (void)manager->PopPopup(panel);
    }
    ClearPendingModePickerPlay();
}

namespace {

// The count is sent without waiting for the answer. Being offline or failing to start the request
// has no effect on the game that is already loading.
void RaisePlayCount(const std::string& mapId) {
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        return;
    }
    try {
        Platform::Async::DetachedTask::Start("catalog play count", api->IncrementPlayCount(mapId));
    } catch (const std::exception& error) {
        Log::Warning(std::string("[CreateMapList] IncrementPlayCount failed: ") + error.what());
    }
}

}  // namespace

void CreateMapListScreen::EnterCustomMapDirectPlay(SelectModePanel* panel, PickerRoute route) {
    if (!IsScreenAlive() || panel == nullptr || panel != _createMapModePanel.Get()) {
        return;
    }
    if (_pendingPlayMapId.empty() || _pendingPlayJson.empty() || _pendingPlayUid != CurrentUid()) {
        ClearPendingModePickerPlay();
        panel->SetBusy(false);
        SetStatus(SelectionChangedStatus);
        return;
    }
    // The pending map is kept here, unlike after an account change, because the map itself is
    // still valid and another mode may work.
    if (!CanLaunchKitchenGym()) {
        panel->SetBusy(false);
        SetStatus(MapEditorNavigation::GymMissing);
        return;
    }
    panel->SetBusy(true);
    // Copied because ReleasePicker clears the fields before the play count and the log line need
    // them.
    const std::string mapId = _pendingPlayMapId;
    const std::string title = _pendingPlayTitle;
    PrepareRunForPendingPlay();
    ReleasePicker(panel);
    // The catalog lets go of its work only once the load has started, so a
    // refused load still reaches a live status line.
    if (!LaunchKitchenGymWithApplier(LobbyMatchPolicy::ShouldArmSoloResultsReturnForCreateMapRoute(route))) {
        return;
    }
    RaisePlayCount(mapId);
    InvalidateAsyncOwnership();
    Log::Info("[CreateMapList] solo direct custom map → KitchenGym id=" + mapId + " title=" + title);
}

void CreateMapListScreen::EnterCustomMapLobby(SelectModePanel* panel, PickerRoute route) {
    if (!IsScreenAlive() || panel == nullptr || panel != _createMapModePanel.Get()) {
        return;
    }
    if (_pendingPlayMapId.empty() || _pendingPlayJson.empty() || _pendingPlayUid != CurrentUid()) {
        ClearPendingModePickerPlay();
        panel->SetBusy(false);
        SetStatus(SelectionChangedStatus);
        return;
    }
    Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance();
    // The router is checked before the run is prepared, so a failure here leaves no half-prepared
    // run and the picker stays open with its map.
    if (router == nullptr) {
        panel->SetBusy(false);
        SetStatus("Cannot open Lobby");
        return;
    }
    panel->SetBusy(true);
    const std::string mapId = _pendingPlayMapId;
    PrepareRunForPendingPlay();
    // Toggle and mode are read while the panel is still up, since ReleasePicker pops it and it is
    // set to be destroyed when hidden. A picker without the toggle counts as public.
    const Platform::UI::Canvas::Toggle* toggle = panel->IsPublicRoomToggle.Get();
    const bool isPublic = toggle != nullptr ? toggle->IsOn() : true;
    ApplyCreateMapRouteSessionIntent(route, true, panel->SelectedMode(), isPublic);
    ReleasePicker(panel);
    if (!router->TryLoadLobby()) {
        // Nothing hosts: the intent written for this room goes with the run.
        LobbySessionIntent::Clear();
        AbortKitchenGymLaunch("Cannot open Lobby");
        return;
    }
    RaisePlayCount(mapId);
    InvalidateAsyncOwnership();
}

void CreateMapListScreen::OnCreateMapModePanelClosed(SelectModePanel* panel) {
    // An event from a picker that was released or replaced is ignored. If the handle still names
    // this panel but the object is already dead, only the handle is cleared, without a status or a
    // focus change.
    if (panel == nullptr || panel != _createMapModePanel.Raw() || !_createMapModePanel.IsAlive()) {
        if (panel != nullptr && panel == _createMapModePanel.Raw()) {
            _createMapModePanel = nullptr;
        }
        return;
    }
    _createMapModePanel = nullptr;
    ClearPendingModePickerPlay();
    SetStatus("Play setup cancelled");
    // Focus returns to the Play button the player came from, or to the default button if that one
    // is missing or disabled.
    if (_previewPlayButton != nullptr && _previewPlayButton->EnabledInHierarchy()) {
        (void)FocusCatalog(_previewPlayButton);
    } else {
        (void)FocusCatalog(_defaultFocusButton);
    }
}

void CreateMapListScreen::ApplyCreateMapRouteSessionIntent(PickerRoute route, bool armOnlyAfterGymLoad,
                                                           GameMode mode, bool isPublic) {
    if (LobbyMatchPolicy::ShouldClearSoloResultsReturnForCreateMapRoute(route)) {
        // A lobby route wipes the mark of an earlier solo match, so this game is not taken for
        // one. Host details are written for modes other than Singleplay, and the team flag is true
        // only for TwoVsTwo.
        LobbySessionIntent::LastMatchWasSolo = false;
        if (mode != GameMode::Singleplay) {
            LobbySessionIntent::SetHost(Hobnook::Net::Lobby::GameModes::Label(mode),
                                        mode == GameMode::TwoVsTwo, isPublic);
        }
        return;
    }
    // With armOnlyAfterGymLoad set, nothing is armed here; LaunchKitchenGymWithApplier does it
    // after the load has been accepted, so a refused load leaves no solo mark.
    if (LobbyMatchPolicy::ShouldArmSoloResultsReturnForCreateMapRoute(route) && !armOnlyAfterGymLoad) {
        LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
    }
}

// Moves the preview texture into the run instead of loading it again. It returns null if there is
// no texture or the preview shows another map, ids being compared without regard to case.
std::shared_ptr<Platform::Render::Texture2D> CreateMapListScreen::TakePreviewTextureForSession(
    const std::string& mapId) {
    if (_previewTexture == nullptr ||
        !Platform::Engine::AsciiText::EqualsIgnoringCase(_previewMapId, mapId)) {
        return nullptr;
    }
    // The image and the sprite let go of the picture before the texture is handed over. The
    // exchange leaves _previewTexture null, so a second call yields nothing.
    if (_previewImage != nullptr) {
        _previewImage->SetSource(std::string());
    }
    _previewSprite.reset();
    return std::exchange(_previewTexture, nullptr);
}

// ---------------------------------------------------------------- drafts and the gym launch

void CreateMapListScreen::OnPlayDraft(const DraftEntry& draft) {
    if (!CanLaunchKitchenGym()) {
        SetStatus(MapEditorNavigation::GymMissing);
        return;
    }
    // The draft is loaded afresh by id, because the preview entry does not prove that it is still
    // stored. A missing draft ends here, before any run is prepared.
    const std::optional<Hobnook::Gameplay::Maps::MapDocument> document = MapDraftStore::LoadDraft(draft.id);
    if (!document.has_value()) {
        SetStatus("Play failed: draft missing");
        return;
    }
    MapFlowSession::PrepareCustomMapRun(draft.id, "", draft.title, "local");
    MapFlowSession::SetCustomMapSourceJson(document->ToJson(false, false));
    if (SelectModePanel* panel = _createMapModePanel.Get()) {
        ReleasePicker(panel);
    }
    // The catalog gives up its pending work only if the load started; after a refusal the screen
    // stays in use and shows the reason.
    if (LaunchKitchenGymWithApplier(true)) {
        InvalidateAsyncOwnership();
    }
}

bool CreateMapListScreen::CanLaunchKitchenGym() {
    return Hobnook::Core::SceneRouter::Instance() != nullptr &&
           Hobnook::Core::SceneRouter::IsBuildScene(MapEditorNavigation::GymScene);
}

bool CreateMapListScreen::LaunchKitchenGymWithApplier(bool armSoloResultsReturn) {
    Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance();
    if (router == nullptr || !Hobnook::Core::SceneRouter::IsBuildScene(MapEditorNavigation::GymScene)) {
        AbortKitchenGymLaunch(MapEditorNavigation::GymMissing);
        return false;
    }
    // The return host and the applier are set up before the load, so they are in place when the
    // gym scene starts.
    Hobnook::Gameplay::MapEditor::MapTestPlayReturnHost::Ensure();
    Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier* applier =
        Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::CreateApplierHost();
    if (!router->TryLoad(MapEditorNavigation::GymScene)) {
        // After a refused load the applier has no scene to serve. It is destroyed immediately, so
        // it cannot linger and act on a scene loaded later.
        if (applier != nullptr) {
            Platform::Engine::Object::DestroyImmediate(&applier->GetGameObject());
        }
        AbortKitchenGymLaunch(MapEditorNavigation::GymLoadRefused);
        return false;
    }
    if (armSoloResultsReturn) {
        LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
    }
    return true;
}

void CreateMapListScreen::AbortKitchenGymLaunch(const std::string& status) {
    // The run is cleared only if it is a custom map run, so other session state is left alone.
    // Resetting the solo mark keeps a failed launch from being treated as a finished solo match.
    if (MapFlowSession::IsCustomMapContext()) {
        MapFlowSession::ClearAll();
    }
    LobbySessionIntent::LastMatchWasSolo = false;
    SetStatus(status);
}

// ---------------------------------------------------------------- play by id

void CreateMapListScreen::ClosePlayByIdDialog() {
    if (_playByIdPanel != nullptr) {
        // The panel is detached from whatever parent it has and the pointer is cleared, which
        // makes a second call do nothing.
        if (Doc::Element* parent = _playByIdPanel->Parent()) {
            parent->Remove(_playByIdPanel);
        }
        _playByIdPanel = nullptr;
    }
}

// Used by Cancel, where focus has to return to the catalog. The Play button calls
// ClosePlayByIdDialog directly, since an attempt follows.
void CreateMapListScreen::DismissPlayByIdDialog() {
    ClosePlayByIdDialog();
    (void)FocusCatalog(_defaultFocusButton);
}

void CreateMapListScreen::OnPlayByIdPressed() {
    if (!IsScreenAlive() || _previewOpenLoading || _playLoading || _covered || _toolkitRoot == nullptr) {
        return;
    }
    // An earlier dialog is removed first, so there is at most one overlay and _playByIdPanel
    // refers to the one on show.
    ClosePlayByIdDialog();
    Doc::Element* overlay = _toolkitRoot->AddNew<Doc::Element>();
    overlay->SetName(PlayByIdPanelName);
    overlay->AddToClassList("id-overlay");
    Doc::Element* dialog = overlay->AddNew<Doc::Element>();
    dialog->AddToClassList("id-dialog");
    Doc::Label* label = dialog->AddNew<Doc::Label>();
    label->SetRichText(false);
    label->AddToClassList("id-title");
    label->SetText("Play custom map by Id");
    Doc::TextField* field = dialog->AddNew<Doc::TextField>();
    field->SetName(PlayByIdFieldName);
    field->AddToClassList("id-field");
    field->SetMaxLength(PlayByIdMaxLength);
    Doc::Element* buttons = dialog->AddNew<Doc::Element>();
    buttons->AddToClassList("id-buttons");
    (void)MakeButton(
        *buttons, "PlayById", "Play",
        [this, field] {
            // The text is trimmed and copied into its own string before the dialog, and the field
            // with it, is taken off the screen. Input of spaces alone becomes empty and starts no
            // attempt.
            const std::string id(Hobnook::Gameplay::Maps::MapText::Trim(field->Value()));
            ClosePlayByIdDialog();
            if (id.empty()) {
                SetStatus("Play by Id: empty mapId");
                return;
            }
            Platform::Async::DetachedTask::Start("catalog play by id",
                                                 [this, id] { return PlayByIdAsync(id); });
        },
        BtnBlue);
    (void)MakeButton(
        *buttons, "CancelById", "Cancel", [this] { DismissPlayByIdDialog(); }, BtnGray);
    _playByIdPanel = overlay;
    field->Focus();
}

Task<void> CreateMapListScreen::PlayByIdAsync(std::string mapId) {
    // The checks are repeated although the dialog made them on opening, because a preview or
    // another attempt may have begun while the player was typing.
    if (_previewOpenLoading) {
        SetStatus(WaitForPreviewStatus);
        return Platform::Async::CompletedTask();
    }
    if (_playLoading) {
        SetStatus(AlreadyLoadingStatus);
        return Platform::Async::CompletedTask();
    }
    // The attempt is claimed here, before the coroutine is created, so the busy state and the
    // generation are already set when PlayByIdCore begins.
    const int gen = ++_playGeneration;
    _playLoading = true;
    SetPlayOpenBusy(true);
    SetStatus("Play by Id: downloading " + mapId + "…");
    return PlayByIdCore(this, _alive, std::move(mapId), gen);
}

Task<void> CreateMapListScreen::PlayByIdCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                             std::string mapId, int gen) {
    // The same test serves as the request's cancel probe, in its purchase question and after the
    // wait. It holds its own share of the flag, since the request may use it long after this
    // point.
    const auto stale = [self, alive, gen] {
        return !*alive || !self->IsScreenAlive() || self->_playGeneration != gen;
    };
    MapEditorNavigation::PlayByIdRequest request;
    request.mapId = mapId;
    // Only the id is known at this stage, so it stands in for the title as well.
    request.title = mapId;
    request.creatorName = "qa";
    request.allowAutoBuy = true;
    request.cancelProbe = stale;
    request.confirmBuy = [self, alive, stale](std::int32_t gems, std::int32_t coins) -> Task<bool> {
        if (stale()) {
            return Platform::Async::FromResult(false);
        }
        return self->AskConfirmAsync("Buy map", self->PurchaseQuestion(MapPrice(gems, coins)));
    };
    // With a download scope present, its token is passed along, so cancelling the screen's
    // downloads also reaches this request.
    if (self->_screenDownloads != nullptr) {
        request.cancellation = self->_screenDownloads->Token();
    }
    const std::string result = co_await MapEditorNavigation::PlayCustomMapByIdAsync(std::move(request));
    if (!*alive) {
        co_return;
    }
    // An empty result means the launch began, and any other text is the reason it did not. A stale
    // attempt writes no status, so it cannot overwrite that of a newer one.
    if (!stale()) {
        self->SetStatus(result.empty() ? "Play by Id: launching " + mapId : "Play by Id failed: " + result);
        if (result.empty()) {
            // The gym load has started: the catalog gives up its work now.
            self->EndPlayAttempt(gen);
            self->InvalidateAsyncOwnership();
            co_return;
        }
    }
    self->EndPlayAttempt(gen);
}

}  // namespace HN::UI::Screens
