#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/ads/CallbackDelivery.h"
#include "platform/ads/IAdMediationSdk.h"

namespace Platform::Ads {

// How a fake ad's load ends: loaded with an auction id, or failed with an
// error (or with none, as the SDK sometimes reports).
struct FakeLoadOutcome {
    bool loads = true;
    std::string auctionId = "auction-1";
    std::optional<AdError> error;
    // False: the SDK never answers this load (neither loaded nor failed).
    bool answers = true;
};

// How a fake ad's show ends.
struct FakeShowOutcome {
    // Silent: the ad goes on screen and the SDK reports nothing more by itself (the test fires
    // the events it wants through the SDK's EventFirer).
    enum class Kind : int { Completes = 0, DisplayFails = 1, Throws = 2, Silent = 3 };

    Kind kind = Kind::Completes;
    // Rewarded only: the reward (none is possible) and whether it comes before the close.
    std::optional<AdReward> reward = AdReward{"reward", 1};
    bool rewardBeforeClose = true;
    // False: the SDK reports no reward event at all for this show.
    bool rewardEvent = true;
    bool clicked = false;
    std::string displayError = "display failed";
};

// One event of a shown ad, fired by a test at the time it chooses.
enum class FakeAdEvent : int { Displayed = 0, Rewarded = 1, Closed = 2, DisplayFailed = 3 };
using FakeAdEventFirer = std::function<void(FakeAdEvent)>;

// The ad-mediation SDK for tests and headless runs. Every call is recorded
// as a short text ("init:<key>:<user>", "consent:true", "rewarded.load:<unit>",
// "rewarded.show:<unit>:<placement>", "interstitial.show:<unit>", ...);
// outcomes are set per unit; callbacks come through the delivery (a worker
// thread by default, like the real SDK). Ad objects must not outlive it.
class FakeAdMediationSdk : public IAdMediationSdk {
public:
    explicit FakeAdMediationSdk(CallbackDelivery::Mode mode = CallbackDelivery::Mode::Worker);
    ~FakeAdMediationSdk() override;

    // Empty: start-up succeeds; else it fails with this text.
    void SetInitFailure(std::optional<std::string> error);
    void SetLoadOutcome(const std::string& adUnitId, FakeLoadOutcome outcome);
    void SetShowOutcome(const std::string& adUnitId, FakeShowOutcome outcome);
    void FireImpression(const ImpressionData& data);

    // Fires events of the newest ad object made for the unit (kept after it is retired, so a test
    // can fire a stale object's events); empty before any. Delivered like the SDK's own.
    FakeAdEventFirer EventFirer(const std::string& adUnitId) const;

    std::vector<std::string> Calls() const;
    std::optional<bool> Consent() const;
    CallbackDelivery& Delivery() { return _delivery; }

    void Init(const std::string& appKey, const std::optional<std::string>& userId) override;
    std::uint64_t AddInitSucceededHandler(std::function<void()> handler) override;
    std::uint64_t AddInitFailedHandler(std::function<void(const std::string& error)> handler) override;
    void RemoveHandler(std::uint64_t id) override;
    void SetConsent(bool personalised) override;
    std::shared_ptr<IRewardedAd> CreateRewarded(const std::string& adUnitId) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::uint64_t AddImpressionHandler(std::function<void(const ImpressionData&)> handler) override;

    // For the fake ad objects.
    void Record(std::string call);
    void RegisterEventFirer(const std::string& adUnitId, FakeAdEventFirer firer);
    FakeLoadOutcome LoadOutcomeFor(const std::string& adUnitId) const;
    FakeShowOutcome ShowOutcomeFor(const std::string& adUnitId) const;

private:
    CallbackDelivery _delivery;
    mutable std::mutex _mutex;
    std::vector<std::string> _calls;
    std::optional<std::string> _initFailure;
    std::optional<bool> _consent;
    std::map<std::string, FakeLoadOutcome> _loadOutcomes;
    std::map<std::string, FakeShowOutcome> _showOutcomes;
    std::map<std::string, FakeAdEventFirer> _firers;
    std::uint64_t _nextHandlerId = 1;
    std::map<std::uint64_t, std::function<void()>> _initSucceeded;
    std::map<std::uint64_t, std::function<void(const std::string&)>> _initFailed;
    std::map<std::uint64_t, std::function<void(const ImpressionData&)>> _impressions;
};

}  // namespace Platform::Ads
