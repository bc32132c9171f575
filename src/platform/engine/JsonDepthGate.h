#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Engine {

// Keeps a client's JSON text from reaching anything recursive (a copy, a
// dump, a comparison walks the whole tree on the stack) when it nests
// deeper than any real request does. The text is counted, not parsed, so
// a hostile nesting costs one pass over its bytes and no stack.
class JsonDepthGate {
public:
    // Far above every request the game and the online services send.
    static constexpr std::size_t MaxDepth = 64;

    // True when no array or object of the text lies more than maxDepth
    // levels deep (brackets inside strings do not count).
    static bool Admits(std::string_view text, std::size_t maxDepth = MaxDepth);
    // The parsed text; a discarded value when it does not parse or nests
    // too deep.
    static nlohmann::json Parse(std::string_view text, std::size_t maxDepth = MaxDepth);
};

}  // namespace Platform::Engine
