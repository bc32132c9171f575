/*
 * Shows the friend list with presence, chat previews and unread counts, and removes friends.
 * OnEnable hides the floating chat bubbles, subscribes to social events and starts a full load;
 * EndAll undoes this on disable and destroy. A load fetches the social data, then a profile per
 * friend, sorts online friends first and rebuilds the rows. Events either patch the rows from
 * cached data or ask for another load, and requests made during a load are queued for FinishLoad.
 * Coroutines keep a handle plus a generation number, and check both after an await before touching
 * the popup.
 */
#include "ui/screens/social/FriendPopup.h"

#include <chrono>
#include <exception>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/LambdaJson.h"
#include "backend/LambdaServerConnect.h"
#include "backend/ServerResponse.h"
#include "backend/SocialData.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "net/social/SocialGraph.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/TextField.h"
#include "ui/screens/social/FindFriendPopup.h"
#include "ui/screens/social/FriendRequestPopup.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/screens/social/SocialReplyFields.h"
#include "ui/screens/social/SocialScreenText.h"
#include "ui/screens/social/ToolkitFriendItem.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
namespace Doc = Platform::UI::Document;
using Hobnook::Backend::Json;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::LambdaServerConnect;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::SocialData;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Net::Voice::SocialGraph;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

// Shared by all popups and empty until SetBubbleFinder fills it; an empty finder means the lookup
// by name in FindBubbles.
FriendPopup::BubbleFinder& TheBubbleFinder() {
    static FriendPopup::BubbleFinder finder;
    return finder;
}

// An installed finder replaces the search completely. The fallback returns at most one bubble, and
// includes inactive ones, which HideBubbles then skips.
std::vector<GameObject*> FindBubbles() {
    if (const auto& finder = TheBubbleFinder()) {
        return finder();
    }
    std::vector<GameObject*> found;
    if (GameObject* bubble = GameObject::FindIncludingInactive("FloatingBubbleChat")) {
        found.push_back(bubble);
    }
    return found;
}

std::int64_t NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The first of the fields that holds a number, 0 when none does.
std::int64_t FirstNumber(const Json* object, std::initializer_list<const char*> keys) {
    if (object == nullptr) {
        return 0;
    }
    for (const char* key : keys) {
        // A field that is absent, null or text is passed over and the next key is tried; a
        // fractional number is cut to whole seconds, so 12.9 gives 12.
        const auto value = object->find(key);
        if (value != object->end() && value->is_number()) {
            return value->get<std::int64_t>();
        }
    }
    return 0;
}

// Further popups are opened under this popup's parent, so they become its siblings and not its
// children. Its own rectangle serves when there is no parent or the parent has none.
Canvas::RectTransform* ParentOf(const FriendPopup& popup) {
    Canvas::RectTransform* own = &Canvas::RectTransform::Of(popup.GetGameObject());
    Platform::Engine::Transform* parent = popup.GetTransform().Parent();
    if (parent == nullptr) {
        return own;
    }
    Canvas::RectTransform* rect = parent->GetGameObject().GetComponent<Canvas::RectTransform>();
    return rect != nullptr ? rect : own;
}

void PushOrShow(BasePopupPanel* popup) {
    if (popup == nullptr) {
        return;
    }
    // Existing() may give null, for instance in a scene without a manager; the popup is then shown
    // directly, outside the popup stack.
    if (UIManager* manager = UIManager::Existing()) {
        manager->PushPopup(popup, 0);
    } else {
        popup->Show();
    }
}

}  // namespace

void FriendPopup::SetBubbleFinder(BubbleFinder finder) {
    TheBubbleFinder() = std::move(finder);
}

GameObject* FriendPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateToolkit<FriendPopup>("FriendPopup", &parent, TemplateName);
    // Must be set before BuildFriendPanel, which reads it and does nothing when it is null.
    // SetRequestCount comes after that too, because the label it writes to is found there.
    popup->FriendPanel = popup->MainPanel();
    popup->BuildFriendPanel();
    popup->BuildChatPanel();
    popup->SetRequestCount(0);
    return &popup->GetGameObject();
}

