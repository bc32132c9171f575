/*
 * Exercises the device interfaces through their headless and fake versions, plus the real process
 * environment. The link test runs a table of addresses through an opener and then checks its
 * totals. The device test walks from one fake to the next, setting an outcome and then reading it
 * back, so within each fake the order of the steps matters. The environment test tells a value
 * that is set but empty from one that is not set.
 */
#include <gtest/gtest.h>

#include "platform/async/TestScheduler.h"
#include "platform/device/IAudioDevices.h"
#include "platform/device/IClipboard.h"
#include "platform/device/IEnvironment.h"
#include "platform/device/IHaptics.h"
#include "platform/device/IMicrophonePermission.h"
#include "platform/device/IReviewPrompt.h"
#include "platform/device/ITrackingPermission.h"
#include "platform/device/IUrlOpener.h"

namespace Platform::Device {
namespace {

TEST(UrlOpenRules, OnlyHttpsLinksAndPlainMailAddressesOpen) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme matches in either case. A mail link has to be a single bare address: a query, a
    // second address, percent escapes and white space are all refused. The last case has a local
    // part of 65 characters, one more than mail allows.
    const Case cases[] = {
        {"https://hobnook.example.com/legal/privacy", true},
        {"HTTPS://example.com", true},
        {"http://example.com/terms", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"https://exa mple.com", false},
        {"", false},
        {"mailto:help@example.org", true},
        {"MAILTO:first.last+tag@mail.example.co", true},
        {"mailto:", false},
        {"mailto:help", false},
        {"mailto:@example.org", false},
        {"mailto:help@", false},
        {"mailto:help@localhost", false},
        {"mailto:help@example.o", false},
        {"mailto:help@example.123", false},
        {"mailto:help@-bad.org", false},
        {"mailto:help@exa_mple.org", false},
        {"mailto:.help@example.org", false},
        {"mailto:he..lp@example.org", false},
        {"mailto:help@example.org?attach=/etc/passwd", false},
        {"mailto:help@example.org?subject=hi", false},
        {"mailto:a@example.org,b@example.org", false},
        {"mailto:a@b@example.org", false},
        {"mailto:help%40x@example.org", false},
        {"mailto:help@example.org\n", false},
        {"mailto: help@example.org", false},
        {"mailto:" + std::string(65, 'a') + "@example.org", false},
    };
    HeadlessUrlOpener opener;
    int opens = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(opener.OpenUrl(c.url), c.opens) << c.url;
        // Counts the expected openings, not the actual ones, so the totals below check the
        // opener's own records.
        opens += c.opens ? 1 : 0;
    }
    EXPECT_EQ(opener.Opened().size(), static_cast<std::size_t>(opens));
    // Four of the 29 cases open, which leaves 25 refusals. Each call must land in exactly one of
    // the two counts.
    EXPECT_EQ(opener.RefusedCount(), static_cast<int>(std::size(cases)) - opens);
    // A page that must be a web page refuses a mail link.
    EXPECT_TRUE(UrlOpenRules::IsHttps("https://example.com/update"));
    EXPECT_FALSE(UrlOpenRules::IsHttps("mailto:help@example.org"));
}

TEST(HeadlessDevice, OutcomesFollowWhatTheTestSets) {
    Async::TestScheduler scheduler;
    HeadlessMicrophonePermission microphone;
    // Permission is granted from the start, so a test that needs a refusal has to take it away
    // first, as the next step does.
    EXPECT_TRUE(microphone.HasPermission(IMicrophonePermission::RecordAudio));
    microphone.SetGranted(IMicrophonePermission::RecordAudio, false);
    microphone.RequestPermission(IMicrophonePermission::RecordAudio);
    EXPECT_FALSE(microphone.HasPermission(IMicrophonePermission::RecordAudio))
        << "a request alone grants nothing";
    // From here a request changes the outcome, where the one before it left the permission
    // refused.
    microphone.SetGrantOnRequest(true);
    microphone.RequestPermission(IMicrophonePermission::RecordAudio);
    EXPECT_TRUE(microphone.HasPermission(IMicrophonePermission::RecordAudio));
    // Both requests are recorded, including the one that granted nothing.
    EXPECT_EQ(microphone.Requests().size(), 2u);

    HeadlessAudioDevices audio;
    EXPECT_FALSE(audio.HeadphonesConnected()) << "no detector: no headphones";
    EXPECT_FALSE(audio.ConfirmHeadphonesAsync().Result());
    int changes = 0;
    // Declared before the handler because the handler captures it by reference and reads the id
    // only when it runs, after the assignment.
    std::uint64_t selfRemoving = 0;
    audio.AddDeviceChangedHandler([&changes] { ++changes; });
    selfRemoving = audio.AddDeviceChangedHandler([&] {
        ++changes;
        // Removes the handler while it is being called, so raising the event has to cope with its
        // list changing underway.
        audio.RemoveDeviceChangedHandler(selfRemoving);
    });
    audio.RaiseDeviceChanged();
    audio.RaiseDeviceChanged();
    // The first event reaches both handlers and the second only the one that stayed: 2 + 1 = 3.
    EXPECT_EQ(changes, 3);

    HeadlessHaptics haptics;
    haptics.PlayClockTick();
    haptics.SetBridgeFails(true);
    EXPECT_THROW(haptics.PlayClockTick(), HapticsBridgeError);
    // Only the first tick counts; the one that threw is not recorded.
    EXPECT_EQ(haptics.Ticks(), 1);

    HeadlessReviewPrompt review;
    EXPECT_FALSE(review.RequestReview());
    // The request is counted even though it returned false.
    EXPECT_EQ(review.Requests(), 1);

    HeadlessTrackingPermission tracking;
    tracking.SetAnswer(TrackingStatus::Authorized);
    EXPECT_EQ(tracking.RequestAsync().Result(), TrackingStatus::Authorized);
    // After the request, the plain status query gives the same answer.
    EXPECT_EQ(tracking.Status(), TrackingStatus::Authorized);

    HeadlessClipboard clipboard;
    clipboard.SetText("ROOM-42");
    EXPECT_EQ(clipboard.GetText(), "ROOM-42");
}

TEST(Environment, ReadsTheProcessAndFakeValues) {
    ::setenv("HOBNOOK_DEVICE_TEST_VALUE", "unit-id-1", 1);
    ProcessEnvironment process;
    EXPECT_EQ(process.Get("HOBNOOK_DEVICE_TEST_VALUE"), "unit-id-1");
    ::unsetenv("HOBNOOK_DEVICE_TEST_VALUE");
    // A variable that is not set gives no value, rather than an empty string.
    EXPECT_FALSE(process.Get("HOBNOOK_DEVICE_TEST_VALUE").has_value());

    FakeEnvironment fake;
    fake.Set("ADS_APP_KEY", "");
    EXPECT_EQ(fake.Get("ADS_APP_KEY"), "") << "set but empty is not unset";
    EXPECT_FALSE(fake.Get("OTHER").has_value());
}

}  // namespace
}  // namespace Platform::Device
