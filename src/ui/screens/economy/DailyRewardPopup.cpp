/*
 * Shows the daily login rewards as a row of day cells and lets the player claim today's. Build
 * draws the default rewards at once with claiming off, then a refresh asks the backend for the
 * claim status and the reward table and redraws from them. A claim sends one request, applies the
 * reply to the wallet of the account that started it, and hides the popup. Both run as coroutines
 * that may outlast the popup, so after each wait they check a handle and then a generation number
 * before touching members. A process-wide flag also stops claims from overlapping between popup
 * instances.
 */
#include "ui/screens/economy/DailyRewardPopup.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "backend/WalletReconciler.h"
#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/PanelSettings.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/UIDocument.h"
#include "profile/UserData.h"
#include "save/RewardGrantAnimGuard.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/shop/WalletRewardFlight.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/ToolkitPopupRules.h"

namespace HN::UI::Screens {

namespace Document = Platform::UI::Document;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::WalletReconciler;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::DailyLoginDayVisual;
using Hobnook::Save::DailyLoginRewardParser;
using Hobnook::Save::UserData;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

// One seven-day cycle, indexed from 0 by day. It fills the popup before the first reply and stands
// in when the server's table has no usable rows; in that second case the claim decision is told
// that the rows are not the server's.
const std::array<DailyRewardPopup::DayReward, 7> DailyRewardPopup::DefaultRewards = {{
    {"coin", 200}, {"coin", 300}, {"coin", 400}, {"gem", 20}, {"coin", 600}, {"coin", 800}, {"gem", 50},
}};

namespace {

// Shared by all instances, because a popup is destroyed when hidden while its claim may still wait
// for a reply. The flag lets a newly opened popup see that claim, which its own _isClaiming cannot
// show.
bool& GlobalClaimFlag() {
    static bool flag = false;
    return flag;
}

// Returns a reference to the pointer so that one function serves both reading and installing. The
// library is not owned here.
Document::TemplateLibrary*& InstalledLibrary() {
    static Document::TemplateLibrary* library = nullptr;
    return library;
}

void Toast(const std::string& text) { Utils::SpawnNotification(Loc::Tr(text), DailyRewardPopup::ToastSeconds); }

// Display none also takes the element out of the layout, so hidden rows leave no gap. Null is
// accepted, which lets callers pass a lookup result straight in.
void SetShown(Document::Element* element, bool shown) {
    if (element != nullptr) {
        element->SetStyleProperty("display", shown ? "flex" : "none");
    }
}

// The result points into the given object, so it is valid only while that object lives and stays
// unchanged. A null or non-object input gives null, which lets lookups be chained without a check
// at each level. A key holding a JSON null still gives a pointer.
const DailyRewardPopup::Json* Member(const DailyRewardPopup::Json* object, const char* key) {
    if (object == nullptr || !object->is_object()) {
        return nullptr;
    }
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

// Narrows the lookup to objects: a member of another kind counts as absent, so an optional section
// of a reply can be read with the same calls whether it is there or not.
const DailyRewardPopup::Json* ObjectMember(const DailyRewardPopup::Json* object, const char* key) {
    const DailyRewardPopup::Json* value = Member(object, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

// Missing or null reads as 0; a value of another kind throws, and the
// step's own handling reports it.
int ReadInt(const DailyRewardPopup::Json* object, const char* key) {
    const DailyRewardPopup::Json* value = Member(object, key);
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    if (!value->is_number()) {
        throw std::runtime_error(std::string("'") + key + "' is not a number");
    }
    // A number with a fraction is accepted and cut toward zero, so 2.7 reads as 2.
    return value->get<int>();
}

// Follows the same rule as ReadInt: absent or null is false, and another kind throws. The numbers
// 0 and 1 are therefore not taken as booleans.
bool ReadBool(const DailyRewardPopup::Json* object, const char* key) {
    const DailyRewardPopup::Json* value = Member(object, key);
    if (value == nullptr || value->is_null()) {
        return false;
    }
    if (!value->is_boolean()) {
        throw std::runtime_error(std::string("'") + key + "' is not a boolean");
    }
    return value->get<bool>();
}

}  // namespace

// The order matters: the template is loaded before BuildContent looks up its elements, and those
// must be bound before Populate writes to them. The refresh comes last, so the popup already shows
// a complete offline state if the backend is missing or slow.
GameObject* DailyRewardPopup::Build(Platform::UI::Canvas::RectTransform& parent) {
    auto* popup = CreateShell<DailyRewardPopup>("DailyRewardPopup", &parent, {900.0f, 600.0f}, false);
    popup->DestroyWhenHidden = true;
    // The document draws the panel; the canvas shell keeps only the dim and the animation.
    if (auto* panelImage = popup->MainPanel->GetGameObject().GetComponent<Platform::UI::Canvas::Image>()) {
        // Only the image is switched off, not its object, because the shell still needs the panel
        // for the animation.
        panelImage->SetEnabled(false);
    }
    // An installed library is borrowed and must outlive the popup. Otherwise the popup makes its
    // own and keeps it in _ownLibrary, since day cells are instantiated from _library again on
    // every Populate.
    if (InstalledLibrary() != nullptr) {
        popup->_library = InstalledLibrary();
    } else {
        popup->_ownLibrary = std::make_shared<Document::TemplateLibrary>(&HNUIAssets::Store());
        popup->_library = popup->_ownLibrary.get();
    }
    GameObject* host = GameObject::Create("DailyRewardsDocument", &popup->GetGameObject().GetTransform());
    auto* document = host->AddComponent<Document::UIDocument>();
    Document::PanelSettings settings;
    settings.scaleMode = Document::PanelScaleMode::ScaleWithScreenSize;
    settings.screenMatchMode = Document::ScreenMatchMode::Expand;
    // A starting value only; LateUpdate replaces it once the popup's canvas asks for another
    // order.
    settings.sortingOrder = ToolkitPopupRules::DefaultSortOrder;
    document->SetPanelSettings(settings);
    document->LoadTemplate(*popup->_library, TemplatePath);
    popup->_document = document;

    popup->BuildContent();
    // Every text above follows a language change, as the toolkit popups' bound texts do.
    const Handle<DailyRewardPopup> self(popup);
    // The localization manager is shared and outlives the popup, so the handler holds a handle
    // instead of a plain pointer, and the token is kept for OnDestroy to remove it.
    popup->_localeToken =
        Hobnook::Core::LocalizationManager::Shared().AddLocaleChangedHandler([self](const std::string&) {
            if (DailyRewardPopup* live = self.Get()) {
                live->RetranslateTexts();
            }
        });
    const std::vector<DayReward> defaults(DefaultRewards.begin(), DefaultRewards.end());
    popup->Populate(&defaults, 0, false);
    // The default table says nothing about this player's status, so the button stays off until the
    // refresh has brought an answer.
    popup->SetClaimButtonActive(false);
    popup->StartRefreshFromServer();
    return &popup->GetGameObject();
}

// Affects popups built afterwards; one already built keeps the library it chose. Passing null
// returns to a private library per popup.
void DailyRewardPopup::SetTemplateLibrary(Document::TemplateLibrary* library) { InstalledLibrary() = library; }

bool DailyRewardPopup::GlobalClaimInFlight() { return GlobalClaimFlag(); }

// Puts both process-wide values back to their starting state. Only the library pointer is dropped;
// the library itself still belongs to whoever installed it.
void DailyRewardPopup::ResetStatics() {
    GlobalClaimFlag() = false;
    InstalledLibrary() = nullptr;
}

// Looks up each named element once and keeps plain pointers to them. A name absent from the
// template leaves a null pointer, which is why later methods test these members before use.
void DailyRewardPopup::BuildContent() {
    Document::UIDocument* document = _document.Get();
    if (document == nullptr) {
        return;
    }
    Document::Element& root = document->RootElement();
    TitleLabel = root.Q<Document::Label>("Title");
    CurrentDayLabel = root.Q<Document::Label>("CurrentDay");
    SubtitleLabel = root.Q<Document::Label>("Subtitle");
    _grid = root.Q<Document::Element>("DayGrid");
    BreakdownCard = root.Q<Document::Element>("Breakdown");
    ClaimButton = root.Q<Document::Button>("Claim");
    ClaimButtonLabel = root.Q<Document::Label>("ClaimLabel");
    CloseButton = root.Q<Document::Button>("Close");
    if (TitleLabel != nullptr) {
        BindText(TitleLabel, [] { return Loc::Tr("Daily Reward"); });
    }
    if (SubtitleLabel != nullptr) {
        BindText(SubtitleLabel,
                 [] { return Loc::Tr("Includes Daily Reward + Referral Bonus (if available)"); });
    }
    const std::pair<const char*, const char*> rows[] = {{"BaseRow", "Base"}, {"ReferralRow", "Referral Bonus"}};
    for (const auto& [rowName, caption] : rows) {
        Document::Element* row = root.Q<Document::Element>(rowName);
        if (row == nullptr) {
            continue;
        }
        if (auto* label = row->Q<Document::Label>("Caption")) {
            // The caption is copied into a string owned by the producer, because the producer runs
            // again at every language change, long after this loop has ended.
            BindText(label, [caption = std::string(caption)] { return Loc::Tr(caption); });
        }
        if (auto* coin = row->Q<Document::Image>("CoinIcon")) {
            coin->SetSource(CoinIconPath);
        }
        if (auto* gem = row->Q<Document::Image>("GemIcon")) {
            gem->SetSource(GemIconPath);
        }
    }
    Handle<DailyRewardPopup> self(this);
    if (ClaimButton != nullptr) {
        // The button may raise its event when the popup is already gone, so the handler goes
        // through a handle and does nothing once that is empty.
        ClaimButton->Clicked.Subscribe([self] {
            if (self) {
                self->OnClaimPressed();
            }
        });
    }
    if (CloseButton != nullptr) {
        CloseButton->Clicked.Subscribe([self] {
            if (self) {
                self->Hide();
            }
        });
    }
}

// A caller notes _opGen when its work starts and compares it after each wait. Every refresh that
// gets going and OnDestroy raise the number, so older work finds a mismatch and leaves the
// interface alone.
bool DailyRewardPopup::IsAlive(int gen) const {
    // Callers hold a handle: a destroyed popup is never asked.
    return gen == _opGen;
}

// Raising the generation first makes pending coroutines stale. The locale handler is then removed
// from the shared manager, and the token is reset so that the removal cannot run twice.
void DailyRewardPopup::OnDestroy() {
    ++_opGen;
    if (_localeToken) {
        Hobnook::Core::LocalizationManager::Shared().RemoveLocaleChangedHandler(*_localeToken);
        _localeToken.reset();
    }
    _boundTexts.clear();
}

// The document is drawn apart from the canvas, so it has to follow the canvas's place in the popup
// stack itself. This runs each frame, after the regular updates, so a changed order is picked up
// without any notification.
void DailyRewardPopup::LateUpdate() {
    Document::UIDocument* document = _document.Get();
    if (document == nullptr) {
        return;
    }
    const auto* canvas = GetGameObject().GetComponent<Platform::UI::Canvas::Canvas>();
    // Without an override the canvas has no order of its own to pass on, and the shared rules
    // choose one from the empty value.
    const std::optional<int> stackOrder =
        canvas != nullptr && canvas->OverrideSorting() ? std::optional<int>(canvas->SortingOrder()) : std::nullopt;
    const int order = ToolkitPopupRules::DocumentSortOrder(stackOrder, std::nullopt);
    // The settings are written only when the order differs, which avoids reapplying them every
    // frame. They are copied first so that the scale and match modes survive.
    if (document->SortingOrder() != order) {
        Document::PanelSettings settings = document->Settings();
        settings.sortingOrder = order;
        document->SetPanelSettings(settings);
    }
}

bool DailyRewardPopup::IsClaimButtonEnabled() const { return ClaimButton != nullptr && ClaimButton->EnabledSelf(); }

void DailyRewardPopup::SetClaimButtonActive(bool active) {
    if (ClaimButton != nullptr) {
        ClaimButton->SetEnabled(active);
    }
}

void DailyRewardPopup::SetClaimCaption(TextProducer caption) {
    if (ClaimButtonLabel != nullptr) {
        BindText(ClaimButtonLabel, std::move(caption));
    }
}

// Sets the text now and remembers how to produce it again for a language change. The life token
// lets later passes notice that a label is gone without touching its pointer.
void DailyRewardPopup::BindText(Document::Label* label, TextProducer producer) {
    if (label == nullptr || !producer) {
        return;
    }
    // Drops entries of dead labels together with any earlier producer for this label. The list
    // thus holds one entry per label and does not grow when the claim caption changes again and
    // again.
    std::erase_if(_boundTexts,
                  [label](const BoundText& bound) { return bound.life.expired() || bound.label == label; });
    label->SetText(producer());
    _boundTexts.push_back({label, label->LifeToken(), std::move(producer)});
}

// Dead entries go first, because their label pointers must not be followed. A producer must only
// return text: calling BindText from one would change the list while it is being walked.
void DailyRewardPopup::RetranslateTexts() {
    std::erase_if(_boundTexts, [](const BoundText& bound) { return bound.life.expired(); });
    for (const BoundText& bound : _boundTexts) {
        bound.label->SetText(bound.producer());
    }
}

// Rebuilds the whole row from the given state, so it can be called repeatedly: once with the
// defaults and again after the refresh. A null list counts as empty, which leaves no cells and
// does not touch the day label.
void DailyRewardPopup::Populate(const std::vector<DayReward>* rewards, int currentStreak, bool canClaimToday) {
    for (const DayCell& cell : _dayCells) {
        if (cell.Root != nullptr) {
            // Old cells leave the document before new ones are added; otherwise the grid would
            // show both sets, with two cells for each day name.
            cell.Root->RemoveFromHierarchy();
        }
    }
    _dayCells.clear();
    _currentStreak = currentStreak;
    _canClaimToday = canClaimToday;
    const int n = rewards != nullptr ? static_cast<int>(rewards->size()) : 0;
    for (int i = 0; i < n; ++i) {
        // Cells are numbered from 1 while rewards and the visual lookup use the index from 0.
        BuildDayCell(i + 1, (*rewards)[static_cast<std::size_t>(i)],
                     DailyLoginRewardParser::ResolveDayVisual(i, currentStreak, n, canClaimToday));
    }
    if (n > 0 && CurrentDayLabel != nullptr) {
        SetShown(CurrentDayLabel, true);
        if (currentStreak == 0) {
            BindText(CurrentDayLabel, [n] { return Loc::Tr("Day 1 of %d", {n}); });
        } else {
            const int day = DailyLoginRewardParser::DayInCycleOneBased(currentStreak, n);
            // Whole cycles already completed, plus one. With 7 days a streak of 9 gives 9 / 7 + 1
            // = 2, and a streak of 6 is still in cycle 1.
            const int cycle = currentStreak / n + 1;
            // Numbers are captured by value, so a language change repeats the same day and cycle
            // and does not depend on members that may have moved on.
            BindText(CurrentDayLabel, [day, n, cycle] {
                return Loc::Tr("Day %d of %d (Cycle %d)", {day, n, cycle});
            });
        }
    }
    // Comes last because it also reads the hydration state, the claim flags and the referral
    // preview, all of which the caller must have set before calling Populate.
    UpdateClaimButton(n, currentStreak, canClaimToday);
}

// Adds one cell to the grid and records it in _dayCells, which Populate later uses to remove it. A
// cell whose template fails is logged and left out, so the recorded count can be lower than the
// number of rewards.
void DailyRewardPopup::BuildDayCell(int dayNumber, const DayReward& reward, DailyLoginDayVisual look) {
    if (_grid == nullptr || _library == nullptr) {
        return;
    }
    const Document::TemplateLibrary::Instance instance = _library->Instantiate(CellTemplatePath, *_grid);
    Document::Element* cell = instance.Root();
    if (!instance.Ok() || cell == nullptr) {
        Log::Error("[DailyRewardPopup] day cell template: " + instance.error);
        return;
    }
    cell->SetName("Day" + std::to_string(dayNumber));
    if (auto* frame = cell->Q<Document::Image>("Frame")) {
        frame->SetSource(look == DailyLoginDayVisual::Claimed   ? ClaimedFrame
                         : look == DailyLoginDayVisual::Current ? CurrentFrame
                                                                : UnclaimedFrame);
    }
    if (auto* day = cell->Q<Document::Label>("Day")) {
        BindText(day, [dayNumber] { return Loc::Tr("Day %d", {dayNumber}); });
    }
    if (auto* check = cell->Q<Document::Image>("Check")) {
        check->SetSource(CheckIcon);
    }
    if (auto* icon = cell->Q<Document::Image>("RewardIcon")) {
        // Only coin has an icon of its own here; every other type, mystery included, shows the gem
        // icon.
        icon->SetSource(reward.RewardType == "coin" ? CoinIconPath : GemIconPath);
    }
    if (auto* amount = cell->Q<Document::Label>("Amount")) {
        // A mystery reward hides its amount behind a question mark. The amount is plain digits and
        // needs no translation, so it is set directly instead of being bound.
        amount->SetText(reward.RewardType == "mystery" ? std::string("?") : std::to_string(reward.Amount));
    }
    SetShown(cell->Q<Document::Element>("Claimed"), look == DailyLoginDayVisual::Claimed);
    _dayCells.push_back({cell});
}

// Decides the button's state and its caption separately. The button needs a finished refresh as
// well as a permitted claim, while the caption depends only on the claim status, the streak and
// the referral preview.
void DailyRewardPopup::UpdateClaimButton(int cycleLength, int streak, bool canClaim) {
    if (ClaimButton == nullptr) {
        return;
    }
    SetClaimButtonActive(_hasHydrated &&
                         DailyLoginRewardParser::MayStartDailyClaim(canClaim, _isClaiming, GlobalClaimFlag()));
    if (!canClaim) {
        const char* key = DailyLoginRewardParser::IsCycleCompleteIdle(streak, cycleLength, false)
                              ? "Cycle Complete!"
                              : "Claimed Today";
        // The key is a pointer to a string literal, which lives for the whole program, so
        // capturing the pointer is enough.
        SetClaimCaption([key] { return Loc::Tr(key); });
        return;
    }
    const int day = DailyLoginRewardParser::DayInCycleOneBased(streak, cycleLength);
    std::string suffix;
    if (_previewReferralCoin > 0 || _previewReferralGem > 0) {
        // A preview of 10 coins and 2 gems gives " (+Ref 10c/2g)". The suffix is appended after
        // translation, so it reads the same in every language.
        suffix = " (+Ref " + std::to_string(_previewReferralCoin) + "c/" +
                 std::to_string(_previewReferralGem) + "g)";
    }
    SetClaimCaption([day, suffix] { return Loc::Tr("Claim Day %d", {day}) + suffix; });
}

// Hides the icon and number of a currency whose amount is not positive, so a reward of 0 coins and
// 5 gems shows the gem pair alone. The numbers are written even when hidden, which leaves no old
// amount to appear later.
void DailyRewardPopup::ApplyBreakdownRow(const char* rowName, int coin, int gem) {
    Document::Element* row = BreakdownCard != nullptr ? BreakdownCard->Q<Document::Element>(rowName) : nullptr;
    if (row == nullptr || row->Q<Document::Image>("CoinIcon") == nullptr) {
        return;
    }
    SetShown(row->Q<Document::Image>("CoinIcon"), coin > 0);
    SetShown(row->Q<Document::Label>("Coin"), coin > 0);
    SetShown(row->Q<Document::Image>("GemIcon"), gem > 0);
    SetShown(row->Q<Document::Label>("Gem"), gem > 0);
    if (auto* label = row->Q<Document::Label>("Coin")) {
        label->SetText(std::to_string(coin));
    }
    if (auto* label = row->Q<Document::Label>("Gem")) {
        label->SetText(std::to_string(gem));
    }
}

// The card only explains how a total is split, so without a referral bonus both it and the
// subtitle are hidden, whatever the base reward is. They are shown again here when a bonus exists.
void DailyRewardPopup::SetBreakdown(int baseCoin, int baseGem, int referralCoin, int referralGem) {
    if (referralCoin < 1 && referralGem < 1) {
        SetShown(BreakdownCard, false);
        SetShown(SubtitleLabel, false);
        return;
    }
    SetShown(BreakdownCard, true);
    SetShown(SubtitleLabel, true);
    ApplyBreakdownRow("BaseRow", baseCoin, baseGem);
    ApplyBreakdownRow("ReferralRow", referralCoin, referralGem);
}

// Returns the reward rows from a config reply, or an empty list when there are none; the caller
// then uses the defaults. The body is unwrapped into a local value that must stay alive while the
// pointers into it are in use.
std::vector<DailyRewardPopup::DayReward> DailyRewardPopup::ParseDailyLoginConfig(const Json* data) {
    std::vector<DayReward> rows;
    const std::optional<Json> unwrapped = WalletReconciler::ExtractBody(data);
    if (!unwrapped) {
        return rows;
    }
    const Json* source = &*unwrapped;
    // The table may sit at the top level or inside data or body. The first place that has the key
    // wins, even if its value turns out not to be an array, and the result is then empty.
    const Json* days = Member(source, "dailyLogin");
    if (days == nullptr) {
        days = Member(ObjectMember(source, "data"), "dailyLogin");
    }
    if (days == nullptr) {
        days = Member(ObjectMember(source, "body"), "dailyLogin");
    }
    if (days == nullptr || !days->is_array()) {
        return rows;
    }
    for (const Json& element : *days) {
        if (!element.is_object()) {
            // A skipped row takes no place in the list, so the rows after it move up by one day.
            continue;
        }
        const Json* type = Member(&element, "type");
        const Json* amount = Member(&element, "amount");
        // A missing or non-string field is replaced by a default text, so one incomplete row still
        // goes through the parser and keeps its place in the cycle.
        const Hobnook::Save::DailyLoginDayConfig day = DailyLoginRewardParser::ParseConfigRow(
            type != nullptr && type->is_string() ? type->get<std::string>() : std::string("cash"),
            amount != nullptr && amount->is_string() ? amount->get<std::string>() : std::string("0:c"));
        rows.push_back({day.RewardType, day.Amount});
    }
    return rows;
}

// Starts the refresh without waiting for it. The handle is checked again when the task body runs,
// and a popup already gone gets a finished task in place of a call on a dead object.
void DailyRewardPopup::StartRefreshFromServer() {
    Handle<DailyRewardPopup> self(this);
    Platform::Async::DetachedTask::Start("[DailyRewardPopup] hydrate", [self]() -> Task<void> {
        return self ? self->RefreshFromServerAsync() : Platform::Async::CompletedTask();
    });
}

// Fetches the status and then the config, and commits them to the members only when both replies
// are good. Any failed, missing or malformed part leaves the rewards already shown in place with
// the claim button off.
Task<void> DailyRewardPopup::RefreshFromServerAsync() {
    // A second call while one is running does nothing. It returns before the generation is raised,
    // so it does not make the running refresh stale.
    if (_isHydrating) {
        co_return;
    }
    Handle<DailyRewardPopup> self(this);
    _isHydrating = true;
    // Taking a new number also makes a claim that started earlier stale for the interface; its
    // wallet update still goes through.
    const int gen = ++_opGen;
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Log::Warning("[DailyRewardPopup] LambdaAPI missing \xE2\x80\x94 keeping offline shell.");
        SetClaimButtonActive(false);
        _isHydrating = false;
        co_return;
    }
    std::string failure;
    try {
        const ServerResponse status = co_await api->CanReceiveDailyReward();
        // The handle is tested before the generation, since IsAlive reads a member and the popup
        // may have been destroyed during the wait. The same pair follows the second request, which
        // is not sent at all for a popup that is gone.
        if (self && IsAlive(gen)) {
            const ServerResponse config = co_await api->GetServerConfig();
            if (self && IsAlive(gen)) {
                const bool statusFailed = status.IsError();
                const bool configFailed = config.IsError();
                // The body is kept in a local because info and preview point into it.
                const std::optional<Json> body = WalletReconciler::ExtractBody(status.GetData());
                const Json* info = body ? ObjectMember(&*body, "dailyLoginInfo") : nullptr;
                // The status and config errors are judged together after both replies are in, so
                // the report can say which of the two failed.
                if (statusFailed || configFailed) {
                    AnalyticsEvents::TrackDailyRewardDataLoadFailed(statusFailed, configFailed, false);
                    Log::Warning("[DailyRewardPopup] canReceive/config failed");
                    SetClaimButtonActive(false);
                } else if (info == nullptr) {
                    AnalyticsEvents::TrackDailyRewardDataLoadFailed(false, false, true);
                    SetClaimButtonActive(false);
                } else {
                    // The preview is optional: when it is absent the pointer is null and both
                    // amounts read as 0.
                    const Json* preview = ObjectMember(&*body, "dailyReferralBonusPreview");
                    const Hobnook::Save::DailyLoginStatusSnapshot snapshot =
                        DailyLoginRewardParser::FromCanReceiveFields(true, ReadInt(info, "loginStreak"),
                                                                     ReadBool(info, "canClaim"),
                                                                     ReadInt(preview, "coin"), ReadInt(preview, "gem"));
                    // These members are assigned before Populate, whose button caption uses the
                    // referral amounts.
                    _currentStreak = snapshot.LoginStreak;
                    _canClaimToday = snapshot.CanClaim;
                    _previewReferralCoin = snapshot.ReferralBonusCoin;
                    _previewReferralGem = snapshot.ReferralBonusGem;
                    AnalyticsEvents::TrackDailyStreakDayReached(snapshot.LoginStreak, snapshot.CanClaim,
                                                               snapshot.HasReferralBonus());
                    std::vector<DayReward> rows = ParseDailyLoginConfig(config.GetData());
                    const bool hasRows = !rows.empty();
                    if (!hasRows) {
                        rows.assign(DefaultRewards.begin(), DefaultRewards.end());
                    }
                    // Replaces the raw server answer set above, because the decision also depends
                    // on whether the rows came from the server or from the defaults.
                    _canClaimToday = DailyLoginRewardParser::MayEnableClaimWithConfig(snapshot.CanClaim, hasRows);
                    // The streak wraps around the table: with 7 rows a streak of 9 gives index 2,
                    // the third day. The table cannot be empty here, since the defaults were
                    // filled in, so the remainder is well defined.
                    const DayReward& today = rows[static_cast<std::size_t>(_currentStreak) % rows.size()];
                    _previewBaseCoin = today.RewardType == "coin" ? today.Amount : 0;
                    _previewBaseGem = today.RewardType == "gem" ? today.Amount : 0;
                    // Must be set before Populate, which ends in UpdateClaimButton; with the flag
                    // still false the button would stay disabled although claiming is allowed.
                    _hasHydrated = true;
                    Populate(&rows, _currentStreak, _canClaimToday);
                    SetBreakdown(_previewBaseCoin, _previewBaseGem, _previewReferralCoin, _previewReferralGem);
                }
            }
        }
    } catch (const std::exception& error) {
        // Only the text is kept here and the reporting is done below. A wrong kind of value in the
        // reply, thrown by ReadInt or ReadBool, arrives this way too.
        failure = error.what();
    }
    if (!failure.empty()) {
        Log::Warning("[DailyRewardPopup] hydrate threw: " + failure);
        AnalyticsEvents::TrackDailyRewardDataLoadFailed(true, true, false);
        if (self && IsAlive(gen)) {
            SetClaimButtonActive(false);
        }
    }
    if (self) {
        // Cleared on every path that still has a popup, whatever the generation, or later
        // refreshes would return at once.
        _isHydrating = false;
    }
}

void DailyRewardPopup::OnClaimPressed() {
    Handle<DailyRewardPopup> self(this);
    Platform::Async::DetachedTask::Start("[DailyRewardPopup] claim", [self]() -> Task<void> {
        return self ? self->ClaimAsync() : Platform::Async::CompletedTask();
    });
}

// Sends the claim and carries it to the end even if the popup closes meanwhile: the wallet, the
// analytics and the shared flag do not depend on the popup, while its labels and members are
// touched only behind the handle.
Task<void> DailyRewardPopup::ClaimAsync() {
    if (!_hasHydrated || !DailyLoginRewardParser::MayStartDailyClaim(_canClaimToday, _isClaiming, GlobalClaimFlag())) {
        // Only a reward that is not available gets a message. A press while a claim is already
        // running is ignored without one.
        if (!_canClaimToday) {
            Toast("Already claimed today.");
        }
        co_return;
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Toast("Network unavailable. Please try again.");
        co_return;
    }
    Handle<DailyRewardPopup> self(this);
    // The claim uses the current generation instead of raising it. It is therefore outdated by a
    // later refresh or by destruction, but does not itself outdate anything.
    const int gen = _opGen;
    // Values the claim's late steps need even when the popup is gone.
    const int streakAtStart = _currentStreak;
    const int previewBaseCoin = _previewBaseCoin;
    const int previewBaseGem = _previewBaseGem;
    // The reply's wallet belongs to the account signed in now, whoever is signed in when it comes.
    const std::shared_ptr<UserData> profile = UserData::CurrentUser();
    if (IWalletRewardFlight* flight = WalletRewardFlight::Instance()) {
        // Removes a start position left from an earlier reward, so this one can only fly from a
        // position noted for it.
        flight->ClearSource();
    }
    bool needRestore = false;
    bool alreadyClaimed = false;
    // Both flags are set before the first wait, so no second press can pass the check above while
    // the request is on its way.
    _isClaiming = true;
    GlobalClaimFlag() = true;
    SetClaimButtonActive(false);

    std::string failureReason;
    bool failed = false;
    try {
        const ServerResponse reply = co_await api->ClaimDailyLoginReward();
        if (reply.IsError()) {
            failed = true;
            failureReason = reply.ErrorMessage();
        } else {
            std::optional<Json> body = WalletReconciler::ExtractBody(reply.GetData());
            // When no inner body can be extracted, the raw reply is read as the body, so a flat
            // reply still yields its fields.
            if (!body && reply.GetData() != nullptr) {
                body = *reply.GetData();
            }
            const Json* bodyPtr = body ? &*body : nullptr;
            const Json* reward = ObjectMember(bodyPtr, "reward");
            const Json* breakdown = ObjectMember(bodyPtr, "dailyBreakdown");
            const Json* base = ObjectMember(breakdown, "base");
            const Json* referral = ObjectMember(breakdown, "referralBonus");
            // Referral amounts are read once and used for both the result and the breakdown. Any
            // missing section along the way gives 0.
            const int referralCoin = ReadInt(referral, "coin");
            const int referralGem = ReadInt(referral, "gem");
            const Hobnook::Save::DailyClaimResultSnapshot result = DailyLoginRewardParser::FromClaimFields(
                true, ReadInt(reward, "coin"), ReadInt(reward, "gem"), ReadInt(base, "coin"), ReadInt(base, "gem"),
                referralCoin, referralGem);
            AnalyticsEvents::TrackDailyRewardClaimed(streakAtStart, result.BaseCoin, result.BaseGem,
                                                     result.ReferralCoin, result.ReferralGem);
            // The wallet and the animation use these clamped amounts instead of the raw totals. A
            // zero total is only logged, because the claim itself succeeded and the wallet can
            // still be taken from the reply or refreshed.
            const Hobnook::Save::RewardGrantAnimGuard::Deltas grant =
                Hobnook::Save::RewardGrantAnimGuard::ClampGrantDeltas(result.RewardCoin, result.RewardGem);
            if (grant.Coin == 0 && grant.Gem == 0) {
                Log::Warning("[DailyRewardPopup] claim success body had no reward totals");
            }
            const bool animate = Hobnook::Save::RewardGrantAnimGuard::MayPlayAnim(true, grant.Coin, grant.Gem);
            // Runs outside the popup check on purpose of the data it holds: the reward is already
            // granted, so the balance must follow even when the popup has closed.
            ApplyDailyClaimWallet(bodyPtr, grant.Coin, grant.Gem, animate, self, gen, profile);
            if (self && IsAlive(gen)) {
                if (breakdown != nullptr) {
                    // When the reply has a breakdown but no positive base amount, the base row
                    // shows today's preview from the refresh. A base of 0 coins and 0 gems with a
                    // preview of 400 coins shows 400.
                    const bool noBase = result.BaseCoin < 1 && result.BaseGem < 1;
                    SetBreakdown(noBase ? previewBaseCoin : result.BaseCoin, noBase ? previewBaseGem : result.BaseGem,
                                 referralCoin, referralGem);
                }
                _canClaimToday = false;
                // Advances the local streak by the day just claimed, counted from the value at the
                // start and not from a member that may have changed during the wait.
                _currentStreak = streakAtStart + 1;
                SetClaimButtonActive(false);
                SetClaimCaption([] { return Loc::Tr("Claimed Today"); });
                // Hiding comes last, since this popup is destroyed when hidden.
                Hide();
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[DailyRewardPopup] claim threw: ") + error.what());
        failed = true;
        failureReason = error.what();
    }
    if (failed) {
        // The failure is recorded in analytics either way. With the popup gone, only that part
        // remains, as there is no button to restore and no toast to show.
        if (self) {
            NoteClaimFailure(gen, streakAtStart, failureReason, needRestore, alreadyClaimed);
        } else {
            AnalyticsEvents::TrackDailyRewardClaimFailed(
                streakAtStart, DailyLoginRewardParser::SanitizeAnalyticsReason(failureReason, 120));
        }
    }
    // Cleared before the popup check, so a claim whose popup has closed also releases it;
    // otherwise no later popup could claim. It must also precede the restore below, which reads
    // the flag through UpdateClaimButton.
    GlobalClaimFlag() = false;
    if (self) {
        _isClaiming = false;
        if (needRestore && IsAlive(gen)) {
            if (alreadyClaimed) {
                _canClaimToday = false;
            }
            RestoreClaimButtonAfterFailure();
        }
    }
}

// Records the failure and tells the caller through the two reference arguments whether the button
// should be restored. It does not restore it itself, because the claim flags are still set at this
// point.
void DailyRewardPopup::NoteClaimFailure(int gen, int streakAtStart, const std::string& reason, bool& needRestore,
                                        bool& alreadyClaimed) {
    AnalyticsEvents::TrackDailyRewardClaimFailed(streakAtStart,
                                                 DailyLoginRewardParser::SanitizeAnalyticsReason(reason, 120));
    if (!IsAlive(gen)) {
        return;
    }
    Toast("Could not claim reward. Please try again.");
    // If the server says the reward was already taken, the restore ends in the claimed caption
    // with the button off. Other errors offer the claim again only when the shared rule allows it;
    // if not, the button stays disabled.
    if (DailyLoginRewardParser::IsAlreadyClaimedError(reason)) {
        _canClaimToday = false;
        alreadyClaimed = true;
        needRestore = true;
    } else if (DailyLoginRewardParser::ShouldReEnableClaimAfterError(_canClaimToday, reason)) {
        alreadyClaimed = false;
        needRestore = true;
    }
}

void DailyRewardPopup::RestoreClaimButtonAfterFailure() {
    // Called with the claim flags already cleared.
    if (!_canClaimToday) {
        SetClaimButtonActive(false);
        SetClaimCaption([] { return Loc::Tr("Claimed Today"); });
        return;
    }
    // Without any cells the length falls back to 7, the size of the default cycle, so the day
    // number is still computed from a nonzero length.
    UpdateClaimButton(_dayCells.empty() ? 7 : static_cast<int>(_dayCells.size()), _currentStreak, _canClaimToday);
}

// Brings the balance in line with a successful claim. It takes the popup as a handle and the
// profile as an argument, because the popup may be gone and another account may be signed in by
// now.
void DailyRewardPopup::ApplyDailyClaimWallet(const Json* body, int grantCoin, int grantGem, bool animate,
                                             Handle<DailyRewardPopup> popup, int gen,
                                             const std::shared_ptr<UserData>& profile) {
    IWalletRewardFlight* flight = WalletRewardFlight::Instance();
    // The position is noted before the wallet changes and only while the button is still attached
    // to a panel, since its place on screen is needed for the conversion.
    if (animate && flight != nullptr && popup && popup->IsAlive(gen) && popup->ClaimButton != nullptr &&
        popup->ClaimButton->GetPanel() != nullptr) {
        flight->NoteSourcePosition(
            popup->ClaimButton->GetPanel()->PanelToScreen(popup->ClaimButton->WorldBound().Center()));
    }
    if (profile) {
        if (!profile->IsCurrent()) {
            // Another account signed in meanwhile: its wallet is not this reply's.
            Log::Warning("[DailyRewardPopup] the signed-in player changed during the claim; refreshing the wallet");
            Platform::Async::DetachedTask::Start(
                "[DailyRewardPopup] wallet refresh",
                WalletReconciler::RefreshCurrentUserBestEffortAsync("DailyRewardPopup"));
        } else if (const std::optional<Hobnook::Save::WalletBalance> wallet =
                       WalletReconciler::TryReadSnapshot(body, false)) {
            // ApplyWalletGrant takes new totals, not differences, so a balance in the reply is
            // passed on as it is. The fallback adds the grant to the current balance first: 100
            // coins and a grant of 200 give 300.
            profile->ApplyWalletGrant(wallet->Coin, wallet->Gem);
        } else if (grantCoin > 0 || grantGem > 0) {
            profile->ApplyWalletGrant(profile->Coin() + grantCoin, profile->Gem() + grantGem);
        } else {
            // The reply held neither a balance nor an amount, so the change is unknown locally and
            // the balance is fetched again.
            Platform::Async::DetachedTask::Start(
                "[DailyRewardPopup] wallet refresh",
                WalletReconciler::RefreshCurrentUserBestEffortAsync("DailyRewardPopup"));
        }
    } else if (animate && flight != nullptr) {
        // With no profile there is no balance to update, so the flight is played directly from the
        // granted amounts.
        flight->PlayWalletRewardDelta(grantCoin, grantGem);
    }
    if (flight != nullptr) {
        // The noted position belongs to this claim alone; clearing it on every path keeps a later
        // wallet change from starting at a button that may no longer exist.
        flight->ClearSource();
    }
}

}  // namespace HN::UI::Screens