void FriendPopup::RegisterBuilder() {
    HNUIScreenRegistry::Register("FriendPopup", &FriendPopup::Build);
}

std::string FriendPopup::ShortUid(const std::string& uid) {
    return SocialScreenText::ShortUid(uid);
}

void FriendPopup::BuildFriendPanel() {
    Doc::Element* panel = FriendPanel;
    if (panel == nullptr) {
        return;
    }
    ToolkitPopupView::Skin(panel, FriendUiKit::PopupBgTex);
    // The button callbacks share this handle, so a press delivered after the popup was destroyed
    // finds null and does nothing.
    Handle<FriendPopup> self(this);
    if (auto* close = panel->Q<Doc::Button>("Close")) {
        ToolkitPopupView::IconButton(close, FriendUiKit::CloseSquareTex, FriendUiKit::CloseIcon, [self] {
            if (FriendPopup* live = self.Get()) {
                live->ClosePopup();
            }
        });
    }
    FindFriendButton = panel->Q<Doc::Button>("FindFriend");
    if (FindFriendButton != nullptr) {
        ToolkitPopupView::IconButton(FindFriendButton, FriendUiKit::BtnSky, FriendUiKit::SearchIcon, [self] {
            if (FriendPopup* live = self.Get()) {
                live->OpenFindFriend();
            }
        });
        Bind(FindFriendButton->Q<Doc::Label>("Caption"), "Find Friend");
    }
    FriendRequestButton = panel->Q<Doc::Button>("Requests");
    if (FriendRequestButton != nullptr) {
        ToolkitPopupView::IconButton(FriendRequestButton, FriendUiKit::BtnPurple, FriendUiKit::PlusIcon,
                                     [self] {
                                         if (FriendPopup* live = self.Get()) {
                                             live->OpenFriendRequests();
                                         }
                                     });
        Bind(FriendRequestButton->Q<Doc::Label>("Caption"), "Request");
    }
    RequestNumberLabel = panel->Q<Doc::Label>("RequestCount");
    _status.Bind(panel->Q<Doc::Label>("Status"));
    if (auto* list = panel->Q<Doc::ScrollView>("Friends")) {
        FriendListContent = list->ContentContainer();
    }
}

void FriendPopup::SetRequestCount(int count) {
    if (RequestNumberLabel != nullptr) {
        // Negative counts show as 0.
        RequestNumberLabel->SetText(std::to_string(std::max(0, count)));
    }
}

void FriendPopup::SetStatus(const std::string& text) {
    _status.Set(text);
}

std::string FriendPopup::StatusText() const {
    return _status.Text();
}

std::vector<ToolkitFriendItem*> FriendPopup::Rows() const {
    return FriendListContent != nullptr ? FriendListContent->QueryAll<ToolkitFriendItem>()
                                        : std::vector<ToolkitFriendItem*>{};
}

// The selected row is a raw pointer into the list, and a list rebuild destroys the rows. The life
// token expires with the row, so a stale pointer is never handed out.
ToolkitFriendItem* FriendPopup::CurrentChatItem() const {
    return _currentChatItemLife.expired() ? nullptr : _currentChatItem;
}

void FriendPopup::OpenFindFriend() {
    GameObject* built = FindFriendPopup::Build(*ParentOf(*this));
    PushOrShow(built != nullptr ? built->GetComponent<FindFriendPopup>() : nullptr);
}

void FriendPopup::OpenFriendRequests() {
    GameObject* built = FriendRequestPopup::Build(*ParentOf(*this));
    PushOrShow(built != nullptr ? built->GetComponent<FriendRequestPopup>() : nullptr);
}

