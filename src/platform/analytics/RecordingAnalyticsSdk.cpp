/*
 * Records analytics calls in one list and lets a test script their failures and the end of the
 * dependency check. A started check is parked until CompleteDependencyCheck hands its result to
 * the caller's post function, or runs the callback directly when there is none. Event queries are
 * built from the call list on demand, so clearing the calls empties them too.
 */
#include "platform/analytics/RecordingAnalyticsSdk.h"

#include <stdexcept>

namespace Platform::Analytics {

// Returns the first match, or null. The pointer leads into this event's own parameters, so it must
// not outlive the event, which matters because Events returns copies.
const AnalyticsParameter* RecordingAnalyticsSdk::Event::Find(std::string_view key) const {
    for (const AnalyticsParameter& parameter : parameters) {
        if (parameter.name == key) {
            return &parameter;
        }
    }
    return nullptr;
}

std::vector<std::string> RecordingAnalyticsSdk::Event::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(parameters.size());
    for (const AnalyticsParameter& parameter : parameters) {
        keys.push_back(parameter.name);
    }
    return keys;
}

std::optional<std::string> RecordingAnalyticsSdk::Event::TextOf(std::string_view key) const {
    const AnalyticsParameter* parameter = Find(key);
    // Kinds are not converted: asking for the text of an integer parameter gives nothing, just as
    // a missing key does.
    if (parameter == nullptr || !parameter->IsText()) {
        return std::nullopt;
    }
    return std::get<std::string>(parameter->value);
}

std::optional<std::int64_t> RecordingAnalyticsSdk::Event::IntegerOf(std::string_view key) const {
    const AnalyticsParameter* parameter = Find(key);
    if (parameter == nullptr || !parameter->IsInteger()) {
        return std::nullopt;
    }
    return std::get<std::int64_t>(parameter->value);
}

std::optional<double> RecordingAnalyticsSdk::Event::RealOf(std::string_view key) const {
    const AnalyticsParameter* parameter = Find(key);
    if (parameter == nullptr || !parameter->IsReal()) {
        return std::nullopt;
    }
    return std::get<double>(parameter->value);
}

void RecordingAnalyticsSdk::CheckDependenciesAsync(MainThreadPost post, DependencyCheckCallback onDone) {
    Call call;
    call.kind = CallKind::CheckDependencies;
    _calls.push_back(std::move(call));
    // Only one check can wait. Starting another replaces it, and the earlier callback is then
    // never run.
    _waiting = WaitingCheck{std::move(post), std::move(onDone)};
    if (_completeAtOnce) {
        CompleteDependencyCheck();
    }
}

bool RecordingAnalyticsSdk::CompleteDependencyCheck() {
    if (!_waiting.has_value()) {
        return false;
    }
    // The waiting check is taken out before its callback runs, so a callback that starts a new
    // check does not have that one wiped by the reset.
    WaitingCheck waiting = std::move(*_waiting);
    _waiting.reset();
    DependencyCheckResult outcome = _outcome;
    DependencyCheckCallback onDone = std::move(waiting.onDone);
    if (waiting.post) {
        waiting.post([onDone, outcome]() { onDone(outcome); });
    } else {
        onDone(outcome);
    }
    return true;
}

void RecordingAnalyticsSdk::StartDefaultApp() {
    Call call;
    call.kind = CallKind::StartDefaultApp;
    _calls.push_back(std::move(call));
    // Thrown after recording, so a failed start still shows in the calls, unlike a refused event.
    if (_startThrows) {
        throw std::runtime_error("default app could not start");
    }
}

void RecordingAnalyticsSdk::SetCollectionEnabled(bool enabled) {
    Call call;
    call.kind = CallKind::SetCollectionEnabled;
    call.collectionEnabled = enabled;
    _calls.push_back(std::move(call));
    _collectionEnabled = enabled;
}

// The failure by name is tried first and leaves the general count alone. With one of each set for
// "bad", the first "bad" uses up the named failure and the next event of whatever name uses up the
// general one.
void RecordingAnalyticsSdk::ThrowIfEventCallFails(std::string_view name) {
    if (_failNamedCalls > 0 && name == _failName) {
        --_failNamedCalls;
        throw std::runtime_error("analytics service refused event " + std::string(name));
    }
    if (_failEventCalls == 0) {
        return;
    }
    // A negative count is never lowered, so events keep failing until the count is set again.
    if (_failEventCalls > 0) {
        --_failEventCalls;
    }
    throw std::runtime_error("analytics service refused event " + std::string(name));
}

void RecordingAnalyticsSdk::LogEvent(std::string_view name) {
    // Checked before recording, so a refused event leaves no trace. The collection flag is not
    // consulted: events are recorded even while it is off.
    ThrowIfEventCallFails(name);
    Call call;
    call.kind = CallKind::LogEvent;
    call.name = std::string(name);
    _calls.push_back(std::move(call));
}

void RecordingAnalyticsSdk::LogEvent(std::string_view name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    ThrowIfEventCallFails(name);
    Call call;
    call.kind = CallKind::LogEvent;
    call.name = std::string(name);
    // Set even for an empty list, which keeps that call distinct from logging by name alone.
    call.hasParameters = true;
    call.parameters = parameters;
    _calls.push_back(std::move(call));
}

std::vector<RecordingAnalyticsSdk::Event> RecordingAnalyticsSdk::Events() const {
    std::vector<Event> events;
    for (const Call& call : _calls) {
        if (call.kind == CallKind::LogEvent) {
            events.push_back(Event{call.name, call.hasParameters, call.parameters});
        }
    }
    return events;
}

std::vector<std::string> RecordingAnalyticsSdk::EventNames() const {
    std::vector<std::string> names;
    for (const Call& call : _calls) {
        if (call.kind == CallKind::LogEvent) {
            names.push_back(call.name);
        }
    }
    return names;
}

}  // namespace Platform::Analytics
