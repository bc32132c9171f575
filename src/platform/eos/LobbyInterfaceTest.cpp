/*
 * Runs several logged-in devices against one shared lobby world and checks what each of them is
 * answered, told and left holding. The fixture's helpers turn a callback call into a returned
 * result, so a test reads as a sequence of steps. Watchers turn notifications into short texts,
 * and whole lists are compared, so a missing, extra or misplaced notification fails the test. An
 * answer to one device does not mean the others have heard the news, so tests tick the devices
 * before comparing what the others saw.
 */
#include "platform/eos/LobbyInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/eos/EosTestDevices.h"

namespace Platform::Eos {
namespace {

using Device = EosTestDevices::Device;

// The bucket the fixture creates its lobbies in, and the one the searches must name to find them.
constexpr const char* Bucket = "hn-lobby";

// What one member's notifications said, in order, as short texts.
class LobbyWatcher {
public:
    // Registers three handlers that capture this watcher, so it must stay at one address and be
    // alive whenever its device is ticked. Only notifications raised after construction are
    // recorded, which is why the tests choose with care whether to build it before or after a
    // join.
    explicit LobbyWatcher(Device& device) : _device(device) {
        LobbyInterface& lobby = device.Platform->GetLobbyInterface();
        lobby.AddNotifyLobbyUpdateReceived([this](const LobbyUpdateReceivedCallbackInfo& info) {
            // The lobby is copied inside the handler, so the text shows what the cache held when
            // the notification was raised. A missing lobby or a missing attribute both read as
            // "-".
            const auto details =
                _device.Platform->GetLobbyInterface().CopyLobbyDetailsHandle(info.LobbyId, _device.User);
            const auto level = details ? details->CopyAttributeByKey("level") : std::nullopt;
            Seen.push_back("update level=" + (level ? level->Value : std::string("-")));
        });
        lobby.AddNotifyLobbyMemberUpdateReceived([this](const LobbyMemberUpdateReceivedCallbackInfo& info) {
            const auto details =
                _device.Platform->GetLobbyInterface().CopyLobbyDetailsHandle(info.LobbyId, _device.User);
            const auto ready =
                details ? details->CopyMemberAttributeByKey(info.TargetUserId, "ready_status") : std::nullopt;
            Seen.push_back("member " + Name(info.TargetUserId) + " ready=" + (ready ? ready->Value : "-"));
        });
        lobby.AddNotifyLobbyMemberStatusReceived([this](const LobbyMemberStatusReceivedCallbackInfo& info) {
            // Indexed by the number of the status, so the order must follow LobbyMemberStatus,
            // from joined at 0 to closed at 5. A new or moved status needs the same change here.
            static const char* const names[] = {"joined", "left",     "disconnected",
                                                "kicked", "promoted", "closed"};
            Seen.push_back("status " + Name(info.TargetUserId) + " " +
                           names[static_cast<int>(info.CurrentStatus)]);
        });
    }

    // Names are looked up when a notification arrives, so they must be given before the ticks that
    // deliver it.
    void Name(const ProductUserId& user, std::string name) { _names.emplace_back(user, std::move(name)); }
    std::vector<std::string> Seen;

private:
    std::string Name(const ProductUserId& user) const {
        for (const auto& [id, name] : _names) {
            if (id == user) {
                return name;
            }
        }
        // A user without a name still leaves an entry, so an unexpected member shows up in the
        // compared list.
        return "?";
    }

    Device& _device;
    std::vector<std::pair<ProductUserId, std::string>> _names;
};

class LobbyInterfaceTest : public ::testing::Test {
protected:
    // Starts each test with two devices already logged in. Tests that need a third add it
    // themselves.
    LobbyInterfaceTest()
        : host(devices.AddLoggedInDevice("host-phone")), guest(devices.AddLoggedInDevice("guest-phone")) {}

