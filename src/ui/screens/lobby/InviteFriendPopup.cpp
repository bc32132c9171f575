/*
 * Lists the player's friends and sends them invites to the current room. A reload fetches the
 * friend ids, looks up each profile in batches, sorts online friends first and adds one row per
 * friend; pressing a row's button checks the room, the seats and the cooldown before the invite
 * goes out as a chat message. Both paths are coroutines that can outlive the popup, so they hold a
 * copy of the shared _alive flag and test it before touching a member after a wait. _loadInFlight
 * and _sendInFlight each let one run through at a time.
 */
#include "ui/screens/lobby/InviteFriendPopup.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/SocialData.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/social/InviteSession.h"
#include "net/social/SocialGraph.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/lobby/InviteFriendRules.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::SocialData;
using Hobnook::Core::Utils;
using Hobnook::Net::Session::ProductLobbySession;
using Hobnook::Net::Voice::InviteSendBlockReason;
using Hobnook::Net::Voice::InviteSession;
using Hobnook::Net::Voice::SocialGraph;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* LogPrefix = "[InviteFriendPopup] ";
constexpr const char* CouldNotLoad = "Could not load friends";
constexpr const char* SendFailed = "Failed to send invite. Try again.";

Canvas::RectTransform& RectOf(Platform::Engine::Component& component) {
    return Canvas::RectTransform::Of(component.GetGameObject());
}

// Both anchors are set to the same point, so the size is fixed and does not follow the parent. The
// position is the distance from that point to the pivot.
void Place(Canvas::RectTransform& rect, Platform::Engine::Vector2 anchor, Platform::Engine::Vector2 pivot,
           Platform::Engine::Vector2 size, Platform::Engine::Vector2 position) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

// A key that is missing, holds something other than a string or holds only blanks gives an empty
// string, so callers have a single case to test. For two spaces, Ann and a space, the first kept
// index is 2 and the last is 4, which makes a length of 4 - 2 + 1 = 3.
std::string TrimmedText(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return {};
    }
    const std::string text = found->get<std::string>();
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// ---------------------------------------------------------------- build

GameObject* InviteFriendPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<InviteFriendPopup>("InviteFriend", &parent, {900.0f, 640.0f}, true);
    Canvas::RectTransform* panel = popup->MainPanel.Get();

    Canvas::Text* title = HNUIFactory::CreateText("Title", panel, "Invite Friend", 56.0f, TitleBlue,
                                                  HNTheme::FontDisplay());
    Place(RectOf(*title), {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 110.0f}, {0.0f, -6.0f});

    Canvas::Text* status = HNUIFactory::CreateLiteralText("Status", panel, "", 20.0f, HNTheme::TextDark,
                                                          HNTheme::FontBody());
    Place(RectOf(*status), {0.5f, 1.0f}, {0.5f, 1.0f}, {700.0f, 36.0f}, {0.0f, -100.0f});
    popup->_statusLabel = status;

    Canvas::ScrollRect* scroll = nullptr;
    Canvas::RectTransform* content = HNUIFactory::CreateScrollView("FriendScroll", panel, &scroll);
    if (Platform::Engine::Transform* outer = content->GetTransform().Parent(); outer != nullptr) {
        // The view's outer node is the scroll view itself, two levels up from its content.
        Platform::Engine::Transform* root = outer->Parent() != nullptr ? outer->Parent() : outer;
        if (auto* rect = dynamic_cast<Canvas::RectTransform*>(root)) {
            rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect->Stretch(30.0f, 30.0f, 30.0f, 150.0f);
        }
    }
    HNUIFactory::AddVLayout(&content->GetGameObject(), 20.0f, Canvas::Padding{10.0f, 10.0f, 10.0f, 10.0f},
                            Canvas::ChildAlignment::UpperCenter, true);
    popup->FriendListContent = content;
    // Built hidden and empty; ShowAndReload brings it up and fills it.
    popup->GetGameObject().SetActive(false);
    return &popup->GetGameObject();
}

void InviteFriendPopup::RegisterBuilder() { HNUIScreenRegistry::Register(RegistryKey, &InviteFriendPopup::Build); }

