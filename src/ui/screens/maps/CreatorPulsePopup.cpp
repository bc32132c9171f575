/*
 * Fetches a creator's earnings summary, parses it and shows it in a popup built for that reply.
 * Figures travel from the parsed metrics through ApplyMetrics and ShowWithData to three setters,
 * which write them into labels held by handles. A static generation number ties the parts
 * together: a fetch takes the next number and compares it after waiting, while a destroyed popup
 * moves it on, so an outdated reply finds a different number and gives up. Building comes before
 * filling, filling before showing, and an acknowledgement goes out last.
 */
#include "ui/screens/maps/CreatorPulsePopup.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "core/Loc.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/LayoutGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/progression/ProgressionUiKit.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Core::Loc;
using Hobnook::Gameplay::Maps::UgcCreatorPulseParse;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

// The 524 width less 24 of padding on both sides gives the 476 used for the rows. Their heights 44
// + 90 + 34 + 40, three gaps of 10 and 40 of vertical padding make 278, which fits into 324.
constexpr Platform::Engine::Vector2 PanelSize{524.0f, 324.0f};
constexpr float PanelBorder = 20.0f;
constexpr float DeltaSize = 30.0f;
constexpr float TotalSize = 25.0f;
constexpr float CloseSize = 58.0f;

// Wrapping is off so that a long figure stays on one line instead of growing past its fixed row
// height.
Canvas::Text* WhiteLabel(const std::string& name, Canvas::RectTransform* parent, const std::string& text, float size,
                         Canvas::TextAlignment alignment = Canvas::TextAlignment::Center) {
    Canvas::Text* label = ProgressionUiKit::CreateBodyWhite(name, parent, text, size, alignment);
    label->wordWrap = false;
    return label;
}

// The icon takes no raycasts, so it cannot intercept pointer input meant for something else.
void AddIcon(Canvas::RectTransform* parent, const char* art, float size) {
    Canvas::Image* icon = HNUIFactory::CreateImage("Icon", parent, HNUIAssets::LoadSprite(art));
    icon->raycastTarget = false;
    HNUIFactory::SetLayoutSize(icon, size, size);
}

// A change label with its icon over the column's total.
void BuildStatColumn(Canvas::RectTransform* row, const std::string& name, const char* icon, float iconSize,
                     Handle<Canvas::Text>& delta, Handle<Canvas::Text>& total) {
    // The column's 90 height holds the 40 line, a gap of 6 and the 34 total. Across, the 70 label,
    // a gap of 4 and the largest icon of 25 come to 99 of 110.
    Canvas::RectTransform* column = HNUIFactory::CreateRect(name, row);
    HNUIFactory::AddVLayout(&column->GetGameObject(), 6.0f, Canvas::Padding{}, Canvas::ChildAlignment::UpperCenter,
                            false);
    HNUIFactory::SetLayoutSize(column, 110.0f, 90.0f);
    Canvas::RectTransform* line = HNUIFactory::CreateRect("DeltaLine", column);
    HNUIFactory::AddHLayout(&line->GetGameObject(), 4.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    HNUIFactory::SetLayoutSize(line, 110.0f, 40.0f);
    Canvas::Text* deltaLabel = WhiteLabel("Delta", line, "+0", DeltaSize);
    HNUIFactory::SetLayoutSize(deltaLabel, 70.0f, 40.0f);
    AddIcon(line, icon, iconSize);
    // The handles are the caller's members, filled here so that the setters can reach the labels
    // later.
    delta = deltaLabel;
    Canvas::Text* totalLabel = WhiteLabel("Total", column, "0", TotalSize);
    HNUIFactory::SetLayoutSize(totalLabel, 110.0f, 34.0f);
    total = totalLabel;
}

// A label that has been destroyed is skipped, so a late update does no harm.
void SetLabel(const Handle<Canvas::Text>& label, const std::string& text) {
    if (Canvas::Text* shown = label.Get()) {
        shown->text = text;
    }
}

}  // namespace

void CreatorPulsePopup::RegisterBuilder() { HNUIScreenRegistry::Register(RegistryKey, &CreatorPulsePopup::Build); }

// Call this with no fetch waiting: numbering restarts, so the next fetch gets 1, a number an older
// waiting fetch may hold as well.
void CreatorPulsePopup::ResetStatics() { _staticFetchGeneration = 0; }

