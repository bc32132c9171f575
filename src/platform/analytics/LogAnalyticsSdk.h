#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/analytics/IAnalyticsSdk.h"

namespace Platform::Analytics {

// The headless game's analytics service: dependencies are always there and
// every event becomes one engine log line ("[Analytics] name {k=v, ...}").
// Keeps nothing, so a long run does not grow.
class LogAnalyticsSdk : public IAnalyticsSdk {
public:
    void CheckDependenciesAsync(MainThreadPost post, DependencyCheckCallback onDone) override;
    void StartDefaultApp() override {}
    void SetCollectionEnabled(bool enabled) override { _collectionEnabled = enabled; }
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    std::size_t LoggedCount() const { return _loggedCount; }

private:
    bool _collectionEnabled = false;
    std::size_t _loggedCount = 0;
};

}  // namespace Platform::Analytics
