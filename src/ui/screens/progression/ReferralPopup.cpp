/*
 * Builds the referral popup in code, fills it from two server calls and hands claiming over to the
 * daily reward popup. Build lays out the widgets, shows a placeholder snapshot and starts a fetch;
 * each reply passes through the static parsing rules into a snapshot, which ApplySnapshot turns
 * into labels, progress bar and reward tracks. The copy button uses the stored code, or joins or
 * starts a fetch when there is none yet. Coroutines and callbacks hold a Handle instead of this
 * and look the popup up again after each wait, because it may be destroyed meanwhile. A generation
 * counter and an account ticket keep late replies from being shown.
 */
#include "ui/screens/progression/ReferralPopup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/BackendAccountTicket.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaJson.h"
#include "backend/LambdaReplyBody.h"
#include "backend/ServerResponse.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/device/IClipboard.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Slider.h"
#include "platform/ui/canvas/Text.h"
#include "save/ReferralStatusParser.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/progression/ProgressionUiKit.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Backend::BackendAccountTicket;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::ReferralStatusParser;
using Hobnook::Save::ReferralStatusSnapshot;
using Hobnook::Telemetry::AnalyticsEvents;
using Json = ReferralPopup::Json;
using Platform::Async::DetachedTask;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Vector2;

// Entries are step, coin, gem. SetInvitedCount draws this table whenever it is given no milestone
// list, so it also stands behind the placeholder and replies without usable milestones.
const std::vector<ReferralPopup::MilestoneReward> ReferralPopup::RewardTable = {
    {1, 0, 5}, {2, 0, 10}, {4, 0, 15}, {10, 0, 20}};

