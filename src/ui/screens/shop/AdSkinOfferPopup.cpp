/*
 * Shows a popup with one tile per skin that can be earned by watching ads, and runs the watch when
 * a tile is pressed. BuildContent creates the tiles once; Bind then fills them from server rows
 * and pulses those that moved on since the last Bind. A press goes through OnTilePressed to the
 * coroutine WatchAsync, which rebinds on snapshot updates and once more at the end. Hiding or
 * destroying the popup calls CancelWatch, which raises _watchGen so that callbacks of the
 * abandoned watch find themselves outdated.
 */
#include "ui/screens/shop/AdSkinOfferPopup.h"

#include <exception>

#include "ads/flow/ShopWatchAdOperation.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/measurement/AdOfferExposure.h"
#include "ads/rules/AdsRewardClaimPolicy.h"
#include "ads/rules/AdsSkinOfferPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/SystemUiKit.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Ads::AdsManager;
using Hobnook::Config::AdsRewardClaimPolicy;
using Hobnook::Config::AdsSkinOfferPolicy;
using Hobnook::Config::AdsSkinRow;
using Hobnook::Config::ServerAdsFlags;
using Hobnook::Config::ShopWatchAdOperation;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector2;

namespace {

constexpr const char* AdIcon = "Textures/LayerLab/Icon_ImageIcon_Ad_00_l";
constexpr const char* TileFrame = "Textures/LayerLab/ItemFrame01_Single_Yellow";

// Centred on the parent's top edge, so a negative y moves down: the title, 56 high at -16, spans
// 16 to 72 below the top, and the watch row, 36 high at -88, spans 88 to 124.
Canvas::RectTransform* PlaceTop(Canvas::RectTransform* rect, Vector2 size, Vector2 offset) {
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

// above is the gap between the parent's bottom edge and the bottom of rect.
Canvas::RectTransform* PlaceBottom(Canvas::RectTransform* rect, Vector2 size, float above) {
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0.0f, above});
    return rect;
}

// Progress 2 of 5 gives the translated call to action followed by " 2/5". Bind wraps this in a
// closure, so the translation is looked up whenever that closure runs.
std::string WatchAdText(std::int32_t progress, std::int32_t required) {
    return Loc::Tr(AdSkinOfferPopup::WatchAdCtaKey) + " " + std::to_string(progress) + "/" + std::to_string(required);
}

}  // namespace

GameObject* AdSkinOfferPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<AdSkinOfferPopup>("AdSkinOfferPopup", &parent, {640.0f, 430.0f}, true);
    popup->DestroyWhenHidden = true;
    // Needs the finished shell, since it uses MainPanel without a null test.
    popup->BuildContent();
    return &popup->GetGameObject();
}

void AdSkinOfferPopup::RegisterBuilder() { HNUIScreenRegistry::Register(RegistryKey, &AdSkinOfferPopup::Build); }

void AdSkinOfferPopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    SystemUiKit::ApplyPanelTexture(panel, SystemUiKit::PopupWhiteBg, 20.0f);

    Canvas::Text* title = SystemUiKit::CreateTitleText("Title", panel, TitleKey, 30.0f);
    Loc::Bind(title, TitleKey);
    title->wordWrap = true;
    title->autoSize = true;
    title->autoSizeMin = 20.0f;
    title->autoSizeMax = 30.0f;
    PlaceTop(&Canvas::RectTransform::Of(title->GetGameObject()), {520.0f, 56.0f}, {-10.0f, -16.0f});
    _titleLabel = title;
    SystemUiKit::CreateTitleLine(panel, 76.0f);

    Canvas::RectTransform* watchRow = PlaceTop(HNUIFactory::CreateRect("WatchAdsRow", panel), {420.0f, 36.0f}, {0.0f, -88.0f});
    HNUIFactory::AddHLayout(&watchRow->GetGameObject(), 8.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    Canvas::Image* adIcon = HNUIFactory::CreateImage("AdIcon", watchRow, HNUIAssets::LoadSprite(AdIcon));
    adIcon->preserveAspect = true;
    Canvas::RectTransform::Of(adIcon->GetGameObject()).SetSizeDelta({32.0f, 32.0f});
    HNUIFactory::SetLayoutSize(adIcon, 32.0f, 32.0f);
    Canvas::Text* watchAds = SystemUiKit::CreateTitleText("WatchAdsLabel", watchRow, "Watch Ads", 24.0f);
    Loc::Bind(watchAds, "Watch Ads");
    Canvas::RectTransform::Of(watchAds->GetGameObject()).SetSizeDelta({220.0f, 32.0f});
    HNUIFactory::SetLayoutSize(watchAds, 220.0f, 32.0f);

    Canvas::RectTransform* row = HNUIFactory::CreateRect("Row", panel);
    // With zero offsets the row is exactly the area between its anchors, 88% of the panel's width
    // and 54% of its height: about 563 x 232 in a panel of 640 x 430.
    row->SetAnchors({0.06f, 0.18f}, {0.94f, 0.72f});
    row->SetOffsetMin({0.0f, 0.0f});
    row->SetOffsetMax({0.0f, 0.0f});
    HNUIFactory::AddHLayout(&row->GetGameObject(), TileGap, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    _tileRow = row;

    // The set of tiles is fixed here. Bind walks the tiles, not the rows, so a row whose skin has
    // no tile is not shown.
    for (const std::string& skinId : AdsSkinOfferPolicy::ResolveCatalog(ServerAdsFlags::AdSkinIds())) {
        BuildTile(skinId);
    }
    // An empty catalog leaves no button to focus, and front() on an empty vector would be
    // undefined.
    if (!_watchButtons.empty()) {
        SetPreferredFocus(_watchButtons.front().Get());
    }
    // The row's size comes from its anchors and has to be computed before the tile size is derived
    // from it.
    Canvas::Canvas::ForceUpdateCanvases();
    ApplyResponsiveTileSizes();

    Canvas::Text* cooldown = ShopUiKit::CreateTitleText("Cooldown", panel, "", 18.0f);
    PlaceBottom(&Canvas::RectTransform::Of(cooldown->GetGameObject()), {480.0f, 24.0f}, 16.0f);
    // Stays hidden until a Bind brings a cooldown text that is not empty.
    cooldown->GetGameObject().SetActive(false);
    _cooldownLabel = cooldown;
}

// Adds one entry to _tiles and one to _watchButtons, so the same index means the same skin in
// both. Bind and SetWatchButtonsInteractable rely on that; adding or removing in just one of them
// would switch the wrong button.
void AdSkinOfferPopup::BuildTile(const std::string& skinId) {
    Canvas::RectTransform* cell = HNUIFactory::CreateRect(skinId, _tileRow.Get());
    cell->SetSizeDelta(AuthoredTileSize);
    HNUIFactory::SetLayoutSize(cell, AuthoredTileSize.x, AuthoredTileSize.y);
    Canvas::Image* frame = HNNineSlice::CreateNineImage("Frame", cell, TileFrame, 18.0f);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(frame->GetGameObject()));

    const Hobnook::Config::CharacterCatalog* catalog = Hobnook::Config::CharacterCatalog::Instance();
    // Without a character catalog the tile is still built, with no sprite.
    Canvas::Image* icon =
        HNUIFactory::CreateImage("Icon", cell, catalog != nullptr ? catalog->GetIconById(skinId) : nullptr);
    icon->preserveAspect = true;
    // The icon and both labels let pointer events through, so a press on them reaches the button
    // of the tile.
    icon->raycastTarget = false;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.58f}, {110.0f, 110.0f});

    Canvas::Text* progress = ShopUiKit::CreateTitleText("Progress", cell, WatchAdText(0, 5), 20.0f);
    progress->autoSize = true;
    progress->autoSizeMin = 14.0f;
    progress->autoSizeMax = 20.0f;
    progress->raycastTarget = false;
    PlaceBottom(&Canvas::RectTransform::Of(progress->GetGameObject()), {168.0f, 32.0f}, 10.0f);

    Canvas::Text* owned = ShopUiKit::CreateTitleText("Owned", cell, "Owned", 20.0f);
    Loc::Bind(owned, "Owned");
    owned->raycastTarget = false;
    // Takes the same spot as the progress text; Bind switches the two so that one of them shows.
    PlaceBottom(&Canvas::RectTransform::Of(owned->GetGameObject()), {168.0f, 32.0f}, 10.0f);
    owned->GetGameObject().SetActive(false);

    Handle<AdSkinOfferPopup> self(this);
    // The button may outlive the popup object, so the press resolves the handle first. skinId is
    // captured by value because the parameter is a reference.
    Canvas::Button* button = HNNineSlice::CreateFlatButton(cell, [self, skinId] {
        if (AdSkinOfferPopup* popup = self.Get()) {
            popup->OnTilePressed(skinId);
        }
    });
    button->GetGameObject().SetName("Watch-" + skinId);

    Tile tile;
    tile.SkinId = skinId;
    tile.Root = &cell->GetGameObject();
    tile.RootRt = cell;
    tile.Icon = icon;
    tile.Progress = progress;
    tile.OwnedBadge = &owned->GetGameObject();
    _tiles.push_back(tile);
    _watchButtons.emplace_back(button);
}

