#pragma once

#include "net/transports/reliable_udp/kit/LoggerSetting.h"

#include <memory>
#include <string_view>

namespace Plumwise::Logging {

// Where the kit's messages go. LoggingService filters by level before it calls any of these.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual std::shared_ptr<LoggerSetting> GetLoggerSetting() = 0;
    // True keeps stack traces off information and warning lines even in development builds.
    virtual bool DisableUnconditionalDevelopmentStacktrace() = 0;
    virtual void LogInformation(std::string_view message) = 0;
    virtual void LogWarning(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
};

}  // namespace Plumwise::Logging