namespace {

// BuildContent places its cards for this width: 34 left margin + 812 card + 34 right margin = 880.
constexpr Vector2 PanelSize{880.0f, 580.0f};
constexpr const char* DailyNoticeHeader = "<b><color=#D26A00>DAILY REWARD</color></b>";

// Returns a reference to the static pointer, so SetClipboard and ResetStatics can assign through
// it. The pointer is borrowed and shared by all popups: whoever installs a clipboard must keep it
// alive until it is replaced or reset.
Platform::Device::IClipboard*& InstalledClipboard() {
    static Platform::Device::IClipboard* clipboard = nullptr;
    return clipboard;
}

void Toast(const char* text) { Utils::SpawnNotification(Loc::Tr(text), ReferralPopup::ToastSeconds); }

// Strips only spaces, tabs, carriage returns and line feeds. Text made of nothing else gives an
// empty string, which callers treat the same as a missing value.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return "";
    }
    // A non-blank character is known to exist here, so last is valid. For "  AB " first is 2 and
    // last is 3, giving a length of 2.
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The result points into object and is valid only while that object lives unchanged. A key holding
// JSON null still gives a non-null pointer, so callers test the type as well.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Reads a whole number and saturates it to the int range instead of wrapping. A missing key, a
// non-number or a fraction gives the fallback: 3.0 reads as 3, 3.5 as the fallback, 5000000000 as
// 2147483647.
int IntOr(const Json& object, const char* key, int fallback) {
    const Json* value = Member(object, key);
    if (value == nullptr || !value->is_number()) {
        return fallback;
    }
    // Must come before the is_number_integer test, which is also true for unsigned values. Read as
    // int64, a number above its maximum would turn negative and clamp to the wrong end.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                     : static_cast<int>(number);
    }
    if (value->is_number_integer()) {
        return static_cast<int>(std::clamp<std::int64_t>(value->get<std::int64_t>(), std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    }
    const double number = value->get<double>();
    // The finite test is needed for infinity, which equals its own floor and would otherwise pass
    // as a whole number.
    if (!std::isfinite(number) || std::floor(number) != number) {
        return fallback;
    }
    // Clamped while still a double, since converting an out-of-range double to int is undefined
    // behaviour.
    return static_cast<int>(
        std::clamp<double>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A missing key, a value that is not a string and a blank string all come back empty, so callers
// need only one test.
std::string TrimmedText(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    return value != nullptr && value->is_string() ? Trim(value->get<std::string>()) : "";
}

// The first code point count characters of UTF-8 text.
std::string FirstCodePoints(std::string_view text, int count) {
    std::size_t end = 0;
    int taken = 0;
    while (end < text.size() && taken < count) {
        ++end;
        // UTF-8 continuation bytes have the form 10xxxxxx, and this loop takes them along with
        // their lead byte so that the cut never splits a character. For a two-byte character end
        // moves by 2 while taken grows by 1.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        ++taken;
    }
    return std::string(text.substr(0, end));
}

// A sliced button with a black caption; the caption through out.
Canvas::Button* CreateCaptionButton(const std::string& name, Canvas::RectTransform* parent, const char* caption,
                                    float fontSize, std::function<void()> onClick, Canvas::Text** label) {
    Canvas::Image* background = HNNineSlice::CreateNineImage(name, parent, ReferralPopup::ButtonArt, 20.0f);
    background->raycastTarget = true;
    auto* button = background->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = background;
    button->onClick.Subscribe(std::move(onClick));
    background->GetGameObject().AddComponent<HNButtonScale>();
    Canvas::RectTransform* rect = &Canvas::RectTransform::Of(background->GetGameObject());
    Canvas::Text* text = ProgressionUiKit::CreateBlackText("Label", rect, caption, fontSize);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(text->GetGameObject()));
    Loc::Bind(text, caption);
    // label is optional: the claim button asks for its caption to rebind it later, the copy button
    // passes nullptr.
    if (label != nullptr) {
        *label = text;
    }
    return button;
}

Canvas::Image* CreateIcon(const std::string& name, Canvas::RectTransform* parent, const char* path) {
    Canvas::Image* icon = HNUIFactory::CreateImage(name, parent, HNUIAssets::LoadSprite(path));
    // The size is given both to the layout and to the rect itself, so the icon is 18 by 18 by
    // either measure.
    HNUIFactory::SetLayoutSize(icon, 18.0f, 18.0f);
    Canvas::RectTransform::Of(icon->GetGameObject()).SetSizeDelta({18.0f, 18.0f});
    return icon;
}

}  // namespace

// ---- pure rules ----

std::string ReferralPopup::DisplayCode(std::string_view code) {
    // Trimming comes before the empty test, so a code of only spaces shows the dash too. "
    // ABCDEFGHIJ" is shown as "ABCDEFG".
    const std::string trimmed = Trim(code);
    return trimmed.empty() ? std::string(NoCode) : FirstCodePoints(trimmed, ShownCodeLength);
}

float ReferralPopup::StepToTrackX(int step, int maxInvites) {
    // Keeps the division below away from zero and gives clamp a valid upper bound. With a maximum
    // of 10, step 4 lands at 4 x 640 / 10 = 256, and step 15 is held at the right end, 640.
    const int maximum = std::max(maxInvites, 1);
    return static_cast<float>(std::clamp(step, 0, maximum)) * TrackWidth / static_cast<float>(maximum);
}

// A bad element is skipped without rejecting the rest of the array. The order of the reply is
// kept, as sorting is left to DrawableMilestones.
std::vector<ReferralPopup::MilestoneReward> ReferralPopup::ParseMilestones(const Json* token) {
    std::vector<MilestoneReward> kept;
    if (token == nullptr || !token->is_array()) {
        return kept;
    }
    for (const Json& element : *token) {
        if (!element.is_object()) {
            continue;
        }
        // Missing numbers become 0 and are then dropped by the test below: {"step":4,"gem":15} is
        // kept as 4, 0, 15, while {"step":3} pays nothing and goes.
        const MilestoneReward milestone{IntOr(element, "step", 0), IntOr(element, "coin", 0),
                                        IntOr(element, "gem", 0)};
        if (milestone.Step >= 1 && (milestone.Coin >= 1 || milestone.Gem >= 1)) {
            kept.push_back(milestone);
        }
    }
    return kept;
}

std::vector<ReferralPopup::MilestoneReward> ReferralPopup::DrawableMilestones(
    const std::vector<MilestoneReward>& milestones) {
    std::vector<MilestoneReward> drawn;
    for (const MilestoneReward& milestone : milestones) {
        // Repeats the parser's filter because SetInvitedCount is public, and a list given to it
        // need not have come from ParseMilestones.
        if (milestone.Step >= 1 && (milestone.Coin > 0 || milestone.Gem > 0)) {
            drawn.push_back(milestone);
        }
    }
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const MilestoneReward& a, const MilestoneReward& b) { return a.Step < b.Step; });
    return drawn;
}

// failure is written only when the result is empty; on success it keeps whatever the caller had in
// it.
std::optional<Json> ReferralPopup::ReadBody(const Json* data, std::string& failure) {
    if (data == nullptr || !data->is_object()) {
        failure = "referral response body empty.";
        return std::nullopt;
    }
    std::optional<Json> body = Hobnook::Backend::LambdaReplyBody::FindStrictPayload(*data);
    if (!body) {
        failure = "referral body unparseable.";
    }
    return body;
}

