/*
 * Plays the ad-mediation SDK from scripted outcomes, so that code using ads can run without a real
 * one. The SDK object holds the outcomes per ad unit, the call record, the handlers and the event
 * firers under one mutex; each ad object keeps its own readiness in a core with a second mutex. A
 * load or show is recorded and decided on the calling thread, and what the listener hears is then
 * handed to the SDK's delivery as a task with its own copies. A listener has to be set before the
 * load or show whose callbacks it should get, because each takes its copy at that moment.
 */
#include "platform/ads/FakeAdMediationSdk.h"

#include <functional>
#include <stdexcept>

namespace Platform::Ads {

namespace {

// One fake ad object; rewarded and interstitial differ only in the reward
// step and the show signature, so both wrap this.
class FakeAdCore {
public:
    // The SDK pointer is borrowed, and the kind ("rewarded" or "interstitial") becomes the prefix
    // of the recorded load and destroy calls.
    FakeAdCore(FakeAdMediationSdk* sdk, std::string kind, std::string unit)
        : _sdk(sdk), _kind(std::move(kind)), _unit(std::move(unit)) {}

    const std::string& Unit() const { return _unit; }
    FakeAdMediationSdk& Sdk() const { return *_sdk; }

    bool IsReady() const {
        std::lock_guard lock(_mutex);
        return _ready && !_destroyed;
    }

    // Records the load and says how it ends; false when destroyed.
    std::optional<FakeLoadOutcome> StartLoad() {
        // Record takes the SDK's mutex by itself and comes before the destroyed check, so a load
        // on a destroyed ad still shows up in the call record.
        _sdk->Record(_kind + ".load:" + _unit);
        std::lock_guard lock(_mutex);
        if (_destroyed) {
            return std::nullopt;
        }
        // This takes the SDK's mutex while the ad's own is held. The order is ad first, then SDK,
        // so SDK code must not call into an ad while holding its mutex, or the two could deadlock.
        FakeLoadOutcome outcome = _sdk->LoadOutcomeFor(_unit);
        // Readiness is settled here, before the listener has heard anything. A load with loads
        // true but answers false leaves the ad not ready, and a failed load also ends the
        // readiness of an earlier one.
        _ready = outcome.loads && outcome.answers;
        _auctionId = outcome.auctionId;
        return outcome;
    }

    using LoadedHandler = std::function<void(const AdInfo&)>;
    using LoadFailedHandler = std::function<void(const std::optional<AdError>&)>;

    // Records the load and tells the listener how it ended, on the delivery
    // queue as the real SDK does; nothing when destroyed.
    void Load(LoadedHandler loaded, LoadFailedHandler loadFailed) {
        // StartLoad has released the ad's mutex by the time it returns, which Info needs, as it
        // locks the same non-recursive mutex again.
        const std::optional<FakeLoadOutcome> outcome = StartLoad();
        if (!outcome || !outcome->answers) {
            return;
        }
        const AdInfo info = Info();
        // The task holds copies and no pointer to the ad, so it can still run after the ad object
        // is gone, and a later load does not change the auction id it reports.
        _sdk->Delivery().Deliver([loaded, loadFailed, info, outcome] {
            if (outcome->loads && loaded) {
                loaded(info);
            } else if (!outcome->loads && loadFailed) {
                // The error may be empty even for a failed load; it is passed on as scripted.
                loadFailed(outcome->error);
            }
        });
    }

    // Records the show; throws when scripted to; empty when not ready.
    std::optional<FakeShowOutcome> StartShow(const std::string& call) {
        // Recorded before anything can throw, so a show scripted to throw still appears in the
        // call record.
        _sdk->Record(call);
        const FakeShowOutcome outcome = _sdk->ShowOutcomeFor(_unit);
        // The throw reaches the caller of Show directly and comes before readiness is touched: a
        // loaded ad stays ready and no callback is queued.
        if (outcome.kind == FakeShowOutcome::Kind::Throws) {
            throw std::runtime_error("the ad could not be shown");
        }
        std::lock_guard lock(_mutex);
        if (!_ready || _destroyed) {
            return std::nullopt;
        }
        // One load pays for one show. Readiness is used up even when the outcome is a display
        // failure or a silent show, so a second Show without a new Load gets the empty result.
        _ready = false;
        return outcome;
    }

    using DisplayFailedHandler = std::function<void(const std::string&)>;
    using InfoHandler = std::function<void(const AdInfo&)>;