// Held as a handle and asked first for the room id. Without a lobby screen, ResolveRoomId uses the
// session's room instead.
void InviteFriendPopup::BindLobbyContext(LobbyScreen* lobby) { _lobby = lobby; }

// The popup goes through the UI manager when there is one, and otherwise shows itself. The reload
// is detached, so this returns without waiting for the friends; a call during a running load shows
// the popup again but starts no second load.
void InviteFriendPopup::ShowAndReload() {
    if (UIManager* manager = UIManager::Existing()) {
        manager->PushPopup(this, 0);
    } else {
        Show();
    }
    Platform::Async::DetachedTask::Start("invite friends reload", ReloadFriendsAsync());
}

void InviteFriendPopup::OnDestroy() {
    // Coroutines still waiting hold their own pointer to the _alive flag, which stays readable
    // after this object is gone. They must test it before IsStale, because IsStale reads members.
    _destroyed = true;
    ++_loadGen;
    *_alive = false;
}

// ---------------------------------------------------------------- rows

void InviteFriendPopup::ClearFriends() {
    Canvas::RectTransform* content = FriendListContent.Get();
    if (content == nullptr) {
        return;
    }
    for (Platform::Engine::Transform* child : content->GetTransform().Children()) {
        Platform::Engine::Object::Destroy(&child->GetGameObject());
    }
}