// Cannot reject a body: each absent or mistyped field takes a default. Numbers are passed on
// without a range check beyond int, so a negative invitedCount stays negative here.
ReferralPopup::StatusFields ReferralPopup::ReadStatusFields(const Json& body) {
    StatusFields fields;
    fields.Code = TrimmedText(body, "myCode");
    fields.InvitedCount = IntOr(body, "invitedCount", 0);
    fields.MaxInvites = IntOr(body, "maxInvites", ReferralStatusParser::DefaultMaxInvites);
    fields.ClaimedCount = IntOr(body, "claimedCount", 0);
    fields.ClaimableCount = IntOr(body, "claimableCount", 0);
    const Json* deprecated = Member(body, "claimReferralDeprecated");
    // Only an explicit JSON false clears the flag. A missing key, null or the string "false" all
    // count as deprecated.
    fields.ClaimDeprecated = deprecated == nullptr || !deprecated->is_boolean() || deprecated->get<bool>();
    fields.Message = TrimmedText(body, "claimReferralMessage");
    if (fields.Message.empty()) {
        // The server's own message wins; claimMode only chooses which default replaces a blank
        // one.
        fields.Message = TrimmedText(body, "claimMode") == "daily_reward_bonus"
                             ? ReferralStatusParser::DefaultDailyClaimNotice
                             : ReferralStatusParser::DefaultClaimMessage;
    }
    fields.Milestones = ParseMilestones(Member(body, "milestones"));
    const Json* daily = Member(body, "dailyReferralBonus");
    const Json* next = Member(body, "nextReward");
    // The first object found decides, even when it has no gem: an empty dailyReferralBonus next to
    // a nextReward of 5 gems gives 0. FetchAsync may still replace the result with the preview
    // amount.
    if (daily != nullptr && daily->is_object()) {
        fields.DailyBonusGem = IntOr(*daily, "gem", 0);
    } else if (next != nullptr && next->is_object()) {
        fields.DailyBonusGem = IntOr(*next, "gem", 0);
    }
    return fields;
}

// The failure text is dropped on purpose of the result: 0 makes FetchAsync keep the bonus from the
// status reply, so an unreadable preview costs nothing else.
int ReferralPopup::ReadBonusPreviewGem(const ServerResponse& reply) {
    if (reply.IsError()) {
        return 0;
    }
    std::string failure;
    const std::optional<Json> body = ReadBody(reply.GetData(), failure);
    if (!body.has_value()) {
        return 0;
    }
    const Json* preview = Member(*body, "dailyReferralBonusPreview");
    return preview != nullptr && preview->is_object() ? IntOr(*preview, "gem", 0) : 0;
}

// ---- the popup ----

void ReferralPopup::SetClipboard(Platform::Device::IClipboard* clipboard) { InstalledClipboard() = clipboard; }

void ReferralPopup::ResetStatics() { InstalledClipboard() = nullptr; }

// The order matters: the content must exist before a snapshot can fill it, and the placeholder
// goes in before the fetch starts so that it cannot overwrite a reply.
GameObject* ReferralPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<ReferralPopup>("ReferralPopup", &parent, PanelSize, false);
    popup->DestroyWhenHidden = true;
    ProgressionUiKit::SkinPanel(*popup, PanelArt, 20.0f);
    popup->BuildContent();
    popup->ApplySnapshot(ReferralStatusParser::EmptyPlaceholder());
    popup->KickRefreshReferralStatus();
    return &popup->GetGameObject();
}

void ReferralPopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    // Button callbacks capture this handle instead of the raw pointer, so a press that arrives
    // after the popup is destroyed finds null and does nothing.
    Handle<ReferralPopup> self(this);

    Canvas::Text* title = ProgressionUiKit::CreateTitleWhite("Title", panel, "Referral Rewards", 42.0f);
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(title->GetGameObject()), 210.0f, 20.0f, 460.0f, 50.0f);
    TitleLabel = title;

    Canvas::Image* card = HNNineSlice::CreateNineImage("CodeCard", panel, CodeCardArt, 20.0f);
    Canvas::RectTransform* cardRect = &Canvas::RectTransform::Of(card->GetGameObject());
    ShopUiKit::PlaceTopLeft(cardRect, 34.0f, 86.0f, 812.0f, 108.0f);
    Canvas::Text* header = ProgressionUiKit::CreateTitleWhite("CodeHeader", cardRect, "Your Invite Code", 22.0f);
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(header->GetGameObject()), 0.0f, 6.0f, 812.0f, 30.0f);
    Canvas::Text* code = ProgressionUiKit::CreateTitleWhite("MyCodeValue", cardRect, NoCode, 34.0f,
                                                            Canvas::TextAlignment::Left);
    // The code is the player's own data, never a key or markup.
    code->richText = false;
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(code->GetGameObject()), 24.0f, 40.0f, 540.0f, 48.0f);
    MyCodeValueLabel = code;
    Canvas::Button* copy = CreateCaptionButton("CopyCodeButton", cardRect, "Copy Code", 24.0f,
                                               [self] {
                                                   if (ReferralPopup* live = self.Get()) {
                                                       live->OnCopyCodePressed();
                                                   }
                                               },
                                               nullptr);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(copy->GetGameObject()), {1.0f, 0.0f}, {204.0f, 48.0f},
                             {-24.0f, 14.0f});
    CopyCodeButton = copy;

    Canvas::Image* progress = HNNineSlice::CreateNineImage("ProgressPanel", panel, ProgressPanelArt, 18.0f);
    Canvas::RectTransform* progressRect = &Canvas::RectTransform::Of(progress->GetGameObject());
    ShopUiKit::PlaceTopLeft(progressRect, 34.0f, 202.0f, 812.0f, 260.0f);
    Canvas::Text* progressTitle = ProgressionUiKit::CreateBlackText(
        "ProgressTitle", progressRect, "Referral Progress (Daily Reward Claim)", 24.0f);
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(progressTitle->GetGameObject()), 0.0f, 6.0f, 812.0f, 30.0f);

    Canvas::RectTransform* row = HNUIFactory::CreateRect("InvitedRow", progressRect);
    ShopUiKit::PlaceTopLeft(row, 0.0f, 38.0f, 812.0f, 28.0f);
    HNUIFactory::AddHLayout(&row->GetGameObject(), 8.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    Canvas::Text* invited = ProgressionUiKit::CreateBlackText("InvitedProgress", row, "0 / 10 friends invited  |", 20.0f);
    HNUIFactory::SetLayoutSize(invited, 260.0f, 28.0f);
    InvitedProgressLabel = invited;
    Canvas::Text* bonus = ProgressionUiKit::CreateBlackText("DailyBonusValue", row, "+0", 20.0f);
    bonus->richText = false;
    HNUIFactory::SetLayoutSize(bonus, 50.0f, 28.0f);
    DailyBonusValueLabel = bonus;
    CreateIcon("DailyBonusGem", row, GemIcon);
    Canvas::Text* perDay = ProgressionUiKit::CreateBlackText("PerDay", row, "/ day", 20.0f);
    HNUIFactory::SetLayoutSize(perDay, 60.0f, 28.0f);

    // The marker track, the bar and the reward track share the same left edge and width, so one x
    // from StepToTrackX lines up on all three. They are centred in the panel: 86 + 640 + 86 = 812.
    // Change them together.
    MilestoneTrack = HNUIFactory::CreateRect("MilestoneTrack", progressRect);
    ShopUiKit::PlaceTopLeft(MilestoneTrack.Get(), 86.0f, 70.0f, TrackWidth, 24.0f);
    Canvas::Slider* bar = ProgressionUiKit::CreateTextureProgressBar("ProgressBar", progressRect, 10.0f);
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(bar->GetGameObject()), 86.0f, 98.0f, TrackWidth, 22.0f);
    ProgressBar = bar;
    RewardTrack = HNUIFactory::CreateRect("RewardTrack", progressRect);
    ShopUiKit::PlaceTopLeft(RewardTrack.Get(), 86.0f, 126.0f, TrackWidth, 52.0f);
    Canvas::Text* notice = ProgressionUiKit::CreateBlackText("ClaimStatus", progressRect, "", 20.0f);
    // Needed for the bold and colour tags that UpdateClaimSection puts in front of the message.
    notice->richText = true;
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(notice->GetGameObject()), 16.0f, 186.0f, 780.0f, 62.0f);
    ClaimStatusLabel = notice;

    Canvas::Text* claimLabel = nullptr;
    Canvas::Button* claim = CreateCaptionButton("ClaimButton", panel, "Open Daily Reward", 20.0f,
                                                [self] {
                                                    if (ReferralPopup* live = self.Get()) {
                                                        live->OnClaimPressed();
                                                    }
                                                },
                                                &claimLabel);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(claim->GetGameObject()), {0.5f, 1.0f}, {240.0f, 48.0f},
                             {0.0f, -474.0f});
    ClaimButton = claim;
    ClaimButtonLabel = claimLabel;

    // Hiding is all the button has to do, because Build sets DestroyWhenHidden.
    CloseButton = ShopUiKit::CreateCloseButton(
        panel,
        [self] {
            if (ReferralPopup* live = self.Get()) {
                live->Hide();
            }
        },
        60.0f, Vector2{-8.0f, -8.0f});
}

