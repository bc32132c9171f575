/*
 * Lets a player look through one character's skins and equip, buy or earn the selected one.
 * SetData turns the catalog into a list of entries and SelectEntry or SetSkinSelection moves the
 * index; each then runs RefreshUi, which redraws the popup and picks the select area, a price or
 * an ad offer. The button handlers start detached tasks that hold a handle to the popup and look
 * it up again after waiting, since it may be closed meanwhile. The _busy flag is shared by select,
 * buy and watch so that a press during one of them is ignored, and a generation number marks which
 * ad attempt may still touch the screen.
 */
#include "ui/screens/shop/CharReviewPopup.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/measurement/AdOfferExposure.h"
#include "ads/rules/AdsSkinOfferPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/player/appearance/CurrencyPrice.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/cues/AudioCueId.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "profile/PurchaseOutcome.h"
#include "profile/UserData.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/preview/Character3DPreview.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Ads::AdsManager;
using Hobnook::Ads::RewardedAdResult;
using Hobnook::Config::AdsSkinOfferPolicy;
using Hobnook::Config::CharacterCatalog;
using Hobnook::Config::CurrencyPrice;
using Hobnook::Config::ServerAdsFlags;
using Hobnook::Config::ShopWatchAdOperation;
using Hobnook::Config::ShopWatchAdPhase;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::PurchaseOutcome;
using Hobnook::Save::UserData;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Vector2;

namespace {

constexpr const char* DefaultId = "default";
// RefreshUi counts this outfit as owned by any signed-in user, without asking the inventory.
constexpr const char* DefaultOutfit = "duck.default";
constexpr float PulseStrength = 0.16f;
constexpr float PulseSeconds = 0.35f;
constexpr int PulseVibrato = 8;
constexpr float PulseElasticity = 0.55f;

void Toast(const char* key) { Utils::SpawnNotification(Loc::Tr(key), CharReviewPopup::ToastSeconds); }

// The cast through unsigned char matters: std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Anchor and pivot are both at the top centre, so below is the gap between the two top edges,
// negated because y grows upward. The title at 12 with height 40 ends at 52, just above the
// preview at 54.
Canvas::RectTransform* PlaceTop(Canvas::RectTransform* rect, Vector2 size, float below) {
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0.0f, -below});
    return rect;
}

// Mirror of PlaceTop: above is the gap between the two bottom edges and stays positive.
Canvas::RectTransform* PlaceBottom(Canvas::RectTransform* rect, Vector2 size, float above) {
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0.0f, above});
    return rect;
}

}  // namespace

// Makes the popup with its widgets but no character data; the caller still has to run SetData to
// fill the skin list and draw the selection.
GameObject* CharReviewPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<CharReviewPopup>("CharReviewPopup", &parent, {PanelW, PanelH}, true);
    popup->DestroyWhenHidden = true;
    popup->BuildContent();
    return &popup->GetGameObject();
}

void CharReviewPopup::RegisterBuilder() { HNUIScreenRegistry::Register(RegistryKey, &CharReviewPopup::Build); }

