/*
 * Runs the fake consent service through scripted outcomes and checks what its callbacks report and
 * whether ads may then be requested. The table-driven test chains the form onto a successful info
 * update and waits for the answers, while the second test uses inline delivery and reads its
 * results straight away.
 */
#include "platform/ads/FakeConsentService.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Platform::Ads {
namespace {

using std::chrono::milliseconds;

TEST(FakeConsentService, GathersConsentThroughTheFormAsScripted) {
    struct Case {
        const char* name;
        std::optional<ConsentError> infoFailure;
        std::optional<ConsentError> formError;
        // The script's answer for after the form. Both failure rows set it to true yet expect
        // canRequestAds to be false, so an answer that leaks through after an error is caught.
        bool canAfterForm;
        std::string outcome;
        bool canRequestAds;
    };
    const Case cases[] = {
        {"agreed", std::nullopt, std::nullopt, true, "dismissed", true},
        {"declined", std::nullopt, std::nullopt, false, "dismissed", false},
        {"form failed", std::nullopt, ConsentError{3, "form unavailable"}, true,
         "form error: form unavailable", false},
        {"info update failed", ConsentError{2, "offline"}, std::nullopt, true, "info error: offline", false},
    };
    for (const Case& c : cases) {
        FakeConsentService consent;
        consent.SetInfoUpdateFailure(c.infoFailure);
        consent.SetFormError(c.formError);
        consent.SetCanRequestAdsAfterForm(c.canAfterForm);

        // Listeners may run on another thread, so each write to outcome, and the final read of it,
        // takes this lock.
        std::mutex mutex;
        std::string outcome;
        consent.RequestInfoUpdate(
            [&] {
                consent.LoadAndShowFormIfRequired([&](const std::optional<ConsentError>& error) {
                    std::lock_guard lock(mutex);
                    outcome = error ? "form error: " + error->message : "dismissed";
                });
            },
            [&](const ConsentError& error) {
                std::lock_guard lock(mutex);
                outcome = "info error: " + error.message;
            });
        // The form is requested from inside the success callback, so its own answer can still be
        // outstanding after the first wait; hence the second wait.
        ASSERT_TRUE(consent.Delivery().WaitUntilDelivered(milliseconds(5000))) << c.name;
        ASSERT_TRUE(consent.Delivery().WaitUntilDelivered(milliseconds(5000))) << c.name;
        std::lock_guard lock(mutex);
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(consent.CanRequestAds(), c.canRequestAds) << c.name;
    }
}

TEST(FakeConsentService, PrivacyOptionsAndThrowingCalls) {
    FakeConsentService consent(CallbackDelivery::Mode::Inline);
    consent.SetPrivacyOptionsStatus("REQUIRED");
    EXPECT_EQ(consent.PrivacyOptionsRequirementStatus(), "REQUIRED");
    bool dismissed = false;
    consent.ShowPrivacyOptionsForm([&](const std::optional<ConsentError>& error) { dismissed = !error; });
    EXPECT_TRUE(dismissed);

    consent.SetThrowingCall(std::string("info-update"));
    EXPECT_THROW(consent.RequestInfoUpdate({}, {}), std::runtime_error);
    // The call that threw is still listed, after the form that was shown before it.
    EXPECT_EQ(consent.Calls(), (std::vector<std::string>{"privacy-form", "info-update"}));
}

}  // namespace
}  // namespace Platform::Ads
