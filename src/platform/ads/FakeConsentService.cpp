/*
 * Answers consent requests from settings made by the test. Each request is first recorded and may
 * throw on the calling thread, in which case no callback follows; otherwise it copies its outcome
 * under the mutex and hands the callback to the delivery after unlocking, so that an inline
 * callback may call the service again.
 */
#include "platform/ads/FakeConsentService.h"

#include <stdexcept>

namespace Platform::Ads {

// Takes the mutex itself, so callers must not hold it. The setting is not cleared by the throw:
// the named call fails each time until it is changed.
void FakeConsentService::RecordAndMaybeThrow(const std::string& call) {
    std::lock_guard lock(_mutex);
    _calls.push_back(call);
    if (_throwingCall && *_throwingCall == call) {
        throw std::runtime_error("the consent service failed: " + call);
    }
}

std::vector<std::string> FakeConsentService::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

void FakeConsentService::RequestInfoUpdate(std::function<void()> onSuccess,
                                           std::function<void(const ConsentError&)> onFailure) {
    RecordAndMaybeThrow("info-update");
    std::optional<ConsentError> failure;
    {
        std::lock_guard lock(_mutex);
        failure = _infoFailure;
    }
    _delivery.Deliver([failure, onSuccess, onFailure] {
        if (failure) {
            if (onFailure) {
                onFailure(*failure);
            }
        } else if (onSuccess) {
            onSuccess();
        }
    });
}

void FakeConsentService::LoadAndShowFormIfRequired(
    std::function<void(const std::optional<ConsentError>&)> onDismissed) {
    RecordAndMaybeThrow("consent-form");
    std::optional<ConsentError> error;
    {
        std::lock_guard lock(_mutex);
        error = _formError;
        if (!error) {
            // Changed before the dismissal is delivered, so the callback already sees the new
            // answer. With the defaults, a form without error turns it from false to true.
            _canRequestAds = _canAfterForm;
        }
    }
    _delivery.Deliver([error, onDismissed] {
        if (onDismissed) {
            onDismissed(error);
        }
    });
}

// Shares the form error with the consent form but leaves the permission to request ads as it was.
void FakeConsentService::ShowPrivacyOptionsForm(
    std::function<void(const std::optional<ConsentError>&)> onDismissed) {
    RecordAndMaybeThrow("privacy-form");
    std::optional<ConsentError> error;
    {
        std::lock_guard lock(_mutex);
        error = _formError;
    }
    _delivery.Deliver([error, onDismissed] {
        if (onDismissed) {
            onDismissed(error);
        }
    });
}

bool FakeConsentService::CanRequestAds() const {
    std::lock_guard lock(_mutex);
    return _canRequestAds;
}

std::string FakeConsentService::PrivacyOptionsRequirementStatus() const {
    std::lock_guard lock(_mutex);
    return _privacyStatus;
}

}  // namespace Platform::Ads
