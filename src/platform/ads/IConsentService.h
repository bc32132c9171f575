#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Platform::Ads {

struct ConsentError {
    int code = 0;
    std::string message;
};

// The ads consent service: refresh what the user agreed to, show the
// consent form when one is required, show the privacy-options form.
// Listeners may run on the service's threads, and any call may throw.
class IConsentService {
public:
    virtual ~IConsentService() = default;

    virtual void RequestInfoUpdate(std::function<void()> onSuccess,
                                   std::function<void(const ConsentError&)> onFailure) = 0;
    virtual void LoadAndShowFormIfRequired(
        std::function<void(const std::optional<ConsentError>&)> onDismissed) = 0;
    virtual void ShowPrivacyOptionsForm(
        std::function<void(const std::optional<ConsentError>&)> onDismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    // "REQUIRED", "NOT_REQUIRED" or "UNKNOWN".
    virtual std::string PrivacyOptionsRequirementStatus() const = 0;
};

}  // namespace Platform::Ads
