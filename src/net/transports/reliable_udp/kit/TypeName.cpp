/*
 * Turns a compiler's type name into the full and short names used in logs. FromMangled gets
 * readable text from the C++ ABI library and passes it to ShortName, which first finds the last
 * class segment and then counts its template arguments.
 */
#include "net/transports/reliable_udp/kit/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Plumwise::Logging {

TypeName TypeName::FromMangled(const char* mangledName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is used as it stands.
    std::string fullName = (status == 0 && demangled) ? demangled.get() : mangledName;
    std::string name = ShortName(fullName);
    return TypeName(std::move(name), std::move(fullName));
}

std::string TypeName::ShortName(std::string_view demangledName) {
    // The last "::"-separated segment outside any template argument list names the class.
    int depth = 0;
    std::size_t segmentStart = 0;
    for (std::size_t i = 0; i < demangledName.size(); ++i) {
        const char c = demangledName[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < demangledName.size() &&
                   demangledName[i + 1] == ':') {
            segmentStart = i + 2;
            ++i;
        }
    }
    const std::string_view segment = demangledName.substr(segmentStart);
    const std::size_t open = segment.find('<');
    if (open == std::string_view::npos) {
        return std::string(segment);
    }

    // One more than the commas at depth 1: in "Map<int, b::Pair<x, y> >" the comma inside Pair is
    // at depth 2, so the arity is 2.
    int arity = 1;
    depth = 0;
    for (std::size_t i = open; i < segment.size(); ++i) {
        const char c = segment[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == ',' && depth == 1) {
            ++arity;
        }
    }
    return std::string(segment.substr(0, open)) + "`" + std::to_string(arity);
}

}  // namespace Plumwise::Logging
