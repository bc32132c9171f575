/*
 * Shows the signed-in player's daily missions and lets a completed one be claimed for coins or
 * gems. Build fills the template and starts a detached fetch, whose parsed rows go through
 * SetMissions into two parallel lists, one of row elements and one of mission data. Pressing a
 * reward button takes a process-wide ticket, locks the buttons, sends the claim, pays the wallet
 * on success and ends in FinishClaim, which releases the ticket and fetches again. Both coroutines
 * hold a Handle and compare generations after their await, since the popup may be destroyed or
 * refreshed while a reply is pending.
 */
#include "ui/screens/progression/DailyMissionPopup.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/BackendAccountTicket.h"
#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "backend/WalletReconciler.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "profile/UserData.h"
#include "save/RewardGrantAnimGuard.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/shop/WalletRewardFlight.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
namespace Doc = Platform::UI::Document;
using Hobnook::Backend::BackendAccountTicket;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::WalletReconciler;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::DailyMissionParser;
using Hobnook::Save::DailyMissionSnapshot;
using Hobnook::Save::DailyMissionsListSnapshot;
using Hobnook::Save::UserData;
using Platform::Async::DetachedTask;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

// Which claim holds the process-wide claim flag (0: none). Only the claim's
// own settling clears it, even when its popup is gone, so no second claim
// can start while a reply may still pay the first.
struct GlobalClaim {
    std::uint64_t holder = 0;
    // Grows by one per claim, so the first ticket is 1 and 0 stays free to mean "no claim".
    std::uint64_t lastTicket = 0;
};

// The function-local static is built on first use, so it depends on no start-up order.
GlobalClaim& Global() {
    static GlobalClaim claim;
    return claim;
}

void Toast(const char* text) { Utils::SpawnNotification(Loc::Tr(text), DailyMissionPopup::ToastSeconds); }

// Joins the mission's own flags with both locks, this popup's running claim and the process-wide
// one. Rows rebuilt while a claim runs therefore follow the same rule that OnMissionClaimPressed
// applies to a press.
bool MayClaim(const DailyMissionPopup::MissionData& mission, const std::string& claimingId) {
    return DailyMissionParser::MayStartMissionClaim(mission.MissionId, mission.Completed, mission.Claimed, claimingId,
                                                    DailyMissionPopup::GlobalClaimInFlight());
}

}  // namespace

// What one claim needs after its popup may be gone.
struct DailyMissionPopup::ClaimState {
    std::string missionId;
    // The popup's generation at the press; once _opGen has moved on, the claim no longer touches
    // the screen.
    std::int32_t gen = 0;
    // Matched against both the global holder and the popup's _claimTicket, so a claim releases
    // nothing but its own locks.
    std::uint64_t ticket = 0;
    Doc::Element* source = nullptr;
    // The source is a raw pointer into a row that a refresh may remove, so this token has to be
    // checked before the pointer is used.
    std::weak_ptr<const bool> sourceLife;
    // The player at the time of the press; the reward is paid only while the same object is still
    // the current user.
    std::shared_ptr<UserData> user;
};

DailyMissionPopup::MissionData DailyMissionPopup::MissionData::From(const DailyMissionSnapshot& snapshot) {
    // The values are matched by position, so their order must follow the field order of
    // MissionData; swapping two ints here or there would still compile.
    return MissionData{snapshot.MissionId,      snapshot.Title,        snapshot.Progress,
                       snapshot.Target,         snapshot.RewardCurrency, snapshot.RewardAmount,
                       snapshot.Completed,      snapshot.Claimed,      snapshot.Order};
}

bool DailyMissionPopup::GlobalClaimInFlight() { return Global().holder != 0; }

// Drops the holder but keeps lastTicket. If claim 4 is pending at the reset and claim 5 starts
// afterwards, FinishClaim for 4 finds holder 5 and leaves it alone; restarted numbering could make
// the two look the same.
void DailyMissionPopup::ResetStatics() { Global().holder = 0; }

GameObject* DailyMissionPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateToolkit<DailyMissionPopup>("DailyMissionPopup", &parent, TemplateName);
    // Has to come first: it fills the label and list pointers that the loading state and the
    // refresh work on.
    popup->BuildContent();
    popup->SetLoadingState(true, LoadingText);
    popup->StartRefresh();
    return &popup->GetGameObject();
}