// Clears the opened chat and friend before hiding. EndAll repeats these steps when the popup is
// disabled, which is harmless: the bubble list is already empty by then.
void FriendPopup::ClosePopup() {
    SocialData::SetCurrentOpenedChatId("");
    SocialData::SetCurrentOpenedFriendUid("");
    ShowBubbles();
    Hide();
}

// ---- lifecycle ----

void FriendPopup::OnEnable() {
    ToolkitPopupPanel::OnEnable();
    // Keeps LateUpdate scanning for as long as the popup is open; ShowBubbles lowers it again.
    _wantsBubblesHidden = true;
    HideBubbles();
    _nextBubbleScan = Platform::Engine::Time::UnscaledTime() + BubbleScanSeconds;
    Subscribe();
    // A hard reload: rows left from an earlier opening are cleared at once. If an old load is
    // still running, this one is queued and starts when that load finishes.
    StartReload(false);
}

// Shared by OnDisable and OnDestroy and fit to run twice in a row: Unsubscribe checks its flag and
// ShowBubbles empties its list.
void FriendPopup::EndAll() {
    Unsubscribe();
    // Raising both counters makes replies still under way fail their generation check, so they no
    // longer write to the closed popup.
    ++_loadGen;
    ++_chatLoadGen;
    SocialData::SetCurrentOpenedChatId("");
    SocialData::SetCurrentOpenedFriendUid("");
    ShowBubbles();
}

void FriendPopup::OnDisable() {
    EndAll();
    ToolkitPopupPanel::OnDisable();
}

void FriendPopup::OnDestroy() {
    EndAll();
    ToolkitPopupPanel::OnDestroy();
}

// Repeats the hiding at intervals, because a bubble can appear or be switched on again after the
// popup opened. Unscaled time keeps the scan going while game time is paused.
void FriendPopup::LateUpdate() {
    if (!_wantsBubblesHidden) {
        return;
    }
    const float now = Platform::Engine::Time::UnscaledTime();
    if (now < _nextBubbleScan) {
        return;
    }
    _nextBubbleScan = now + BubbleScanSeconds;
    HideBubbles();
}

void FriendPopup::HideBubbles() {
    for (GameObject* bubble : FindBubbles()) {
        // Bubbles that are already inactive are not recorded, so ShowBubbles does not switch on
        // something that was off before. One hidden twice is recorded twice, and activating it
        // twice does no harm.
        if (bubble == nullptr || !bubble->ActiveSelf()) {
            continue;
        }
        bubble->SetActive(false);
        _hiddenBubbles.emplace_back(bubble);
    }
}

void FriendPopup::ShowBubbles() {
    // Lowered even when nothing was hidden; otherwise the next LateUpdate scan would hide the
    // bubbles again.
    _wantsBubblesHidden = false;
    for (const Handle<GameObject>& bubble : _hiddenBubbles) {
        if (GameObject* live = bubble.Get()) {
            live->SetActive(true);
        }
    }
    _hiddenBubbles.clear();
}

void FriendPopup::Subscribe() {
    // Subscribing twice would overwrite the tokens, and the first set of callbacks could then no
    // longer be removed.
    if (_subscribed) {
        return;
    }
    _subscribed = true;
    Handle<FriendPopup> self(this);
    _changedToken = SocialData::Changed().Subscribe([self] {
        if (FriendPopup* live = self.Get()) {
            live->OnSocialChanged();
        }
    });
    _membershipToken = SocialData::FriendsMembershipChanged().Subscribe([self] {
        if (FriendPopup* live = self.Get()) {
            live->StartReload(true);
        }
    });
    _presenceToken = SocialData::PresenceChanged().Subscribe([self](const std::string& uid, bool online) {
        if (FriendPopup* live = self.Get()) {
            live->OnPresenceChanged(uid, online);
        }
    });
    // The client is remembered because the push tokens belong to this very instance; it may be
    // null, and the popup then works without pushes.
    _pushClient = LambdaServerConnect::Instance();
    if (_pushClient != nullptr) {
        _pushSocialToken = _pushClient->SocialDataUpdate.Subscribe([self] {
            if (FriendPopup* live = self.Get()) {
                live->StartReload(true);
            }
        });
        _pushChatToken = _pushClient->ChatMessageReceived.Subscribe(
            [self](const std::string& chatId, const std::string& sender, const std::string& content) {
                if (FriendPopup* live = self.Get()) {
                    live->OnWsChatMessage(chatId, sender, content);
                }
            });
    }
}