// Copies the snapshot into the fields first and redraws afterwards, since UpdateClaimSection reads
// the stored message. The tracks get the built-in table here; a caller with server milestones must
// call SetInvitedCount again afterwards.
void ReferralPopup::ApplySnapshot(const ReferralStatusSnapshot& snapshot) {
    _hasServerReferralCode = snapshot.HasServerCode;
    _claimedCount = snapshot.ClaimedCount;
    _claimableCount = snapshot.ClaimableCount;
    _claimDeprecated = snapshot.ClaimReferralDeprecated;
    _dailyBonusGem = snapshot.DailyBonusGem;
    // An empty message keeps the one already stored, so the claim notice does not go blank.
    if (!snapshot.ClaimReferralMessage.empty()) {
        _claimMessage = snapshot.ClaimReferralMessage;
    }
    SetReferralCode(snapshot.MyCode);
    SetInvitedCount(snapshot.InvitedCount, snapshot.MaxInvites, snapshot.DailyBonusGem, nullptr);
    UpdateClaimSection();
}

// Keeps the whole trimmed code for copying and shortens only the label, so the label text must
// never be used as the code.
void ReferralPopup::SetReferralCode(const std::string& code) {
    _fullReferralCode = Trim(code);
    if (MyCodeValueLabel) {
        MyCodeValueLabel->text = DisplayCode(_fullReferralCode);
    }
}

// Brings the inputs into range, then updates the bar, the labels and the tracks. A null milestones
// pointer selects RewardTable, while an empty list draws no rewards at all.
void ReferralPopup::SetInvitedCount(int invited, int maximum, int dailyBonusGem,
                                    const std::vector<MilestoneReward>* milestones) {
    _dailyBonusGem = std::max(dailyBonusGem, 0);
    _maxInvites = std::max(maximum, 1);
    // Needs _maxInvites to be at least 1 already, or the clamp bounds could cross. 12 invited of
    // 10 is stored as 10, and a maximum of 0 with 3 invited is stored as 1 of 1.
    _invitedCount = std::clamp(invited, 0, _maxInvites);
    if (ProgressBar) {
        // The range goes in before the value, so the value is set against the new maximum.
        ProgressBar->SetRange(0.0f, static_cast<float>(_maxInvites));
        ProgressBar->SetValueWithoutNotify(static_cast<float>(_invitedCount));
    }
    // The binding below captures these copies instead of this, so running it later does not touch
    // the popup. For the same reason it must be bound again after each change.
    const int shownInvited = _invitedCount;
    const int shownMaximum = _maxInvites;
    Loc::BindDynamic(InvitedProgressLabel.Get(), [shownInvited, shownMaximum] {
        return Loc::Tr("%d / %d friends invited  |", {shownInvited, shownMaximum});
    });
    if (DailyBonusValueLabel) {
        DailyBonusValueLabel->text = "+" + std::to_string(_dailyBonusGem);
    }
    RefreshTracks(milestones != nullptr ? *milestones : RewardTable);
}

// Rebuilds both tracks from nothing. _maxInvites must be up to date before the call, because the
// positions are computed from it.
void ReferralPopup::RefreshTracks(const std::vector<MilestoneReward>& milestones) {
    for (GameObject* item : _trackItems) {
        if (item != nullptr) {
            Platform::Engine::Object::DestroyImmediate(item);
        }
    }
    // Cleared right after the destruction, as the raw pointers no longer lead to live objects.
    // Doing this before the early return also makes DrawnMarkers empty when there is no track to
    // draw on.
    _trackItems.clear();
    _drawnMarkers.clear();
    if (!MilestoneTrack || !RewardTrack) {
        return;
    }
    for (const MilestoneReward& milestone : DrawableMilestones(milestones)) {
        // With 10 invites the built-in steps 1, 2, 4 and 10 land at 64, 128, 256 and 640.
        const float x = StepToTrackX(milestone.Step, _maxInvites);
        const std::string step = std::to_string(milestone.Step);
        Canvas::Text* marker = ProgressionUiKit::CreateBlackText("Marker_" + step, MilestoneTrack.Get(), step, 17.0f);
        HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(marker->GetGameObject()), {0.0f, 0.5f}, {24.0f, 20.0f},
                                 {x, 0.0f});
        Canvas::RectTransform* group = HNUIFactory::CreateRect("Reward_" + step, RewardTrack.Get());
        // Uses the marker's x, so the reward sits under its step. At 10 invites neighbouring steps
        // are 64 apart, exactly the width of one group.
        HNUIFactory::SetAnchored(group, {0.0f, 0.5f}, {64.0f, 24.0f}, {x, 8.0f});
        HNUIFactory::AddHLayout(&group->GetGameObject(), 2.0f, Canvas::Padding{},
                                Canvas::ChildAlignment::MiddleCenter, false);
        if (milestone.Coin > 0) {
            CreateIcon("Coin", group, CoinIcon);
            Canvas::Text* coins =
                ProgressionUiKit::CreateBlackText("CoinAmount", group, "+" + std::to_string(milestone.Coin), 17.0f);
            HNUIFactory::SetLayoutSize(coins, 30.0f, 24.0f);
        }
        if (milestone.Gem > 0) {
            CreateIcon("Gem", group, GemIcon);
            Canvas::Text* gems =
                ProgressionUiKit::CreateBlackText("GemAmount", group, "+" + std::to_string(milestone.Gem), 17.0f);
            HNUIFactory::SetLayoutSize(gems, 30.0f, 24.0f);
        }
        // Both roots are recorded so that the next refresh removes them; the icons and amounts are
        // children of the group and go with it.
        _trackItems.push_back(&marker->GetGameObject());
        _trackItems.push_back(&group->GetGameObject());
        _drawnMarkers.emplace_back(milestone.Step, x);
    }
}

