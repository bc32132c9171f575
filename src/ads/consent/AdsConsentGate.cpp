/*
 * Runs consent gathering as a chain: information update, form, status read, then publication to
 * two static atomics and the waiting callbacks. Each service listener posts its next step to a
 * shared queue, and Update runs that step in a later drain. Gathering goes one way, from not
 * started to completed, and its answer is then reused, while the privacy form can be opened again
 * after each finish. Exceptions from service calls become error text and lead into the same
 * finishing methods, so callers still get an answer.
 */
#include "ads/consent/AdsConsentGate.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/ads/IConsentService.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Ads {

namespace {

using Platform::Ads::ConsentError;
using Platform::Ads::IConsentService;
using Platform::Engine::Log;

// The service is kept apart from the instance, so a gate created after another was destroyed finds
// the same service.
struct GateStatics {
    Platform::Engine::Handle<AdsConsentGate> instance;
    std::shared_ptr<IConsentService> service;
};

GateStatics& Statics() {
    static GateStatics statics;
    return statics;
}

std::string Prefixed(std::string_view text) {
    return std::string(AdsConsentGate::LogPrefix) + std::string(text);
}

// The message of the exception being handled; the service may throw anything.
std::string CurrentErrorMessage() {
    try {
        // The bare throw rethrows the exception in flight, so this function may be called only
        // while one is being handled; elsewhere it would end the program.
        throw;
    } catch (const std::exception& error) {
        const std::string message = error.what();
        return message.empty() ? "unknown error" : message;
    } catch (...) {
        return "unknown error";
    }
}

// An error object's message; none without one. An error that says nothing still counts as
// an error, so a failed form is never reported as a success.
std::string MessageOf(const std::optional<ConsentError>& error) {
    if (!error) {
        return "";
    }
    return error->message.empty() ? "unknown error" : error->message;
}

bool IsRequired(const std::string& status) {
    return Platform::Engine::AsciiText::EqualsIgnoringCase(status, "REQUIRED");
}

// Keeps an earlier failure when a second one follows. With "Form failed" in error, separator "; "
// and message "offline" the result is "Form failed; offline"; with an empty error it is
// firstPrefix followed by "offline".
void AppendError(std::string& error, std::string_view separator, std::string_view firstPrefix,
                 const std::string& message) {
    if (error.empty()) {
        error = std::string(firstPrefix) + message;
    } else {
        error += std::string(separator) + message;
    }
}

template <typename Callback, typename... Args>
void InvokeLogged(const Callback& callback, std::string_view failurePrefix, Args&&... args) {
    try {
        callback(std::forward<Args>(args)...);
    } catch (...) {
        Log::Error(Prefixed(failurePrefix) + CurrentErrorMessage());
    }
}

}  // namespace

std::atomic<bool> AdsConsentGate::s_canInitializeAds{false};
std::atomic<bool> AdsConsentGate::s_privacyOptionsRequired{false};

// ----- statics -----

AdsConsentGate* AdsConsentGate::Instance() {
    GateStatics& statics = Statics();
    if (AdsConsentGate* gate = statics.instance.Get()) {
        return gate;
    }
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    Platform::Engine::GameObject* object = runtime->CreateObject(ObjectName, nullptr);
    // The gate has to outlive scene changes, because the gathered state and the waiting callbacks
    // live in it.
    runtime->DontDestroyOnLoad(object);
    AdsConsentGate* gate = object->AddComponent<AdsConsentGate>();
    statics.instance = gate;
    return gate;
}

// The gate object itself is not destroyed, only forgotten, so the next Instance call creates
// another one.
void AdsConsentGate::ResetStatics() {
    Statics().instance = nullptr;
    Statics().service.reset();
    s_canInitializeAds = false;
    s_privacyOptionsRequired = false;
}

void AdsConsentGate::InstallConsentService(std::shared_ptr<IConsentService> service) {
    Statics().service = std::move(service);
}

bool AdsConsentGate::HasConsentService() {
    return Statics().service != nullptr;
}

bool AdsConsentGate::HasInstance() {
    return Statics().instance.Get() != nullptr;
}