void CharReviewPopup::BuildContent() {
    // Creates the widgets once and keeps handles to those that RefreshUi changes later. Only fixed
    // layout, placeholder text and click handlers are set here.
    Canvas::RectTransform* panel = MainPanel.Get();
    Handle<CharReviewPopup> self(this);

    Canvas::Text* title = ShopUiKit::CreateTitleText("Title", panel, _iconName, 36.0f);
    PlaceTop(&Canvas::RectTransform::Of(title->GetGameObject()), {412.0f, 40.0f}, 12.0f);
    _titleLabel = title;

    Canvas::RectTransform* preview =
        PlaceTop(HNUIFactory::CreateRect("Preview", panel), {PreviewSize, PreviewSize}, 54.0f);
    Canvas::RectTransform* modelRoot = HNUIFactory::FullStretch(HNUIFactory::CreateRect("ModelPreviewRoot", preview));
    _modelPreviewRoot = modelRoot;
    _preview = Character3DPreview::Attach(*modelRoot, true, 1.02f);
    // Created after the model root and stretched over the same square; RefreshUi enables it only
    // when there is no 3D model to show.
    Canvas::Image* portrait = HNUIFactory::CreateImage("PreviewIcon", preview);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(portrait->GetGameObject()));
    portrait->preserveAspect = true;
    portrait->raycastTarget = false;
    _previewIcon = portrait;

    Canvas::RectTransform* row = PlaceTop(HNUIFactory::CreateRect("SkinRow", panel), {444.0f, 88.0f}, 462.0f);
    Canvas::RectTransform* content = ShopUiKit::CreateHScroll("SkinScroll", row);
    HNUIFactory::AddHLayout(&content->GetGameObject(), 12.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    _thumbRow = content;

    Canvas::RectTransform* buy = PlaceBottom(HNUIFactory::CreateRect("BuyContainer", panel), {240.0f, 76.0f}, 18.0f);
    _buyContainer = &buy->GetGameObject();
    Canvas::Button* buyButton = HNUIFactory::CreateButton("BuyButton", buy, "", HNTheme::Primary);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(buyButton->GetGameObject()));
    // Captures the handle instead of this, so a click that arrives after the popup is destroyed
    // does nothing.
    buyButton->onClick.Subscribe([self] {
        if (CharReviewPopup* popup = self.Get()) {
            popup->OnBuyPressed();
        }
    });
    _buyButton = buyButton;
    Canvas::RectTransform* priceRow =
        HNUIFactory::FullStretch(HNUIFactory::CreateRect("PriceRow", &Canvas::RectTransform::Of(buyButton->GetGameObject())));
    HNUIFactory::AddHLayout(&priceRow->GetGameObject(), 8.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            true);
    Canvas::Text* price = ShopUiKit::CreateTitleText("Price", priceRow, ShopUiKit::NoPrice, 34.0f);
    price->raycastTarget = false;
    _priceLabel = price;
    Canvas::Image* currency = HNUIFactory::CreateImage("Currency", priceRow, HNUIAssets::LoadSprite(ShopUiKit::GemIcon));
    Canvas::RectTransform::Of(currency->GetGameObject()).SetSizeDelta({28.0f, 28.0f});
    HNUIFactory::SetLayoutSize(currency, 28.0f, 28.0f);
    currency->preserveAspect = true;
    currency->raycastTarget = false;
    _priceIcon = currency;

    Canvas::RectTransform* select =
        PlaceBottom(HNUIFactory::CreateRect("SelectContainer", panel), {240.0f, 76.0f}, 18.0f);
    _selectContainer = &select->GetGameObject();
    _selectGroup = select->GetGameObject().AddComponent<Canvas::CanvasGroup>();
    Canvas::Button* selectButton = HNUIFactory::CreateButton("SelectButton", select, "", HNTheme::Positive);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(selectButton->GetGameObject()));
    selectButton->onClick.Subscribe([self] {
        if (CharReviewPopup* popup = self.Get()) {
            popup->OnSelectPressed();
        }
    });
    _selectButton = selectButton;
    Canvas::Text* label = ShopUiKit::CreateTitleText(
        "Label", &Canvas::RectTransform::Of(selectButton->GetGameObject()), "", 34.0f);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(label->GetGameObject()));
    label->raycastTarget = false;
    _selectLabel = label;
    // The buy and select containers fill the same 240 by 76 slot, so only one may be active.
    // Select starts hidden until RefreshUi finds an owned skin.
    select->GetGameObject().SetActive(false);
}

// ---- data and selection ----