std::vector<std::pair<int, float>> ReferralPopup::DrawnMarkers() const { return _drawnMarkers; }

void ReferralPopup::UpdateClaimSection() {
    // Captured by value, so the binding does not read the popup and shows a new message only after
    // this method runs again.
    const std::string message = _claimMessage;
    Loc::BindDynamic(ClaimStatusLabel.Get(), [message] {
        return std::string(DailyNoticeHeader) + "\n" +
               Loc::Tr(message.empty() ? std::string(ReferralStatusParser::DefaultDailyClaimNotice) : message);
    });
    if (ClaimButton) {
        // The button follows _isClaimInFlight only here, so code that changes the flag has to call
        // this method afterwards.
        ClaimButton->interactable = !_isClaimInFlight;
    }
    if (ClaimButtonLabel) {
        Loc::Bind(ClaimButtonLabel.Get(), "Open Daily Reward");
    }
}

void ReferralPopup::SetCopyInteractable(bool interactable) {
    if (CopyCodeButton) {
        CopyCodeButton->interactable = interactable;
    }
}

// A missing API, an error reply and an unreadable body share one flag, so only the first of them
// is logged until a successful fetch clears it.
void ReferralPopup::WarnOnce(const std::string& text) {
    if (_didWarnReferralFetchError) {
        return;
    }
    Log::Warning("[ReferralPopup] " + text);
    _didWarnReferralFetchError = true;
}

// Callers share one task: while a fetch is running they all get that one, and only a completed or
// absent task leads to a new request.
Task<void> ReferralPopup::RefreshReferralStatusAsync() {
    if (!_hydrateTask.has_value() || _hydrateTask->IsCompleted()) {
        _hydrateTask = FetchAsync(Handle<ReferralPopup>(this));
    }
    return *_hydrateTask;
}

void ReferralPopup::KickRefreshReferralStatus() {
    DetachedTask::Start("ReferralPopup.RefreshStatus", RefreshReferralStatusAsync());
}

// Turns a missing API, a standard exception or an unreadable reply into 0, so a failed preview
// cannot spoil the status fetch that awaits it.
Task<int> ReferralPopup::FetchDailyReferralBonusGemAsync(LambdaAPI* api) {
    if (api == nullptr) {
        co_return 0;
    }
    int gem = 0;
    try {
        const ServerResponse reply = co_await api->CanReceiveDailyReward();
        gem = ReadBonusPreviewGem(reply);
    } catch (const std::exception& error) {
        Log::Warning(std::string("[ReferralPopup] daily bonus preview failed: ") + error.what());
        gem = 0;
    }
    co_return gem;
}

