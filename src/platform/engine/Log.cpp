/*
 * Formats log lines, prints them to standard error and passes them to an optional sink. The other
 * logging calls all end in the Write that takes a context. The sink and the quiet flag are
 * process-wide and guarded by one mutex. LogCapture is built on the same two settings: it installs
 * a sink that stores lines and turns printing off, and its destructor resets both.
 */
#include "platform/engine/Log.h"

#include "platform/engine/ConsoleMarkup.h"
#include "platform/engine/Object.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace Platform::Engine {

namespace {

// Built on first use, so a line logged during another file's static initialisation still finds a
// constructed mutex. The sink and quiet flag below are held the same way; touch them only with
// this mutex locked.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

bool& QuietFlag() {
    static bool quiet = false;
    return quiet;
}

// Colour markup becomes ANSI colours on a terminal and is dropped in a file or a pipe.
bool ConsoleIsTerminal() {
    // Asked once and kept, so redirecting standard error later does not change the choice.
    static const bool terminal = ::isatty(::fileno(stderr)) == 1;
    return terminal;
}

const char* LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "W ";
        case LogLevel::Error:
            return "E ";
        case LogLevel::Info:
            break;
    }
    return "I ";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Info(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text) {
    Write(level, text, nullptr);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    // Built before the lock is taken, so LogContextName runs outside it. The text is copied
    // because a sink may keep the line longer than the caller's view lasts.
    const LogLine line{level, std::string(text),
                       context != nullptr ? context->LogContextName() : std::string()};
    Sink sink;
    bool quiet = false;
    {
        std::lock_guard<std::mutex> lock(LogMutex());
        // Copied here and called after the lock is released: std::mutex is not recursive, so a
        // sink that called SetSink or SetQuiet would otherwise deadlock. Sink calls from several
        // threads can therefore overlap, and a sink must guard its own data.
        sink = CurrentSink();
        quiet = QuietFlag();
        if (!quiet) {
            // Only the printed copy is rendered; the sink receives the text with its markup
            // intact.
            const std::string shown = ConsoleMarkup::Render(line.text, ConsoleIsTerminal());
            if (line.context.empty()) {
                std::fprintf(stderr, "%s%s\n", LevelPrefix(level), shown.c_str());
            } else {
                std::fprintf(stderr, "%s%s (%s)\n", LevelPrefix(level), shown.c_str(), line.context.c_str());
            }
        }
    }
    if (sink) {
        sink(line);
    }
}

void Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(LogMutex());
    CurrentSink() = std::move(sink);
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(LogMutex());
    QuietFlag() = quiet;
}

// Has its own mutex because sinks run outside the log's lock.
struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : _state(new State) {
    State* state = _state;
    Log::SetSink([state](const LogLine& line) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->lines.push_back(line);
    });
    // Set after the sink, so a line logged in between is printed as well as captured, not lost.
    Log::SetQuiet(true);
}

LogCapture::~LogCapture() {
    // Goes back to no sink and printing on, whatever was set before the capture began.
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    delete _state;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->lines;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    for (const LogLine& line : _state->lines) {
        if (line.level == level && line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    for (const LogLine& line : _state->lines) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->lines.clear();
}

}  // namespace Platform::Engine