void CharReviewPopup::SetData(const std::string& animalName) {
    // An empty name keeps the present character but still rebuilds the list and returns to the
    // first skin. "Duck" gives the display name "Duck" and the id "duck", which full skin ids are
    // built from.
    if (!animalName.empty()) {
        _iconName = animalName;
        _charId = Lower(animalName);
    }
    _currentSelectedSkinIndex = 0;
    // Forgets the remembered ad count, so the first refresh after new data cannot pulse from an
    // earlier comparison.
    _lastWatchProgress = -1;
    _lastWatchSkinId.reset();
    _entries.clear();
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    const CharacterCatalog::CharacterDef* character = catalog != nullptr ? catalog->GetCharacter(_charId) : nullptr;
    if (character != nullptr) {
        for (const CharacterCatalog::SkinDef& skin : character->skins) {
            // Skins marked storeRemove are left out, and an empty id is stored as "default". Each
            // entry points into the catalog's own data, so that data must outlive the list.
            if (!skin.storeRemove) {
                _entries.push_back({skin.skinId.empty() ? std::string(DefaultId) : skin.skinId, &skin});
            }
        }
    }
    // Guarantees at least one entry, so index 0 is valid even without a catalog or a known
    // character. Its null skin makes the preview show no model and the thumbnail use the character
    // icon.
    if (_entries.empty()) {
        _entries.push_back({DefaultId, nullptr});
    }
    // Kept in step with _entries: one index addresses both lists, so they must be rebuilt
    // together.
    _skinIds.clear();
    for (const Entry& entry : _entries) {
        _skinIds.push_back(entry.id);
    }
    RefreshUi();
}

// Builds the "character.skin" id used for ownership, prices and ads. For character "duck", the
// entries "default" and "duck" both give "duck.default", while "gold" gives "duck.gold". An index
// out of range also gives the default.
std::string CharReviewPopup::GetFullSkinId() const {
    const std::string id = _currentSelectedSkinIndex >= 0 &&
                                   _currentSelectedSkinIndex < static_cast<int>(_skinIds.size())
                               ? _skinIds[static_cast<std::size_t>(_currentSelectedSkinIndex)]
                               : std::string(DefaultId);
    if (id.empty() || id == DefaultId || id == _charId) {
        return _charId + "." + DefaultId;
    }
    return _charId + "." + id;
}

// Accepts only ids of the current character, so SetData has to run first. With "duck" loaded,
// "duck.gold" is cut to "gold" and looked up in the list; another character's id or an unlisted
// skin leaves the selection and the screen as they were.
void CharReviewPopup::SetSkinSelection(const std::string& fullSkinId) {
    const std::string prefix = _charId + ".";
    if (fullSkinId.empty() || fullSkinId.rfind(prefix, 0) != 0) {
        return;
    }
    const std::string rest = fullSkinId.substr(prefix.size());
    const auto found = std::find(_skinIds.begin(), _skinIds.end(), rest);
    if (found == _skinIds.end()) {
        return;
    }
    _currentSelectedSkinIndex = static_cast<int>(found - _skinIds.begin());
    RefreshUi();
}

// Thumbnails call this with the index they were built with; the bounds check drops one that no
// longer fits the list.
void CharReviewPopup::SelectEntry(int index) {
    if (index < 0 || index >= static_cast<int>(_skinIds.size())) {
        return;
    }
    _currentSelectedSkinIndex = index;
    RefreshUi();
}

std::string CharReviewPopup::NormalizePrice(const std::string& price) { return CurrencyPrice::ToAmountFirst(price); }

// The id and the count belong together: a count means something only for the skin it was taken
// from. RefreshUi compares against this pair on its next run to see whether progress was made.
void CharReviewPopup::RememberWatchProgress(const std::string& fullSkinId, int progress) {
    _lastWatchSkinId = fullSkinId;
    _lastWatchProgress = progress;
}

// Reads the server's list on each call, so the answer for a skin can change between a refresh and
// a later press.
bool CharReviewPopup::IsAdSkin(const std::string& fullSkinId) const {
    return AdsSkinOfferPolicy::IsAdSkin(fullSkinId, ServerAdsFlags::AdSkinIds());
}

// ---- refresh ----

