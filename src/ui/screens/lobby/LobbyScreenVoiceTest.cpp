// The lobby's voice buttons and talking indicators over a fake voice service
// behind the real voice facade.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/voice/EosLobbyVoiceService.h"
#include "net/voice/FakeRecordingPermission.h"
#include "net/voice/FakeVoiceChatService.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/SessionVoice.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/eos/InProcessBackend.h"
#include "platform/ui/document/Image.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenTestScene.h"
#include "ui/screens/lobby/LobbySprites.h"
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"
#include "ui/toolkit/HeadphoneWarningPopup.h"

namespace HN::UI::Screens::Testing {
namespace {

namespace Voice = Hobnook::Net::Voice;
using Voice::VoiceChat;

// Drives a real lobby screen through the voice facade while the test controls the service behind
// it. Most of the setup is process-wide static state, so it is reset on both sides of each test.
// Tests that need a room host one first, then make a bound service active and run a frame before
// looking at icons or slots. Two fakes let a test switch services, while the room service shows
// what happens when the session binds its own voice.
class LobbyScreenVoiceTest : public LobbyScreenTestScene {
protected:
    void SetUp() override {
        LobbyScreenTestScene::SetUp();
        // The resets come before the provider and the permission are installed, so this test's
        // settings land on a fresh facade.
        VoiceChat::ResetStatics();
        Voice::VoiceChatFeature::ResetStatics();
        // Headphones are in: the microphone opens without the question.
        VoiceChat::HeadphoneConnectedProvider = [] { return true; };
        permission.SetGranted(true);
        Voice::MicrophonePermission::SetPlatform(&permission);
    }
    void TearDown() override {
        // The facade lets go of the service while the screen still stands, and the permission
        // pointer is withdrawn before the fixture member behind it is destroyed.
        VoiceChat::SetActiveForTests(nullptr);
        Voice::MicrophonePermission::SetPlatform(nullptr);
        // The base clears the players here, while roomVoice still exists; a room's voice must
        // outlive its player.
        LobbyScreenTestScene::TearDown();
        VoiceChat::ResetStatics();
        Voice::VoiceChatFeature::ResetStatics();
    }
    Player& AddLocalPlayer(const std::string& name, Hobnook::Net::Session::ISessionVoice* voice = nullptr) {
        // The empty argument leaves the orchestrator hook unset. A null voice gives a room that
        // binds none of its own, so a test can choose the active service itself.
        return AddPlayer(name, std::make_unique<Platform::Eos::InProcessBackend>(devices.World()), {}, voice);
    }
    static std::string Ui(const char* sprite) { return "UI/" + std::string(sprite); }

    Platform::Eos::EosTestDevices devices;
    Voice::FakeRecordingPermission permission;
    Voice::FakeVoiceChatService first;
    Voice::FakeVoiceChatService second;
    // The room session's own voice, as the game keeps it for the whole run;
    // it finds the first player's online services while they are there.
    Voice::EosLobbyVoiceService roomService{{}, [this]() -> Platform::Eos::PlatformInterface* {
                                                return players.empty() ? nullptr
                                                                       : players.front().platform.get();
                                            }};
    // Declared after roomService because it is built from it, and members are constructed in order
    // of declaration.
    Voice::SessionVoice roomVoice{roomService};
};

TEST_F(LobbyScreenVoiceTest, WithoutAServiceTheMicShowsMutedAndTheSpeakerKeepsItsIconAtLowOpacity) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    VoiceChat::SetActiveForTests(nullptr);
    // The speaker gets a known icon by hand, so the check below can tell that the sync left it
    // alone.
    screen->SetVolumeMuted(true);
    screen->SyncVoiceUiFromService();
    EXPECT_TRUE(screen->VoiceControlsShown());
    EXPECT_TRUE(screen->IsMicMuted());
    EXPECT_EQ(screen->MicIconSource(), Ui(LobbySprites::MicOff));
    EXPECT_EQ(screen->VolumeIconSource(), Ui(LobbySprites::VolumeMute)) << "the speaker keeps what it showed";
    // 0.45 is the opacity of a voice that is not ready; the next test sees 1.0 once a bound
    // service is active.
    EXPECT_FLOAT_EQ(screen->MicIconAlpha(), 0.45f);
}

TEST_F(LobbyScreenVoiceTest, TheTogglesShowTheServicesStateNotTheRequestedOne) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    // Binding needs frames to finish, so Run pumps the loop until the task ends and gives false if
    // it fails.
    ASSERT_TRUE(Run(first.BindAsync(owner.session->LocalUser(), owner.session->LobbyId())));
    VoiceChat::SetActiveForTests(&first);
    Frame();
    EXPECT_FLOAT_EQ(screen->MicIconAlpha(), 1.0f);
    EXPECT_TRUE(screen->IsMicMuted());

