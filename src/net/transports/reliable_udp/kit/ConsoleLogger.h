#pragma once

#include "net/transports/reliable_udp/kit/ILogger.h"

#include <string>

namespace Plumwise::Logging {

// The default logger: one line per message on standard output, errors always with the stack.
class ConsoleLogger : public ILogger {
public:
    std::shared_ptr<LoggerSetting> GetLoggerSetting() override;
    bool DisableUnconditionalDevelopmentStacktrace() override;
    void LogInformation(std::string_view message) override;
    void LogWarning(std::string_view message) override;
    void LogError(std::string_view message) override;

    static std::string InformationLine(std::string_view message);
    static std::string WarningLine(std::string_view message);
    static std::string ErrorLine(std::string_view message);

private:
    static void WriteLine(const std::string& line);
};

}  // namespace Plumwise::Logging