// Counts only children that are alive and active, so rows that ClearFriends has destroyed but that
// are still listed under the content are left out.
int InviteFriendPopup::RowCount() const {
    Canvas::RectTransform* content = FriendListContent.Get();
    if (content == nullptr) {
        return 0;
    }
    int count = 0;
    for (Platform::Engine::Transform* child : content->GetTransform().Children()) {
        count += child->GetGameObject().IsAlive() && child->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    return count;
}

void InviteFriendPopup::AddFriendItem(const std::string& friendName, const std::string& timeAgo, bool online,
                                      const std::string& friendUserId) {
    Canvas::RectTransform* content = FriendListContent.Get();
    if (content == nullptr) {
        return;
    }
    Canvas::RectTransform* item = HNUIFactory::CreateRect("FriendItem", content);
    HNUIFactory::SetLayoutSize(item, 800.0f, RowHeight);
    HNUIFactory::AddHLayout(&item->GetGameObject(), 10.0f, std::nullopt, Canvas::ChildAlignment::MiddleCenter, true);

    Canvas::Image* card = HNUIFactory::CreateImage("Card", item, HNUIAssets::LoadSprite("Textures/LayerLab/Button01_White"));
    // Card, gap and button take 630 + 10 + 90 = 730 of the row's 800, and the row centres them.
    HNUIFactory::SetLayoutSize(card, 630.0f, RowHeight);
    Canvas::RectTransform& cardRect = RectOf(*card);
    // A friend's name is the player's own text: shown as it is, never looked up.
    Canvas::Text* name = HNUIFactory::CreateLiteralText("Name", &cardRect, friendName, 38.0f, HNTheme::TextDark,
                                                        HNTheme::FontBold(), Canvas::TextAlignment::Left);
    Place(RectOf(*name), {0.0f, 0.5f}, {0.0f, 0.5f}, {360.0f, 60.0f}, {30.0f, 0.0f});
    // Unlike the name, this is one of the program's own words (the reload passes online or
    // offline), so it is not created as literal text.
    Canvas::Text* ago = HNUIFactory::CreateText("TimeAgo", &cardRect, timeAgo, 24.0f, HNTheme::TextDark,
                                                HNTheme::FontBlack(), Canvas::TextAlignment::Right);
    Place(RectOf(*ago), {1.0f, 1.0f}, {1.0f, 1.0f}, {140.0f, 44.0f}, {-84.0f, -14.0f});
    Canvas::Image* dot = HNUIFactory::CreateImage("OnlineDot", &cardRect,
                                                  HNUIAssets::LoadSprite("Textures/LayerLab/BasicFrame_Circle77"),
                                                  online ? FriendUiKit::OnlineGreen : FriendUiKit::OfflineGray);
    // The dot is placed by its centre, 28 from the card's right edge, so it covers 6 to 50. The
    // text beside it ends at 84 and stays clear of it.
    Place(RectOf(*dot), {1.0f, 1.0f}, {0.5f, 0.5f}, {44.0f, 44.0f}, {-28.0f, -14.0f});

    Canvas::Image* frame = HNUIFactory::CreateImage("InviteButton", item,
                                                    HNUIAssets::LoadSprite("Textures/LayerLab/Button01_Blue"));
    HNUIFactory::ApplyNineSlice(frame);
    HNUIFactory::SetLayoutSize(frame, 90.0f, 90.0f);
    Canvas::Image* icon = HNUIFactory::CreateImage("Icon", &RectOf(*frame),
                                                   HNUIAssets::LoadSprite("Textures/LayerLab/Pictoicon_Send"));
    Place(RectOf(*icon), {0.5f, 0.5f}, {0.5f, 0.5f}, {80.0f, 80.0f}, {0.0f, 8.0f});
    Canvas::Button* button = frame->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = frame;
    frame->GetGameObject().AddComponent<HNButtonScale>();
    // Checked once, while the row is built: the button stays disabled until a later reload makes a
    // new row. An empty id skips the check, and its press is refused in OnInvitePressedAsync.
    if (!friendUserId.empty() && InviteSession::IsOnCooldown(friendUserId, InviteSession::NowUnix())) {
        button->interactable = false;
        frame->color = CooldownTint;
    }
    // The click handler keeps handles and its own copy of the id, not pointers, because the send
    // it starts can still be waiting after a reload or a close has destroyed the row or the popup.
    Handle<InviteFriendPopup> self(this);
    Handle<Canvas::Button> handle(button);
    const std::string id = friendUserId;
    button->onClick.Subscribe([self, handle, id] {
        if (InviteFriendPopup* popup = self.Get()) {
            Platform::Async::DetachedTask::Start("invite friend", popup->OnInvitePressedAsync(id, handle));
        }
    });
}

// ---------------------------------------------------------------- reload

bool InviteFriendPopup::IsStale(int generation) const { return _destroyed || _loadGen != generation; }

// Loads the list in two waits, first the friend ids and then their profiles, and checks after each
// that the popup is still there and the load still current. The old rows are cleared at the start,
// so a failed load leaves an empty list with a status line.
Task<void> InviteFriendPopup::ReloadFriendsAsync() {
    if (_loadInFlight) {
        co_return;
    }
    _loadInFlight = true;
    const int generation = ++_loadGen;
    // Copied before the first wait; afterwards this may be gone, and the flag could no longer be
    // reached through it.
    std::shared_ptr<bool> alive = _alive;
    ClearFriends();
    SetStatus("Loading friends\u2026");
    try {
        LambdaAPI* api = LambdaAPI::Instance();
        if (api == nullptr) {
            SetStatus("Offline \u2014 sign in to load friends");
        } else {
            // Taken before the request goes out, so that TryApplyFromGetMySocial can tell whether
            // the local social data changed while the reply was on its way.
            const SocialData::RemoteApply applyGeneration = SocialData::BeginRemoteApply();
            const Task<ServerResponse> request = api->GetMySocial();
            const ServerResponse reply = co_await request;
            if (*alive && !IsStale(generation)) {
                if (reply.IsError() || reply.JsonData() == nullptr) {
                    Log::Warning(std::string(LogPrefix) + "GetMySocial error: " + reply.ErrorMessage());
                    SetStatus(CouldNotLoad);
                    // With no message from the server the popup's own text is shown. A server
                    // message is shown literally, since it is not a text to look up.
                    if (reply.ErrorMessage().empty()) {
                        Utils::SpawnNotification(CouldNotLoad, 2.5f);
                    } else {
                        Utils::SpawnLiteralNotification(reply.ErrorMessage(), 2.5f);
                    }
                } else {
                    // A dropped apply only keeps the shared social data as it is; the rows below
                    // are still built from this reply.
                    if (!SocialData::TryApplyFromGetMySocial(reply.JsonData(), applyGeneration)) {
                        Log::Info(std::string(LogPrefix) + "GetMySocial apply dropped (local mutation newer)");
                    }
                    std::vector<std::string> ids = SocialData::ParseFriendUids(reply.GetData());
                    // The shared parser goes first, and the popup's own is tried only when it
                    // finds nothing. The status about having no friends appears when both come
                    // back empty.
                    if (ids.empty()) {
                        ids = ParseFriendUids(reply.GetData());
                    }
                    if (ids.empty()) {
                        SetStatus("No friends yet \u2014 share room code instead");
                    } else {
                        const Task<std::vector<FriendRow>> enrich = EnrichAndSortOnlineFirstAsync(ids);
                        const std::vector<FriendRow> rows = co_await enrich;
                        // The profile lookups were another wait, so the popup may have closed
                        // since the last check.
                        if (*alive && !IsStale(generation)) {
                            int online = 0;
                            for (const FriendRow& row : rows) {
                                // Puts the fresh online state into the shared social data as well,
                                // so it is not known to these rows alone.
                                SocialData::SetPresence(row.userId, row.online);
                                online += row.online ? 1 : 0;
                            }
                            // The text is already translated and filled in, hence the false:
                            // SetStatus must not look the finished sentence up again.
                            SetStatus(Hobnook::Core::Loc::Tr("{0} friend(s) \u00b7 {1} online",
                                                             {static_cast<int>(ids.size()), online}),
                                      false);
                            for (const FriendRow& row : rows) {
                                AddFriendItem(InviteFriendRules::DisplayName(row.userName, row.userId),
                                              row.online ? "online" : "offline", row.online, row.userId);
                            }
                        }
                    }
                }
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string(LogPrefix) + "GetMySocial threw: " + error.what());
        // The log line above uses no member, so it is written even after the popup has closed.
        // Status and notification wait for this check.
        if (*alive && !IsStale(generation)) {
            SetStatus(CouldNotLoad);
            Utils::SpawnNotification(CouldNotLoad, 2.5f);
        }
    }
    // The branches above are nested instead of returning early so that they all end here. A
    // co_return among them would leave _loadInFlight set, and every later reload would be ignored.
    if (*alive) {
        _loadInFlight = false;
    }
}

Task<std::vector<InviteFriendPopup::FriendRow>> InviteFriendPopup::EnrichAndSortOnlineFirstAsync(
    std::vector<std::string> ids) {
    // Sized up front, so each lookup writes to its own index and the order in which replies arrive
    // does not matter. It is shared because the lookups run as separate tasks.
    auto rows = std::make_shared<std::vector<FriendRow>>(ids.size());
    const int total = static_cast<int>(ids.size());
    // BatchLength gives 0 past the last friend, which ends the loop; with no ids it never starts.
    for (int batch = 0; InviteFriendRules::BatchLength(total, batch) > 0; ++batch) {
        std::vector<Task<void>> fetches;
        const int start = batch * InviteFriendRules::ProfileBatchSize;
        for (int i = start; i < start + InviteFriendRules::BatchLength(total, batch); ++i) {
            fetches.push_back(FetchFriendRowAsync(ids[static_cast<std::size_t>(i)], static_cast<std::size_t>(i), rows));
        }
        // The fetches vector stays in scope until the whole batch has finished, and only then does
        // the next batch start. That limits how many profile requests run at once.
        std::vector<Platform::Async::TaskHandle> handles(fetches.begin(), fetches.end());
        co_await Platform::Async::WhenAll(handles);
    }
    // The sort takes only ids and online flags, so the names wait in a map by id and are joined on
    // again afterwards.
    std::vector<std::pair<std::string, bool>> presence;
    std::map<std::string, std::string> names;
    for (const FriendRow& row : *rows) {
        presence.emplace_back(row.userId, row.online);
        if (!row.userName.empty()) {
            names[row.userId] = row.userName;
        }
    }
    std::vector<FriendRow> sorted;
    for (const std::string& id : InviteSession::SortOnlineFirst(presence)) {
        FriendRow row;
        row.userId = id;
        const auto name = names.find(id);
        // An empty name is passed on as it is; the reload has DisplayName choose what to show from
        // the name and the id.
        row.userName = name != names.end() ? name->second : std::string();
        for (const auto& [presentId, online] : presence) {
            if (presentId == id) {
                row.online = online;
                break;
            }
        }
        sorted.push_back(std::move(row));
    }
    co_return sorted;
}

Task<void> InviteFriendPopup::FetchFriendRowAsync(std::string id, std::size_t index,
                                                  std::shared_ptr<std::vector<FriendRow>> rows) {
    // The id arrives by value because the coroutine still needs it after its wait. This starting
    // row, offline and nameless, is also what remains when the lookup gives an error, so a friend
    // is not lost from the list for that.
    FriendRow row{id, {}, false};
    try {
        if (LambdaAPI* api = LambdaAPI::Instance()) {
            const Task<ServerResponse> request = api->GetUser(id);
            const ServerResponse reply = co_await request;
            if (reply.IsSuccess()) {
                if (const Json* data = reply.GetData()) {
                    const auto body = data->find("body");
                    // The profile may be wrapped in a body object or be the reply itself. If
                    // neither has the fields, TrimmedText gives empty strings.
                    const Json& profile = body != data->end() && body->is_object() ? *body : *data;
                    row.userName = TrimmedText(profile, "username");
                    row.online = SocialGraph::IsOnlineStatus(TrimmedText(profile, "activeStatus"));
                }
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string(LogPrefix) + "GetUser(" + id + ") failed: " + error.what());
        // The exception may have come after part of the row was filled, so it is reset as a whole.
        // Handling it here also lets the rest of the batch carry on.
        row = FriendRow{id, {}, false};
    }
    if (index < rows->size()) {
        (*rows)[index] = std::move(row);
    }
}

// Reads the ids from friends at the top level or, when that key is absent, inside data. A list of
// a, an object with uid b, an object with a null uid and otherUid c, and a again gives a, b, c.
std::vector<std::string> InviteFriendPopup::ParseFriendUids(const Json* value) {
    std::vector<std::string> ids;
    if (value == nullptr || !value->is_object()) {
        return ids;
    }
    const Json* list = nullptr;
    if (const auto found = value->find("friends"); found != value->end()) {
        list = &*found;
    } else if (const auto data = value->find("data"); data != value->end() && data->is_object()) {
        if (const auto nested = data->find("friends"); nested != data->end()) {
            list = &*nested;
        }
    }
    if (list == nullptr || !list->is_array()) {
        return ids;
    }
    for (const Json& element : *list) {
        std::string id;
        if (element.is_string()) {
            id = element.get<std::string>();
        } else if (element.is_object()) {
            const auto uid = element.find("uid");
            const auto other = element.find("otherUid");
            if (uid != element.end() && uid->is_string()) {
                // otherUid counts only when uid is absent or null. A uid of some other type gives
                // no id, and the element is skipped.
                id = uid->get<std::string>();
            } else if ((uid == element.end() || uid->is_null()) && other != element.end() && other->is_string()) {
                id = other->get<std::string>();
            }
        }
        // Keeps the first of several equal ids and the order of the reply, so a friend gets one
        // row.
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(std::move(id));
        }
    }
    return ids;
}

// ---------------------------------------------------------------- invite

bool InviteFriendPopup::RoomStillConnecting() {
    // True only for a room already entered. The connecting flag read in OnInvitePressedAsync also
    // covers a connect outside a lobby, which is not waited for.
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr && session->IsInLobby() && session->IsConnectInFlight();
}

Task<void> InviteFriendPopup::AwaitRoomConnectAsync() {
    // Adds up the poll steps instead of reading a clock, so the number of waits is bounded. It
    // returns in the same way whether the connect settled or the time ran out; the caller has to
    // read the state again.
    for (auto waited = std::chrono::milliseconds(0); waited < ConnectSettleBound && RoomStillConnecting();
         waited += ConnectSettlePoll) {
        co_await Platform::Async::Delay(ConnectSettlePoll);
    }
}

Task<void> InviteFriendPopup::OnInvitePressedAsync(std::string friendId, Handle<Canvas::Button> button) {
    // One flag serves all rows, so a press on a second friend is also ignored while an invite is
    // being sent.
    if (_sendInFlight) {
        co_return;
    }
    const std::shared_ptr<bool> alive = _alive;
    if (RoomStillConnecting()) {
        // A room just entered still finishes its connect (its code, the member's profile) for a
        // moment: the invite waits for that instead of being refused, as a second press would.
        _sendInFlight = true;
        // The room at the moment of the press. If the player ends up in another one during the
        // wait, the invite is dropped instead of pointing the friend to a room that was not meant.
        const std::string pressedIn = ResolveRoomId();
        const Task<void> settled = AwaitRoomConnectAsync();
        co_await settled;
        if (!*alive) {
            co_return;
        }
        // Released here so that the refusals below need not clear it. Nothing waits between this
        // point and the line that sets it again, so no other press can slip in between.
        _sendInFlight = false;
        if (ResolveRoomId() != pressedIn) {
            Log::Info(std::string(LogPrefix) + "send dropped: the room changed while it connected");
            Utils::SpawnNotification(SendFailed, 2.5f);
            co_return;
        }
    }
    // Read after the wait on purpose: the code, the mode and the free seats may only be known once
    // the connect has settled.
    const std::string roomId = ResolveRoomId();
    const std::string mode = ResolveMode();
    const int seatsFree = ResolveSeatsFree();
    const ProductLobbySession* session = ProductLobbySession::Instance();
    const bool connecting = session != nullptr && session->IsConnectInFlight();
    const std::string self = ResolveSelfUid();
    const double now = InviteSession::NowUnix();
    if (friendId.empty()) {
        Utils::SpawnNotification("Cannot invite \u2014 missing friend id. Share room code instead", 2.5f);
        co_return;
    }
    const InviteSendBlockReason blocked =
        InviteSession::CanSend(roomId, seatsFree, ResolvePhase(), self, friendId, connecting, now);
    // Handled apart from the other refusals because it tells the player the seconds left and
    // reports them to analytics.
    if (blocked == InviteSendBlockReason::Cooldown) {
        const int remaining =
            InviteFriendRules::CooldownSecondsShown(InviteSession::GetCooldownRemainingSeconds(friendId, now));
        Hobnook::Telemetry::AnalyticsEvents::TrackFriendInviteCooldownBlocked(friendId, remaining);
        Utils::SpawnLiteralNotification(Hobnook::Core::Loc::Tr("Invite cooldown ({0}s)", {remaining}), 2.0f);
        co_return;
    }
    if (blocked != InviteSendBlockReason::None) {
        Utils::SpawnNotification(InviteFriendRules::MapSendBlock(blocked), 2.5f);
        Log::Info(std::string(LogPrefix) + "send blocked: " + InviteFriendRules::ReasonName(blocked));
        co_return;
    }
    // ResolveSeatsFree gives 0 outside a lobby, so a room id that comes from the lobby screen
    // alone does not get past this point.
    if (seatsFree < 1) {
        Utils::SpawnNotification("Room is full", 2.0f);
        co_return;
    }
    // The payload carries the full room id, which the friend's side needs; the short form is for
    // analytics and the log.
    const std::string payload = InviteSession::BuildPayload(roomId, mode, PayloadVersion);
    const std::string shortRoom = ProductLobbySession::ShortId(roomId);
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Utils::SpawnNotification("Not connected to server", 2.5f);
        Hobnook::Telemetry::AnalyticsEvents::TrackFriendInviteSent(friendId, mode, shortRoom, false);
        co_return;
    }
    _sendInFlight = true;
    // The handle is asked again at each use, since a reload during a wait may have destroyed the
    // row.
    if (Canvas::Button* live = button.Get()) {
        live->interactable = false;
    }
    bool sent = false;
    std::string failure;
    bool threw = false;
    try {
        const Task<ServerResponse> request = api->CreateChatMessage(friendId, payload);
        const ServerResponse reply = co_await request;
        sent = reply.IsSuccess();
        failure = reply.ErrorMessage();
    } catch (const std::exception& error) {
        threw = true;
        failure = error.what();
    }
    // Reported for failed sends too. From here to the last check the code uses only locals,
    // statics and the button's handle, so it also runs when the popup has closed during the
    // request.
    Hobnook::Telemetry::AnalyticsEvents::TrackFriendInviteSent(friendId, mode, shortRoom, sent);
    if (sent) {
        // The cooldown starts only after a success, and from the current time instead of the time
        // of the press, because the request may have taken a while. A failed send can be tried
        // again at once.
        InviteSession::RecordSuccessfulSend(friendId, InviteSession::NowUnix());
        if (Canvas::Button* live = button.Get()) {
            // The button goes but the row stays. A reload during the cooldown brings it back
            // disabled.
            live->GetGameObject().SetActive(false);
        }
        Utils::SpawnNotification("Invite sent", 2.0f);
        Log::Info(std::string(LogPrefix) + "Invite sent to " + friendId + " room=" + shortRoom);
    } else {
        Log::Warning(std::string(LogPrefix) + (threw ? "CreateChatMessage threw: " : "Invite failed: ") + failure);
        Utils::SpawnNotification(SendFailed, 2.5f);
        if (Canvas::Button* live = button.Get()) {
            live->interactable = true;
        }
    }
    if (*alive) {
        _sendInFlight = false;
    }
}

// ---------------------------------------------------------------- resolvers

std::string InviteFriendPopup::ResolveRoomId() const {
    // The lobby screen's room comes first, then the session's lobby. An empty result means no
    // room, and CanSend receives it as such.
    if (const LobbyScreen* lobby = _lobby.Get()) {
        if (std::string id = lobby->CurrentRoomId(); !id.empty()) {
            return id;
        }
    }
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr && session->IsInLobby() ? session->LobbyId() : std::string();
}

std::string InviteFriendPopup::ResolveMode() {
    // Three sources in order: the label of the connect intent, the mode of the joined room, and a
    // fixed default, so the payload always names a mode.
    const std::string& label = Hobnook::Net::Session::LobbySessionIntent::ModeLabel;
    if (!label.empty()) {
        return label;
    }
    // A joined room has used up its connect intent: the room's own mode says what it is.
    if (const ProductLobbySession* session = ProductLobbySession::Instance(); session != nullptr && session->IsInLobby()) {
        if (std::optional<std::string> mode = session->TryGetRoomMode(); mode.has_value() && !mode->empty()) {
            return *mode;
        }
    }
    return "TwoPlayers";
}

int InviteFriendPopup::ResolveSeatsFree() {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr || !session->IsInLobby()) {
        return 0;
    }
    // A configured maximum below 1 counts as not set and becomes 4: with three members the seats
    // are then worked out from 4 and 3.
    const int max = session->ConfiguredMaxMembers() < 1 ? 4 : session->ConfiguredMaxMembers();
    return InviteSession::ComputeSeatsFree(max, static_cast<int>(session->GetMembers().size()));
}