// Zero and losses both read "0", without a sign: 35 gives "+35", 0 and -2 give "0".
std::string CreatorPulsePopup::FormatDelta(std::int32_t value) {
    return value < 1 ? std::string("0") : "+" + std::to_string(value);
}

GameObject* CreatorPulsePopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<CreatorPulsePopup>("CreatorPulsePopup", &parent, PanelSize, false);
    // Hiding therefore ends the popup's life, and its OnDestroy then moves the fetch generation.
    popup->DestroyWhenHidden = true;
    ProgressionUiKit::SkinPanel(*popup, PanelArt, PanelBorder);
    popup->BuildContent();
    // Besides setting zeros, this replaces the "+0" placeholders of the change labels with the "0"
    // that FormatDelta gives.
    popup->ShowWithData(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    return &popup->GetGameObject();
}

// Needs the shell's main panel, so Build calls it after CreateShell. It must also run before any
// setter, since the label handles are empty until then.
void CreatorPulsePopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    Canvas::RectTransform* stack = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Content", panel));
    HNUIFactory::AddVLayout(&stack->GetGameObject(), 10.0f, Canvas::Padding{24, 24, 20, 20},
                            Canvas::ChildAlignment::UpperCenter, false);

    Canvas::Text* title = ProgressionUiKit::CreateTitleWhite("Title", stack, TitleKey, 30.0f);
    title->wordWrap = false;
    Loc::Bind(title, TitleKey);
    HNUIFactory::SetLayoutSize(title, 476.0f, 44.0f);
    TitleLabel = title;

    Canvas::RectTransform* stats = HNUIFactory::CreateRect("Stats", stack);
    HNUIFactory::AddHLayout(&stats->GetGameObject(), 8.0f, Canvas::Padding{60, 0, 0, 0},
                            Canvas::ChildAlignment::MiddleCenter, false);
    HNUIFactory::SetLayoutSize(stats, 476.0f, 90.0f);
    BuildStatColumn(stats, "Gems", GemIcon, 20.0f, GemDeltaLabel, GemTotalLabel);
    BuildStatColumn(stats, "Coins", CoinIcon, 25.0f, CoinDeltaLabel, CoinTotalLabel);
    BuildStatColumn(stats, "Likes", LikeIcon, 25.0f, LikeDeltaLabel, LikeTotalLabel);
    BuildStatColumn(stats, "Plays", PlayIcon, 15.0f, PlayDeltaLabel, PlayTotalLabel);
    // Level with the totals, left of the columns.
    Canvas::Text* totalCaption = WhiteLabel("TotalCaption", stats, TotalKey, TotalSize, Canvas::TextAlignment::Left);
    Loc::Bind(totalCaption, TotalKey);
    // Leaving the layout keeps the caption from taking a slot in the row and pushing the four
    // columns aside; its place is set by hand instead.
    HNUIFactory::SetLayoutSize(totalCaption, 0.0f, 0.0f)->ignoreLayout = true;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(totalCaption->GetGameObject()), {0.0f, 0.0f},
                             {70.0f, 34.0f}, {35.0f, 17.0f});

    Canvas::Text* weeklyTitle =
        ProgressionUiKit::CreateTitleWhite("WeeklyTitle", stack, WeeklyTitleKey, 24.0f, Canvas::TextAlignment::Left);
    weeklyTitle->wordWrap = false;
    Loc::Bind(weeklyTitle, WeeklyTitleKey);
    HNUIFactory::SetLayoutSize(weeklyTitle, 476.0f, 34.0f);
    WeeklyTitleLabel = weeklyTitle;

    Canvas::RectTransform* weekly = HNUIFactory::CreateRect("Weekly", stack);
    HNUIFactory::AddHLayout(&weekly->GetGameObject(), 24.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleLeft,
                            false);
    HNUIFactory::SetLayoutSize(weekly, 476.0f, 40.0f);
    // Builds a figure followed by its icon and hands the label back through the reference. The 100
    // label, a gap of 4 and the 25 icon fill 129 of the 150 width.
    const auto chunk = [weekly](const std::string& name, const char* icon, Handle<Canvas::Text>& label) {
        Canvas::RectTransform* part = HNUIFactory::CreateRect(name, weekly);
        HNUIFactory::AddHLayout(&part->GetGameObject(), 4.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleLeft,
                                false);
        HNUIFactory::SetLayoutSize(part, 150.0f, 40.0f);
        Canvas::Text* text = WhiteLabel("Value", part, "+0", TotalSize, Canvas::TextAlignment::Left);
        HNUIFactory::SetLayoutSize(text, 100.0f, 40.0f);
        AddIcon(part, icon, 25.0f);
        label = text;
    };
    chunk("WeeklyCoins", WeeklyCoinIcon, WeeklyRevCoinsLabel);
    chunk("WeeklyGems", GemIcon, WeeklyRevGemsLabel);

    // The button's callback holds a handle rather than a bare this, so a click arriving after the
    // popup is gone does nothing.
    Handle<CreatorPulsePopup> self(this);
    // Parented to the panel and not to the content stack, whose vertical layout would otherwise
    // place it as one more row.
    CloseButton = ShopUiKit::CreateCloseButton(
        panel,
        [self] {
            if (self) {
                self->Hide();
            }
        },
        CloseSize);
}