    // The voice room is off, and the creator takes one of the maxMembers places: with the default
    // of 4, three others can join.
    LobbyCallbackInfo Create(Device& device, int maxMembers = 4) {
        return devices.Await<LobbyCallbackInfo>([&](auto done) {
            device.Platform->GetLobbyInterface().CreateLobby(
                {device.User, maxMembers, LobbyPermissionLevel::PublicAdvertised, Bucket, false, {}}, done);
        });
    }
    LobbyCallbackInfo Join(Device& device, const std::string& lobbyId) {
        return devices.Await<LobbyCallbackInfo>([&](auto done) {
            device.Platform->GetLobbyInterface().JoinLobbyById({lobbyId, device.User, {}}, done);
        });
    }
    // Gathers the changes through the callback, then sends them as one update. NotFound can come
    // from here without any request being sent, when the device holds no such lobby.
    LobbyCallbackInfo Update(Device& device, const std::string& lobbyId,
                             const std::function<void(LobbyModification&)>& change) {
        std::optional<LobbyModification> modification =
            device.Platform->GetLobbyInterface().UpdateLobbyModification(lobbyId, device.User);
        if (!modification) {
            return {Result::NotFound, lobbyId};
        }
        change(*modification);
        return devices.Await<LobbyCallbackInfo>(
            [&](auto done) { device.Platform->GetLobbyInterface().UpdateLobby(*modification, done); });
    }
    // Picks the operation by its text, which must be one of the four below: another text starts no
    // operation, and the callback would never be called. The target matters to kick and promote
    // only.
    LobbyCallbackInfo MemberCall(Device& device, const char* what, const std::string& lobbyId,
                                 const ProductUserId& target = {}) {
        return devices.Await<LobbyCallbackInfo>([&](auto done) {
            LobbyInterface& lobby = device.Platform->GetLobbyInterface();
            const LobbyMemberOptions options{lobbyId, device.User, target};
            if (std::string(what) == "leave")
                lobby.LeaveLobby(options, done);
            if (std::string(what) == "destroy")
                lobby.DestroyLobby(options, done);
            if (std::string(what) == "kick")
                lobby.KickMember(options, done);
            if (std::string(what) == "promote")
                lobby.PromoteMember(options, done);
        });
    }
    // What this device itself holds of the lobby, which may lag behind another device's until it
    // is ticked.
    std::optional<LobbyDetails> Details(Device& device, const std::string& lobbyId) {
        return device.Platform->GetLobbyInterface().CopyLobbyDetailsHandle(lobbyId, device.User);
    }