// Static and given a handle, because the popup may be destroyed at any co_await. The raw pointer
// is good only until the next wait and is fetched again after it.
Task<void> ReferralPopup::FetchAsync(Handle<ReferralPopup> self) {
    ReferralPopup* popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    if (popup->_isFetchingReferral) {
        // Another fetch runs: wait for it and keep its result.
        while (self.Get() != nullptr && self.Get()->_isFetchingReferral) {
            // Checks once per frame. The loop also ends when the popup is destroyed, as the handle
            // then gives null.
            co_await Platform::Async::NextFrame();
        }
        co_return;
    }
    // Set before the first wait, so a second fetch that starts meanwhile sees it. From here on the
    // way out must pass the cleanup at the end, or the flag would stay set.
    popup->_isFetchingReferral = true;
    // Remembers this fetch's number. A later fetch or OnDestroy raises the counter, and the
    // comparisons after each wait then fail.
    const std::int32_t gen = ++popup->_hydrateGen;
    popup->SetCopyInteractable(false);
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        popup->WarnOnce("LambdaAPI missing \xE2\x80\x94 keeping empty placeholder.");
    } else {
        try {
            // The code and counts are the asking player's: after a sign-out or another sign-in
            // they must not show (and be copied) under someone else.
            const BackendAccountTicket asked = BackendAccountTicket::OfCurrent();
            // The ticket is taken before this wait, so an account change during the request is
            // noticed when the reply arrives.
            const ServerResponse reply = co_await api->GetReferralStatus();
            popup = self.Get();
            // A reply that fails any of these tests is dropped without a warning: it is out of
            // date, not an error.
            if (popup != nullptr && popup->_hydrateGen == gen && asked.IsStillCurrent()) {
                std::string failure;
                std::optional<Json> body;
                if (reply.IsError()) {
                    failure = "getReferralStatus failed: " + reply.ErrorMessage();
                } else {
                    body = ReadBody(reply.GetData(), failure);
                }
                if (!body.has_value()) {
                    popup->WarnOnce(failure);
                } else {
                    StatusFields fields = ReadStatusFields(*body);
                    // Nothing has been shown yet, so the status and the bonus appear together.
                    // This is a second wait, and the same three tests have to be made again after
                    // it.
                    const int preview = co_await FetchDailyReferralBonusGemAsync(LambdaAPI::Instance());
                    popup = self.Get();
                    if (popup != nullptr && popup->_hydrateGen == gen && asked.IsStillCurrent()) {
                        // 0 can mean either no bonus or a failed preview, so only a positive
                        // amount replaces the status value. With 5 from the status, a preview of 0
                        // leaves 5 and a preview of 8 gives 8.
                        if (preview >= 1) {
                            fields.DailyBonusGem = preview;
                        }
                        const ReferralStatusSnapshot snapshot = ReferralStatusParser::FromFields(
                            fields.Code, fields.InvitedCount, fields.MaxInvites, fields.DailyBonusGem,
                            fields.ClaimedCount, fields.ClaimableCount, fields.ClaimDeprecated, fields.Message);
                        popup->ApplySnapshot(snapshot);
                        if (!fields.Milestones.empty()) {
                            // ApplySnapshot has just drawn the built-in table, so the tracks are
                            // drawn again with the server's milestones. The counts come from the
                            // snapshot, to match what was applied.
                            popup->SetInvitedCount(snapshot.InvitedCount, snapshot.MaxInvites, snapshot.DailyBonusGem,
                                                   &fields.Milestones);
                        }
                        // Cleared only after a status was applied, so a new run of failures is
                        // logged again.
                        popup->_didWarnReferralFetchError = false;
                    }
                }
            }
        } catch (const std::exception& error) {
            // Logged each time, outside the WarnOnce limit. Catching it here lets control reach
            // the cleanup below.
            Log::Warning(std::string("[ReferralPopup] hydrate exception: ") + error.what());
        }
    }
    // Reached after success, failure, a stale reply or a caught exception alike. Without it the
    // copy button would stay disabled and later fetches would wait on the flag.
    if (ReferralPopup* live = self.Get()) {
        live->_isFetchingReferral = false;
        live->SetCopyInteractable(true);
    }
}

void ReferralPopup::OnCopyCodePressed() {
    // Both tests are needed: a non-empty code counts only if the snapshot marked it as coming from
    // the server. Otherwise the copy waits for a refresh.
    if (_hasServerReferralCode && !_fullReferralCode.empty()) {
        CopyCode();
        return;
    }
    Handle<ReferralPopup> self(this);
    DetachedTask::Start("ReferralPopup.CopyCode", [self] { return CopyAfterRefreshAsync(self); });
}

Task<void> ReferralPopup::CopyAfterRefreshAsync(Handle<ReferralPopup> self) {
    ReferralPopup* popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetCopyInteractable(false);
    // Joins the fetch already running, if there is one. The local task keeps the wait independent
    // of _hydrateTask, which OnDestroy resets.
    const Task<void> running = popup->RefreshReferralStatusAsync();
    co_await running;
    popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetCopyInteractable(true);
    // The awaited task carries no result, so success is judged by the state the fetch left behind.
    if (!popup->_hasServerReferralCode || popup->_fullReferralCode.empty()) {
        Toast(CopyFailedToast);
        AnalyticsEvents::TrackReferralCodeCopied(false, popup->_invitedCount);
        co_return;
    }
    popup->CopyCode();
}

