#include "telemetry/AnalyticsSink.h"

#include <deque>
#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "telemetry/AnalyticsParameterRules.h"

namespace Hobnook::Telemetry {
namespace {

using Platform::Analytics::CheckCompletion;
using Platform::Analytics::DependencyCheckResult;
using Platform::Analytics::DependencyStatus;
using Platform::Analytics::IAnalyticsSdk;
using Platform::Engine::Log;

struct PendingEvent {
    std::string name;
    AnalyticsPayload payload;
    int failedAttempts = 0;
};

struct SinkState {
    bool isReady = false;
    std::deque<PendingEvent> pending;
    IAnalyticsSdk* sdk = nullptr;
    // Bumped by every reset, so a dependency check that completes after a
    // reset cannot touch the new run's state.
    unsigned generation = 0;
};

SinkState& State() {
    static SinkState state;
    return state;
}

std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

// Starts the service once its dependencies are known to be there. False when
// the service failed to start.
bool StartService(IAnalyticsSdk& sdk) {
    try {
        sdk.StartDefaultApp();
        sdk.SetCollectionEnabled(true);
    } catch (...) {
        Log::Error("[AnalyticsSink] analytics service failed to start: " + DescribeCurrentException());
        return false;
    }
    try {
        sdk.LogEvent(Platform::Analytics::AppOpenEventName);
    } catch (...) {
        Log::Warning("[AnalyticsSink] app open event not sent: " + DescribeCurrentException());
    }
    return true;
}

void OnDependencyCheckDone(unsigned generation, const DependencyCheckResult& result) {
    SinkState& state = State();
    if (generation != state.generation || state.sdk == nullptr) {
        return;
    }
    if (result.completion != CheckCompletion::Completed) {
        const char* how = result.completion == CheckCompletion::Cancelled ? "cancelled" : "faulted";
        Log::Error(std::string("[AnalyticsSink] analytics dependency check ") + how + ": " + result.error);
        return;
    }
    if (result.status != DependencyStatus::Available) {
        Log::Error(std::string("[AnalyticsSink] analytics dependencies unavailable: ") +
                   Platform::Analytics::ToText(result.status));
        return;
    }
    if (!StartService(*state.sdk)) {
        return;
    }
    state.isReady = true;
    AnalyticsSink::FlushPending();
    Log::Info("[AnalyticsSink] analytics initialised, collection enabled");
}

bool Enqueue(std::string_view name, AnalyticsPayload payload, int failedAttempts) {
    SinkState& state = State();
    if (state.pending.size() >= AnalyticsSink::MaxPendingEvents) {
        return false;
    }
    state.pending.push_back(PendingEvent{std::string(name), std::move(payload), failedAttempts});
    return true;
}

}  // namespace

void AnalyticsSink::Bootstrap(IAnalyticsSdk& sdk, Platform::Analytics::MainThreadPost post) {
    SinkState& state = State();
    state.sdk = &sdk;
    const unsigned generation = state.generation;
    try {
        sdk.CheckDependenciesAsync(std::move(post), [generation](const DependencyCheckResult& result) {
            try {
                OnDependencyCheckDone(generation, result);
            } catch (...) {
                Log::Error("[AnalyticsSink] analytics start-up failed: " + DescribeCurrentException());
            }
        });
    } catch (...) {
        Log::Error("[AnalyticsSink] analytics dependency check could not start: " +
                   DescribeCurrentException());
    }
}

void AnalyticsSink::LogEvent(std::string_view name, AnalyticsPayload payload) {
    if (name.empty()) {
        return;
    }
    SinkState& state = State();
    if (!state.isReady) {
        Enqueue(name, std::move(payload), 0);
        return;
    }
    if (!state.pending.empty()) {
        // Earlier events still wait for a retry; this one goes behind them.
        Enqueue(name, std::move(payload), 0);
        FlushPending();
        return;
    }
    if (!Send(name, payload)) {
        Enqueue(name, std::move(payload), 1);
    }
}

void AnalyticsSink::LogEvent(std::string_view name) {
    LogEvent(name, AnalyticsPayload());
}

bool AnalyticsSink::IsReady() {
    return State().isReady;
}

void AnalyticsSink::SetIsReady(bool ready) {
    State().isReady = ready;
}

std::size_t AnalyticsSink::PendingCount() {
    return State().pending.size();
}

void AnalyticsSink::FlushPending() {
    SinkState& state = State();
    if (!state.isReady) {
        return;
    }
    while (!state.pending.empty()) {
        PendingEvent& next = state.pending.front();
        if (Send(next.name, next.payload)) {
            state.pending.pop_front();
            continue;
        }
        ++next.failedAttempts;
        if (next.failedAttempts < MaxSendAttempts) {
            // Keep it and everything behind it, in order, for the next flush.
            return;
        }
        Log::Warning("[AnalyticsSink] event dropped after " + std::to_string(next.failedAttempts) +
                     " failed attempts: " + next.name);
        state.pending.pop_front();
    }
}

bool AnalyticsSink::Send(std::string_view name, const AnalyticsPayload& payload) {
    IAnalyticsSdk* sdk = State().sdk;
    if (sdk == nullptr) {
        return false;
    }
    try {
        if (payload.Empty()) {
            sdk->LogEvent(name);
        } else {
            sdk->LogEvent(name, AnalyticsParameterRules::ToParameters(payload));
        }
        return true;
    } catch (...) {
        Log::Warning("[AnalyticsSink] analytics service refused " + std::string(name) + ": " +
                     DescribeCurrentException());
        return false;
    }
}

bool AnalyticsSink::HasService() {
    return State().sdk != nullptr;
}

void AnalyticsSink::ResetStatics() {
    SinkState& state = State();
    state.isReady = false;
    state.pending.clear();
    state.sdk = nullptr;
    ++state.generation;
}

}  // namespace Hobnook::Telemetry