    // The first steps of a delivered show: the display failure, and false,
    // when the ad was not ready or is scripted to fail; else displayed and,
    // when scripted, clicked.
    static bool DeliverDisplay(const std::optional<FakeShowOutcome>& outcome, const AdInfo& info,
                               const DisplayFailedHandler& displayFailed, const InfoHandler& displayed,
                               const InfoHandler& clicked) {
        // An empty outcome means that StartShow found the ad not ready, whatever was scripted for
        // the unit. The listener then gets the fixed text instead of the scripted displayError.
        if (!outcome || outcome->kind == FakeShowOutcome::Kind::DisplayFails) {
            if (displayFailed) {
                displayFailed(outcome ? outcome->displayError : "the ad is not ready");
            }
            return false;
        }
        if (displayed) {
            displayed(info);
        }
        if (outcome->clicked && clicked) {
            clicked(info);
        }
        return true;
    }

    // Destruction is final, as nothing sets _destroyed back: later loads and shows are still
    // recorded, but the ad cannot become ready again. Callbacks already queued are still
    // delivered, because their tasks do not look at this flag.
    void Destroy() {
        _sdk->Record(_kind + ".destroy:" + _unit);
        std::lock_guard lock(_mutex);
        _destroyed = true;
        _ready = false;
    }

    // Returns a copy made under the lock. The id is that of the latest load, including a failed
    // one, and is empty before the first.
    AdInfo Info() const {
        std::lock_guard lock(_mutex);
        return AdInfo{_auctionId};
    }

private:
    FakeAdMediationSdk* _sdk;
    std::string _kind;
    std::string _unit;
    // Guards the three fields below; mutable so that the const readers can lock it.
    mutable std::mutex _mutex;
    bool _ready = false;
    bool _destroyed = false;
    std::string _auctionId;
};

class FakeRewardedAd : public IRewardedAd {
public:
    FakeRewardedAd(FakeAdMediationSdk* sdk, std::string unit) : _core(sdk, "rewarded", std::move(unit)) {}

    // Keeps the listener for later loads and shows, and registers a firer that lets a test send
    // single events to it. The firer is stored by unit id, so the ad that set its listener last
    // owns the entry, while a firer fetched earlier keeps reaching the older listener.
    void SetListener(RewardedListener listener) override {
        _listener = std::move(listener);
        const RewardedListener copy = _listener;
        // Fired events carry this fixed id instead of the one from the load, which tells them
        // apart from the callbacks of a scripted show.
        const AdInfo info{"auction-fired"};
        // The firer holds the delivery and a listener copy but not the ad, so it works after the
        // ad is destroyed. It must not be called once the SDK itself is gone.
        CallbackDelivery* delivery = &_core.Sdk().Delivery();
        _core.Sdk().RegisterEventFirer(_core.Unit(), [copy, info, delivery](FakeAdEvent event) {
            delivery->Deliver([copy, info, event] {
                switch (event) {
                    case FakeAdEvent::Displayed:
                        if (copy.displayed)
                            copy.displayed(info);
                        break;
                    case FakeAdEvent::Rewarded:
                        if (copy.rewarded)
                            copy.rewarded(AdReward{"reward", 1}, info);
                        break;
                    case FakeAdEvent::Closed:
                        if (copy.closed)
                            copy.closed(info);
                        break;
                    case FakeAdEvent::DisplayFailed:
                        if (copy.displayFailed)
                            copy.displayFailed("display failed");
                        break;
                }
            });
        });
    }
    bool IsReady() const override { return _core.IsReady(); }
    void Destroy() override { _core.Destroy(); }

    // The callbacks are copied here, so a listener set later does not receive the answer to this
    // load.
    void Load() override { _core.Load(_listener.loaded, _listener.loadFailed); }

    // Decides the outcome at once through StartShow and queues the entire callback sequence as one
    // task. With the default outcome a ready ad reports displayed, rewarded, closed; with
    // rewardBeforeClose false the last two swap places.
    void Show(const std::string& placement) override {
        const std::optional<FakeShowOutcome> outcome =
            _core.StartShow("rewarded.show:" + _core.Unit() + ":" + placement);
        RewardedListener listener = _listener;
        const AdInfo info = _core.Info();
        _core.Sdk().Delivery().Deliver([listener, info, outcome] {
            // A silent outcome gets this far only if the ad was ready. If it was not, the outcome
            // is empty and the display failure below is reported instead.
            if (outcome && outcome->kind == FakeShowOutcome::Kind::Silent) {
                return;
            }
            if (!FakeAdCore::DeliverDisplay(outcome, info, listener.displayFailed, listener.displayed,
                                            listener.clicked)) {
                return;
            }
            // The reward itself may be empty and is passed on as it is; rewardEvent is what
            // decides whether the callback comes at all.
            if (outcome->rewardEvent && outcome->rewardBeforeClose && listener.rewarded) {
                listener.rewarded(outcome->reward, info);
            }
            if (listener.closed) {
                listener.closed(info);
            }
            if (outcome->rewardEvent && !outcome->rewardBeforeClose && listener.rewarded) {
                listener.rewarded(outcome->reward, info);
            }
        });
    }

private:
    FakeAdCore _core;
    RewardedListener _listener;
};

class FakeInterstitialAd : public IInterstitialAd {
public:
    FakeInterstitialAd(FakeAdMediationSdk* sdk, std::string unit)
        : _core(sdk, "interstitial", std::move(unit)) {}