std::string InviteFriendPopup::ResolvePhase() {
    const UIManager* manager = UIManager::Existing();
    // Without a UI manager the phase counts as the lobby, so a missing manager does not pass for a
    // running match.
    return manager != nullptr && manager->IsGameScene() ? "IN_MATCH" : "LOBBY";
}

std::string InviteFriendPopup::ResolveSelfUid() {
    // The account id is preferred and the session's own user id is second. An exception here only
    // moves on to that second choice, and an empty result means that neither is known.
    try {
        if (const LambdaAPI* api = LambdaAPI::Instance()) {
            if (std::string uid = api->GetCurrentUid(); !uid.empty()) {
                return uid;
            }
        }
    } catch (...) {
        // the room's own id is tried next
    }
    const ProductLobbySession* session = ProductLobbySession::Instance();
    if (session != nullptr && session->LocalUser().IsValid()) {
        return session->LocalUser().ToString();
    }
    return {};
}

void InviteFriendPopup::SetStatus(const std::string& text, bool translate) {
    if (Canvas::Text* label = _statusLabel.Get()) {
        // Pass false for text that is already translated or put together, such as the friend
        // count.
        label->text = translate ? Hobnook::Core::Loc::Tr(text) : text;
    }
}

std::string InviteFriendPopup::StatusText() const {
    // Gives the text as displayed, after any translation, so it can differ from the string handed
    // to SetStatus.
    const Canvas::Text* label = _statusLabel.Get();
    return label != nullptr ? label->text : std::string();
}

}  // namespace HN::UI::Screens
