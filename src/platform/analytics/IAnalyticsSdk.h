#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsParameter.h"

namespace Platform::Analytics {

// Why the analytics service can or cannot run on this device.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdateRequired = 6,
    UnavailableOther = 7,
};

const char* ToText(DependencyStatus status);

// How the asynchronous dependency check ended: with a status, with an error
// of its own, or cancelled before it could decide.
enum class CheckCompletion : int { Completed = 0, Faulted = 1, Cancelled = 2 };

struct DependencyCheckResult {
    CheckCompletion completion = CheckCompletion::Completed;
    DependencyStatus status = DependencyStatus::Available;
    // What went wrong when the check faulted; empty otherwise.
    std::string error;
};

// Runs work on the main thread. The check may finish on any
// thread; its continuation always goes through this.
using MainThreadPost = std::function<void(std::function<void()>)>;
using DependencyCheckCallback = std::function<void(const DependencyCheckResult&)>;

// The predefined event that marks the app being opened.
inline constexpr std::string_view AppOpenEventName = "app_open";

// The analytics service as the game uses it. Only the telemetry sink talks
// to it. Any call may throw when the service misbehaves; the sink contains
// that.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    // Starts the check and returns at once; onDone runs later through post.
    virtual void CheckDependenciesAsync(MainThreadPost post, DependencyCheckCallback onDone) = 0;
    // Obtains the default application object, which starts the service.
    virtual void StartDefaultApp() = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    // Parameters arrive in the order given.
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace Platform::Analytics