void DailyMissionPopup::BuildContent() {
    Doc::Element* panel = MainPanel();
    if (panel == nullptr) {
        return;
    }
    ToolkitPopupView::Skin(panel, PanelArt);
    ToolkitPopupView::Skin(panel->Q("ListFrame"), FrameArt);
    TitleLabel = panel->Q<Doc::Label>("Title");
    SubtitleLabel = panel->Q<Doc::Label>("Subtitle");
    DailyKeyLabel = panel->Q<Doc::Label>("DailyKey");
    LoadingLabel = panel->Q<Doc::Label>("Loading");
    Bind(TitleLabel, "Daily Missions");
    Bind(SubtitleLabel, "Complete 3 random missions of the day");
    Bind(DailyKeyLabel, "Today");
    if (auto* list = panel->Q<Doc::ScrollView>("Missions")) {
        _missionList = list;
        MissionContainer = list->ContentContainer();
    }
    CloseButton = panel->Q<Doc::Button>("Close");
    // The button callback keeps a Handle and looks the popup up on each click, so it does nothing
    // once the popup is gone.
    Handle<DailyMissionPopup> self(this);
    ToolkitPopupView::IconButton(CloseButton, CloseArt, CloseIcon, [self] {
        if (DailyMissionPopup* live = self.Get()) {
            live->Hide();
        }
    });
}

// The label and the list are shown in turn, never together. Failure and "no missions" texts
// therefore also pass true, although nothing is loading then; false reveals the list. An empty
// message falls back to the loading text.
void DailyMissionPopup::SetLoadingState(bool isLoading, const std::string& message) {
    ToolkitPopupView::Visible(LoadingLabel, isLoading);
    Bind(LoadingLabel, message.empty() ? std::string(LoadingText) : message);
    ToolkitPopupView::Visible(_missionList, !isLoading);
}

void DailyMissionPopup::SetDailyKey(const std::string& key) {
    _dailyKey = key;
    if (_dailyKey.empty()) {
        Bind(DailyKeyLabel, "Today");
        return;
    }
    // The callback captures a copy of the key rather than this, so it does not depend on the
    // popup's lifetime or on a later key.
    const std::string shown = _dailyKey;
    BindDynamic(DailyKeyLabel, [shown] { return Loc::Tr("Date: ") + shown; });
}

// This check only avoids a needless task. The flag itself is set inside RefreshFromServerAsync,
// which checks it again when it runs.
void DailyMissionPopup::StartRefresh() {
    if (_isFetching) {
        return;
    }
    Handle<DailyMissionPopup> self(this);
    DetachedTask::Start("DailyMissionPopup.Refresh", [self] { return RefreshFromServerAsync(self); });
}

