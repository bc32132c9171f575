/*
 * Keeps the active logger and its level as one immutable pair behind an atomic pointer. UseLogger
 * builds a new pair, swaps it in and then tells the LoggerSet handlers. Each log call loads the
 * pair once, throws if it has no logger, compares levels and only then calls the logger. The level
 * is not worked out again until the next UseLogger, so a later change of state or setting has no
 * effect before that.
 */
#include "net/transports/reliable_udp/kit/LoggingService.h"

#include "net/transports/reliable_udp/kit/ApplicationStateService.h"
#include "net/transports/reliable_udp/kit/ConsoleLogger.h"

#include <atomic>
#include <stdexcept>

namespace Plumwise::Logging {
namespace {

struct ActiveLogger {
    std::shared_ptr<ILogger> Logger;
    LoggerLevel Level = LoggerLevel::Disabled;
};

struct ServiceState {
    std::atomic<std::shared_ptr<const ActiveLogger>> Active;
    Types::HandlerList<const std::shared_ptr<ILogger>&> LoggerSet;
};

// Never destroyed: threads may still log while the process's statics are torn down.
ServiceState& State();

std::shared_ptr<const ActiveLogger> RequireLogger() {
    // The returned pointer keeps this pair and its logger alive for the whole call, even if
    // another thread replaces them meanwhile.
    std::shared_ptr<const ActiveLogger> active = State().Active.load();
    if (!active->Logger) {
        throw std::runtime_error(std::string(LoggingService::LoggerIsNullMessage));
    }
    return active;
}

bool Passes(LoggerLevel level, LoggerLevel kind) {
    // Warning (2) lets Error (1) and Warning (2) through but not Information (3). Disabled is 4
    // and would pass every kind by number, hence the separate test.
    return static_cast<std::uint8_t>(level) >= static_cast<std::uint8_t>(kind) &&
           level != LoggerLevel::Disabled;
}

}  // namespace

namespace {
ServiceState& State() {
    // The default logger is installed as the state comes into being, before anything can log.
    static ServiceState* state = [] {
        auto* made = new ServiceState();
        auto active = std::make_shared<ActiveLogger>();
        active->Logger = std::make_shared<ConsoleLogger>();
        // LevelFor does not use State(), which must not be entered again while this initializer
        // runs.
        active->Level = LoggingService::LevelFor(active->Logger);
        made->Active.store(std::move(active));
        return made;
    }();
    return *state;
}
}  // namespace

void LoggingService::UseLogger(std::shared_ptr<ILogger> logger) {
    auto active = std::make_shared<ActiveLogger>();
    active->Level = LevelFor(logger);
    active->Logger = logger;
    State().Active.store(std::move(active));
    // Raised after the swap, so a handler that logs or asks for Logger() no longer meets the pair
    // just replaced.
    State().LoggerSet.Raise(logger);
}

LoggerLevel LoggingService::LevelFor(const std::shared_ptr<ILogger>& logger) {
    if (!logger) {
        return LoggerLevel::Disabled;
    }
    const std::shared_ptr<Environment::IApplicationState> state =
        Environment::ApplicationStateService::Current();
    if (!state) {
        return LoggerLevel::Disabled;
    }
    const std::shared_ptr<LoggerSetting> setting = logger->GetLoggerSetting();
    if (!setting) {
        return LoggerLevel::Disabled;
    }
    // Editor is asked first, so a state that is both editor and development gets the Editor level.
    if (state->IsEditor()) {
        return setting->Editor;
    }
    if (state->IsDevelopment()) {
        return setting->DevelopmentBuilds;
    }
    return setting->ReleaseBuilds;
}

void LoggingService::LogInformation(std::string_view message) {
    const auto active = RequireLogger();
    if (Passes(active->Level, LoggerLevel::Information)) {
        active->Logger->LogInformation(message);
    }
}

void LoggingService::LogWarning(std::string_view message) {
    const auto active = RequireLogger();
    if (Passes(active->Level, LoggerLevel::Warning)) {
        active->Logger->LogWarning(message);
    }
}

void LoggingService::LogError(std::string_view message) {
    const auto active = RequireLogger();
    if (Passes(active->Level, LoggerLevel::Error)) {
        active->Logger->LogError(message);
    }
}

bool LoggingService::DisableUnconditionalDevelopmentStacktrace() {
    return RequireLogger()->Logger->DisableUnconditionalDevelopmentStacktrace();
}

std::shared_ptr<ILogger> LoggingService::Logger() { return State().Active.load()->Logger; }

LoggerLevel LoggingService::CachedLevel() { return State().Active.load()->Level; }

Types::HandlerList<const std::shared_ptr<ILogger>&>& LoggingService::LoggerSet() {
    return State().LoggerSet;
}

}  // namespace Plumwise::Logging