    screen->OnMuteMicPressed();
    // The limit is fake time: 2.0 seconds at 10 ms a frame is about 200 frames, and the wait ends
    // as soon as the icon changes.
    ASSERT_TRUE(FramesUntil([&] { return !screen->IsMicMuted(); }, 2.0));
    EXPECT_EQ(screen->MicIconSource(), Ui(LobbySprites::MicOn));

    // The service refuses the next change: the icon keeps the service's state.
    first.SetResult(false);
    screen->OnMuteMicPressed();
    // A refused change leaves nothing to wait for, so about 30 frames are run to let the detached
    // toggle finish before the icon is checked.
    Frames(0.3);
    EXPECT_FALSE(screen->IsMicMuted());
    EXPECT_EQ(screen->MicIconSource(), Ui(LobbySprites::MicOn));

    first.SetResult(true);
    screen->OnMuteVolumePressed();
    ASSERT_TRUE(FramesUntil([&] { return screen->IsVolumeMuted(); }, 2.0));
    EXPECT_EQ(screen->VolumeIconSource(), Ui(LobbySprites::VolumeMute));
    // The toggle sets the flag and writes this line without suspending in between, so the log is
    // there as soon as the wait above succeeds.
    EXPECT_TRUE(log.Contains("[LobbyScreen] Volume muted: True result=Success"));
}

TEST_F(LobbyScreenVoiceTest, TalkingMapsToSlotsAndFollowsTheActiveService) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Run(first.BindAsync(owner.session->LocalUser(), owner.session->LobbyId())));
    // Both fakes are bound to the same user and lobby, so only being active tells them apart.
    ASSERT_TRUE(Run(second.BindAsync(owner.session->LocalUser(), owner.session->LobbyId())));
    VoiceChat::SetActiveForTests(&first);
    Frame();
    const std::string me = owner.session->LocalUser().ToString();
    // Checked first because at() would throw on a missing id.
    ASSERT_EQ(screen->UidToSlot().count(me), 1u);
    const int slot = screen->UidToSlot().at(me);
    LobbyToolkitPlayerSlot* shown = screen->PlayerSlots()[static_cast<std::size_t>(slot)];

    first.RaiseParticipantTalking(me, true);
    EXPECT_EQ(shown->SpeakingIcon()->Source(), Ui(LobbySprites::VolumeOn));
    first.RaiseParticipantTalking("someone-who-left", true);  // no slot: nothing
    first.RaiseParticipantTalking(me, false);
    EXPECT_EQ(shown->SpeakingIcon()->Source(), Ui(LobbySprites::VolumeMute));

    VoiceChat::SetActiveForTests(&second);
    Frame();
    // The icon was left at mute before the switch, so a stray event from the first service would
    // show as VolumeOn.
    first.RaiseParticipantTalking(me, true);
    EXPECT_EQ(shown->SpeakingIcon()->Source(), Ui(LobbySprites::VolumeMute)) << "the old service speaks for no slot";
    second.RaiseParticipantTalking(me, true);
    EXPECT_EQ(shown->SpeakingIcon()->Source(), Ui(LobbySprites::VolumeOn));
}

