#pragma once

#include "net/transports/reliable_udp/kit/TypeName.h"

#include <string>
#include <string_view>

namespace Plumwise::Logging {

// Prefix builders in front of LoggingService. The plain form names the logging operation,
//     Logger<>::LogWarning("queue full", "Enqueue");            // "[Enqueue]: queue full"
// the one-class form the class and operation,
//     Logger<RingBuffer<int>>::LogError("bad", "Initialize");   // "[RingBuffer`1::Initialize]: bad"
// and the two-class form a class template and its argument ("[Pool<Int32>::Rent]: ...").
// Without an operation name the calling function's own name is used.
template <typename... TTypes>
class Logger;

template <>
class Logger<> {
public:
    static void LogInformation(std::string_view message,
                               const char* methodName = __builtin_FUNCTION());
    static void LogWarning(std::string_view message, const char* methodName = __builtin_FUNCTION());
    static void LogError(std::string_view message, const char* methodName = __builtin_FUNCTION());

    // Typed forms: the text carries the plain prefix of "LogInformation"/"LogWarning"/"LogError"
    // first, then the typed prefix of `type` and `methodName`.
    static void LogInformation(const TypeName& type, std::string_view message,
                               const char* methodName = __builtin_FUNCTION());
    static void LogWarning(const TypeName& type, std::string_view message,
                           const char* methodName = __builtin_FUNCTION());
    static void LogError(const TypeName& type, std::string_view message,
                         const char* methodName = __builtin_FUNCTION());

    static std::string GetLogMessagePrefix(std::string_view methodName);
    static std::string GetLogMessagePrefix(const TypeName& outerType, std::string_view methodName);
    static std::string GetLogMessagePrefix(const TypeName& outerType, const TypeName& innerType,
                                           std::string_view methodName);

    // The stack is added to information and warning lines only in development builds whose
    // logger has not switched that off.
    static std::string AddStackTraceIfDevelopment(std::string_view message);
    // The message, ": " and the caller's stack.
    static std::string AddStackTrace(std::string_view message);
    static bool DisableUnconditionalDevelopmentStacktrace();
};

// Hands a prefixed message to LoggingService; kept out of line so that this header need not
// see LoggingService.
class LoggerSink {
public:
    static void Information(const std::string& prefix, std::string_view message);
    static void Warning(const std::string& prefix, std::string_view message);
    static void Error(const std::string& prefix, std::string_view message);
};

// The one- and two-class forms: the prefix names each class in turn, then the operation.
template <typename TFirst, typename... TRest>
class Logger<TFirst, TRest...> {
    static_assert(sizeof...(TRest) <= 1, "a prefix names one class, or a class template and its argument");

public:
    static void LogInformation(std::string_view message, const char* methodName = __builtin_FUNCTION()) {
        LoggerSink::Information(Prefix(methodName), message);
    }
    static void LogWarning(std::string_view message, const char* methodName = __builtin_FUNCTION()) {
        LoggerSink::Warning(Prefix(methodName), message);
    }
    static void LogError(std::string_view message, const char* methodName = __builtin_FUNCTION()) {
        LoggerSink::Error(Prefix(methodName), message);
    }

private:
    static std::string Prefix(const char* methodName) {
        return Logger<>::GetLogMessagePrefix(TypeName::Of<TFirst>(), TypeName::Of<TRest>()..., methodName);
    }
};

}  // namespace Plumwise::Logging