    // Declared before the two references because members are initialised in declaration order and
    // both are taken from it. Tests add more devices while still using host and guest, so adding
    // one must not move the existing ones.
    EosTestDevices devices;
    Device& host;
    Device& guest;
};

TEST_F(LobbyInterfaceTest, MembersSeeEachOthersChangesInOrder) {
    LobbyWatcher hostSees(host);
    LobbyWatcher guestSees(guest);
    for (LobbyWatcher* watcher : {&hostSees, &guestSees}) {
        watcher->Name(host.User, "host");
        watcher->Name(guest.User, "guest");
    }

    const LobbyCallbackInfo created = Create(host);
    ASSERT_EQ(created.ResultCode, Result::Success);
    // Checked before the next line dereferences the copy.
    ASSERT_TRUE(Details(host, created.LobbyId));
    EXPECT_EQ(Details(host, created.LobbyId)->GetLobbyOwner(), host.User);
    ASSERT_EQ(Join(guest, created.LobbyId).ResultCode, Result::Success);

    EXPECT_EQ(
        Update(host, created.LobbyId, [](LobbyModification& m) { m.AddAttribute("level", "1"); }).ResultCode,
        Result::Success);
    EXPECT_EQ(Update(guest, created.LobbyId,
                     [](LobbyModification& m) { m.AddMemberAttribute("ready_status", "1"); })
                  .ResultCode,
              Result::Success);
    EXPECT_EQ(
        Update(host, created.LobbyId, [](LobbyModification& m) { m.AddAttribute("level", "2"); }).ResultCode,
        Result::Success);

    // A guest may not write room attributes: refused whole, nothing changes.
    const LobbyCallbackInfo refused = Update(guest, created.LobbyId, [](LobbyModification& m) {
        m.AddAttribute("level", "9");
        m.AddMemberAttribute("ready_status", "0");
    });
    // Gathering a room attribute does not check ownership, so the refusal comes from the update
    // itself. The valid member change is dropped with it: neither "level=9" nor "ready=0" appears
    // in the lists below.
    EXPECT_EQ(refused.ResultCode, Result::LobbyNotOwner);
    // Gives a notification wrongly raised by the refused update the chance to arrive before the
    // lists are compared.
    devices.TickAll();

    // The host hears of the guest's join, but the guest gets no status for its own, so its list is
    // one shorter. Attribute changes reach both, including the one who made them.
    const std::vector<std::string> expectedHost = {"status guest joined", "update level=1",
                                                   "member guest ready=1", "update level=2"};
    const std::vector<std::string> expectedGuest = {"update level=1", "member guest ready=1",
                                                    "update level=2"};
    EXPECT_EQ(hostSees.Seen, expectedHost);
    EXPECT_EQ(guestSees.Seen, expectedGuest);

    const std::optional<LobbyDetails> seenByGuest = Details(guest, created.LobbyId);
    ASSERT_TRUE(seenByGuest);
    EXPECT_EQ(seenByGuest->GetMemberCount(), 2);
    EXPECT_EQ(seenByGuest->GetMemberByIndex(0), host.User);
    EXPECT_EQ(seenByGuest->GetMemberByIndex(1), guest.User);
    EXPECT_EQ(seenByGuest->CopyAttributeByKey("level")->Value, "2");
    // Four places less two members leaves 2.
    EXPECT_EQ(seenByGuest->CopyInfo().AvailableSlots, 2);
}

TEST_F(LobbyInterfaceTest, KickedMemberIsToldAndLosesTheLobby) {
    LobbyWatcher guestSees(guest);
    guestSees.Name(guest.User, "me");
    LobbyWatcher hostSees(host);
    hostSees.Name(guest.User, "guest");
    const std::string lobbyId = Create(host).LobbyId;
    ASSERT_EQ(Join(guest, lobbyId).ResultCode, Result::Success);

    // The two refusals differ by cause: the guest does not own the lobby, and the owner may not
    // kick itself. Neither leaves an entry in the lists below.
    EXPECT_EQ(MemberCall(guest, "kick", lobbyId, host.User).ResultCode, Result::LobbyNotOwner);
    EXPECT_EQ(MemberCall(host, "kick", lobbyId, host.User).ResultCode, Result::InvalidParameters);
    EXPECT_EQ(MemberCall(host, "kick", lobbyId, guest.User).ResultCode, Result::Success);
    devices.TickAll();

    EXPECT_EQ(guestSees.Seen, std::vector<std::string>{"status me kicked"});
    // The outer parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    EXPECT_EQ(hostSees.Seen, (std::vector<std::string>{"status guest joined", "status guest kicked"}));
    EXPECT_FALSE(Details(guest, lobbyId));
    // Only the guest is gone; the host keeps the lobby with itself as the one member.
    EXPECT_EQ(Details(host, lobbyId)->GetMemberCount(), 1);
    EXPECT_EQ(MemberCall(guest, "leave", lobbyId).ResultCode, Result::NotFound);
}

TEST_F(LobbyInterfaceTest, OwnerLeavingPromotesAndDestroyClosesForEveryone) {
    Device& third = devices.AddLoggedInDevice("third-phone");
    LobbyWatcher thirdSees(third);
    thirdSees.Name(host.User, "host");
    thirdSees.Name(guest.User, "guest");
    thirdSees.Name(third.User, "me");
    const std::string lobbyId = Create(host).LobbyId;
    ASSERT_EQ(Join(guest, lobbyId).ResultCode, Result::Success);
    ASSERT_EQ(Join(third, lobbyId).ResultCode, Result::Success);

    ASSERT_EQ(MemberCall(host, "leave", lobbyId).ResultCode, Result::Success);
    // The answer went to the host alone. Ticking all devices brings the third one's copy up to
    // date before its owner is read.
    devices.TickAll();
    EXPECT_EQ(Details(third, lobbyId)->GetLobbyOwner(), guest.User);
    // Ownership went to the guest, who joined before the third device, so the third still may not
    // destroy the lobby.
    EXPECT_EQ(MemberCall(third, "destroy", lobbyId).ResultCode, Result::LobbyNotOwner);
    ASSERT_EQ(MemberCall(guest, "destroy", lobbyId).ResultCode, Result::Success);
    devices.TickAll();

    // The list starts with the host leaving, because the guest had joined before the third device
    // was in the lobby. The close names the watching member itself as the target.
    EXPECT_EQ(thirdSees.Seen,
              (std::vector<std::string>{"status host left", "status guest promoted", "status me closed"}));
    EXPECT_FALSE(Details(third, lobbyId));
    // The lobby is gone from the shared world too, not just from the members' caches.
    EXPECT_EQ(devices.World().LobbyCount(), 0u);
}

TEST_F(LobbyInterfaceTest, JoinAndSearchRefusals) {
    const std::string lobbyId = Create(host, 2).LobbyId;
    ASSERT_FALSE(lobbyId.empty());
    Device& late = devices.AddLoggedInDevice("late-phone");

    struct Case {
        const char* name;
        Device* device;
        std::string lobbyId;
        Result expected;
    };
    // The rows run in order and build on each other. The host fills one of 2 places and the first
    // guest the other, so the third row meets a lobby that is full as well: being a member already
    // is reported ahead of being full. Only the late device is told there are too many players.
    const Case cases[] = {
        {"unknown lobby", &guest, "no-such-lobby", Result::NotFound},
        {"first guest", &guest, lobbyId, Result::Success},
        {"already a member", &guest, lobbyId, Result::DuplicateNotAllowed},
        {"lobby full", &late, lobbyId, Result::LobbyTooManyPlayers},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Join(*c.device, c.lobbyId).ResultCode, c.expected) << c.name;
    }