void CharReviewPopup::RefreshUi() {
    // Redraws everything from the selected index and the current user. The branches are tried in a
    // fixed order: owned, then priced, then ad offer. Ownership comes first so that an ad skin
    // already earned shows Select instead of another offer.
    const std::string fullId = GetFullSkinId();
    Canvas::Button* buyButton = _buyButton.Get();
    if (buyButton != nullptr) {
        // Passes false before any branch is chosen; only the ad branch at the end passes true. The
        // early returns for owned and priced skins therefore leave no ad offer configured on the
        // button.
        Hobnook::Ads::AdOfferExposure::Configure(buyButton->GetGameObject(), WatchPlacement, fullId, false);
    }
    if (Canvas::Text* title = _titleLabel.Get()) {
        title->text = _iconName;
    }
    Canvas::Image* portrait = _previewIcon.Get();
    if (portrait != nullptr) {
        HNUIAssets::SetSprite(*portrait, HNUIAssets::CharacterIcon(_iconName));
    }

    const Entry* entry = _currentSelectedSkinIndex >= 0 && _currentSelectedSkinIndex < static_cast<int>(_entries.size())
                             ? &_entries[static_cast<std::size_t>(_currentSelectedSkinIndex)]
                             : nullptr;
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    if (Character3DPreview* preview = _preview.Get()) {
        if (entry != nullptr && entry->skin != nullptr) {
            const Hobnook::Config::CharacterModelTemplate model = entry->skin->Model();
            preview->ShowModel(model.objectTemplate, entry->skin, catalog != nullptr ? catalog->BaseController() : nullptr);
        } else {
            preview->ShowModel(nullptr, nullptr, nullptr);
        }
        // Asked after ShowModel, so the flat portrait appears whenever the chosen skin ended up
        // without a model.
        if (portrait != nullptr) {
            portrait->SetEnabled(!preview->HasModel());
        }
    } else if (portrait != nullptr) {
        portrait->SetEnabled(true);
    }
    RebuildThumbnails();

    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    // Without a user both flags are false, so a signed-out player sees the buy area and is told to
    // sign in on pressing it.
    const bool owned = user != nullptr && (fullId == DefaultOutfit || user->IsHavingThisItem(fullId));
    const bool worn = user != nullptr && user->Skin() == fullId;

    // Starting values for a skin that has no row in the last snapshot: with a requirement of 3 the
    // label reads 0/3. A matching row replaces both numbers.
    int progress = 0;
    int required = ServerAdsFlags::AdSkinAdsRequired();
    if (const AdsManager* ads = AdsManager::Existing()) {
        for (const Hobnook::Config::AdsSkinRow& row : ads->LastAdsSkinSnapshot()) {
            if (row.Id() == fullId) {
                progress = row.Progress();
                required = row.Required();
                break;
            }
        }
    }
    if (GameObject* buy = _buyContainer.Get()) {
        buy->SetActive(!owned);
    }
    if (GameObject* select = _selectContainer.Get()) {
        select->SetActive(owned);
    }

    // A worn skin keeps its button visible but disabled and half transparent. Setting interactable
    // here also undoes the lock that SelectAsync puts on the button.
    if (owned) {
        if (Canvas::Text* label = _selectLabel.Get()) {
            Loc::Bind(label, worn ? "Selected" : "Select");
        }
        if (Canvas::Button* select = _selectButton.Get()) {
            select->interactable = !worn;
        }
        if (Canvas::CanvasGroup* group = _selectGroup.Get()) {
            group->SetAlpha(worn ? 0.5f : 1.0f);
        }
        // Pulses once when the skin became owned since the last refresh. With 3 ads required and 2
        // remembered, 2 < 3 holds and the pulse plays; then 3 is stored, so the next refresh finds
        // 3 < 3 false.
        if (_lastWatchSkinId == fullId && _lastWatchProgress >= 0 && _lastWatchProgress < required) {
            ++_selectPulses;
            Pulse(_selectContainer.Get() != nullptr ? &Canvas::RectTransform::Of(*_selectContainer.Get()) : nullptr);
        }
        RememberWatchProgress(fullId, required);
        return;
    }
    if (!IsAdSkin(fullId)) {
        // A missing price is passed on as an empty string. The label is shared with the ad offer,
        // so the auto sizing set there has to be switched off again for prices.
        const std::optional<std::string> price = UserData::LookUpSkinPrice(fullId);
        ShopUiKit::ApplyPrice(NormalizePrice(price.value_or("")), _priceLabel.Get(), _priceIcon.Get());
        if (Canvas::Text* label = _priceLabel.Get()) {
            label->autoSize = false;
        }
        return;
    }
    if (buyButton != nullptr) {
        Hobnook::Ads::AdOfferExposure::Configure(buyButton->GetGameObject(), WatchPlacement, fullId, true);
    }
    if (Canvas::Text* label = _priceLabel.Get()) {
        label->autoSize = true;
        label->autoSizeMin = 18.0f;
        label->autoSizeMax = 34.0f;
        // The numbers are captured by value, so the text can be made again later without the
        // popup. New progress needs another refresh to bind new numbers.
        Loc::BindDynamic(label, [progress, required] {
            return Loc::Tr("Watch Ad") + " " + std::to_string(progress) + "/" + std::to_string(required);
        });
        // Pulses only on a rise for the same skin: 1 remembered and 2 now pulses, 2 and 2 does
        // not. The first view of a skin stays still because the remembered id differs or the count
        // is -1.
        if (_lastWatchSkinId == fullId && _lastWatchProgress >= 0 && _lastWatchProgress < progress) {
            ++_pricePulses;
            Pulse(label);
        }
    }
    // Enables both the image and its object, whatever state the price branch left them in.
    if (Canvas::Image* icon = _priceIcon.Get()) {
        HNUIAssets::SetSprite(*icon, HNUIAssets::LoadSprite(AdIcon));
        icon->preserveAspect = true;
        icon->SetEnabled(true);
        icon->GetGameObject().SetActive(true);
    }
    // Has to follow the comparison above; storing the new count earlier would hide every rise.
    RememberWatchProgress(fullId, progress);
}