Task<void> DailyMissionPopup::RefreshFromServerAsync(Handle<DailyMissionPopup> self) {
    DailyMissionPopup* popup = self.Get();
    if (popup == nullptr || popup->_isFetching) {
        co_return;
    }
    popup->_isFetching = true;
    // A new generation makes results that carry an earlier number fail IsAlive. There is no
    // suspension between the check of _isFetching and this line, so two fetches cannot both get
    // past it.
    const std::int32_t gen = ++popup->_opGen;
    popup->SetLoadingState(true, LoadingText);

    LambdaAPI* api = LambdaAPI::Instance();
    std::optional<ServerResponse> reply;
    // Holds the exception text so that failures are handled below together with the other
    // outcomes. If what() is empty, the missing reply still leads to the failure branch.
    std::string thrown;
    // Missions are the asking player's: a list that lands after a sign-out or another sign-in
    // must not be shown (and claimed from) under someone else.
    const BackendAccountTicket asked = BackendAccountTicket::OfCurrent();
    if (api != nullptr) {
        try {
            reply = co_await api->GetDailyMissions();
        } catch (const std::exception& error) {
            thrown = error.what();
        } catch (...) {
            thrown = "unknown error";
        }
    }
    // The pointer from before the await may be dangling by now, so the popup is looked up again
    // and its generation compared.
    popup = self.Get();
    const bool alive = popup != nullptr && popup->IsAlive(gen);
    // Tested before the outcomes below, so that neither an error toast nor a list meant for the
    // previous sign-in appears. Without a client nothing was awaited, and the next branch handles
    // that case.
    if (api != nullptr && !asked.IsStillCurrent()) {
        Log::Info("[DailyMissionPopup] getDailyMissions reply came after its sign-in ended; nothing shown");
    } else if (api == nullptr) {
        if (alive) {
            popup->SetLoadingState(true, CannotLoadText);
        }
    } else if (!thrown.empty()) {
        Log::Warning("[DailyMissionPopup] getDailyMissions threw: " + thrown);
        if (alive) {
            Toast(LoadFailedToast);
            popup->SetLoadingState(true, CannotLoadText);
        }
    } else if (alive) {
        // Covers reading the reply and building the rows, so an exception from either becomes a
        // message on screen and the _isFetching reset below is still reached.
        try {
            if (!reply.has_value() || reply->IsError()) {
                Log::Warning("[DailyMissionPopup] getDailyMissions failed: " +
                             (reply.has_value() ? reply->ErrorMessage() : std::string("null")));
                Toast(LoadFailedToast);
                popup->SetLoadingState(true, CannotLoadText);
            } else {
                DailyMissionsListSnapshot snapshot;
                std::vector<std::string> skipped;
                const bool valid = TryParseListPayload(reply->JsonData(), snapshot, &skipped);
                // Logged before validity is judged, so the reasons also show up when every row was
                // refused and the list as a whole is rejected.
                for (const std::string& reason : skipped) {
                    Log::Warning("[DailyMissionPopup] mission row skipped (" + reason + ")");
                }
                if (!valid || !snapshot.HasValidPayload) {
                    Log::Warning("[DailyMissionPopup] mission payload empty/invalid");
                    // An unreadable reply says nothing about the day: a list
                    // already on screen stays as it was.
                    if (popup->_missions.empty()) {
                        popup->SetLoadingState(true, NoMissionsText);
                    } else {
                        popup->SetLoadingState(false, "");
                    }
                } else {
                    popup->SetDailyKey(snapshot.DailyKey);
                    std::vector<MissionData> missions;
                    missions.reserve(snapshot.Missions.size());
                    for (const DailyMissionSnapshot& mission : snapshot.Missions) {
                        missions.push_back(MissionData::From(mission));
                    }
                    popup->SetMissions(missions);
                }
            }
        } catch (const std::exception& error) {
            Log::Warning(std::string("[DailyMissionPopup] hydrate exception: ") + error.what());
            popup->SetLoadingState(true, CannotLoadText);
        }
    }
    // Reached on every outcome and independent of the generation. If the flag stayed set,
    // StartRefresh would return at once from then on.
    if (DailyMissionPopup* live = self.Get()) {
        live->_isFetching = false;
    }
}

// Empties both lists together, because _rows[i] and _missions[i] must describe the same mission.
void DailyMissionPopup::ClearRows() {
    for (Doc::Element* row : _rows) {
        if (row != nullptr && row->Parent() != nullptr) {
            row->Parent()->Remove(row);
        }
    }
    _rows.clear();
    _missions.clear();
}

void DailyMissionPopup::SetMissions(const std::vector<MissionData>& missions) {
    ClearRows();
    std::vector<DailyMissionSnapshot> kept;
    for (const MissionData& mission : missions) {
        if (mission.MissionId.empty()) {
            continue;
        }
        // The method is public, so its input passes through the same parser rules as server rows.
        // What the parser returns is shown, not the caller's values.
        std::optional<DailyMissionSnapshot> normalised = DailyMissionParser::FromMissionFields(
            mission.MissionId, mission.Title, mission.Progress, mission.Target, mission.RewardCurrency,
            mission.RewardAmount, mission.Completed, mission.Claimed, mission.Order);
        if (normalised.has_value()) {
            kept.push_back(std::move(*normalised));
        }
    }
    // The comparison works like strcmp, negative meaning a goes first. A stable sort keeps
    // missions that compare equal in their incoming order, so the list does not shuffle between
    // refreshes.
    std::stable_sort(kept.begin(), kept.end(), [](const DailyMissionSnapshot& a, const DailyMissionSnapshot& b) {
        return DailyMissionParser::CompareMissions(a, b) < 0;
    });
    for (const DailyMissionSnapshot& mission : kept) {
        BuildMissionRow(MissionData::From(mission));
    }
    // Judged by the rows that were really built: if all were dropped, or the row template was
    // unavailable, the message replaces an empty list.
    if (_missions.empty()) {
        SetLoadingState(true, NoMissionsText);
    } else {
        SetLoadingState(false, "");
    }
}