void AdSkinOfferPopup::ApplyResponsiveTileSizes() {
    Canvas::RectTransform* row = _tileRow.Get();
    if (row == nullptr || _tiles.empty()) {
        return;
    }
    Vector2 rowSize = row->Size();
    if (rowSize.x <= 1.0f || rowSize.y <= 1.0f) {
        rowSize = row->SizeDelta();
    }
    // All tiles share one size, worked out from their number, the row's size and the gap, with the
    // authored size as the last input.
    const Vector2 size = AdsSkinOfferPolicy::ResolveTileSize(static_cast<std::int32_t>(_tiles.size()), rowSize,
                                                             TileGap, AuthoredTileSize);
    for (const Tile& tile : _tiles) {
        if (Canvas::RectTransform* rect = tile.RootRt.Get()) {
            rect->SetSizeDelta(size);
            // The layout element gets the same size as the rectangle; otherwise the layout group
            // would go on working with the earlier one.
            HNUIFactory::SetLayoutSize(rect, size.x, size.y);
        }
    }
}

// Gives null both when there are no rows and when the id is not among them; with duplicate ids the
// first row wins. The pointer leads into the vector passed in, so a pointer into _boundRows must
// not be kept across a Bind.
const AdsSkinRow* AdSkinOfferPopup::FindRow(const std::optional<std::vector<AdsSkinRow>>& rows,
                                            const std::string& skinId) {
    if (!rows.has_value()) {
        return nullptr;
    }
    for (const AdsSkinRow& row : *rows) {
        if (row.Id() == skinId) {
            return &row;
        }
    }
    return nullptr;
}

void AdSkinOfferPopup::Bind(const std::optional<std::vector<AdsSkinRow>>& rows,
                            const std::optional<std::string>& cooldownText) {
    // Stored first: the lookups below go to _boundRows, and a later press or BindLatest needs the
    // same data.
    _boundRows = rows;
    _boundCooldown = cooldownText;
    ApplyResponsiveTileSizes();
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const Tile& tile = _tiles[i];
        // A skin without a row counts as not owned with progress 0, and the number of ads needed
        // comes from ServerAdsFlags.
        const AdsSkinRow* row = FindRow(_boundRows, tile.SkinId);
        const bool owned = row != nullptr && row->Owned();
        const std::int32_t progress = row != nullptr ? row->Progress() : 0;
        const std::int32_t required = row != nullptr ? row->Required() : ServerAdsFlags::AdSkinAdsRequired();
        std::optional<TileState> previous;
        // The first Bind has nothing to compare with, so opening the popup does not pulse tiles
        // for progress made earlier.
        if (_hasBound) {
            if (const auto found = _lastTileState.find(tile.SkinId); found != _lastTileState.end()) {
                previous = found->second;
            }
        }
        if (GameObject* root = tile.Root.Get()) {
            root->SetActive(true);
        }
        if (GameObject* badge = tile.OwnedBadge.Get()) {
            badge->SetActive(owned);
        }
        if (Canvas::Text* text = tile.Progress.Get()) {
            text->GetGameObject().SetActive(!owned);
            // Runs for owned tiles too, passing false, so the setting follows a tile that becomes
            // owned while the popup is open.
            Hobnook::Ads::AdOfferExposure::Configure(text->GetGameObject(), Placement, tile.SkinId, !owned);
            if (!owned) {
                // The closure copies the two numbers, because row would dangle after the next
                // Bind.
                Loc::BindDynamic(text, [progress, required] { return WatchAdText(progress, required); });
            }
        }
        if (i < _watchButtons.size()) {
            if (Canvas::Button* button = _watchButtons[i].Get()) {
                // A snapshot can arrive in the middle of a watch, so the flag is tested here as
                // well; without it this Bind would turn the buttons on again too early.
                button->interactable = !owned && !_watchInFlight;
            }
        }
        if (previous.has_value()) {
            // Going from 2 to 3 of 5 pulses the progress text, and becoming owned pulses the icon,
            // or the whole tile if the icon is gone. Equal or lower progress does nothing.
            if (!owned && previous->Progress < progress) {
                Pulse(tile.Progress.Get());
            } else if (owned && !previous->Owned) {
                Canvas::Image* icon = tile.Icon.Get();
                Pulse(icon != nullptr ? static_cast<Platform::Engine::Component*>(icon) : tile.RootRt.Get());
            }
        }
        // Written after the comparison, or the tile would be compared with itself.
        _lastTileState[tile.SkinId] = TileState{progress, owned};
    }
    _hasBound = true;
    if (Canvas::Text* cooldown = _cooldownLabel.Get()) {
        const bool shown = cooldownText.has_value() && !cooldownText->empty();
        cooldown->GetGameObject().SetActive(shown);
        if (shown) {
            // Copied for the closure, which outlives the reference parameter.
            const std::string text = *cooldownText;
            Loc::BindDynamic(cooldown, [text] { return Loc::Tr("Cooldown: ") + text; });
        }
    }
}