// Writes the figures only; making the popup visible is left to the caller. All ten arguments have
// the same type, so a swapped pair compiles unnoticed. Totals and changes run gems, coins, likes,
// plays, but the weekly pair puts coins first.
void CreatorPulsePopup::ShowWithData(std::int32_t totalGems, std::int32_t totalCoins, std::int32_t totalLikes,
                                     std::int32_t totalPlays, std::int32_t deltaGems, std::int32_t deltaCoins,
                                     std::int32_t deltaLikes, std::int32_t deltaPlays, std::int32_t weeklyCoins,
                                     std::int32_t weeklyGems) {
    if (_destroyed) {
        return;
    }
    SetTotals(totalGems, totalCoins, totalLikes, totalPlays);
    SetDeltas(deltaGems, deltaCoins, deltaLikes, deltaPlays);
    SetWeekly(weeklyCoins, weeklyGems);
}

void CreatorPulsePopup::ApplyMetrics(const UgcCreatorPulseParse::Metrics& m) {
    ShowWithData(m.TotalGems, m.TotalCoins, m.TotalLikes, m.TotalPlays, m.DeltaGems, m.DeltaCoins, m.DeltaLikes,
                 m.DeltaPlays, m.WeeklyCoins, m.WeeklyGems);
}

// The setters are public and can be called without ShowWithData, so they check for destruction
// themselves.
void CreatorPulsePopup::SetTotals(std::int32_t gems, std::int32_t coins, std::int32_t likes, std::int32_t plays) {
    if (_destroyed) {
        return;
    }
    SetLabel(GemTotalLabel, std::to_string(gems));
    SetLabel(CoinTotalLabel, std::to_string(coins));
    SetLabel(LikeTotalLabel, std::to_string(likes));
    SetLabel(PlayTotalLabel, std::to_string(plays));
}

void CreatorPulsePopup::SetDeltas(std::int32_t gems, std::int32_t coins, std::int32_t likes, std::int32_t plays) {
    if (_destroyed) {
        return;
    }
    SetLabel(GemDeltaLabel, FormatDelta(gems));
    SetLabel(CoinDeltaLabel, FormatDelta(coins));
    SetLabel(LikeDeltaLabel, FormatDelta(likes));
    SetLabel(PlayDeltaLabel, FormatDelta(plays));
}

// Weekly figures get their sign unconditionally and do not pass through FormatDelta: 0 reads "+0"
// here but "0" among the changes.
void CreatorPulsePopup::SetWeekly(std::int32_t coins, std::int32_t gems) {
    if (_destroyed) {
        return;
    }
    SetLabel(WeeklyRevCoinsLabel, "+" + std::to_string(coins));
    SetLabel(WeeklyRevGemsLabel, "+" + std::to_string(gems));
}

// The flag turns later setter calls into no-ops. Moving the static number drops a fetch still
// waiting: one that took 3 finds 4 when its reply arrives and returns false.
void CreatorPulsePopup::OnDestroy() {
    _destroyed = true;
    ++_fetchGeneration;
    ++_staticFetchGeneration;
}