    // A full lobby is not offered by a bucket search; a search by id still finds it.
    std::shared_ptr<LobbySearch> byBucket = late.Platform->GetLobbyInterface().CreateLobbySearch(10);
    ASSERT_EQ(byBucket->SetParameter("bucket", Bucket), Result::Success);
    // A search without matches answers NotFound rather than Success with an empty list.
    EXPECT_EQ(devices.Await<LobbySearchFindCallbackInfo>([&](auto done) { byBucket->Find(late.User, done); })
                  .ResultCode,
              Result::NotFound);
    std::shared_ptr<LobbySearch> byId = late.Platform->GetLobbyInterface().CreateLobbySearch(10);
    ASSERT_EQ(byId->SetLobbyId(lobbyId), Result::Success);
    ASSERT_EQ(devices.Await<LobbySearchFindCallbackInfo>([&](auto done) { byId->Find(late.User, done); })
                  .ResultCode,
              Result::Success);
    ASSERT_EQ(byId->GetSearchResultCount(), 1);
    // Two places less two members leaves 0, which is what keeps the lobby out of the bucket search
    // above.
    EXPECT_EQ(byId->CopySearchResultByIndex(0)->CopyInfo().AvailableSlots, 0);
}

TEST_F(LobbyInterfaceTest, SearchMatchesBucketAndAttributesInCreationOrder) {
    const std::string first = Create(host).LobbyId;
    const std::string second = Create(guest).LobbyId;
    // Both lobbies get the same mode, so the mode cannot tell them apart and the result order has
    // to come from creation.
    ASSERT_EQ(
        Update(host, first, [](LobbyModification& m) { m.AddAttribute("mode", "TwoVsTwo"); }).ResultCode,
        Result::Success);
    ASSERT_EQ(
        Update(guest, second, [](LobbyModification& m) { m.AddAttribute("mode", "TwoVsTwo"); }).ResultCode,
        Result::Success);
    Device& seeker = devices.AddLoggedInDevice("seeker");

    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> parameters;
        std::vector<std::string> found;
    };
    // Parameters narrow the search together: the right bucket with another mode finds nothing.
    const Case cases[] = {
        {"bucket", {{"bucket", Bucket}}, {first, second}},
        {"bucket and mode", {{"bucket", Bucket}, {"mode", "TwoVsTwo"}}, {first, second}},
        {"other mode", {{"bucket", Bucket}, {"mode", "FourPlayers"}}, {}},
        {"other bucket", {{"bucket", "elsewhere"}}, {}},
    };
    for (const Case& c : cases) {
        // A new search for each row, so no parameter carries over. The limit of 5 is above the two
        // lobbies that exist and cuts nothing off.
        std::shared_ptr<LobbySearch> search = seeker.Platform->GetLobbyInterface().CreateLobbySearch(5);
        for (const auto& [key, value] : c.parameters) {
            search->SetParameter(key, value);
        }
        const Result result =
            devices.Await<LobbySearchFindCallbackInfo>([&](auto done) { search->Find(seeker.User, done); })
                .ResultCode;
        EXPECT_EQ(result, c.found.empty() ? Result::NotFound : Result::Success) << c.name;
        std::vector<std::string> found;
        // Also runs after NotFound, where the count must be 0 for the empty list to match.
        for (int i = 0; i < search->GetSearchResultCount(); ++i) {
            found.push_back(search->CopySearchResultByIndex(i)->CopyInfo().LobbyId);
        }
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST_F(LobbyInterfaceTest, AnswersWaitForTheTickAndForHeldDelivery) {
    // Held before the request goes out, so its answer cannot slip through.
    host.Backend->HoldDelivery(true);
    bool answered = false;
    host.Platform->GetLobbyInterface().CreateLobby(
        {host.User, 4, LobbyPermissionLevel::PublicAdvertised, Bucket, false, {}},
        [&](const LobbyCallbackInfo&) { answered = true; });
    // Several ticks, so that a pass shows the answer is held back and not merely one tick late.
    for (int tick = 0; tick < 5; ++tick) {
        devices.TickAll();
    }
    EXPECT_FALSE(answered);
    host.Backend->HoldDelivery(false);
    host.Backend->SetDeliveryDelayTicks(3);
    // With delivery released the answer still comes, even under a delay of three ticks.
    EXPECT_TRUE(devices.TickUntil([&] { return answered; }));

    host.Backend->SetDeliveryDelayTicks(0);
    // The scripted result stands in for the real create: the caller sees TimedOut and no second
    // lobby appears, so the count below stays at the 1 made above.
    host.Backend->ScriptResult("lobby.create", Result::TimedOut);
    EXPECT_EQ(Create(host).ResultCode, Result::TimedOut);
    EXPECT_EQ(devices.World().LobbyCount(), 1u);
}

TEST_F(LobbyInterfaceTest, ActingForAnotherUserIsRefused) {
    const std::string lobbyId = Create(host).LobbyId;
    ASSERT_EQ(Join(guest, lobbyId).ResultCode, Result::Success);
    // The guest's platform names the host as its local user.
    const LobbyCallbackInfo forged = devices.Await<LobbyCallbackInfo>([&](auto done) {
        // The host owns the lobby and could kick the guest, so the refusal can only come from the
        // local user not matching the device's own login.
        guest.Platform->GetLobbyInterface().KickMember({lobbyId, host.User, guest.User}, done);
    });
    EXPECT_EQ(forged.ResultCode, Result::InvalidUser);
    EXPECT_EQ(Details(host, lobbyId)->GetMemberCount(), 2);
}

TEST_F(LobbyInterfaceTest, DisconnectedMemberLeavesAndPendingAnswersFail) {
    LobbyWatcher hostSees(host);
    hostSees.Name(guest.User, "guest");
    const std::string lobbyId = Create(host).LobbyId;
    ASSERT_EQ(Join(guest, lobbyId).ResultCode, Result::Success);

    // The link drops while a search waits for its answer.
    guest.Backend->HoldDelivery(true);
    bool answered = false;
    // Starts as Success, so the NoConnection checked below must have been written by the callback.
    Result answer = Result::Success;
    std::shared_ptr<LobbySearch> search = guest.Platform->GetLobbyInterface().CreateLobbySearch(1);
    search->SetLobbyId(lobbyId);
    search->Find(guest.User, [&](const LobbySearchFindCallbackInfo& info) {
        answer = info.ResultCode;
        answered = true;
    });
    // The order matters: the link drops while the answer is still held, and only then is delivery
    // released. The waiting search must end with an error instead of staying unanswered.
    guest.Backend->Disconnect();
    guest.Backend->HoldDelivery(false);
    ASSERT_TRUE(devices.TickUntil([&] { return answered; }));
    EXPECT_EQ(answer, Result::NoConnection);
    EXPECT_FALSE(Details(guest, lobbyId));
    // A request made after the drop is answered with an error too, rather than left waiting.
    EXPECT_EQ(Create(guest).ResultCode, Result::NoConnection);
    // The host is told "disconnected", which sets a lost link apart from a member who chose to
    // leave.
    EXPECT_EQ(hostSees.Seen, (std::vector<std::string>{"status guest joined", "status guest disconnected"}));
}

TEST_F(LobbyInterfaceTest, ALostLinkEndsTheLocalMembersStayAtOnce) {
    const std::string lobbyId = Create(host).LobbyId;
    ASSERT_EQ(Join(guest, lobbyId).ResultCode, Result::Success);
    // Both watchers are built after the join, so their lists hold only what the lost link causes.
    LobbyWatcher guestSees(guest);
    guestSees.Name(guest.User, "guest");
    LobbyWatcher hostSees(host);
    hostSees.Name(guest.User, "guest");

    guest.Backend->Disconnect();
    ASSERT_TRUE(devices.TickUntil([&] { return !guestSees.Seen.empty(); }));
    // The guest hears "closed" about itself, while the host below hears "disconnected" about the
    // guest: the same event seen from the two sides.
    EXPECT_EQ(guestSees.Seen, std::vector<std::string>{"status guest closed"});
    EXPECT_FALSE(Details(guest, lobbyId));
    ASSERT_TRUE(devices.TickUntil([&] { return !hostSees.Seen.empty(); }));
    EXPECT_EQ(hostSees.Seen, std::vector<std::string>{"status guest disconnected"})
        << "the others hear it as before";
}

}  // namespace
}  // namespace Platform::Eos