// Callers have already checked that there is a server code. The length in the log line counts
// bytes, not characters.
void ReferralPopup::CopyCode() {
    Platform::Device::IClipboard* clipboard = InstalledClipboard();
    if (clipboard == nullptr) {
        Log::Warning("[ReferralPopup] no clipboard to copy the referral code to");
        Toast(CopyFailedToast);
        AnalyticsEvents::TrackReferralCodeCopied(false, _invitedCount);
        return;
    }
    clipboard->SetText(_fullReferralCode);
    AnalyticsEvents::TrackReferralCodeCopied(true, _invitedCount);
    Toast(CopiedToast);
    // The code itself never reaches the log.
    Log::Info("[ReferralPopup] Referral code copied (len=" + std::to_string(_fullReferralCode.size()) + ")");
}

// Opens the daily reward popup and keeps the claim button disabled until that popup closes. The
// toast and ClaimRequested come first, so they happen even when the popup is already on top or
// cannot be opened.
void ReferralPopup::OnClaimPressed() {
    if (_isClaimInFlight) {
        return;
    }
    // Built only to read the deprecated flag, which decides about a log line; the route to the
    // daily popup is the same either way.
    const ReferralStatusSnapshot status =
        ReferralStatusParser::FromFields(_fullReferralCode, _invitedCount, _maxInvites, _dailyBonusGem, _claimedCount,
                                         _claimableCount, _claimDeprecated, _claimMessage);
    if (!status.ClaimReferralDeprecated) {
        Log::Warning("[ReferralPopup] claim not deprecated but client only routes to Daily");
    }
    Toast(ClaimToast);
    ClaimRequested.Raise();
    UIManager* manager = UIManager::Existing();
    if (manager != nullptr) {
        const BasePopupPanel* top = manager->TopPopup();
        // Already on top: nothing is pushed and the in-flight flag stays clear, so the button
        // remains usable.
        if (top != nullptr && top->GetGameObject().Name() == DailyRewardPopupKey) {
            return;
        }
    }
    // Set before the builder runs, so another press during the opening returns at the first test.
    _isClaimInFlight = true;
    UpdateClaimSection();
    bool opened = false;
    try {
        const auto& builders = HNUIScreenRegistry::DiscoverBuilders();
        const auto builder = builders.find(DailyRewardPopupKey);
        if (manager != nullptr && builder != builders.end() && manager->PopupRoot() != nullptr) {
            GameObject* built = builder->second(*manager->PopupRoot());
            BasePopupPanel* daily = built != nullptr ? built->GetComponent<BasePopupPanel>() : nullptr;
            if (daily != nullptr) {
                // Releases any earlier subscription before its handle and token are overwritten;
                // afterwards it could no longer be removed.
                DropDailyHandler();
                _openedDaily = Handle<BasePopupPanel>(daily);
                Handle<ReferralPopup> self(this);
                // Subscribed before the push, so a close that happens during PushPopup still
                // reaches OnDailyClosed.
                _dailyClosedToken = daily->Closed.Subscribe([self] {
                    if (ReferralPopup* live = self.Get()) {
                        live->OnDailyClosed();
                    }
                });
                manager->PushPopup(daily, 0);
                // With opened true the in-flight flag stays set past the end of this method, and
                // OnDailyClosed clears it.
                opened = true;
            } else if (built != nullptr) {
                // The builder made an object without a popup panel, so it cannot be pushed and is
                // removed instead of being left under the popup root.
                Platform::Engine::Object::Destroy(built);
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[ReferralPopup] open Daily failed: ") + error.what());
    }
    // Covers a missing manager, builder or popup root, an unusable object and a caught exception:
    // the button is enabled again so the player can retry.
    if (!opened) {
        _isClaimInFlight = false;
        UpdateClaimSection();
    }
}

// A token of 0 means no subscription. If the daily popup is already gone there is nothing to
// unsubscribe from, but handle and token are cleared all the same, so a repeated call does
// nothing.
void ReferralPopup::DropDailyHandler() {
    if (BasePopupPanel* daily = _openedDaily.Get(); daily != nullptr && _dailyClosedToken != 0) {
        daily->Closed.Unsubscribe(_dailyClosedToken);
    }
    _openedDaily = Handle<BasePopupPanel>();
    _dailyClosedToken = 0;
}

// Runs from the daily popup's Closed event and removes its own subscription first, so it serves
// one opening only.
void ReferralPopup::OnDailyClosed() {
    DropDailyHandler();
    _isClaimInFlight = false;
    UpdateClaimSection();
}

void ReferralPopup::OnDestroy() {
    _hydrateTask.reset();
    // Makes a fetch that is still waiting fail its generation test, so its reply is not applied to
    // a popup being torn down.
    ++_hydrateGen;
    // Must happen while the handle and token are still known, or the daily popup would keep a
    // callback for this one.
    DropDailyHandler();
    _isClaimInFlight = false;
    BasePopupPanel::OnDestroy();
}

}  // namespace HN::UI::Screens
