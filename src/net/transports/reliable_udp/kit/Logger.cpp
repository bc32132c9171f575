/*
 * Builds the bracketed prefix of a log line, joins it to the message and passes the text to
 * LoggingService, which holds the level check. The text is therefore built even for a message that
 * is then dropped. The typed Logger<> calls go through the plain ones and so gain two prefixes,
 * while LoggerSink takes a finished prefix and adds nothing. The class keeps no state of its own.
 */
#include "net/transports/reliable_udp/kit/Logger.h"

#include "net/transports/reliable_udp/kit/ApplicationState.h"
#include "net/transports/reliable_udp/kit/LoggingService.h"
#include "net/transports/reliable_udp/kit/StackTrace.h"

namespace Plumwise::Logging {
namespace {

// Reserves the full length first, so neither append has to reallocate.
std::string Join(std::string_view prefix, std::string_view message) {
    std::string text;
    text.reserve(prefix.size() + message.size());
    text.append(prefix);
    text.append(message);
    return text;
}

}  // namespace

void Logger<>::LogInformation(std::string_view message, const char* methodName) {
    LoggingService::LogInformation(Join(GetLogMessagePrefix(methodName), message));
}

void Logger<>::LogWarning(std::string_view message, const char* methodName) {
    LoggingService::LogWarning(Join(GetLogMessagePrefix(methodName), message));
}

void Logger<>::LogError(std::string_view message, const char* methodName) {
    LoggingService::LogError(Join(GetLogMessagePrefix(methodName), message));
}

void Logger<>::LogInformation(const TypeName& type, std::string_view message,
                              const char* methodName) {
    LogInformation(Join(GetLogMessagePrefix(type, methodName), message), "LogInformation");
}

void Logger<>::LogWarning(const TypeName& type, std::string_view message, const char* methodName) {
    LogWarning(Join(GetLogMessagePrefix(type, methodName), message), "LogWarning");
}

// The typed prefix becomes part of the message given to the plain form: class RingBuffer`1,
// operation "Clear" and message "typed" give "[LogError]: [RingBuffer`1::Clear]: typed".
void Logger<>::LogError(const TypeName& type, std::string_view message, const char* methodName) {
    LogError(Join(GetLogMessagePrefix(type, methodName), message), "LogError");
}

std::string Logger<>::GetLogMessagePrefix(std::string_view methodName) {
    return "[" + std::string(methodName) + "]: ";
}

std::string Logger<>::GetLogMessagePrefix(const TypeName& outerType, std::string_view methodName) {
    return "[" + outerType.Name() + "::" + std::string(methodName) + "]: ";
}

std::string Logger<>::GetLogMessagePrefix(const TypeName& outerType, const TypeName& innerType,
                                          std::string_view methodName) {
    return "[" + outerType.Name() + "<" + innerType.Name() + ">::" + std::string(methodName) +
           "]: ";
}

std::string Logger<>::AddStackTraceIfDevelopment(std::string_view message) {
    // The build is checked first, so outside development builds the logger is not asked for its
    // flag. In a development build with no logger installed, that question throws
    // std::runtime_error.
    if (!Environment::ApplicationState::IsDevelopmentBuild() ||
        LoggingService::DisableUnconditionalDevelopmentStacktrace()) {
        return std::string(message);
    }
    return AddStackTrace(message);
}

std::string Logger<>::AddStackTrace(std::string_view message) {
    // Leaves out this function's own frame.
    return std::string(message) + ": " + StackTrace::Capture(1);
}

bool Logger<>::DisableUnconditionalDevelopmentStacktrace() {
    return LoggingService::DisableUnconditionalDevelopmentStacktrace();
}

void LoggerSink::Information(const std::string& prefix, std::string_view message) {
    LoggingService::LogInformation(Join(prefix, message));
}

void LoggerSink::Warning(const std::string& prefix, std::string_view message) {
    LoggingService::LogWarning(Join(prefix, message));
}

void LoggerSink::Error(const std::string& prefix, std::string_view message) {
    LoggingService::LogError(Join(prefix, message));
}

}  // namespace Plumwise::Logging