void CharReviewPopup::RebuildThumbnails() {
    Canvas::RectTransform* row = _thumbRow.Get();
    if (row == nullptr) {
        return;
    }
    // The children are gathered first because destroying them while walking the row could change
    // the list being walked. Each is deactivated before Destroy, so old cells take no room or
    // clicks beside the new ones even if removal happens later.
    std::vector<GameObject*> old;
    for (Platform::Engine::Transform* child : row->GetTransform().Children()) {
        old.push_back(&child->GetGameObject());
    }
    for (GameObject* child : old) {
        child->SetActive(false);
        Platform::Engine::Object::Destroy(child);
    }
    Handle<CharReviewPopup> self(this);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const int index = static_cast<int>(i);
        Canvas::RectTransform* cell = HNUIFactory::CreateRect("Skin" + std::to_string(i), row);
        cell->SetSizeDelta({ThumbSize, ThumbSize});
        HNUIFactory::SetLayoutSize(cell, ThumbSize, ThumbSize);
        Canvas::Image* frame = HNNineSlice::CreateNineImage("Frame", cell, ThumbFrame, 20.0f);
        HNUIFactory::FullStretch(&Canvas::RectTransform::Of(frame->GetGameObject()));
        // The selected cell is drawn at full brightness and the others at 0.6, which is why a
        // change of selection has to rebuild the row.
        const float shade = index == _currentSelectedSkinIndex ? 1.0f : 0.6f;
        frame->color = Platform::Engine::Color{shade, shade, shade, 1.0f};
        const CharacterCatalog::SkinDef* skin = _entries[i].skin;
        // Uses the character's own icon when the entry has no catalog skin or the skin has no
        // icon.
        Canvas::Image* icon = HNUIFactory::CreateImage(
            "Icon", cell, skin != nullptr && skin->icon != nullptr ? skin->icon : HNUIAssets::CharacterIcon(_iconName));
        HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.5f}, {60.0f, 60.0f});
        icon->raycastTarget = false;
        HNNineSlice::CreateFlatButton(cell, [self, index] {
            if (CharReviewPopup* popup = self.Get()) {
                popup->SelectEntry(index);
            }
        });
    }
}

// Restarts the punch from a known state. A punch cut off midway would leave the scale off 1 and
// the next would swing around that wrong size, so running tweens on the transform are killed and
// the scale reset first. A null target is ignored.
void CharReviewPopup::Pulse(Platform::Engine::Component* target) {
    if (target == nullptr) {
        return;
    }
    Platform::Engine::Transform& transform = target->GetTransform();
    Platform::Tween::TweenManager& tweens = Platform::Tween::TweenDriver::Shared();
    tweens.KillTarget(&transform);
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    auto punch = Platform::Tween::Tweens::PunchScale(transform, {PulseStrength, PulseStrength, PulseStrength},
                                                     PulseSeconds, PulseVibrato, PulseElasticity);
    // Unscaled time keeps the pulse moving at its normal speed while game time is slowed or
    // paused.
    punch->SetTimeBase(Platform::Tween::TimeBase::Unscaled);
    tweens.Play(punch);
}

