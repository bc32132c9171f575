/*
 * Answers the dependency check with a default result, which means completed and available, and
 * writes events as text lines to the engine log. Both LogEvent overloads end in the one taking
 * parameters, so the collection switch and the count are handled in one place.
 */
#include "platform/analytics/LogAnalyticsSdk.h"

#include <string>

#include "platform/engine/Log.h"

namespace Platform::Analytics {
namespace {

std::string ParameterText(const AnalyticsParameter& parameter) {
    if (parameter.IsText()) {
        return std::get<std::string>(parameter.value);
    }
    if (parameter.IsInteger()) {
        return std::to_string(std::get<std::int64_t>(parameter.value));
    }
    return std::to_string(std::get<double>(parameter.value));
}

}  // namespace

void LogAnalyticsSdk::CheckDependenciesAsync(MainThreadPost post, DependencyCheckCallback onDone) {
    const DependencyCheckResult available;
    if (post) {
        // Captured by value, because the posted work may run after this method has returned.
        post([onDone, available]() { onDone(available); });
    } else {
        onDone(available);
    }
}

void LogAnalyticsSdk::LogEvent(std::string_view name) {
    // An event without parameters is logged as its name followed by empty braces.
    LogEvent(name, {});
}

void LogAnalyticsSdk::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    // Events dropped here are not counted either.
    if (!_collectionEnabled) {
        return;
    }
    std::string line = "[Analytics] " + std::string(name) + " {";
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        if (index > 0) {
            line += ", ";
        }
        line += parameters[index].name + "=" + ParameterText(parameters[index]);
    }
    line += "}";
    Engine::Log::Info(line);
    ++_loggedCount;
}

}  // namespace Platform::Analytics