void DailyMissionPopup::BuildMissionRow(const MissionData& mission) {
    Doc::Element* row = ToolkitPopupView::Template(RowTemplateName, MissionContainer);
    // Returns before either list grows, so a row without a template leaves the lists aligned.
    if (row == nullptr) {
        return;
    }
    row->SetName("Mission_" + mission.MissionId);
    ToolkitPopupView::Skin(row->Q("Row"), FrameArt);
    if (auto* title = row->Q<Doc::Label>("Title")) {
        // Titles come from the server: shown as written, never as markup.
        title->SetRichText(false);
        title->SetText(mission.Title);
    }
    const int progress = mission.Progress;
    // Keeps the shown divisor at 1 or more: progress 0 with target 0 reads "0/1".
    const int target = std::max(mission.Target, 1);
    BindDynamic(row->Q<Doc::Label>("Progress"), [progress, target] {
        return Loc::Tr("Progress: ") + std::to_string(progress) + "/" + std::to_string(target);
    });
    auto* reward = row->Q<Doc::Button>("Reward");
    ToolkitPopupView::Skin(reward, RewardArt);
    Doc::Element* icon = row->Q("RewardIcon");
    if (auto* image = dynamic_cast<Doc::Image*>(icon)) {
        // Any currency other than exactly "coin" gets the gem icon.
        image->SetSource(mission.RewardCurrency == "coin" ? CoinIcon : GemIcon);
    }
    if (auto* amount = row->Q<Doc::Label>("Amount")) {
        amount->SetText(std::to_string(std::max(mission.RewardAmount, 0)));
    }
    if (reward != nullptr) {
        // Uses the lock-aware check, because a refresh can rebuild rows while a claim is pending,
        // and a fresh button must not come up enabled then.
        reward->SetEnabled(MayClaim(mission, _claimingMissionId));
        reward->SetTooltip(mission.Claimed ? Loc::Tr("Claimed Today") : mission.Title);
        Handle<DailyMissionPopup> self(this);
        // The id is captured by value since the mission reference ends with this call. The click
        // passes the icon along as the place the reward flies from.
        const std::string id = mission.MissionId;
        reward->Clicked.Subscribe([self, id, icon] {
            if (DailyMissionPopup* live = self.Get()) {
                live->OnMissionClaimPressed(id, icon);
            }
        });
    }
    // Pushed as a pair; RestoreRewardButtons relies on equal indexes in the two lists.
    _missions.push_back(mission);
    _rows.push_back(row);
}

void DailyMissionPopup::SetAllRewardButtons(bool enabled) {
    for (Doc::Element* row : _rows) {
        if (auto* reward = row->Q<Doc::Button>("Reward")) {
            reward->SetEnabled(enabled);
        }
    }
}

// Undoes SetAllRewardButtons(false) row by row, from the stored flags instead of enabling
// everything. A mission that ClaimAsync has just marked as claimed is thus judged by its new
// state.
void DailyMissionPopup::RestoreRewardButtons() {
    for (std::size_t i = 0; i < _rows.size() && i < _missions.size(); ++i) {
        const MissionData& mission = _missions[i];
        if (auto* reward = _rows[i]->Q<Doc::Button>("Reward")) {
            reward->SetEnabled(!mission.MissionId.empty() &&
                               DailyMissionParser::CanClaimMission(mission.Completed, mission.Claimed));
        }
    }
}

