/*
 * Exercises the fake voice service through its mute, bind, hold, overlay and event calls.
 * Operations are started and their tasks read directly where answers come at once; with answers
 * held, the tasks stay open until ReleaseOldest is called. Each test builds its own service, so
 * recorded calls and subscriptions do not carry over.
 */
#include "net/voice/FakeVoiceChatService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"

namespace Hobnook::Net::Voice {
namespace {

using Lobby::PlayerId;

// The fake is what the facade and toggle tests stand on: it must apply only
// confirmed answers, raise events only on real changes, and hold answers
// until released.
TEST(FakeVoiceChatService, AppliesOnlyConfirmedAnswersAndRaisesOnChange) {
    Platform::Async::TestScheduler scheduler;
    FakeVoiceChatService service;
    IVoiceChatService& voice = service;
    std::vector<bool> micEvents;
    voice.SubscribeMicMuteChanged([&micEvents](bool muted) { micEvents.push_back(muted); });

    EXPECT_TRUE(voice.IsMicMuted()) << "voice fails closed";
    EXPECT_TRUE(voice.BindAsync(PlayerId("me"), "L1").Result());
    EXPECT_TRUE(voice.IsActive());
    EXPECT_TRUE(voice.SetMuteMicAsync(true).Result());
    EXPECT_TRUE(micEvents.empty()) << "no change, no event";

    service.SetResult(false);
    // The answer is refused but the call still counts: this is the first of the two
    // SetMuteMicAsync(false) lines expected in the call list below.
    EXPECT_FALSE(voice.SetMuteMicAsync(false).Result());
    EXPECT_TRUE(voice.IsMicMuted()) << "a refused unmute leaves the microphone muted";

    service.SetResult(true);
    EXPECT_TRUE(voice.SetMuteMicAsync(false).Result());
    // One entry for three calls: muting a muted microphone and the refused unmute raised nothing,
    // only the confirmed unmute did.
    EXPECT_EQ(micEvents, (std::vector<bool>{false}));

    EXPECT_TRUE(voice.MuteMembersReceiveAsync({PlayerId("a"), PlayerId("b")}, true).Result());
    EXPECT_EQ(service.ReceiveMutedMembers(), (std::set<std::string>{"a", "b"}));
    voice.Unbind();
    EXPECT_FALSE(voice.IsActive());
    EXPECT_TRUE(service.ReceiveMutedMembers().empty());
    EXPECT_EQ(service.Calls(), (std::vector<std::string>{"BindAsync(me,L1)", "SetMuteMicAsync(true)",
                                                         "SetMuteMicAsync(false)", "SetMuteMicAsync(false)",
                                                         "MuteMembersReceiveAsync(a,b;true)", "Unbind()"}));
}

TEST(FakeVoiceChatService, HeldAnswersWaitUntilReleasedInOrder) {
    Platform::Async::TestScheduler scheduler;
    FakeVoiceChatService service;
    service.HoldAnswers(true);
    Platform::Async::Task<bool> first = service.SetMuteAllAudioAsync(true);
    Platform::Async::Task<bool> second = service.SetMuteMicAsync(false);
    EXPECT_EQ(service.WaitingCount(), 2u);
    EXPECT_FALSE(first.IsCompleted());

    // Answers go out first in, first out: true reaches the volume mute and applies it, false
    // reaches the unmute and leaves the microphone muted. The third release finds nothing waiting.
    EXPECT_TRUE(service.ReleaseOldest(true));
    EXPECT_TRUE(service.ReleaseOldest(false));
    EXPECT_FALSE(service.ReleaseOldest(true));
    scheduler.RunUntilIdle();
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(second.Result());
    EXPECT_TRUE(service.IsVolumeMuted());
    EXPECT_TRUE(service.IsMicMuted());
}

TEST(FakeVoiceChatService, OverlayRestoresReceptionButNotTheMicrophone) {
    FakeVoiceChatService service;
    ASSERT_TRUE(service.SetMuteMicAsync(false).Result());
    // The returned tasks are dropped and the state is read on the next line, so the fake has to
    // apply the overlay mutes before the call returns.
    service.SuspendForOverlayAsync("interstitial");
    EXPECT_TRUE(service.IsMicMuted());
    EXPECT_TRUE(service.IsVolumeMuted());
    service.ResumeAfterOverlayAsync();
    EXPECT_TRUE(service.IsMicMuted());
    EXPECT_FALSE(service.IsVolumeMuted());
}

TEST(FakeVoiceChatService, AThrowingHandlerDoesNotStopTheOthers) {
    FakeVoiceChatService service;
    Platform::Engine::LogCapture log;
    int seen = 0;
    // The throwing handler is added first, so the second one is reached only if the exception is
    // caught per handler.
    service.SubscribeRtcConnectionChanged([](bool) { throw std::runtime_error("screen gone"); });
    const auto id = service.SubscribeRtcConnectionChanged([&seen](bool) { ++seen; });
    service.SetRtcConnected(true);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(log.Contains("[Voice] event handler failed: screen gone"));
    service.UnsubscribeRtcConnectionChanged(id);
    // The throwing handler is still subscribed here, while the removed one must not count again.
    service.SetRtcConnected(false);
    EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace Hobnook::Net::Voice
