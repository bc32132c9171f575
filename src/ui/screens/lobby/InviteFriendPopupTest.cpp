// The invite popup of a lobby screen in a real room on the in-process online
// services, over a backend client whose actions the test answers or holds.
#include "ui/screens/lobby/InviteFriendPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/SocialData.h"
#include "net/social/InviteSession.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/eos/InProcessBackend.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "profile/ProfileTestFixture.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenTestScene.h"

namespace HN::UI::Screens::Testing {
namespace {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Net::Voice::InviteSession;

// A fixed identity for the client. The self-invite test relies on this uid, since it presses with
// "me-1" as the friend id.
class SignedIn : public Hobnook::Backend::ILambdaSessionProvider {
public:
    std::string GetCurrentUid() const override { return "me-1"; }
    std::string GetSavedUserId() const override { return "me-1"; }
    std::string GetUserToken() const override { return "token-1"; }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

// Runs the popup against scripted HTTP actions: Answer replies at once, while Hold keeps a request
// open until Release, which lets a test look at the popup in mid-request.
class InviteFriendPopupTest : public LobbyScreenTestScene {
protected:
    void SetUp() override {
        LobbyScreenTestScene::SetUp();
        // This state is static and outlives a fixture, so it is cleared before and after each
        // test; a cooldown left by one test would otherwise refuse the invite of the next.
        Hobnook::Backend::SocialData::ResetStatics();
        InviteSession::ClearCooldowns();
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start("https://backend.test/"));
        api->SetSessionProvider(&session);
        // An identity translator keeps texts as written, so tests can compare them with the source
        // strings.
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }
    void TearDown() override {
        LobbyScreenTestScene::TearDown();
        // The client is dropped only after the base teardown, so it still exists while the scene
        // is taken down.
        api.reset();
        Hobnook::Backend::SocialData::ResetStatics();
        InviteSession::ClearCooldowns();
    }
    // Hosts a room and opens the popup in it. Script the getMySocial reply before calling this,
    // because opening the popup starts the reload.
    InviteFriendPopup* OpenInRoom() {
        Player& owner = AddPlayer("Ann", std::make_unique<Platform::Eos::InProcessBackend>(devices.World()));
        screen = HostAndShow(owner);
        room = owner.session.get();
        return screen != nullptr ? screen->ShowInviteFriendPopup() : nullptr;
    }
    static std::vector<std::string> RowNames(InviteFriendPopup& popup) {
        std::vector<std::string> names;
        // Reads the rows in child order, which is the order the tests take as the listed one.
        // Destroyed or inactive rows are left out, and a row's name is the first Text found
        // beneath it.
        for (Platform::Engine::Transform* row : popup.FriendListContent->GetTransform().Children()) {
            if (row->GetGameObject().IsAlive() && row->GetGameObject().ActiveSelf()) {
                names.push_back(row->GetGameObject().GetComponentInChildren<Canvas::Text>()->text);
            }
        }
        return names;
    }
    // Finds a button only once a row has been listed, so wait for the rows first.
    static Platform::Engine::Handle<Canvas::Button> FirstButton(InviteFriendPopup& popup) {
        return popup.FriendListContent->GetGameObject().GetComponentInChildren<Canvas::Button>();
    }

