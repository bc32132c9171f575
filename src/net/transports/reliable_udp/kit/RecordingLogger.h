/*
 * Captures log messages in memory so that a test can assert on them, and swaps the capturing
 * logger into LoggingService for the length of a scope. Messages are stored under a mutex and read
 * back as a copy, so several threads may log while the test looks at the lines.
 */
#pragma once

#include "net/transports/reliable_udp/kit/ConsoleLogger.h"
#include "net/transports/reliable_udp/kit/ILogger.h"
#include "net/transports/reliable_udp/kit/LoggingService.h"

#include <mutex>
#include <string>
#include <vector>

namespace Plumwise::Logging {

// A logger for tests: keeps every line it is given, as "Information|...", "Warning|..." or
// "Error|...", with a setting the test chooses.
class RecordingLogger : public ILogger {
public:
    // One level fills all three fields, so the setting is the same whichever of them applies.
    explicit RecordingLogger(LoggerLevel everywhere = LoggerLevel::Information)
        : _setting(std::make_shared<LoggerSetting>()) {
        _setting->Editor = everywhere;
        _setting->DevelopmentBuilds = everywhere;
        _setting->ReleaseBuilds = everywhere;
    }

    std::shared_ptr<LoggerSetting> GetLoggerSetting() override { return _setting; }
    bool DisableUnconditionalDevelopmentStacktrace() override { return true; }
    void LogInformation(std::string_view message) override { Keep("Information|", message); }
    void LogWarning(std::string_view message) override { Keep("Warning|", message); }
    void LogError(std::string_view message) override { Keep("Error|", message); }

    // Returns a snapshot: lines logged afterwards don't appear in it.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(_lock);
        return _lines;
    }

    // The same object that GetLoggerSetting hands out, so a test can change levels after
    // construction.
    const std::shared_ptr<LoggerSetting>& Setting() { return _setting; }

private:
    // Copies the text, so the caller's buffer may go away afterwards. Keep("Warning|", "low")
    // stores "Warning|low".
    void Keep(const char* kind, std::string_view message) {
        std::lock_guard lock(_lock);
        _lines.push_back(kind + std::string(message));
    }

    std::shared_ptr<LoggerSetting> _setting;
    // Mutable so that the const Lines() can lock it.
    mutable std::mutex _lock;
    std::vector<std::string> _lines;
};

// Installs a RecordingLogger for one test and puts the default console logger back after it.
class ScopedRecordingLogger {
public:
    explicit ScopedRecordingLogger(LoggerLevel everywhere = LoggerLevel::Information)
        : _logger(std::make_shared<RecordingLogger>(everywhere)) {
        LoggingService::UseLogger(_logger);
    }
    // Installs a fresh console logger and not the previous one, so after a nested scope ends, the
    // outer scope's logger is no longer installed.
    ~ScopedRecordingLogger() { LoggingService::UseLogger(std::make_shared<ConsoleLogger>()); }

    std::vector<std::string> Lines() const { return _logger->Lines(); }
    RecordingLogger& Logger() { return *_logger; }

private:
    std::shared_ptr<RecordingLogger> _logger;
};

}  // namespace Plumwise::Logging
