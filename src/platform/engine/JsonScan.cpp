#include "platform/engine/JsonScan.h"

namespace Platform::Engine {

std::optional<std::size_t> JsonScan::MatchingClose(std::string_view text, std::size_t from, char open,
                                                   char close) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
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