// Each stay in a room binds the room's voice, which may unbind while the
// lobby still shows (as the match exit unbinds it); the lobby's talking
// subscription goes with it, visit after visit.
TEST_F(LobbyScreenVoiceTest, LobbyVisitsLeaveNoTalkingSubscriptionOnTheRoomsVoiceService) {
    Player& owner = AddLocalPlayer("Ann", &roomVoice);
    // Repeating the visit exposes a leak: one subscription left behind would make the count 2 on
    // the second visit.
    for (int visit = 1; visit <= 3; ++visit) {
        LobbyScreen* screen = HostAndShow(owner);
        ASSERT_NE(screen, nullptr) << "visit " << visit;
        // No service is set by hand here; the session binds roomVoice itself, and the test waits
        // until it is both active and ready.
        ASSERT_TRUE(FramesUntil([&] { return VoiceChat::Active() == &roomService && VoiceChat::IsReady(); }))
            << "visit " << visit << ": the room's voice binds";
        EXPECT_EQ(roomService.ParticipantTalkingSubscriptionCount(), 1u)
            << "visit " << visit << ": the lobby listens";

        // The unbind completes without a frame; the frame after it lets the screen react before
        // the count is read.
        const Platform::Async::Task<void> unbound = VoiceChat::UnbindActive();
        ASSERT_TRUE(unbound.IsCompleted());
        Frame();
        EXPECT_EQ(VoiceChat::Active(), nullptr);
        EXPECT_EQ(roomService.ParticipantTalkingSubscriptionCount(), 0u)
            << "visit " << visit << ": nothing listens on the unbound service";

        Platform::Engine::Object::Destroy(screenObject);
        // The stay must really end before the next visit, or HostAndShow would find the session
        // already in a lobby and not wait for a new room.
        ASSERT_TRUE(FramesUntil([&] { return !owner.session->IsInLobby(); }, 10.0)) << "visit " << visit;
    }
    EXPECT_EQ(roomService.ParticipantTalkingSubscriptionCount(), 0u);
}

// At the game's stop the facade forgets its service without telling the
// screens, and the services go before them: a lobby that goes later asks
// nothing of a service that is gone.
TEST_F(LobbyScreenVoiceTest, ALobbyGoingAfterItsServiceAsksNothingOfIt) {
    Player& owner = AddLocalPlayer("Ann");
    LobbyScreen* screen = HostAndShow(owner);
    ASSERT_NE(screen, nullptr);
    // Held on the heap so that the test can end the service's life before the screen's.
    auto service = std::make_unique<Voice::FakeVoiceChatService>();
    ASSERT_TRUE(Run(service->BindAsync(owner.session->LocalUser(), owner.session->LobbyId())));
    VoiceChat::SetActiveForTests(service.get());
    Frame();
    const std::weak_ptr<const void> lifetime = service->Lifetime();
    // The order is the point: the facade forgets first, so the screen keeps its binding to a
    // service that is then destroyed. Only the expired lifetime tells it not to unsubscribe.
    VoiceChat::ResetStatics();
    service.reset();
    ASSERT_TRUE(lifetime.expired());
    // A handle can be asked after the object is destroyed, which the raw screen pointer cannot.
    const Platform::Engine::Handle<LobbyScreen> shown(screen);
    Platform::Engine::Object::Destroy(screenObject);
    ASSERT_TRUE(FramesUntil([&] { return !owner.session->IsInLobby(); }, 10.0));
    EXPECT_EQ(shown.Get(), nullptr) << "the lobby went, leaving the gone service alone";
}

TEST_F(LobbyScreenVoiceTest, TheHeadphoneQuestionAnswersNoWhenItClosesWithoutAChoice) {
    Player& owner = AddLocalPlayer("Ann");
    ASSERT_NE(HostAndShow(owner), nullptr);
    // Called directly, since the fixture reports headphones as connected and a microphone press
    // would not ask.
    Platform::Async::Task<bool> answer = LobbyScreen::ConfirmHeadphoneWarningAsync();
    Frame();
    auto* popup = runtime.FindFirstObjectOfType<HeadphoneWarningPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(answer.IsCompleted());
    popup->HideImmediately();
    // No frame runs between hiding and this check, so closing the popup must itself complete the
    // answer.
    ASSERT_TRUE(answer.IsCompleted()) << "the microphone toggle never waits for ever";
    EXPECT_FALSE(answer.Result());
}

TEST_F(LobbyScreenVoiceTest, ASoloLobbyHidesTheVoiceButtons) {
    // The intent is set before the screen is shown, and no player or room is made. The feature is
    // still on, so solo mode alone hides the buttons.
    Intent::SetSolo("Singleplay");
    LobbyScreen* screen = ShowLobby();
    ASSERT_NE(screen, nullptr);
    Frame();
    EXPECT_FALSE(screen->VoiceControlsShown());
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