    // Works as for the rewarded ad and uses the same firer table, so an interstitial and a
    // rewarded ad with the same unit id would replace each other's entry.
    void SetListener(InterstitialListener listener) override {
        _listener = std::move(listener);
        const InterstitialListener copy = _listener;
        const AdInfo info{"auction-fired"};
        CallbackDelivery* delivery = &_core.Sdk().Delivery();
        _core.Sdk().RegisterEventFirer(_core.Unit(), [copy, info, delivery](FakeAdEvent event) {
            delivery->Deliver([copy, info, event] {
                switch (event) {
                    case FakeAdEvent::Displayed:
                        if (copy.displayed)
                            copy.displayed(info);
                        break;
                    case FakeAdEvent::Closed:
                        if (copy.closed)
                            copy.closed(info);
                        break;
                    case FakeAdEvent::DisplayFailed:
                        if (copy.displayFailed)
                            copy.displayFailed("display failed");
                        break;
                    // A fired reward is accepted, but no interstitial callback is run for it.
                    case FakeAdEvent::Rewarded:
                        break;
                }
            });
        });
    }
    bool IsReady() const override { return _core.IsReady(); }
    void Destroy() override { _core.Destroy(); }

    void Load() override { _core.Load(_listener.loaded, _listener.loadFailed); }