// Reports the container's own active flag, so it can be true while the popup around it is hidden.
// A destroyed container counts as not shown.
bool CharReviewPopup::BuyAreaShown() const {
    const GameObject* buy = _buyContainer.Get();
    return buy != nullptr && buy->ActiveSelf();
}

bool CharReviewPopup::SelectAreaShown() const {
    const GameObject* select = _selectContainer.Get();
    return select != nullptr && select->ActiveSelf();
}

// Returns the text as the label holds it now, or an empty string once the label is gone.
std::string CharReviewPopup::PriceText() const {
    const Canvas::Text* label = _priceLabel.Get();
    return label != nullptr ? label->text : std::string();
}

std::string CharReviewPopup::SelectText() const {
    const Canvas::Text* label = _selectLabel.Get();
    return label != nullptr ? label->text : std::string();
}

// ---- select ----

void CharReviewPopup::OnSelectPressed() {
    // Stops presses that need no request: one made while another action runs, one without a user,
    // and one for the skin already worn.
    if (_busy) {
        return;
    }
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (user == nullptr) {
        Toast("Please sign in to equip skins.");
        return;
    }
    if (user->Skin() == GetFullSkinId()) {
        return;
    }
    Handle<CharReviewPopup> self(this);
    Platform::Async::DetachedTask::Start("CharReviewPopup.Select", [self] { return SelectAsync(self); });
}

// Static and given a handle, so it does not rely on the popup surviving the wait. The shared
// pointer keeps the user object alive across it.
Task<void> CharReviewPopup::SelectAsync(Handle<CharReviewPopup> self) {
    CharReviewPopup* popup = self.Get();
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (popup == nullptr || user == nullptr) {
        co_return;
    }
    // Copied before the wait because the player can pick another thumbnail meanwhile; the request
    // and the report must both refer to the skin that was pressed.
    const std::string fullId = popup->GetFullSkinId();
    const std::string previous = user->Skin();
    popup->_busy = true;
    if (Canvas::Button* select = popup->_selectButton.Get()) {
        select->interactable = false;
    }
    bool changed = false;
    try {
        changed = co_await user->SetSkin(fullId);
    } catch (const std::exception& error) {
        Log::Warning(std::string("[CharReviewPopup] Select failed: ") + error.what());
    }
    // The earlier pointer may be dead after the wait, so it is fetched again before any member is
    // touched.
    popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    popup->_busy = false;
    // Reported only if the call says it changed something and the user really wears this skin now,
    // since another change may have landed during the wait.
    if (changed && user->Skin() == fullId) {
        AnalyticsEvents::TrackSkinEquipped(fullId, previous);
    }
    // Also unlocks the button after a failure: the skin is owned but not worn, so the owned branch
    // makes it interactable again.
    popup->RefreshUi();
}

// ---- buy ----

void CharReviewPopup::OnBuyPressed() {
    // One button serves two actions, chosen at press time: ad skins start a watch, all others a
    // purchase. Both need a signed-in user.
    if (_busy) {
        return;
    }
    if (UserData::CurrentUser() == nullptr) {
        Toast("Please sign in to purchase skins.");
        return;
    }
    const std::string fullId = GetFullSkinId();
    if (IsAdSkin(fullId)) {
        Handle<CharReviewPopup> self(this);
        Platform::Async::DetachedTask::Start("CharReviewPopup.WatchAd", [self, fullId]() -> Task<void> {
            CharReviewPopup* popup = self.Get();
            if (popup == nullptr) {
                return Platform::Async::CompletedTask();
            }
            // DetachedTask is given a Task<void>, so this small coroutine waits for the watch and
            // drops its result. The task is passed as a parameter, which keeps it in the
            // coroutine's frame; a capture would die with the temporary lambda.
            return [](Task<RewardedAdResult> watch) -> Task<void> { co_await watch; }(popup->WatchSkinAdAsync(fullId));
        });
        return;
    }
    Handle<CharReviewPopup> self(this);
    Platform::Async::DetachedTask::Start("CharReviewPopup.Buy", [self] { return BuyAsync(self); });
}

