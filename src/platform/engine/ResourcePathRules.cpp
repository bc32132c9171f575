/*
 * Judges a path by its text alone, without touching the disk: first the checks on the whole path,
 * then one on each segment between slashes.
 */
#include "platform/engine/ResourcePathRules.h"

namespace Platform::Engine {

bool ResourcePathRules::IsAllowed(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    // A drive letter ("C:") is absolute on other systems.
    if (path.size() >= 2 && path[1] == ':') {
        return false;
    }
    size_t start = 0;
    // The "<=" catches a trailing slash: "Food/" has size 5, so start becomes 5 and the last,
    // empty segment is refused.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

}  // namespace Platform::Engine