    Platform::Eos::EosTestDevices devices;
    Hobnook::Save::Testing::ActionHttpClient http;
    SignedIn session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
    LobbyScreen* screen = nullptr;
    Session* room = nullptr;
};

// Holds every profile request so that the batches can be seen: a new batch may start only after
// the whole previous one is answered, giving running totals of 6, 12 and 13 requests.
TEST_F(InviteFriendPopupTest, ThirteenFriendsAreFetchedSixSixAndOneAndListedOnlineFirst) {
    std::string friends;
    // Builds the ids "a-friend" to "m-friend", with a comma before all but the first, and queues
    // one held reply for each.
    for (char c = 'a'; c <= 'm'; ++c) {
        friends += std::string(friends.empty() ? "" : ",") + "\"" + std::string(1, c) + "-friend\"";
        http.Hold("getUser");
    }
    http.Answer("getMySocial", 200, R"({"friends":[)" + friends + "]}");
    InviteFriendPopup* popup = OpenInRoom();
    ASSERT_NE(popup, nullptr);
    Frames(0.05);
    EXPECT_EQ(popup->StatusText(), "Loading friends\u2026");
    EXPECT_EQ(http.Count("getUser"), 6);
    // Every third friend is online; the last has no name and a long id.
    const auto answer = [&](int index) {
        // Indexes 1, 4, 7 and 10 give remainder 1, so four of the thirteen are online. Index 12 is
        // offline with an empty name, which makes its row show the id instead.
        const bool online = index % 3 == 1;
        const std::string name = index == 12 ? "" : "Cook " + std::to_string(index);
        // Release names no friend, so the link between index and friend rests on held requests
        // being released in the order they were made. The profile sits inside a "body" object
        // here, while the next test sends it bare; the popup has to read both.
        http.Release("getUser", 200,
                     nlohmann::json{{"body", {{"username", name}, {"activeStatus", online ? "online" : "offline:x"}}}}.dump());
    };
    for (int i = 0; i < 6; ++i) {
        answer(i);
    }
    Frames(0.05);
    EXPECT_EQ(http.Count("getUser"), 12);
    for (int i = 6; i < 12; ++i) {
        answer(i);
    }
    Frames(0.05);
    EXPECT_EQ(http.Count("getUser"), 13);
    answer(12);
    ASSERT_TRUE(FramesUntil([&] { return !popup->LoadInFlight(); }, 2.0));
    EXPECT_EQ(popup->StatusText(), "13 friend(s) \u00b7 4 online");
    const std::vector<std::string> names = RowNames(*popup);
    ASSERT_EQ(names.size(), 13u);
    // Sorting keeps the fetch order within each group: online 1, 4, 7, 10, then offline from 0
    // onwards, ending with index 12.
    EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 4)),
              (std::vector<std::string>{"Cook 1", "Cook 4", "Cook 7", "Cook 10"}));
    EXPECT_EQ(names[4], "Cook 0");
    EXPECT_EQ(names.back(), "m-friend") << "a ten-character id is shown whole";
}

// Follows one friend from the social reply to the sent message, then presses again to meet the
// cooldown.
TEST_F(InviteFriendPopupTest, AnInviteIsOneChatMessageTheInviteRulesDecodeAndThenCoolsDown) {
    http.Answer("getMySocial", 200, R"({"friends":[{"otherUid":"bob-1"}]})");
    http.AnswerWhen("getUser", "otherUid", "bob-1", 200, R"({"username":"Bob","activeStatus":"online"})");
    InviteFriendPopup* popup = OpenInRoom();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return RowNames(*popup).size() == 1u; }, 2.0)) << "a friend given by otherUid is listed";

    http.Hold("createChatMessage");
    // Both presses start before a frame runs and the first stays open on the held reply, so the
    // second meets a send still in flight. One message must come of it.
    Platform::Async::DetachedTask::Start("first", popup->OnInvitePressedAsync("bob-1", FirstButton(*popup)));
    Platform::Async::DetachedTask::Start("second", popup->OnInvitePressedAsync("bob-1", FirstButton(*popup)));
    Frames(0.05);
    EXPECT_EQ(http.Count("createChatMessage"), 1) << "the second press is ignored while the first sends";
    http.Release("createChatMessage", 200, R"({"ok":true})");
    ASSERT_TRUE(FramesUntil([&] { return ToastCount("Invite sent") == 1; }, 2.0));
    const auto* sent = http.Last("createChatMessage");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->params.value("otherUid", ""), "bob-1");
    // Decodes the message with the parser for received invites, so the sent text is checked
    // against the format a friend's client has to recognise.
    const auto invite = InviteSession::TryParsePayload(sent->params.value("message", ""));
    ASSERT_TRUE(invite.has_value());
    EXPECT_EQ(invite->RoomId, room->LobbyId());
    EXPECT_EQ(invite->Mode, "FourPlayers");

    // No button is passed, so the refusal has to come from the recorded cooldown and not from the
    // state of a button. With, say, 6.9 seconds left the toast reads 7.
    Platform::Async::DetachedTask::Start("again", popup->OnInvitePressedAsync("bob-1", {}));
    Frames(0.02);
    EXPECT_EQ(ToastCount("Invite cooldown (7s)"), 1) << "the seconds left, rounded up";
    EXPECT_EQ(http.Count("createChatMessage"), 1);
}

