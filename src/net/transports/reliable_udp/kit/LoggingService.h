#pragma once

#include "net/transports/reliable_udp/kit/HandlerList.h"
#include "net/transports/reliable_udp/kit/ILogger.h"
#include "net/transports/reliable_udp/kit/LoggerLevel.h"

#include <memory>
#include <string_view>

namespace Plumwise::Logging {

// The kit's one active logger and the level it was given. The level is worked out once per
// logger, from the process's environment, when the logger is installed; a dropped message then
// costs one comparison. Logger and level are replaced together in one atomic step, so a log
// call on another thread sees either the old pair or the new one.
class LoggingService {
public:
    static constexpr std::string_view LoggerIsNullMessage =
        "[LoggingService] is null. Use [LoggingService] to set a service.";

    // Installs `logger` (null is allowed and makes every log call fail), works out its level,
    // then raises LoggerSet with it.
    static void UseLogger(std::shared_ptr<ILogger> logger);

    // Each throws std::runtime_error(LoggerIsNullMessage) when no logger is installed.
    static void LogInformation(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static bool DisableUnconditionalDevelopmentStacktrace();

    static std::shared_ptr<ILogger> Logger();
    static LoggerLevel CachedLevel();

    static Types::HandlerList<const std::shared_ptr<ILogger>&>& LoggerSet();

    // The level `logger` gets in the current environment: Disabled without a logger or without
    // an application state, else the logger's setting for editor, development or release.
    static LoggerLevel LevelFor(const std::shared_ptr<ILogger>& logger);
};

}  // namespace Plumwise::Logging