Task<void> CharReviewPopup::BuyAsync(Handle<CharReviewPopup> self) {
    CharReviewPopup* popup = self.Get();
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (popup == nullptr || user == nullptr) {
        co_return;
    }
    const std::string fullId = popup->GetFullSkinId();
    // The user id and sign-in generation are noted before the wait, so that the result can later
    // be matched to the session that paid.
    const std::string uid = user->Uid();
    const std::uint64_t signIn = user->SignInGeneration();
    popup->_busy = true;
    if (Canvas::Button* buy = popup->_buyButton.Get()) {
        buy->interactable = false;
    }
    // Starts as Failed so that an exception from BuySkin counts as a failed purchase. If
    // EquipPurchasedSkin throws instead, outcome is already Success and only equipped stays false,
    // so a paid skin is never reported as failed.
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    bool equipped = false;
    try {
        outcome = co_await user->BuySkin(fullId);
        if (outcome == PurchaseOutcome::Success) {
            equipped = co_await user->EquipPurchasedSkin(fullId);
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[CharReviewPopup] Buy failed: ") + error.what());
    }
    popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    popup->_busy = false;
    if (Canvas::Button* buy = popup->_buyButton.Get()) {
        buy->interactable = true;
    }
    // Only a lack of funds gets its own message; other outcomes share the general one. Nothing was
    // gained, so the popup is not redrawn.
    if (outcome != PurchaseOutcome::Success) {
        const bool funds = outcome == PurchaseOutcome::InsufficientFunds;
        AnalyticsEvents::TrackSkinPurchaseFailed(fullId, funds ? "insufficient_currency" : "purchase_failed");
        Toast(funds ? "Not enough currency to purchase this skin." : "Purchase failed. Please try again.");
        co_return;
    }
    // Spending is recorded only when the price is known and can be parsed. The balance sent is
    // read after the purchase and in the same currency as the price.
    if (const std::optional<std::string> price = UserData::LookUpSkinPrice(fullId); price.has_value() && !price->empty()) {
        if (const std::optional<Hobnook::Config::ParsedPrice> parsed = CurrencyPrice::TryParse(*price)) {
            const bool gems = parsed->currency == CurrencyPrice::Gems;
            AnalyticsEvents::TrackSpendCurrency(gems ? "gem" : "coin", parsed->amount, "skin", fullId,
                                                gems ? user->Gem() : user->Coin());
        }
    }
    if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayCue(Hobnook::Gameplay::Audio::AudioCueId::ShopBuySuccess);
    }
    // The buyer signed out or another player signed in: the result is theirs, not this screen's.
    if (!UserData::IsStillSignedIn(uid, signIn)) {
        co_return;
    }
    if (!equipped) {
        Toast("Purchased. Could not equip right now. Use Equip to try again.");
    }
    // Ownership now holds, so this swaps the buy area for the select area.
    popup->RefreshUi();
}

// ---- watch ----

Task<RewardedAdResult> CharReviewPopup::WatchSkinAdAsync(std::string fullSkinId) {
    // An ordinary function, not a coroutine: the attempt is numbered and the button locked before
    // the task is handed back, so a second press cannot slip in. From there WatchAsync works
    // through a handle, not this.
    const std::int32_t generation = _watchOperation.Begin();
    _busy = true;
    if (Canvas::Button* buy = _buyButton.Get()) {
        buy->interactable = false;
    }
    return WatchAsync(Handle<CharReviewPopup>(this), std::move(fullSkinId), generation);
}