// Returns false for each way of ending without a popup, whether a failure, an outdated fetch or
// unchanged figures, so the caller cannot tell these apart.
Task<bool> CreatorPulsePopup::FetchAndShowAsync(Canvas::RectTransform* parent, bool acknowledge, bool onlyIfChanged) {
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr || parent == nullptr) {
        co_return false;
    }
    // The parent may be destroyed during the wait, so from here on it is reached through a handle
    // and not the raw pointer.
    const Handle<Canvas::RectTransform> parentHandle(parent);
    // The newest fetch holds the current number. If two start from 0 they take 1 and 2, and the
    // first then sees 2 instead of its own 1.
    const int generation = ++_staticFetchGeneration;
    ServerResponse reply;
    try {
        // The false argument asks for the figures without acknowledging them; that waits until a
        // popup has been shown.
        reply = co_await api->GetCreatorPulseSummary(false);
    } catch (const std::exception& error) {
        Log::Warning(std::string(FetchFailedWarning) + error.what());
        co_return false;
    }
    // Checked before the reply is looked at, so an outdated fetch ends without logging errors
    // nobody is waiting for.
    if (_staticFetchGeneration != generation || !parentHandle) {
        co_return false;
    }
    if (reply.IsError()) {
        Log::Warning("[CreatorPulse] " + reply.ErrorMessage());
        co_return false;
    }
    if (reply.JsonData() == nullptr) {
        Log::Warning("[CreatorPulse] null response");
        co_return false;
    }
    const Hobnook::Backend::Json* backendData = reply.GetData();
    // The backend's JSON is turned into nlohmann's type by way of its text. Without data the value
    // stays null, which is not an object, so the parser below receives nullptr.
    const nlohmann::json data = backendData != nullptr ? nlohmann::json::parse(backendData->dump()) : nlohmann::json();
    UgcCreatorPulseParse::Metrics metrics;
    if (!UgcCreatorPulseParse::TryParse(data.is_object() ? &data : nullptr, &metrics)) {
        Log::Warning(UnparseableWarning);
        co_return false;
    }
    // Leaving before Build means no popup appears and no acknowledgement is sent for figures the
    // creator was not shown.
    if (onlyIfChanged && !metrics.HasAnyDelta()) {
        co_return false;
    }
    // Build dereferences the parent handle, so the handle is tested directly before it.
    if (_staticFetchGeneration != generation || !parentHandle) {
        co_return false;
    }
    GameObject* object = Build(*parentHandle.Get());
    if (object == nullptr) {
        co_return false;
    }
    CreatorPulsePopup* popup = object->GetComponent<CreatorPulsePopup>();
    // Anything that destroyed a creator popup or started another fetch during Build has moved the
    // number. The new object is then destroyed, or it would stay behind under the parent.
    if (popup == nullptr || popup->_destroyed || _staticFetchGeneration != generation) {
        Platform::Engine::Object::Destroy(object);
        co_return false;
    }
    popup->_fetchGeneration = generation;
    // Filling comes before pushing or showing, so the popup opens with the fetched figures and not
    // Build's zeros.
    popup->ApplyMetrics(metrics);
    if (UIManager* manager = UIManager::Existing()) {
        manager->PushPopup(popup, 0);
    } else {
        popup->Show();
    }
    // Pushing or showing may itself have moved the number, so it is compared once more. The task
    // is detached and captures nothing, so it can outlive the popup, and the result is returned
    // without waiting for it.
    if (acknowledge && _staticFetchGeneration == generation) {
        Platform::Async::DetachedTask::Start("creator summary acknowledgement",
                                             [] { return SendAcknowledgementAsync(); });
    }
    co_return true;
}

// Runs detached, so no caller is there to receive an exception; it is caught and logged here. The
// client is looked up afresh because the fetch's pointer is not passed on.
Task<void> CreatorPulsePopup::SendAcknowledgementAsync() {
    // The reply tells the client nothing it needs; a failure leaves the popup as it is.
    try {
        if (LambdaAPI* api = LambdaAPI::Instance()) {
            (void)co_await api->GetCreatorPulseSummary(true);
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[CreatorPulse] acknowledgement failed: ") + error.what());
    }
}

}  // namespace HN::UI::Screens
