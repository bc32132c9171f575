#include "net/transports/reliable_udp/kit/ConsoleLogger.h"

#include "net/transports/reliable_udp/kit/Logger.h"

#include <cstdio>

namespace Plumwise::Logging {

std::shared_ptr<LoggerSetting> ConsoleLogger::GetLoggerSetting() {
    return LoggerSetting::LoggerServiceSetting();
}

bool ConsoleLogger::DisableUnconditionalDevelopmentStacktrace() { return true; }

std::string ConsoleLogger::InformationLine(std::string_view message) {
    return "Information :: " + Logger<>::AddStackTraceIfDevelopment(message);
}

std::string ConsoleLogger::WarningLine(std::string_view message) {
    return "Warning :: " + Logger<>::AddStackTraceIfDevelopment(message);
}

std::string ConsoleLogger::ErrorLine(std::string_view message) {
    return "Error :: " + Logger<>::AddStackTrace(message);
}

void ConsoleLogger::LogInformation(std::string_view message) { WriteLine(InformationLine(message)); }

void ConsoleLogger::LogWarning(std::string_view message) { WriteLine(WarningLine(message)); }

void ConsoleLogger::LogError(std::string_view message) { WriteLine(ErrorLine(message)); }

void ConsoleLogger::WriteLine(const std::string& line) {
    // One write per line: stdio locks the stream per call, so lines from several threads
    // never interleave.
    std::string withEnd = line;
    withEnd.push_back('\n');
    std::fwrite(withEnd.data(), 1, withEnd.size(), stdout);
    std::fflush(stdout);
}

}  // namespace Plumwise::Logging
