#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform::Ads {
class IConsentService;
}

namespace Hobnook::Ads {

// The one place that talks to the ads consent service. Once per run it refreshes the
// consent information, lets the service show its consent form when one is needed, and then
// publishes two facts: whether ads may be requested (CanInitializeAds) and whether the
// settings must offer a privacy-options entry (PrivacyOptionsRequired). It also opens the
// privacy-options form on demand.
//
// The service answers on its own threads. Its listeners only post to the gate's locked queue;
// the gate drains that queue every frame, so every state change and every callback runs on the
// main thread. A failing service call ends the gathering or the form in order, with the best
// answer available and a warning in the log; a throwing callback is logged and the others run.
//
//     AdsConsentGate::InstallConsentService(service);           // at start-up, after ResetStatics
//     AdsConsentGate::Instance()->GatherConsent([](bool canRequestAds) { ... });
class AdsConsentGate : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "[AdsConsentGate]";
    static constexpr const char* IosAttPrepromptDeclinedKey = "HN.Ads.IosAttPrepromptDeclined.v1";
    static constexpr std::string_view LogPrefix = "[AdsConsentGate] ";

    using Completion = std::function<void(bool)>;

    // The gate, created on first use as a persistent object "[AdsConsentGate]" of the current
    // runtime; null when no runtime runs.
    static AdsConsentGate* Instance();
    // Start-up: forgets the instance and the service, and both facts become false.
    static void ResetStatics();
    // The consent service every gate uses; null leaves the gate without one (every gathering
    // then answers false).
    static void InstallConsentService(std::shared_ptr<Platform::Ads::IConsentService> service);
    static bool HasConsentService();
    // Whether the gate exists now (Instance would create it).
    static bool HasInstance();

    static bool CanInitializeAds() { return s_canInitializeAds.load(); }
    static bool PrivacyOptionsRequired() { return s_privacyOptionsRequired.load(); }
    static bool ShouldShowPrivacySettingsEntryPoint() { return PrivacyOptionsRequired(); }

    // completed(true) when ads may be requested. Gathers once: later callers wait for the same
    // answer, or get it at once when it is known.
    void GatherConsent(Completion completed);
    // completed(whether the form finished without error); false at once while a form is open.
    void ShowPrivacyOptions(Completion completed);

    // The tracking pre-prompt is never needed: the gate answers at once.
    bool ShouldShowIosTrackingPreprompt() const { return false; }
    void RecordIosTrackingPrepromptDeclined();
    void RequestIosTrackingAuthorization(const std::function<void()>& completed);

    bool GatherStarted() const { return _gatherStarted; }
    bool GatherCompleted() const { return _gatherCompleted; }
    bool PrivacyOptionsInFlight() const { return _privacyOptionsInFlight; }

    // Runs everything the service's listeners posted, until the queue is empty.
    void DrainMainThreadQueue();

    void Update() override { DrainMainThreadQueue(); }
    void OnDestroy() override;

private:
    // What the service's threads may touch: a locked queue that stops taking work once the
    // gate is gone.
    class ActionQueue {
    public:
        void Post(std::function<void()> action);
        // The next action, or an empty one when none is queued.
        std::function<void()> Take();
        void Close();

    private:
        std::mutex _mutex;
        std::deque<std::function<void()>> _actions;
        bool _closed = false;
    };

    bool Bind();
    void StartGathering();
    void LoadConsentForm();
    void FinishServiceGathering(std::string error);
    void FinishGathering(bool canRequestAds, bool privacyOptionsRequired, const std::string& error);
    void FinishPrivacyOptionsFromForm(std::string error);
    void FinishPrivacyOptions(const std::string& error);
    // Posts to the main-thread queue from any thread; the action runs only while the gate lives.
    std::function<void(std::function<void()>)> Poster();

    static std::atomic<bool> s_canInitializeAds;
    static std::atomic<bool> s_privacyOptionsRequired;

    std::shared_ptr<Platform::Ads::IConsentService> _service;
    std::shared_ptr<ActionQueue> _queue = std::make_shared<ActionQueue>();
    bool _gatherStarted = false;
    bool _gatherCompleted = false;
    std::vector<Completion> _gatherCallbacks;
    bool _privacyOptionsInFlight = false;
    Completion _privacyOptionsCallback;
};

}  // namespace Hobnook::Ads