// Binds again without new arguments, handing both the manager's last snapshot and the rows already
// bound to ResolveBindRows. The result is a separate vector, so Bind can overwrite _boundRows with
// it.
void AdSkinOfferPopup::BindLatest() {
    const AdsManager* ads = AdsManager::Existing();
    const std::vector<AdsSkinRow> rows = AdsRewardClaimPolicy::ResolveBindRows(
        ads != nullptr ? &ads->LastAdsSkinSnapshot() : nullptr, _boundRows.has_value() ? &*_boundRows : nullptr);
    std::optional<std::string> cooldown = _boundCooldown;
    if (ads != nullptr && ads->IsRewardedAdOnCooldown()) {
        cooldown = ads->GetRewardedCooldownRemainingText();
    }
    Bind(rows, cooldown);
}

void AdSkinOfferPopup::Pulse(Platform::Engine::Component* target) {
    if (target == nullptr) {
        return;
    }
    ++_pulses;
    Platform::Engine::Transform& transform = target->GetTransform();
    Platform::Tween::TweenManager& tweens = Platform::Tween::TweenDriver::Shared();
    // A running pulse on the same transform is stopped and the scale set back to 1 first;
    // otherwise a quick second pulse would start from a half-finished scale and could leave the
    // target at the wrong size.
    tweens.KillTarget(&transform);
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    auto punch = Platform::Tween::Tweens::PunchScale(transform, {0.18f, 0.18f, 0.18f}, 0.35f, 8, 0.55f);
    // Unscaled time keeps the pulse moving while the game's time scale is zero.
    punch->SetTimeBase(Platform::Tween::TimeBase::Unscaled);
    tweens.Play(punch);
}

void AdSkinOfferPopup::SetWatchButtonsInteractable(bool interactable) {
    for (std::size_t i = 0; i < _watchButtons.size() && i < _tiles.size(); ++i) {
        if (Canvas::Button* button = _watchButtons[i].Get()) {
            const AdsSkinRow* row = FindRow(_boundRows, _tiles[i].SkinId);
            // Passing true does not turn on the button of an owned skin; a tile without a row
            // counts as not owned.
            button->interactable = interactable && !(row != nullptr && row->Owned());
        }
    }
}

// A watch remembers the generation it began with. If it began at 0 and the popup is then hidden,
// _watchGen becomes 1 and the callbacks of that watch do nothing, even while the object still
// exists.
bool AdSkinOfferPopup::IsAlive(std::int32_t generation) const { return generation == _watchGen; }

// ---- watching ----

void AdSkinOfferPopup::OnTilePressed(const std::string& skinId) {
    if (skinId.empty() || _watchInFlight) {
        return;
    }
    // Ownership is tested against the bound rows as well as through the button's flag, so a direct
    // call cannot start a watch for an owned skin.
    if (const AdsSkinRow* row = FindRow(_boundRows, skinId); row != nullptr && row->Owned()) {
        return;
    }
    const std::int32_t generation = _watchGen;
    // Set before the task starts, so a second press returns above.
    _watchInFlight = true;
    ++WatchAttempts;
    SetWatchButtonsInteractable(false);
    // CancelWatch drops the source after cancelling it, so the next watch needs a new one; a
    // cancelled token would end it at once.
    if (_watchCts == nullptr) {
        _watchCts = std::make_unique<Platform::Async::CancellationSource>();
    }
    const Platform::Async::CancellationToken token = _watchCts->Token();
    Handle<AdSkinOfferPopup> self(this);
    Platform::Async::DetachedTask::Start("AdSkinOfferPopup.Watch", [self, skinId, generation, token] {
        return WatchAsync(self, skinId, generation, token);
    });
}

