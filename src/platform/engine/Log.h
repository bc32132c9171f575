#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Engine {

class Object;

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  // the name of the object the line is about; empty when none
};

// The engine log: one line per event. Lines go to standard error unless a
// test captures them. Thread-safe.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // The same, about an engine object (a scene object or a component), which
    // the line names after its text; a null context is no context.
    static void Info(std::string_view text, const Object* context);
    static void Warning(std::string_view text, const Object* context);
    static void Error(std::string_view text, const Object* context);
    static void Write(LogLevel level, std::string_view text, const Object* context);

    // Every line also goes to the sink while one is set (nullptr clears it).
    using Sink = std::function<void(const LogLine&)>;
    static void SetSink(Sink sink);
    // Lines are not printed while quiet (tests set it through LogCapture).
    static void SetQuiet(bool quiet);
};

// Captures every log line for as long as it lives, and keeps them from the
// console. Only one capture at a time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some captured line of the level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    struct State;
    State* _state;
};

}  // namespace Platform::Engine