// Runs one ad attempt from start to clean-up. The generation ties its callbacks to this attempt,
// so one that was cancelled or replaced cannot redraw the popup or unlock its button.
Task<RewardedAdResult> CharReviewPopup::WatchAsync(Handle<CharReviewPopup> self, std::string fullSkinId,
                                                   std::int32_t generation) {
    // Current for this popup's attempt and the popup still there.
    const auto current = [self, generation] {
        CharReviewPopup* popup = self.Get();
        return popup != nullptr && popup->_watchOperation.IsCurrent(generation) ? popup : nullptr;
    };
    AdsManager* ads = AdsManager::Existing();
    // The manager may be destroyed while the ad runs, so it is held by handle and looked up again
    // before unsubscribing. A subscription of 0 means that none was made.
    Handle<Platform::Engine::Component> manager(ads);
    std::uint64_t subscription = 0;
    if (ads != nullptr) {
        // Redraws while the attempt is still running, so the count and its pulse appear as soon as
        // new progress arrives.
        subscription = ads->AdsSkinSnapshotUpdated.Subscribe([current] {
            if (CharReviewPopup* popup = current()) {
                popup->RefreshUi();
            }
        });
    }
    RewardedAdResult result;
    std::exception_ptr failure;
    try {
        CharReviewPopup* popup = self.Get();
        // When set, the override replaces the real ad flow, yet gets the same skin id and cancel
        // token, and the clean-up below is the same for both.
        if (popup != nullptr && popup->WatchAdOverride) {
            result = co_await popup->WatchAdOverride(fullSkinId, popup->_watchOperation.Token());
        } else if (popup != nullptr) {
            Hobnook::Ads::WatchAdRequest request;
            // Checks the attempt before showing anything, so a late start from a cancelled watch
            // cannot put a loading display over the screen.
            request.onLoadingStart = [current] {
                CharReviewPopup* live = current();
                if (live == nullptr) {
                    return;
                }
                live->_ownedWatchLoading.Show();
            };
            request.onLoadingEnd = [self] {
                if (CharReviewPopup* live = self.Get()) {
                    live->ReleaseOwnedWatchLoading();
                }
            };
            request.skinId = fullSkinId;
            request.cancel = popup->_watchOperation.Token();
            request.onPresentationStart = [self, generation] {
                if (CharReviewPopup* live = self.Get()) {
                    live->_watchOperation.TryEnter(generation, ShopWatchAdPhase::Presentation);
                }
            };
            request.placementId = WatchPlacement;
            result = co_await Hobnook::Ads::WatchAdFlow::TryWatchAdWithResult(std::move(request));
        }
    } catch (...) {
        // Held back instead of thrown on at once, because the subscription, the loading display
        // and the button must be restored first.
        failure = std::current_exception();
    }
    if (auto* live = dynamic_cast<AdsManager*>(manager.Get()); live != nullptr && subscription != 0) {
        live->AdsSkinSnapshotUpdated.Unsubscribe(subscription);
    }
    // Needs only the popup, not a current attempt, so a cancelled watch also lets go of the
    // loading display.
    if (CharReviewPopup* popup = self.Get()) {
        popup->ReleaseOwnedWatchLoading();
    }
    // A cancelled attempt fails this check and leaves the button, the flag and the drawing alone.
    // For the current one, _busy is cleared and the button unlocked before the redraw.
    if (CharReviewPopup* popup = current()) {
        popup->_watchOperation.TryEnter(generation, ShopWatchAdPhase::Complete);
        popup->_busy = false;
        if (Canvas::Button* buy = popup->_buyButton.Get()) {
            buy->interactable = true;
        }
        popup->RefreshUi();
    }
    // Passed to the awaiting caller after the clean-up. If the popup was gone before the ad began,
    // there is no failure and the default result is returned.
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

// Can run several times for one Show, from the end of loading, the end of the attempt and a
// cancel, and also with no Show at all.
void CharReviewPopup::ReleaseOwnedWatchLoading() { _ownedWatchLoading.Release(); }

void CharReviewPopup::CancelWatchUi() {
    // Invalidated before the release, so a loading start arriving afterwards fails its check and
    // cannot bring the display back.
    _watchOperation.Invalidate();
    ReleaseOwnedWatchLoading();
}

void CharReviewPopup::Hide() {
    // The watch is cancelled before the base class starts hiding, so no ad callback redraws a
    // popup that is on its way out.
    CancelWatchUi();
    BasePopupPanel::Hide();
}

void CharReviewPopup::HideImmediately() {
    CancelWatchUi();
    BasePopupPanel::HideImmediately();
}

// Covers a popup destroyed without being hidden first. After a normal hide this cancels a second
// time.
void CharReviewPopup::OnDestroy() { CancelWatchUi(); }

}  // namespace HN::UI::Screens
