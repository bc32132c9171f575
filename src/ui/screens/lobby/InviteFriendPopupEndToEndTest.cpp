// The invite popup against a real dev server process: the room's online
// services and the backend that carries the invite as a chat message. A
// player who has just entered the room invites a friend at once, while the
// room still finishes its connect.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/BackendTestSession.h"
#include "net/social/InviteSession.h"
#include "ui/screens/lobby/InviteFriendPopup.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenBackendTestScene.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Backend::BackendTestSession;
using Hobnook::Net::Voice::InvitePayload;
using Hobnook::Net::Voice::InviteSession;
using nlohmann::json;

// Adds the recipient's view to the backend scene: the sending test acts as one account, then reads
// the conversation back as the other, so delivery is proven by stored chat data and not just by a
// toast.
class InviteFriendPopupEndToEndTest : public LobbyScreenBackendTestScene {
protected:
    // The invites in the account's conversation with the sender, as its client reads them.
    std::vector<InvitePayload> InvitesReceived(BackendTestSession& account, const std::string& senderUid) {
        // The shared client keeps this account as its session provider afterwards, so call this
        // only once the sender's own requests are done.
        api.SetSessionProvider(&account);
        const json social = Data(Wait(api.GetMySocial()));
        const json summaries = social.value("chatSummary", json::object());
        std::vector<InvitePayload> invites;
        for (const auto& [key, summary] : summaries.items()) {
            // The type check comes first because value() throws on anything but a JSON object.
            if (!summary.is_object() || summary.value("otherUid", "") != senderUid) {
                continue;
            }
            // A summary without its own id falls back to its key in the chatSummary map.
            const json conversation = Data(Wait(api.LoadConvoData(summary.value("id", key))));
            const json messages = conversation.value("messages", json::array());
            for (const json& message : messages) {
                // Ordinary chat text yields no payload and is skipped, so only messages that parse
                // as invites are counted.
                const std::optional<InvitePayload> invite =
                    message.is_object() ? InviteSession::TryParsePayload(message.value("content", ""))
                                        : std::nullopt;
                if (invite.has_value()) {
                    invites.push_back(*invite);
                }
            }
        }
        return invites;
    }
};

TEST_F(InviteFriendPopupEndToEndTest, AnInviteSentAsSoonAsTheRoomIsEnteredIsSentAndArrives) {
    MakeFriends(ann, bob);
    // A fatal assertion inside a helper returns only from that helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());

    Player& owner = AddServerPlayer("Ann");
    api.SetSessionProvider(&ann);
    Session::SetInstance(owner.session.get());
    Intent::SetHost("FourPlayers", false, true);
    LobbyScreen* screen = ShowLobby();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return owner.session->IsInLobby(); })) << "the room was not created";
    // Guards the premise: if the connect had already ended, the press below would never take the
    // waiting path and the test would prove nothing.
    ASSERT_TRUE(owner.session->IsConnectInFlight()) << "the room still finishes its connect";
    InviteFriendPopup* popup = screen->ShowInviteFriendPopup();
    ASSERT_NE(popup, nullptr);
    // The task is kept, not detached, so its completion can be polled and its result checked. The
    // empty handle stands for a press with no button.
    const Platform::Async::Task<void> invite = popup->OnInvitePressedAsync(bob.uid, {});
    ASSERT_TRUE(FramesUntil([&] { return invite.IsCompleted(); }));
    EXPECT_TRUE(invite.IsSucceeded());
    EXPECT_EQ(ToastCount("Room still connecting"), 0);
    EXPECT_EQ(ToastCount("Invite sent"), 1)
        << (presenter.toasts.empty() ? "<none>" : presenter.toasts.back());

    const std::vector<InvitePayload> received = InvitesReceived(bob, ann.uid);
    ASSERT_EQ(received.size(), 1u) << "the invite arrived";
    EXPECT_EQ(received.front().RoomId, owner.session->LobbyId());
    EXPECT_EQ(received.front().Mode, "FourPlayers");
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
