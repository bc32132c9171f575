/*
 * Counts bracket depth in one pass over raw text and lets the recursive parser see the text only
 * when the depth stays within the limit.
 */
#include "platform/engine/JsonDepthGate.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonScan.h"

namespace Platform::Engine {

bool JsonDepthGate::Admits(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // The index lands on the closing quote and ++i steps past it; an unclosed string ends
            // the scan.
            i = JsonScan::StringEnd(text, i);
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closes at depth 0 are ignored, since the unsigned count would wrap.
            --depth;
        }
    }
    return true;
}

nlohmann::json JsonDepthGate::Parse(std::string_view text, std::size_t maxDepth) {
    if (!Admits(text, maxDepth)) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace Platform::Engine
