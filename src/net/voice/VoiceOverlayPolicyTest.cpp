/*
 * Checks the pure rules for overlays and audio device changes, without a service or a scheduler.
 * The overlay tests pass a depth through the suspend and resume functions, first as single steps
 * and then as a nested run; the rest cover the restored state and the device rules.
 */
#include "net/voice/VoiceOverlayPolicy.h"

#include <gtest/gtest.h>

#include <limits>

#include "net/voice/VoiceDevicePolicy.h"

namespace Hobnook::Net::Voice {
namespace {

// The decisions take the depth before the step. At 1 a suspend goes to 2 without muting, while a
// resume goes to 0 and restores. A negative depth counts as zero: -3 mutes and becomes 1. At the
// largest value a suspend stays put, because adding one would overflow.
TEST(VoiceOverlayPolicy, OnlyTheOutermostSuspendMutesAndOnlyTheLastResumeRestores) {
    struct Case {
        int depth, afterSuspend, afterResume;
        bool muteOnSuspend, restoreOnResume;
    };
    const int maxDepth = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {-3, 1, 0, true, false},
        {0, 1, 0, true, false},
        {1, 2, 0, false, true},
        {2, 3, 1, false, false},
        {maxDepth, maxDepth, maxDepth - 1, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VoiceOverlayPolicy::NextDepthAfterSuspend(c.depth), c.afterSuspend) << c.depth;
        EXPECT_EQ(VoiceOverlayPolicy::NextDepthAfterResume(c.depth), c.afterResume) << c.depth;
        EXPECT_EQ(VoiceOverlayPolicy::ShouldForceMuteOnSuspend(c.depth), c.muteOnSuspend) << c.depth;
        EXPECT_EQ(VoiceOverlayPolicy::ShouldRestoreOnResume(c.depth), c.restoreOnResume) << c.depth;
    }
}

TEST(VoiceOverlayPolicy, NestedSuspendsWalkBackToZero) {
    int depth = 0;
    int mutes = 0;
    int restores = 0;
    // The depth runs 0, 1, 2, 3 and only the step from 0 mutes.
    for (int i = 0; i < 3; ++i) {
        mutes += VoiceOverlayPolicy::ShouldForceMuteOnSuspend(depth) ? 1 : 0;
        depth = VoiceOverlayPolicy::NextDepthAfterSuspend(depth);
    }
    // The depth runs 3, 2, 1, 0 and only the step from 1 restores; the fourth resume finds 0 and
    // stays there.
    for (int i = 0; i < 4; ++i) {  // one resume too many must not go negative
        restores += VoiceOverlayPolicy::ShouldRestoreOnResume(depth) ? 1 : 0;
        depth = VoiceOverlayPolicy::NextDepthAfterResume(depth);
    }
    EXPECT_EQ(mutes, 1);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(depth, 0);
}

TEST(VoiceOverlayPolicy, ResumeNeverOpensTheMicrophone) {
    struct Case {
        bool preference, preOverlay, volumeMuted;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, true}}) {
        // Either reason is enough to keep the speaker muted after a resume; only false and false
        // opens it.
        const bool volume = VoiceOverlayPolicy::ResumeVolumeMuted(c.preference, c.preOverlay);
        EXPECT_EQ(volume, c.volumeMuted) << "preference " << c.preference << " before " << c.preOverlay;
        EXPECT_EQ(VoiceOverlayPolicy::ResumeState(volume), (VoiceOverlaySnapshot{true, c.volumeMuted}));
    }
    EXPECT_EQ(VoiceOverlayPolicy::SuspendedState(), (VoiceOverlaySnapshot{true, true}));
    EXPECT_FALSE(VoiceOverlayPolicy::MayAutoUnmuteMicOnResume());
}

TEST(VoiceDevicePolicy, DeviceChangeEndsConsentAndMutesWhenReady) {
    EXPECT_TRUE(VoiceDevicePolicy::InvalidateHeadphoneConsentOnDeviceSwitch());
    struct Case {
        bool flag, forceMute, warn;
    };
    // One flag feeds two separate rules, as "voice is ready" in the first and "headphones are
    // connected" in the second.
    for (const Case& c : {Case{true, true, false}, Case{false, false, true}}) {
        EXPECT_EQ(VoiceDevicePolicy::ShouldForceMuteOnDeviceSwitch(c.flag), c.forceMute)
            << "ready " << c.flag;
        EXPECT_EQ(VoiceDevicePolicy::ShouldShowHeadphoneWarning(c.flag), c.warn) << "headphones " << c.flag;
    }
    EXPECT_STREQ(VoiceDevicePolicy::DeviceSwitchMutedUserMessage,
                 "Audio output changed \xE2\x80\x94 microphone muted. Unmute again when ready.");
}

}  // namespace
}  // namespace Hobnook::Net::Voice
