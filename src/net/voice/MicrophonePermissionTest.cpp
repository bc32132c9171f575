/*
 * Tests the permission request against a fake platform, with time moved by hand. Tasks are started
 * first, then the scheduler is advanced to just before and exactly onto the moment where the
 * answer is due, which pins the polling interval and the timeout to the millisecond. The
 * denied-feedback rule needs neither and is tested without the fixture.
 */
#include "net/voice/MicrophonePermission.h"

#include <gtest/gtest.h>

#include <chrono>

#include "net/voice/FakeRecordingPermission.h"
#include "platform/async/TestScheduler.h"

namespace Hobnook::Net::Voice {
namespace {

using std::chrono::milliseconds;

class MicrophonePermissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        MicrophonePermission::ResetStatics();
        MicrophonePermission::SetPlatform(&_platform);
    }
    void TearDown() override {
        // The pointer refers to a member of this fixture and must be gone before that member is.
        MicrophonePermission::SetPlatform(nullptr);
        MicrophonePermission::ResetStatics();
    }

    Platform::Async::TestScheduler _scheduler;
    FakeRecordingPermission _platform;
};

TEST_F(MicrophonePermissionTest, AlreadyGrantedAnswersAtOnceWithoutAsking) {
    _platform.SetGranted(true);
    Platform::Async::Task<bool> request = MicrophonePermission::RequestAsync();
    // Complete without the scheduler having moved: the first check returns before any request or
    // delay.
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_TRUE(request.Result());
    EXPECT_TRUE(_platform.Requests().empty());
    EXPECT_FALSE(MicrophonePermission::LastRequestDenied());
}

TEST_F(MicrophonePermissionTest, AGrantDuringTheWaitIsSeenAtTheNextLook) {
    Platform::Async::Task<bool> request = MicrophonePermission::RequestAsync();
    ASSERT_EQ(_platform.Requests(), (std::vector<std::string>{"android.permission.RECORD_AUDIO"}));
    // Looks fall on multiples of 200 ms, so the latest is at 1000. The grant after it is unseen at
    // 1199 and found at 1200.
    _scheduler.Advance(milliseconds(1000));
    EXPECT_FALSE(request.IsCompleted());
    _platform.SetGranted(true);
    _scheduler.Advance(milliseconds(199));
    EXPECT_FALSE(request.IsCompleted()) << "the next look is 200 ms after the last one";
    _scheduler.Advance(milliseconds(1));
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_TRUE(request.Result());
    EXPECT_FALSE(MicrophonePermission::LastRequestDenied());
}

TEST_F(MicrophonePermissionTest, ARefusalIsKnownOnlyAfterEightSeconds) {
    Platform::Async::Task<bool> request = MicrophonePermission::RequestAsync();
    // One millisecond short of the timeout the task is still waiting on its last delay, although
    // the looks so far all said no.
    _scheduler.Advance(milliseconds(7999));
    EXPECT_FALSE(request.IsCompleted());
    _scheduler.Advance(milliseconds(1));
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_FALSE(request.Result());
    EXPECT_TRUE(MicrophonePermission::LastRequestDenied());
    EXPECT_STREQ(MicrophonePermission::DeniedUserMessage(),
                 "Microphone permission is required to unmute. Enable it in system settings.");

    // A later granted request clears the denial.
    _platform.SetGrantOnRequest(true);
    Platform::Async::Task<bool> again = MicrophonePermission::RequestAsync();
    _scheduler.Advance(milliseconds(200));
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.Result());
    EXPECT_FALSE(MicrophonePermission::LastRequestDenied());
}

TEST_F(MicrophonePermissionTest, WithoutAPlatformThePermissionIsNotGranted) {
    MicrophonePermission::SetPlatform(nullptr);
    EXPECT_FALSE(MicrophonePermission::HasPermission());
    Platform::Async::Task<bool> request = MicrophonePermission::RequestAsync();
    // A missing platform does not shorten the wait: nothing is requested, yet the polling runs its
    // full 8 s before answering false.
    _scheduler.Advance(milliseconds(8000));
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_FALSE(request.Result());
}

TEST(MicrophonePermissionRules, DeniedFeedbackOnlyWhenNeverGranted) {
    struct Case {
        bool before, after, show;
    };
    // Covers all four combinations. Feedback is due only for false and false; a permission held
    // before the request silences it even when it is gone afterwards.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                          Case{true, true, false}}) {
        EXPECT_EQ(MicrophonePermission::ShouldShowDeniedFeedback(c.before, c.after), c.show)
            << "before " << c.before << " after " << c.after;
    }
}

}  // namespace
}  // namespace Hobnook::Net::Voice
