#pragma once

#include "net/transports/reliable_udp/kit/LoggerLevel.h"

#include <memory>

namespace Plumwise::Logging {

// The level a logger asks for, per environment the process can run in.
class LoggerSetting {
public:
    LoggerLevel Editor = LoggerLevel::Information;
    LoggerLevel DevelopmentBuilds = LoggerLevel::Warning;
    LoggerLevel ReleaseBuilds = LoggerLevel::Error;

    // The shared setting the default logger reports: everything in the editor and in
    // development builds, errors only in release builds.
    static const std::shared_ptr<LoggerSetting>& LoggerServiceSetting();
};

}  // namespace Plumwise::Logging
