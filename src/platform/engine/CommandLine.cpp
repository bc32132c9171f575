/*
 * Keeps the argument list in one process-wide vector behind one mutex, which is held by every
 * reader and by the writer for the whole call.
 */
#include "platform/engine/CommandLine.h"

#include <mutex>

namespace Platform::Engine {

namespace {

// A function-local static is built on first use, so it is ready even for code that runs during
// static initialisation.
std::mutex& ArgumentsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& StoredArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

}  // namespace

void CommandLine::Set(std::vector<std::string> arguments) {
    std::lock_guard<std::mutex> lock(ArgumentsMutex());
    StoredArguments() = std::move(arguments);
}

std::vector<std::string> CommandLine::Arguments() {
    std::lock_guard<std::mutex> lock(ArgumentsMutex());
    // The copy is made before the lock is released, so a later Set cannot disturb the caller's
    // list.
    return StoredArguments();
}

bool CommandLine::Has(std::string_view flag) {
    std::lock_guard<std::mutex> lock(ArgumentsMutex());
    for (const std::string& argument : StoredArguments()) {
        if (argument == flag) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> CommandLine::ValueOf(std::string_view prefix) {
    std::lock_guard<std::mutex> lock(ArgumentsMutex());
    for (const std::string& argument : StoredArguments()) {
        if (argument.size() >= prefix.size() &&
            std::string_view(argument).substr(0, prefix.size()) == prefix) {
            // An argument equal to the prefix gives an empty string, which differs from no match.
            return argument.substr(prefix.size());
        }
    }
    return std::nullopt;
}

}  // namespace Platform::Engine
