#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/CallbackDelivery.h"
#include "platform/ads/IConsentService.h"

namespace Platform::Ads {

// The consent service for tests and headless runs: outcomes are set by the
// test, calls are recorded ("info-update", "consent-form", "privacy-form"),
// listeners come through the delivery (a worker thread by default).
class FakeConsentService : public IConsentService {
public:
    explicit FakeConsentService(CallbackDelivery::Mode mode = CallbackDelivery::Mode::Worker)
        : _delivery(mode) {}

    void SetInfoUpdateFailure(std::optional<ConsentError> error) {
        Locked([&] { _infoFailure = error; });
    }
    void SetFormError(std::optional<ConsentError> error) {
        Locked([&] { _formError = error; });
    }
    // What the user's answer in the consent form allows.
    void SetCanRequestAdsAfterForm(bool can) {
        Locked([&] { _canAfterForm = can; });
    }
    void SetCanRequestAds(bool can) {
        Locked([&] { _canRequestAds = can; });
    }
    void SetPrivacyOptionsStatus(std::string status) {
        Locked([&] { _privacyStatus = std::move(status); });
    }
    // The named call ("info-update", "consent-form", "privacy-form") throws.
    void SetThrowingCall(std::optional<std::string> call) {
        Locked([&] { _throwingCall = std::move(call); });
    }

    std::vector<std::string> Calls() const;
    CallbackDelivery& Delivery() { return _delivery; }

    void RequestInfoUpdate(std::function<void()> onSuccess,
                           std::function<void(const ConsentError&)> onFailure) override;
    void LoadAndShowFormIfRequired(
        std::function<void(const std::optional<ConsentError>&)> onDismissed) override;
    void ShowPrivacyOptionsForm(std::function<void(const std::optional<ConsentError>&)> onDismissed) override;
    bool CanRequestAds() const override;
    std::string PrivacyOptionsRequirementStatus() const override;

private:
    template <typename F>
    void Locked(F&& change) {
        std::lock_guard lock(_mutex);
        change();
    }
    void RecordAndMaybeThrow(const std::string& call);

    CallbackDelivery _delivery;
    mutable std::mutex _mutex;
    std::vector<std::string> _calls;
    std::optional<ConsentError> _infoFailure;
    std::optional<ConsentError> _formError;
    bool _canAfterForm = true;
    bool _canRequestAds = false;
    std::string _privacyStatus = "NOT_REQUIRED";
    std::optional<std::string> _throwingCall;
};

}  // namespace Platform::Ads
