#include "platform/engine/TemporaryFileRules.h"

#include <limits>

namespace Platform::Engine {

namespace {

// Decimal digits as std::to_string writes a non-negative number: no sign, no
// leading zero, at most ten digits.
bool IsPlainNumber(std::string_view text) {
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text.front() == '0')) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string TemporaryFileRules::NameFor(std::string_view path, long processId, unsigned counter) {
    std::string name(path);
    name += Marker;
    name += std::to_string(processId);
    name += '-';
    name += std::to_string(counter);
    return name;
}

std::optional<int> TemporaryFileRules::WriterOf(std::string_view fileName, std::string_view targetFileName) {
    if (targetFileName.empty() || targetFileName.find('/') != std::string_view::npos ||
        fileName.size() <= targetFileName.size() + Marker.size() || !fileName.starts_with(targetFileName)) {
        return std::nullopt;
    }
    std::string_view rest = fileName.substr(targetFileName.size());
    if (!rest.starts_with(Marker)) {
        return std::nullopt;
    }
    rest.remove_prefix(Marker.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view pidText = rest.substr(0, dash);
    const std::string_view counterText = rest.substr(dash + 1);
    if (!IsPlainNumber(pidText) || !IsPlainNumber(counterText)) {
        return std::nullopt;
    }
    long long pid = 0;
    for (char c : pidText) {
        pid = pid * 10 + (c - '0');
    }
    // Zero and out-of-range ids would mean a process group or every process
    // to the liveness check; no writer ever has them.
    if (pid <= 0 || pid > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(pid);
}

}  // namespace Platform::Engine