// The flags are read from _missions rather than taken from the button, so a click that was queued
// before the buttons were disabled is still refused. An id not in the list counts as not
// completed.
void DailyMissionPopup::OnMissionClaimPressed(const std::string& missionId, Doc::Element* source) {
    bool completed = false;
    bool claimed = false;
    for (const MissionData& mission : _missions) {
        if (mission.MissionId == missionId) {
            completed = mission.Completed;
            claimed = mission.Claimed;
            break;
        }
    }
    if (!DailyMissionParser::MayStartMissionClaim(missionId, completed, claimed, _claimingMissionId,
                                                  GlobalClaimInFlight())) {
        return;
    }
    // Checked before any lock is taken, so an offline press leaves nothing to undo.
    if (LambdaAPI::Instance() == nullptr) {
        Toast(OfflineToast);
        return;
    }
    // Shared with the coroutine, so the data outlives both this call and the popup.
    auto claim = std::make_shared<ClaimState>();
    claim->missionId = missionId;
    claim->gen = _opGen;
    claim->ticket = ++Global().lastTicket;
    claim->source = source;
    if (source != nullptr) {
        claim->sourceLife = source->LifeToken();
    }
    claim->user = UserData::CurrentUser();
    MissionClaimRequested.Raise(missionId);

    // The three locks are set before the task starts: the id blocks this popup, the ticket ties it
    // to this claim, and the holder blocks other popups. FinishClaim clears them in the same task.
    _claimingMissionId = missionId;
    _claimTicket = claim->ticket;
    Global().holder = claim->ticket;
    SetAllRewardButtons(false);
    // Keeps the player from closing the popup with this button while the reply is pending;
    // FinishClaim enables it again.
    if (CloseButton != nullptr) {
        CloseButton->SetEnabled(false);
    }
    Handle<DailyMissionPopup> self(this);
    DetachedTask::Start("DailyMissionPopup.Claim", [self, claim] { return ClaimAsync(self, claim); });
}