void AdsConsentGate::OnDestroy() {
    // Queued actions hold a raw pointer to this gate, so they are dropped before it goes.
    // Listeners may still hold the queue and post to it; those posts are discarded.
    _queue->Close();
    // A gate forgotten by ResetStatics may already have a successor, whose handle must stay.
    if (Statics().instance.Get() == this) {
        Statics().instance = nullptr;
    }
}

// ----- the main-thread queue -----

void AdsConsentGate::ActionQueue::Post(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    if (!_closed) {
        _actions.push_back(std::move(action));
    }
}

std::function<void()> AdsConsentGate::ActionQueue::Take() {
    std::lock_guard lock(_mutex);
    if (_actions.empty()) {
        return {};
    }
    // The action is moved out under the lock but run by the caller after its release, so a running
    // action can post again without deadlocking on the mutex.
    std::function<void()> action = std::move(_actions.front());
    _actions.pop_front();
    return action;
}

void AdsConsentGate::ActionQueue::Close() {
    std::lock_guard lock(_mutex);
    _closed = true;
    _actions.clear();
}

std::function<void(std::function<void()>)> AdsConsentGate::Poster() {
    // The returned function shares ownership of the queue and does not touch the gate, so a late
    // listener still finds a live queue.
    std::shared_ptr<ActionQueue> queue = _queue;
    return [queue](std::function<void()> action) { queue->Post(std::move(action)); };
}

void AdsConsentGate::DrainMainThreadQueue() {
    // Actions posted during the drain run in the same drain. The loop ends when Take returns an
    // empty function, which tests as false.
    while (std::function<void()> action = _queue->Take()) {
        InvokeLogged(action, "queued callback failed: ");
    }
}

// ----- gathering -----

bool AdsConsentGate::Bind() {
    // The first service found is kept for the gate's whole life; installing another later changes
    // nothing for this gate. While none is found, each call looks again.
    if (!_service) {
        _service = Statics().service;
    }
    return _service != nullptr;
}

void AdsConsentGate::GatherConsent(Completion completed) {
    // Completion is tested first because _gatherStarted stays true afterwards; in the other order
    // a late caller would join a list that nobody reads again.
    if (_gatherCompleted) {
        if (completed) {
            InvokeLogged(completed, "completion failed: ", CanInitializeAds());
        }
        return;
    }
    if (completed) {
        _gatherCallbacks.push_back(std::move(completed));
    }
    if (_gatherStarted) {
        return;
    }
    // Set before the start, so a call made from within it joins the list instead of sending a
    // second request.
    _gatherStarted = true;
    StartGathering();
}

void AdsConsentGate::StartGathering() {
    try {
        if (!Bind()) {
            throw std::runtime_error("no consent service");
        }
        const auto post = Poster();
        // The listeners run on the service's threads and only carry the gate's pointer along; it
        // is used in the posted actions alone.
        _service->RequestInfoUpdate(
            [post, this] { post([this] { LoadConsentForm(); }); },
            [post, this](const ConsentError& error) {
                std::string text =
                    "Consent info update failed: " + MessageOf(std::optional<ConsentError>(error));
                post([this, text = std::move(text)] { FinishServiceGathering(text); });
            });
    } catch (...) {
        // A start that throws answers false without reading the service's status, unlike an update
        // that reports an error.
        FinishGathering(false, false, "Consent start-up failed: " + CurrentErrorMessage());
    }
}

void AdsConsentGate::LoadConsentForm() {
    try {
        const auto post = Poster();
        _service->LoadAndShowFormIfRequired([post, this](const std::optional<ConsentError>& error) {
            std::string text = MessageOf(error);
            post([this, text = std::move(text)] { FinishServiceGathering(text); });
        });
    } catch (...) {
        // The service is bound by now, so its status is still read and can permit ads although the
        // form failed.
        FinishServiceGathering("Consent form failed: " + CurrentErrorMessage());
    }
}

void AdsConsentGate::FinishServiceGathering(std::string error) {
    if (!_service) {
        FinishGathering(false, false, error);
        return;
    }
    // The service's own answer decides even after a failed update: consent given in an
    // earlier run still permits ads.
    bool canRequestAds = false;
    bool privacyOptionsRequired = false;
    try {
        // The order decides what survives a failure: if the second read throws, the answer of the
        // first is kept and the privacy fact stays false.
        canRequestAds = _service->CanRequestAds();
        privacyOptionsRequired = IsRequired(_service->PrivacyOptionsRequirementStatus());
    } catch (...) {
        AppendError(error, "; status read failed: ", "Consent status read failed: ", CurrentErrorMessage());
    }
    FinishGathering(canRequestAds, privacyOptionsRequired, error);
}