    // Follows the rewarded show without the reward step: the scripted reward fields are ignored,
    // and a completed show ends with closed.
    void Show() override {
        const std::optional<FakeShowOutcome> outcome = _core.StartShow("interstitial.show:" + _core.Unit());
        InterstitialListener listener = _listener;
        const AdInfo info = _core.Info();
        _core.Sdk().Delivery().Deliver([listener, info, outcome] {
            if (outcome && outcome->kind == FakeShowOutcome::Kind::Silent) {
                return;
            }
            if (!FakeAdCore::DeliverDisplay(outcome, info, listener.displayFailed, listener.displayed,
                                            listener.clicked)) {
                return;
            }
            if (listener.closed) {
                listener.closed(info);
            }
        });
    }

private:
    FakeAdCore _core;
    InterstitialListener _listener;
};

}  // namespace

FakeAdMediationSdk::FakeAdMediationSdk(CallbackDelivery::Mode mode) : _delivery(mode) {}

FakeAdMediationSdk::~FakeAdMediationSdk() = default;

void FakeAdMediationSdk::SetInitFailure(std::optional<std::string> error) {
    std::lock_guard lock(_mutex);
    _initFailure = std::move(error);
}

// Replaces the unit's earlier script. It is not used up by a load, so it holds for each later load
// until it is set again.
void FakeAdMediationSdk::SetLoadOutcome(const std::string& adUnitId, FakeLoadOutcome outcome) {
    std::lock_guard lock(_mutex);
    _loadOutcomes[adUnitId] = std::move(outcome);
}

void FakeAdMediationSdk::SetShowOutcome(const std::string& adUnitId, FakeShowOutcome outcome) {
    std::lock_guard lock(_mutex);
    _showOutcomes[adUnitId] = std::move(outcome);
}

FakeLoadOutcome FakeAdMediationSdk::LoadOutcomeFor(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto found = _loadOutcomes.find(adUnitId);
    // A unit without a script gets the defaults: it loads with "auction-1". The copy is made while
    // the lock is held, so a later change of script does not affect it.
    return found == _loadOutcomes.end() ? FakeLoadOutcome{} : found->second;
}

FakeShowOutcome FakeAdMediationSdk::ShowOutcomeFor(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto found = _showOutcomes.find(adUnitId);
    return found == _showOutcomes.end() ? FakeShowOutcome{} : found->second;
}

void FakeAdMediationSdk::RegisterEventFirer(const std::string& adUnitId, FakeAdEventFirer firer) {
    std::lock_guard lock(_mutex);
    _firers[adUnitId] = std::move(firer);
}

// Gives out a copy that the caller runs without the lock. The result is empty until an ad of this
// unit has had its listener set; test it before use, since calling an empty std::function throws.
FakeAdEventFirer FakeAdMediationSdk::EventFirer(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto found = _firers.find(adUnitId);
    return found == _firers.end() ? FakeAdEventFirer{} : found->second;
}

void FakeAdMediationSdk::Record(std::string call) {
    std::lock_guard lock(_mutex);
    _calls.push_back(std::move(call));
}

std::vector<std::string> FakeAdMediationSdk::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

std::optional<bool> FakeAdMediationSdk::Consent() const {
    std::lock_guard lock(_mutex);
    return _consent;
}

// Takes a snapshot of the failure text and both handler sets, then queues one task that tells
// either the failed or the succeeded handlers. Adding or removing a handler afterwards does not
// change that task. Handlers run in order of registration, as the maps are sorted by rising id.
void FakeAdMediationSdk::Init(const std::string& appKey, const std::optional<std::string>& userId) {
    // Must stay outside the locked block below, because Record locks the same mutex. Without a
    // user the text ends in a colon, as in "init:app-key:".
    Record("init:" + appKey + ":" + userId.value_or(""));
    std::optional<std::string> failure;
    std::vector<std::function<void()>> succeeded;
    std::vector<std::function<void(const std::string&)>> failed;
    {
        std::lock_guard lock(_mutex);
        failure = _initFailure;
        for (const auto& [id, handler] : _initSucceeded) {
            succeeded.push_back(handler);
        }
        for (const auto& [id, handler] : _initFailed) {
            failed.push_back(handler);
        }
    }
    // Handed over after the lock is released: in inline mode the handlers run right here, and one
    // that adds or removes a handler would otherwise deadlock.
    _delivery.Deliver([failure, succeeded, failed] {
        if (failure) {
            for (const auto& handler : failed) {
                handler(*failure);
            }
            return;
        }
        for (const auto& handler : succeeded) {
            handler();
        }
    });
}

std::uint64_t FakeAdMediationSdk::AddInitSucceededHandler(std::function<void()> handler) {
    std::lock_guard lock(_mutex);
    // One counter serves the three handler maps, so an id is unique across them. Two succeeded
    // handlers and then a failed one get 1, 2 and 3.
    const std::uint64_t id = _nextHandlerId++;
    _initSucceeded.emplace(id, std::move(handler));
    return id;
}

std::uint64_t FakeAdMediationSdk::AddInitFailedHandler(
    std::function<void(const std::string& error)> handler) {
    std::lock_guard lock(_mutex);
    const std::uint64_t id = _nextHandlerId++;
    _initFailed.emplace(id, std::move(handler));
    return id;
}

std::uint64_t FakeAdMediationSdk::AddImpressionHandler(std::function<void(const ImpressionData&)> handler) {
    std::lock_guard lock(_mutex);
    const std::uint64_t id = _nextHandlerId++;
    _impressions.emplace(id, std::move(handler));
    return id;
}

// The caller does not say which kind of handler it means. As ids are not shared between the maps,
// at most one erase finds something; an unknown id does nothing.
void FakeAdMediationSdk::RemoveHandler(std::uint64_t id) {
    std::lock_guard lock(_mutex);
    _initSucceeded.erase(id);
    _initFailed.erase(id);
    _impressions.erase(id);
}

void FakeAdMediationSdk::SetConsent(bool personalised) {
    // Record locks the mutex itself, so it has to finish before the lock below is taken.
    Record(std::string("consent:") + (personalised ? "true" : "false"));
    std::lock_guard lock(_mutex);
    _consent = personalised;
}

std::shared_ptr<IRewardedAd> FakeAdMediationSdk::CreateRewarded(const std::string& adUnitId) {
    Record("rewarded.create:" + adUnitId);
    return std::make_shared<FakeRewardedAd>(this, adUnitId);
}

std::shared_ptr<IInterstitialAd> FakeAdMediationSdk::CreateInterstitial(const std::string& adUnitId) {
    Record("interstitial.create:" + adUnitId);
    return std::make_shared<FakeInterstitialAd>(this, adUnitId);
}

// Copies the handlers under the lock and delivers after releasing it, so that a handler may call
// back into the SDK in inline mode too.
void FakeAdMediationSdk::FireImpression(const ImpressionData& data) {
    std::vector<std::function<void(const ImpressionData&)>> handlers;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, handler] : _impressions) {
            handlers.push_back(handler);
        }
    }
    // One delivery per handler, so a handler that throws costs the others nothing.
    for (const auto& handler : handlers) {
        _delivery.Deliver([handler, data] { handler(data); });
    }
}

}  // namespace Platform::Ads