Task<void> DailyMissionPopup::ClaimAsync(Handle<DailyMissionPopup> self, std::shared_ptr<ClaimState> claim) {
    LambdaAPI* api = LambdaAPI::Instance();
    std::optional<ServerResponse> reply;
    std::string thrown;
    try {
        // The press already checked the client, but the task looks it up anew. Throwing leads a
        // missing client into the same failure path as a failed call, so the locks are still
        // released.
        if (api == nullptr) {
            throw std::runtime_error("backend client gone");
        }
        reply = co_await api->ClaimDailyMissionReward(claim->missionId);
    } catch (const std::exception& error) {
        thrown = error.what();
    } catch (...) {
        thrown = "unknown error";
    }
    try {
        DailyMissionPopup* popup = self.Get();
        const bool alive = popup != nullptr && popup->IsAlive(claim->gen);
        if (!thrown.empty()) {
            Log::Warning("[DailyMissionPopup] claim threw: " + thrown);
            if (alive) {
                Toast(ClaimFailedToast);
            }
        } else if (!reply.has_value() || reply->IsError()) {
            Log::Warning("[DailyMissionPopup] claim mission failed - " +
                         (reply.has_value() ? reply->ErrorMessage() : std::string("unknown_error")));
            if (alive) {
                Toast(ClaimFailedToast);
            }
        } else {
            int coin = 0;
            int gem = 0;
            // An unreadable reward does not fail the claim, as the server has accepted it. With 0
            // and 0, ApplyClaimWallet uses the balance in the reply or else starts a wallet
            // re-read.
            if (!TryParseClaimReward(reply->JsonData(), claim->missionId, coin, gem)) {
                coin = 0;
                gem = 0;
            }
            Hobnook::Telemetry::AnalyticsEvents::TrackDailyMissionClaimed(claim->missionId, coin, gem);
            // Runs whether or not the popup is alive, since the reward belongs to the player and
            // not to the screen.
            ApplySuccessfulMissionWallet(reply->JsonData(), coin, gem, *claim, self);
            // Looked up again because the wallet change ran code outside this method in the
            // meantime.
            popup = self.Get();
            if (popup != nullptr && popup->IsAlive(claim->gen)) {
                for (MissionData& mission : popup->_missions) {
                    if (mission.MissionId == claim->missionId) {
                        // Marked locally before FinishClaim restores the buttons, so this mission
                        // is already claimed on screen before the new list arrives.
                        mission.Completed = true;
                        mission.Claimed = true;
                        break;
                    }
                }
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[DailyMissionPopup] claim handling failed: ") + error.what());
    }
    FinishClaim(self, *claim);
}

void DailyMissionPopup::FinishClaim(Handle<DailyMissionPopup> self, const ClaimState& claim) {
    // Comes before the popup lookup, because the flag must be released even when the popup is
    // gone. The comparison leaves a newer claim's hold untouched.
    if (Global().holder == claim.ticket) {
        Global().holder = 0;
    }
    DailyMissionPopup* popup = self.Get();
    // OnDestroy sets _claimTicket to 0, and tickets start at 1, so a destroyed popup stops here
    // even if its handle still resolves.
    if (popup == nullptr || popup->_claimTicket != claim.ticket) {
        return;
    }
    popup->_claimingMissionId.clear();
    popup->_claimTicket = 0;
    if (!popup->IsAlive(claim.gen)) {
        return;
    }
    if (popup->CloseButton != nullptr) {
        popup->CloseButton->SetEnabled(true);
    }
    popup->RestoreRewardButtons();
    // Fetches the server's view of the missions after success and failure alike; a fetch already
    // under way is left to finish.
    if (!popup->_isFetching) {
        popup->StartRefresh();
    }
}

void DailyMissionPopup::ApplySuccessfulMissionWallet(const Json* reply, int coin, int gem, const ClaimState& claim,
                                                     Handle<DailyMissionPopup> self) {
    IWalletRewardFlight* flight = WalletRewardFlight::Instance();
    const DailyMissionPopup* popup = self.Get();
    bool noted = false;
    // The icon is used only while its popup generation, its life token and its panel are all still
    // valid. The token is tested before the pointer is followed, so the order of these conditions
    // matters.
    if (flight != nullptr && popup != nullptr && popup->IsAlive(claim.gen) && claim.source != nullptr &&
        !claim.sourceLife.expired() && claim.source->IsAttachedToPanel()) {
        flight->NoteSourcePosition(ToolkitPopupView::ScreenCenter(claim.source));
        noted = true;
    }
    try {
        ApplyClaimWallet(reply, coin, gem, claim.user);
    } catch (...) {
        // The noted position must not outlast this wallet change, or a later grant could start
        // from this mission's icon. It is cleared on both exits, and the exception goes on to
        // ClaimAsync.
        if (noted) {
            flight->ClearSource();
        }
        throw;
    }
    if (noted) {
        flight->ClearSource();
    }
}

void DailyMissionPopup::ApplyClaimWallet(const Json* reply, int coinDelta, int gemDelta,
                                         const std::shared_ptr<UserData>& expected) {
    std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (user == nullptr) {
        return;
    }
    if (expected != nullptr && expected != user) {
        // Another player signed in meanwhile: this reply's balance is not theirs.
        DetachedTask::Start("DailyMissionPopup.WalletRefresh",
                            WalletReconciler::RefreshCurrentUserBestEffortAsync("DailyMissionPopup"));
        return;
    }
    const std::optional<Json> body = ExtractBody(reply);
    // Points into body when there is one, so body has to stay in scope as long as source is read.
    const Json* source = body.has_value() ? &*body : reply;
    if (const std::optional<Hobnook::Save::WalletBalance> wallet = WalletReconciler::TryReadSnapshot(source, false)) {
        // These are the new totals and not amounts to add; the deltas are ignored here, which
        // avoids counting the reward twice.
        user->ApplyWalletGrant(wallet->Coin, wallet->Gem);
        return;
    }
    const Hobnook::Save::RewardGrantAnimGuard::Deltas deltas =
        Hobnook::Save::RewardGrantAnimGuard::ClampGrantDeltas(coinDelta, gemDelta);
    // Nothing usable to add, so the balance is fetched instead of guessed.
    if (deltas.Coin < 1 && deltas.Gem < 1) {
        DetachedTask::Start("DailyMissionPopup.WalletRefresh",
                            WalletReconciler::RefreshCurrentUserBestEffortAsync("DailyMissionPopup"));
        return;
    }
    // ApplyWalletGrant takes totals, so the deltas are added first: with 100 coins, 5 gems and
    // clamped deltas of 20 and 0 it receives 120 and 5.
    user->ApplyWalletGrant(user->Coin() + deltas.Coin, user->Gem() + deltas.Gem);
}

void DailyMissionPopup::OnDestroy() {
    // Makes a pending fetch or claim fail its IsAlive check.
    ++_opGen;
    if (_claimTicket != 0) {
        // The claim's reply may still pay this mission, so the process-wide
        // flag stays with the claim until its reply settles: a popup opened
        // meanwhile must not send a second claim for the same mission.
        _claimTicket = 0;
        _claimingMissionId.clear();
    }
    ToolkitPopupPanel::OnDestroy();
}

}  // namespace HN::UI::Screens