void AdsConsentGate::FinishGathering(bool canRequestAds, bool privacyOptionsRequired,
                                     const std::string& error) {
    // The facts and the completed flag are set before any callback runs, so a callback that reads
    // CanInitializeAds or calls GatherConsent again sees the final answer.
    s_canInitializeAds = canRequestAds;
    s_privacyOptionsRequired = privacyOptionsRequired;
    _gatherCompleted = true;
    if (!error.empty()) {
        Log::Warning(Prefixed(error));
    }
    Log::Info(Prefixed("Consent gathered: canRequestAds=") + (canRequestAds ? "true" : "false") +
              " privacyOptionsRequired=" + (privacyOptionsRequired ? "true" : "false"));
    // The list is emptied before the calls, so each waiting caller hears the answer once, in order
    // of arrival. The clear gives the moved-from vector a definite state.
    std::vector<Completion> waiting = std::move(_gatherCallbacks);
    _gatherCallbacks.clear();
    for (const Completion& callback : waiting) {
        InvokeLogged(callback, "completion failed: ", canRequestAds);
    }
}

// ----- privacy options -----

void AdsConsentGate::ShowPrivacyOptions(Completion completed) {
    // The second completion is answered here and not stored, because storing it would overwrite
    // the one that waits for the open form.
    if (_privacyOptionsInFlight) {
        if (completed) {
            InvokeLogged(completed, "completion failed: ", false);
        }
        return;
    }
    _privacyOptionsCallback = std::move(completed);
    _privacyOptionsInFlight = true;
    try {
        if (!Bind()) {
            throw std::runtime_error("no consent service");
        }
        const auto post = Poster();
        _service->ShowPrivacyOptionsForm([post, this](const std::optional<ConsentError>& error) {
            std::string text = MessageOf(error);
            post([this, text = std::move(text)] { FinishPrivacyOptionsFromForm(text); });
        });
    } catch (...) {
        // The form never got going, so the privacy fact keeps its last value.
        FinishPrivacyOptions("Privacy options failed: " + CurrentErrorMessage());
    }
}

void AdsConsentGate::FinishPrivacyOptionsFromForm(std::string error) {
    bool required = false;
    if (_service) {
        try {
            required = IsRequired(_service->PrivacyOptionsRequirementStatus());
        } catch (...) {
            // An unreadable status publishes false, and the added error makes the completion hear
            // false even when the form itself succeeded.
            AppendError(error, "; ", "", CurrentErrorMessage());
        }
    }
    s_privacyOptionsRequired = required;
    FinishPrivacyOptions(error);
}

void AdsConsentGate::FinishPrivacyOptions(const std::string& error) {
    // Cleared before the callback runs, so the callback may open the form again.
    _privacyOptionsInFlight = false;
    if (!error.empty()) {
        Log::Warning(Prefixed(error));
    }
    // Moved to a local first: a callback that reopens the form stores a new completion in the
    // member, which must not be lost when this one returns.
    Completion callback = std::move(_privacyOptionsCallback);
    _privacyOptionsCallback = nullptr;
    if (callback) {
        InvokeLogged(callback, "completion failed: ", error.empty());
    }
}

// ----- tracking permission -----

void AdsConsentGate::RecordIosTrackingPrepromptDeclined() {
    try {
        Platform::Engine::IPreferenceStore& store = Platform::Engine::Preferences::Store();
        store.SetInt(IosAttPrepromptDeclinedKey, 1);
        store.Save();
    } catch (...) {
        Log::Warning(Prefixed("tracking pre-prompt answer not saved: ") + CurrentErrorMessage());
    }
}

void AdsConsentGate::RequestIosTrackingAuthorization(const std::function<void()>& completed) {
    if (completed) {
        InvokeLogged(completed, "completion failed: ");
    }
}

}  // namespace Hobnook::Ads