void FriendPopup::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    SocialData::Changed().Unsubscribe(_changedToken);
    SocialData::FriendsMembershipChanged().Unsubscribe(_membershipToken);
    SocialData::PresenceChanged().Unsubscribe(_presenceToken);
    // The remembered client is used only while it is still the current instance. If it was
    // replaced, the old pointer may dangle, so it is compared but not dereferenced.
    if (_pushClient != nullptr && LambdaServerConnect::Instance() == _pushClient) {
        _pushClient->SocialDataUpdate.Unsubscribe(_pushSocialToken);
        _pushClient->ChatMessageReceived.Unsubscribe(_pushChatToken);
    }
    _pushClient = nullptr;
}

// ---- friend list ----

void FriendPopup::StartReload(bool soft) {
    // A soft reload keeps the present rows on screen until the new ones are ready; a hard one
    // clears them and shows the loading text.
    Handle<FriendPopup> self(this);
    Platform::Async::DetachedTask::Start("FriendPopup.ReloadSocial",
                                         [self, soft] { return ReloadSocialAsync(self, soft); });
}

Task<void> FriendPopup::ReloadSocialAsync(Handle<FriendPopup> self, bool soft) {
    FriendPopup* popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    // One load runs at a time. A hard request replaces a queued soft one, since it does everything
    // the soft one would; a soft request after a hard one leaves the hard flag up, and FinishLoad
    // looks at that first.
    if (popup->_loadInFlight) {
        if (soft) {
            popup->_softReloadQueued = true;
        } else {
            popup->_hardReloadQueued = true;
            popup->_softReloadQueued = false;
        }
        co_return;
    }
    const std::int32_t gen = ++popup->_loadGen;
    popup->_loadInFlight = true;
    if (!soft) {
        popup->ClearFriendList();
        popup->SetStatus("Loading friends\xE2\x80\xA6");
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        popup->SetStatus("Offline \xE2\x80\x94 sign in to load friends");
        popup->SetRequestCount(0);
        popup->FinishLoad();
        co_return;
    }
    try {
        // Taken before the request goes out, so that TryApplyFromGetMySocial can tell whether the
        // local data changed while the reply was on its way.
        const SocialData::RemoteApply applyGen = SocialData::BeginRemoteApply();
        const ServerResponse reply = co_await api->GetMySocial();
        popup = self.Get();
        // The handle covers a destroyed popup, the generation one that was closed in the meantime,
        // or closed and opened again.
        if (popup != nullptr && popup->_loadGen == gen) {
            if (!reply.IsSuccess()) {
                Log::Warning("[FriendPopup] GetMySocial error: " + reply.ErrorMessage());
                popup->SetStatus("Could not load friends");
            } else {
                // A refused apply is not an error: the list below is then built from the local
                // data, which is newer than the reply.
                if (!SocialData::TryApplyFromGetMySocial(reply.JsonData(), applyGen)) {
                    Log::Info("[FriendPopup] GetMySocial apply dropped (local mutation newer)");
                }
                popup->SetRequestCount(SocialData::OtherRequestCount());
                const std::vector<std::string> friends = SocialData::Friends();
                if (friends.empty()) {
                    popup->ShowEmptyList();
                } else {
                    popup->SetStatus("Loading " + std::to_string(friends.size()) + " friend(s)\xE2\x80\xA6");
                    const std::vector<FriendRow> enriched = co_await EnrichFriendsAsync(api, friends);
                    // The profile requests were a second await, so both checks are needed again
                    // before the results are used.
                    popup = self.Get();
                    if (popup != nullptr && popup->_loadGen == gen) {
                        popup->ApplyPresenceFromEnrich(enriched, gen);
                        popup->RenderFriends(enriched, friends);
                    }
                }
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[FriendPopup] GetMySocial threw: ") + error.what());
        FriendPopup* live = self.Get();
        if (live != nullptr && live->_loadGen == gen) {
            live->SetStatus("Could not load friends");
        }
    }
    // Runs without a generation check. After closing and reopening during a load, the old reply is
    // dropped, yet this call must still lower the flag and start the queued hard reload.
    if (FriendPopup* live = self.Get()) {
        live->FinishLoad();
    }
}

void FriendPopup::FinishLoad() {
    // Goes down before StartReload, because a reload that finds the flag up would just queue
    // itself again.
    _loadInFlight = false;
    // A hidden popup drops its queued reloads; OnEnable starts a full load the next time it opens.
    if (!GetGameObject().ActiveInHierarchy()) {
        _hardReloadQueued = false;
        _softReloadQueued = false;
        return;
    }
    // One hard reload answers however many requests came in meanwhile, so both flags are cleared.
    if (_hardReloadQueued) {
        _hardReloadQueued = false;
        _softReloadQueued = false;
        StartReload(false);
    } else if (_softReloadQueued) {
        _softReloadQueued = false;
        StartReload(true);
    }
}

// Besides the rows this forgets the rendered friend set and the last-seen times, so the next
// social change is compared with an empty list. The chat panel closes because there is no friend
// left to chat with.
void FriendPopup::ShowEmptyList() {
    ClearFriendList();
    _lastRenderedFriends.clear();
    _lastActiveByUid.clear();
    SetActiveChatPanel(false);
    SetStatus("No friends yet \xE2\x80\x94 try Find Friend");
}

// The uid list is taken by value, so the coroutine's own copy survives its awaits. The result
// holds one entry per sorted uid.
Task<std::vector<FriendPopup::FriendRow>> FriendPopup::EnrichFriendsAsync(
    LambdaAPI* api, std::vector<std::string> friendUids) {
    std::vector<FriendRow> slots;
    slots.reserve(friendUids.size());
    // The next batch starts only when the previous one is complete, which limits the requests
    // running at once. With a batch size of 4, ten friends go out as 4, 4 and 2.
    for (std::size_t offset = 0; offset < friendUids.size(); offset += EnrichBatchSize) {
        std::vector<Task<FriendRow>> batch;
        const std::size_t end = std::min(offset + EnrichBatchSize, friendUids.size());
        for (std::size_t i = offset; i < end; ++i) {
            batch.push_back(FetchFriendRowAsync(api, friendUids[i]));
        }
        std::vector<FriendRow> done = co_await Platform::Async::WhenAll(std::move(batch));
        for (FriendRow& row : done) {
            slots.push_back(std::move(row));
        }
    }
    std::map<std::string, FriendRow, std::less<>> byUid;
    std::map<std::string, bool, std::less<>> online;
    // If a uid occurs twice, the later row decides presence, label and last-seen time, but an
    // empty name or gender does not erase one already found.
    for (const FriendRow& row : slots) {
        FriendRow& merged = byUid[row.uid];
        merged.uid = row.uid;
        merged.online = row.online;
        if (!row.username.empty()) {
            merged.username = row.username;
        }
        merged.lastActive = row.lastActive;
        if (!row.gender.empty()) {
            merged.gender = row.gender;
        }
        merged.statusLabel = row.statusLabel.empty() ? "offline" : row.statusLabel;
        online[row.uid] = row.online;
    }
    std::vector<FriendRow> sorted;
    for (const std::string& uid : SocialGraph::SortOnlineFirst(&friendUids, &online)) {
        const auto found = byUid.find(uid);
        if (found != byUid.end()) {
            sorted.push_back(found->second);
        } else {
            // A uid without a fetched row still gets a bare one, so the friend stays in the list.
            FriendRow row;
            row.uid = uid;
            sorted.push_back(row);
        }
    }
    co_return sorted;
}

// A failed request or a thrown standard exception is logged and yields a row with just the uid, so
// one unreachable profile does not fail the whole batch.
Task<FriendPopup::FriendRow> FriendPopup::FetchFriendRowAsync(LambdaAPI* api, std::string uid) {
    FriendRow row;
    row.uid = uid;
    try {
        const ServerResponse reply = co_await api->GetUser(uid);
        if (reply.IsSuccess()) {
            const Json* user = SocialReplyFields::UserObject(reply);
            row.username = SocialReplyFields::StringField(user, "username");
            row.gender = SocialReplyFields::StringField(user, "gender");
            const std::int64_t now = NowUnixSeconds();
            const auto status = SocialGraph::ParseFriendActiveStatus(
                SocialReplyFields::StringField(user, "activeStatus"), now);
            row.online = status.IsOnline;
            row.statusLabel = status.Label;
            // The time inside the status text wins. The profile's own time fields are consulted
            // only for a friend who is offline with no better label than "offline", and a time
            // found there replaces that label.
            if (status.LastActiveUnix > 0) {
                row.lastActive = status.LastActiveUnix;
            } else if (!row.online && row.statusLabel == "offline") {
                const std::int64_t seen = FirstNumber(user, {"lastActive", "lastOnline", "updatedAt"});
                if (seen > 0) {
                    row.lastActive = seen;
                    row.statusLabel = SocialGraph::FormatTimeAgo(seen, now);
                }
            }
        } else {
            Log::Warning("[FriendPopup] GetUser(" + uid + ") failed: " + reply.ErrorMessage());
        }
    } catch (const std::exception& error) {
        Log::Warning("[FriendPopup] GetUser(" + uid + ") failed: " + error.what());
    }
    co_return row;
}

void FriendPopup::ApplyPresenceFromEnrich(const std::vector<FriendRow>& rows, std::int32_t generation) {
    for (const FriendRow& row : rows) {
        // SetPresence can notify listeners, and one of them may close the popup; the generation is
        // therefore checked before each row.
        if (_loadGen != generation) {
            return;
        }
        SocialData::SetPresence(row.uid, row.online);
    }
}

void FriendPopup::RenderFriends(const std::vector<FriendRow>& rows, const std::vector<std::string>& friends) {
    ClearFriendList();
    int onlineCount = 0;
    const std::int64_t now = NowUnixSeconds();
    Handle<FriendPopup> self(this);
    for (const FriendRow& record : rows) {
        // Kept so that OnPresenceChanged can show a last-seen time later, without another request,
        // when this friend goes offline.
        if (record.lastActive > 0) {
            _lastActiveByUid[record.uid] = record.lastActive;
        }
        // Without a user name, for example after a failed profile request, the row shows a
        // shortened uid.
        const std::string name = record.username.empty() ? ShortUid(record.uid) : record.username;
        const auto summary = SocialData::GetChatSummaryFor(record.uid);
        const std::string preview =
            summary && !summary->Message.empty() ? summary->Message : std::string(SayHi);
        const int unread = summary ? summary->NewMessage : 0;
        std::string timeText;
        // Presence comes first, then the label from the profile. The last two branches serve rows
        // without a label: "offline" when no time is known, otherwise a text worked out from the
        // time.
        if (record.online) {
            timeText = "online";
        } else if (!record.statusLabel.empty()) {
            timeText = record.statusLabel;
        } else if (record.lastActive <= 0) {
            timeText = "offline";
        } else {
            timeText = SocialGraph::FormatTimeAgo(record.lastActive, now);
        }
        onlineCount += record.online ? 1 : 0;
        // The check sits inside the loop, after the counting, so the status line and the last-seen
        // times are right even without a list container.
        if (FriendListContent == nullptr) {
            continue;
        }
        auto* row =
            FriendListContent->AddNew<ToolkitFriendItem>(name, preview, timeText, record.online, unread);
        row->OtherUid = record.uid;
        row->ItemClicked.Subscribe([self](ToolkitFriendItem* clicked) {
            if (FriendPopup* live = self.Get()) {
                live->OnFriendChatItemClicked(clicked);
            }
        });
        if (!record.gender.empty()) {
            row->ApplyGender(record.gender);
        }
    }
    // OnSocialChanged compares against this copy to decide whether the rows can stay.
    _lastRenderedFriends = friends;
    // The old rows were destroyed above, so the open chat has to be tied to its new row.
    RebindOpenChatSelection();
    // With 5 friends of whom 2 are online this reads "5 friend(s) · 2 online".
    SetStatus(std::to_string(friends.size()) + " friend(s) \xC2\xB7 " + std::to_string(onlineCount) +
              " online");
    if (ChatPanelShown() && !_openChatUid.empty()) {
        StartChatReload();
    }
}

void FriendPopup::ClearFriendList() {
    if (FriendListContent != nullptr) {
        FriendListContent->Clear();
    }
}

void FriendPopup::OnSocialChanged() {
    SetRequestCount(SocialData::OtherRequestCount());
    const std::vector<std::string> friends = SocialData::Friends();
    // A changed friend set needs new profiles, hence a soft reload. With the same set, the
    // previews and counts are patched from the cache and no request is sent.
    if (!SocialGraph::FriendSetsEqual(&friends, &_lastRenderedFriends)) {
        StartReload(true);
        return;
    }
    RefreshRowsFromCache();
    SetRequestCount(SocialData::OtherRequestCount());
}

void FriendPopup::RefreshRowsFromCache() {
    ToolkitFriendItem* current = CurrentChatItem();
    for (ToolkitFriendItem* row : Rows()) {
        const auto summary = SocialData::GetChatSummaryFor(row->OtherUid);
        // A row without a summary keeps the text and count it has.
        if (!summary) {
            continue;
        }
        if (row->MessageLabel != nullptr) {
            row->MessageLabel->SetText(summary->Message.empty() ? std::string(SayHi) : summary->Message);
        }
        // The row of the selected chat is skipped, so a cached unread count does not bring back a
        // badge on the chat the player has selected.
        if (row != current) {
            row->UpdateNewMessageCount(summary->NewMessage);
        }
    }
}

void FriendPopup::OnPresenceChanged(const std::string& uid, bool online) {
    for (ToolkitFriendItem* row : Rows()) {
        if (row->OtherUid != uid) {
            continue;
        }
        if (online) {
            row->SetOnline(true, "");
            continue;
        }
        // A known last-seen time gives the text. Otherwise the row's present text stays, unless it
        // is empty or says "online", in English or translated, which would be wrong for a friend
        // who just left; "offline" is shown then.
        const auto known = _lastActiveByUid.find(uid);
        std::string text;
        if (known != _lastActiveByUid.end() && known->second > 0) {
            text = SocialGraph::FormatTimeAgo(known->second, NowUnixSeconds());
        } else {
            const std::string current = row->TimeAgoText();
            text =
                !current.empty() && current != Loc::Tr("online") && current != "online" ? current : "offline";
        }
        row->SetOnline(false, text);
    }
}

// ---- removal ----

void FriendPopup::OnDeletePressed() {
    // The open chat takes precedence over the selected row, so the friend whose chat is on screen
    // is the one offered for removal.
    const std::string uid = !_openChatUid.empty() ? _openChatUid : CurrentRowUid();
    if (uid.empty()) {
        Utils::SpawnNotification("No friend selected", InfoToastSeconds);
        return;
    }
    // The name falls back from the chat title to the row's name and then to a shortened uid, so
    // the question always has something to show.
    std::string name = _openChatDisplayName;
    if (name.empty()) {
        name = CurrentRowName();
    }
    if (name.empty()) {
        name = ShortUid(uid);
    }
    Handle<FriendPopup> self(this);
    // The callback holds its own copy of the uid. If the selection changes while the dialog is
    // open, the friend named in it is still the one removed.
    ConfirmPopup* confirm = ConfirmPopup::Show(
        "Remove friend", "",
        [self, uid] {
            if (FriendPopup* live = self.Get()) {
                live->StartDeleteFriend(uid);
            }
        },
        nullptr, ParentOf(*this));
    if (confirm != nullptr) {
        // The friend's name comes from another player: shown exactly.
        confirm->SetLiteralMessage("Remove " + name + " from friends?");
    }
}

void FriendPopup::StartDeleteFriend(const std::string& uid) {
    Handle<FriendPopup> self(this);
    Platform::Async::DetachedTask::Start("FriendPopup.DeleteFriend",
                                         [self, uid] { return DeleteFriendAsync(self, uid); });
}

Task<void> FriendPopup::DeleteFriendAsync(Handle<FriendPopup> self, std::string uid) {
    FriendPopup* popup = self.Get();
    // The busy set is shared by all popups and outlives them, so each exit below this line must
    // release the uid, or this friend could not be removed again.
    if (popup == nullptr || uid.empty() || !SocialGraph::TryAcquireBusyUid(&DeleteBusyUids, uid)) {
        co_return;
    }
    // A popup runs one removal at a time, whoever the friend is. The uid claimed a moment ago is
    // given back before leaving.
    if (popup->_deleteInFlight) {
        SocialGraph::ReleaseBusyUid(&DeleteBusyUids, uid);
        co_return;
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        SocialGraph::ReleaseBusyUid(&DeleteBusyUids, uid);
        Utils::SpawnNotification("Not connected to server", FailureToastSeconds);
        co_return;
    }
    popup->_deleteInFlight = true;
    try {
        const ServerResponse reply = co_await api->DeleteFriend(uid);
        // The failure notice does not depend on the popup: the player gets it even after closing
        // the list.
        if (!reply.IsSuccess()) {
            Utils::SpawnNotification(
                reply.ErrorMessage().empty() ? std::string("Failed to remove friend") : reply.ErrorMessage(),
                FailureToastSeconds);
        } else {
            // Comes before the popup check, so the local data is updated even when the popup is
            // gone.
            SocialData::RemoveFriendLocal(uid);
            popup = self.Get();
            if (popup != nullptr && popup->GetGameObject().ActiveInHierarchy()) {
                // Closes the chat only if it belongs to the removed friend; a chat opened with
                // someone else during the request stays.
                if (popup->_openChatUid == uid) {
                    popup->SetActiveChatPanel(false);
                }
                Utils::SpawnNotification("Friend removed", InfoToastSeconds);
                // Awaited, so the removal stays marked as running until the list is fresh. If a
                // load is already running, this returns at once and the reload is queued.
                co_await ReloadSocialAsync(self, false);
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[FriendPopup] DeleteFriend threw: ") + error.what());
        Utils::SpawnNotification("Failed to remove friend", FailureToastSeconds);
    }
    // The popup may be gone by now, so its flag is lowered only if it lives, while the shared uid
    // is released either way.
    if (FriendPopup* live = self.Get()) {
        live->_deleteInFlight = false;
    }
    SocialGraph::ReleaseBusyUid(&DeleteBusyUids, uid);
}

// Empty when no row is selected or the selected one has been destroyed, which OnDeletePressed
// takes as no friend chosen.
std::string FriendPopup::CurrentRowUid() const {
    const ToolkitFriendItem* row = CurrentChatItem();
    return row != nullptr ? row->OtherUid : "";
}

// Empty under the same conditions; the caller then falls back to the shortened uid.
std::string FriendPopup::CurrentRowName() const {
    const ToolkitFriendItem* row = CurrentChatItem();
    return row != nullptr ? row->UserName() : "";
}

}  // namespace HN::UI::Screens