TEST_F(InviteFriendPopupTest, RefusedInvitesSayWhyAndSendNothing) {
    http.Answer("getMySocial", 200, R"({"friends":[]})");
    InviteFriendPopup* popup = OpenInRoom();
    ASSERT_NE(popup, nullptr);
    // Waits out the reload first, so the status is the final one for an empty list and not the
    // loading text.
    ASSERT_TRUE(FramesUntil([&] { return !popup->LoadInFlight(); }, 2.0));
    EXPECT_EQ(popup->StatusText(), "No friends yet \u2014 share room code instead");
    // Both presses start before the next frame and each must give its own toast, so a refused
    // press may not leave the one-send-at-a-time flag set.
    Platform::Async::DetachedTask::Start("self", popup->OnInvitePressedAsync("me-1", {}));
    Platform::Async::DetachedTask::Start("nobody", popup->OnInvitePressedAsync("", {}));
    Frames(0.02);
    EXPECT_EQ(ToastCount("Cannot invite yourself"), 1);
    EXPECT_EQ(ToastCount("Cannot invite \u2014 missing friend id. Share room code instead"), 1);
    EXPECT_EQ(http.Count("createChatMessage"), 0);
}

TEST_F(InviteFriendPopupTest, APopupGoneWhileItLoadsLeavesNoRowsAndNoToast) {
    http.Hold("getMySocial");
    InviteFriendPopup* popup = OpenInRoom();
    ASSERT_NE(popup, nullptr);
    Frames(0.02);
    // The raw pointer must not be used after the destroy; the handle is what can still be asked
    // whether the popup is gone.
    Platform::Engine::Handle<InviteFriendPopup> handle(popup);
    Platform::Engine::Object::Destroy(&popup->GetGameObject());
    Frame();
    ASSERT_FALSE(handle);
    // Counted after the popup is gone but before the reply, so only a toast caused by the late
    // reply could change the number. A failed reply is used because it gives the reload something
    // to report.
    const std::size_t toasts = presenter.toasts.size();
    http.Release("getMySocial", 500, R"({"message":"boom"})");
    Frames(0.05);
    EXPECT_EQ(presenter.toasts.size(), toasts);
}

// An invite pressed while the room just entered still connects waits for
// the connect; a popup that goes meanwhile sends and says nothing.
TEST_F(InviteFriendPopupTest, APopupGoneWhileItsInviteWaitsForTheRoomSendsNothing) {
    http.Answer("getMySocial", 200, R"({"friends":[{"otherUid":"bob-1"}]})");
    Player& owner = AddPlayer("Ann", std::make_unique<Platform::Eos::InProcessBackend>(devices.World()));
    Session::SetInstance(owner.session.get());
    Intent::SetHost("FourPlayers", false, true);
    screen = ShowLobby();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return owner.session->IsInLobby(); }));
    // The press has to fall between entering the lobby and the end of the connect; without that
    // window there would be no wait to interrupt.
    ASSERT_TRUE(owner.session->IsConnectInFlight());
    InviteFriendPopup* popup = screen->ShowInviteFriendPopup();
    ASSERT_NE(popup, nullptr);
    const Platform::Async::Task<void> invite = popup->OnInvitePressedAsync("bob-1", {});
    EXPECT_FALSE(invite.IsCompleted()) << "it waits for the room";
    const std::size_t toasts = presenter.toasts.size();
    Platform::Engine::Object::Destroy(&popup->GetGameObject());
    // Waits for the connect as well as the invite: a send merely put off until the room was ready
    // would then have had its chance, and the extra frames below give it time to show up.
    ASSERT_TRUE(FramesUntil([&] { return invite.IsCompleted() && !owner.session->IsConnectInFlight(); }, 10.0));
    Frames(0.1);
    EXPECT_EQ(http.Count("createChatMessage"), 0);
    EXPECT_EQ(presenter.toasts.size(), toasts);
}

// Traces to a, b, c: a plain string is taken as it is, a uid is read from an object, a null uid
// gives way to otherUid, the second "a" is dropped as a duplicate, and the empty string and the
// number are skipped.
TEST_F(InviteFriendPopupTest, TheFallbackReaderTakesUidsOtherUidsAndNestedLists) {
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(
        R"({"data":{"friends":["a",{"uid":"b"},{"uid":null,"otherUid":"c"},{"otherUid":"a"},"",7]}})");
    EXPECT_EQ(InviteFriendPopup::ParseFriendUids(&reply), (std::vector<std::string>{"a", "b", "c"}));
    // A "friends" value that is not a list gives no ids, just as a null pointer does, and neither
    // throws.
    const nlohmann::ordered_json none = nlohmann::ordered_json::parse(R"({"friends":"x"})");
    EXPECT_TRUE(InviteFriendPopup::ParseFriendUids(&none).empty());
    EXPECT_TRUE(InviteFriendPopup::ParseFriendUids(nullptr).empty());
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
