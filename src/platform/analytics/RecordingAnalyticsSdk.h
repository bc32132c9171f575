#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/IAnalyticsSdk.h"

namespace Platform::Analytics {

// A stand-in analytics service for tests and headless runs. It records every
// call in order, holds the dependency check until the test completes it (or
// completes it at once when asked to), and can be told to throw.
class RecordingAnalyticsSdk : public IAnalyticsSdk {
public:
    enum class CallKind : int { CheckDependencies, StartDefaultApp, SetCollectionEnabled, LogEvent };

    struct Call {
        CallKind kind = CallKind::LogEvent;
        std::string name;
        // False for an event logged by name alone.
        bool hasParameters = false;
        std::vector<AnalyticsParameter> parameters;
        bool collectionEnabled = false;
    };

    // An event as the service received it.
    struct Event {
        std::string name;
        bool hasParameters = false;
        std::vector<AnalyticsParameter> parameters;

        const AnalyticsParameter* Find(std::string_view key) const;
        std::vector<std::string> Keys() const;
        // The parameter's value when it is there with that kind.
        std::optional<std::string> TextOf(std::string_view key) const;
        std::optional<std::int64_t> IntegerOf(std::string_view key) const;
        std::optional<double> RealOf(std::string_view key) const;
    };

    void CheckDependenciesAsync(MainThreadPost post, DependencyCheckCallback onDone) override;
    void StartDefaultApp() override;
    void SetCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    // Outcome the next completion reports (available by default).
    void SetDependencyOutcome(DependencyCheckResult outcome) { _outcome = std::move(outcome); }
    // When set, a started check posts its completion at once.
    void SetCompleteChecksAtOnce(bool atOnce) { _completeAtOnce = atOnce; }
    // Posts the completion of the waiting check; false when none waits.
    bool CompleteDependencyCheck();
    bool HasWaitingCheck() const { return _waiting.has_value(); }

    // The next `count` event calls throw std::runtime_error (-1: all of them).
    void FailEventCalls(int count) { _failEventCalls = count; }
    // The next `count` calls that log this event name throw.
    void FailEventsNamed(std::string name, int count) {
        _failName = std::move(name);
        _failNamedCalls = count;
    }
    void SetStartThrows(bool throws) { _startThrows = throws; }

    const std::vector<Call>& Calls() const { return _calls; }
    std::vector<Event> Events() const;
    std::vector<std::string> EventNames() const;
    bool CollectionEnabled() const { return _collectionEnabled; }
    void ClearCalls() { _calls.clear(); }

private:
    struct WaitingCheck {
        MainThreadPost post;
        DependencyCheckCallback onDone;
    };

    void ThrowIfEventCallFails(std::string_view name);

    std::vector<Call> _calls;
    DependencyCheckResult _outcome;
    std::optional<WaitingCheck> _waiting;
    bool _completeAtOnce = false;
    int _failEventCalls = 0;
    std::string _failName;
    int _failNamedCalls = 0;
    bool _startThrows = false;
    bool _collectionEnabled = false;
};

}  // namespace Platform::Analytics