// Static and called with values, so the coroutine frame holds its own copies and touches the popup
// just through the handle. The popup can disappear at a co_await.
Task<void> AdSkinOfferPopup::WatchAsync(Handle<AdSkinOfferPopup> self, std::string skinId, std::int32_t generation,
                                        Platform::Async::CancellationToken token) {
    const auto alive = [self, generation]() -> AdSkinOfferPopup* {
        AdSkinOfferPopup* popup = self.Get();
        return popup != nullptr && popup->IsAlive(generation) ? popup : nullptr;
    };
    AdsManager* ads = AdsManager::Existing();
    // The manager can also go away during the ad, so a handle is kept for the unsubscribe at the
    // end.
    Handle<Platform::Engine::Component> manager(ads);
    std::uint64_t subscription = 0;
    if (ads != nullptr) {
        // Subscribed before the ad starts, so progress reported during the watch reaches the tiles
        // right away.
        subscription = ads->AdsSkinSnapshotUpdated.Subscribe([alive] {
            if (AdSkinOfferPopup* popup = alive()) {
                popup->BindLatest();
            }
        });
    }
    try {
        AdSkinOfferPopup* popup = self.Get();
        // An override replaces the whole ad flow; the subscription and the clean-up around it stay
        // the same.
        if (popup != nullptr && popup->WatchAdOverride) {
            co_await popup->WatchAdOverride(skinId, token);
        } else if (popup != nullptr) {
            Hobnook::Ads::WatchAdRequest request;
            request.onLoadingStart = [alive] {
                // A popup that has been closed must not show the loading display: its CancelWatch
                // has already run and would not release it.
                AdSkinOfferPopup* live = alive();
                if (live == nullptr) {
                    return;
                }
                live->_ownedLoading.Show();
            };
            request.onLoadingEnd = [alive] {
                if (AdSkinOfferPopup* live = alive()) {
                    live->ClearLoading();
                }
            };
            request.skinId = skinId;
            request.cancel = token;
            request.placementId = Placement;
            co_await Hobnook::Ads::WatchAdFlow::TryWatchAd(std::move(request));
        }
    } catch (const std::exception& error) {
        // Logged, then execution carries on below, so a failed watch also unsubscribes and frees
        // the buttons.
        Platform::Engine::Log::Warning(std::string("[AdSkinOfferPopup] Watch failed: ") + error.what());
    }
    // Runs whether or not the popup is still there, since the subscription belongs to this
    // coroutine. An id of 0 means that none was made.
    if (auto* live = dynamic_cast<AdsManager*>(manager.Get()); live != nullptr && subscription != 0) {
        live->AdsSkinSnapshotUpdated.Unsubscribe(subscription);
    }
    // Skipped for an outdated generation: the popup may already run a newer watch, and clearing
    // its flag would allow two at a time.
    if (AdSkinOfferPopup* popup = alive()) {
        popup->_watchInFlight = false;
        popup->SetWatchButtonsInteractable(true);
        popup->BindLatest();
    }
}

// Reached from the flow's end callback and from CancelWatch, so it can run when nothing is being
// shown.
void AdSkinOfferPopup::ClearLoading() {
    _ownedLoading.Release();
}

// Safe to repeat in sequence: with no source left, it just raises the generation, releases the
// loading display and sets the buttons again.
void AdSkinOfferPopup::CancelWatch() {
    _watchInFlight = false;
    // Raised before Cancel, so a callback that Cancel sets off at once already finds its
    // generation outdated.
    ++_watchGen;
    if (_watchCts != nullptr) {
        _watchCts->Cancel();
        _watchCts.reset();
    }
    ClearLoading();
    SetWatchButtonsInteractable(true);
}

void AdSkinOfferPopup::Hide() {
    // The watch is ended before the base class hides the popup, so its late callbacks cannot bind
    // tiles or show the loading display on a closing popup.
    CancelWatch();
    BasePopupPanel::Hide();
}

void AdSkinOfferPopup::HideImmediately() {
    CancelWatch();
    BasePopupPanel::HideImmediately();
}

// Covers a popup that is destroyed without Hide; after a Hide this is a harmless second call.
void AdSkinOfferPopup::OnDestroy() { CancelWatch(); }

}  // namespace HN::UI::Screens
