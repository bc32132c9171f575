/*
 * Walks text by index without allocating; MatchingClose uses StringEnd to jump over quoted parts,
 * so brackets inside them never reach its counter.
 */
#include "platform/engine/JsonScan.h"

namespace Platform::Engine {

std::size_t JsonScan::StringEnd(std::string_view text, std::size_t quoteAt) {
    for (std::size_t i = quoteAt + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    // A trailing backslash can push i past the end; the result is still text.size().
    return text.size();
}

std::optional<std::size_t> JsonScan::MatchingClose(std::string_view text, std::size_t from, char open,
                                                   char close) {
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = StringEnd(text, i);
        } else if (c == open) {
            ++depth;
        } else if (c == close) {
            if (depth == 1) {
                return i;
            }
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace Platform::Engine
