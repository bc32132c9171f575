#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace Platform::Engine {

// Light scanning of JSON-like text for readers that pick a few values out
// of it without parsing the whole document. Quoted strings are skipped: a
// bracket inside one does not count, and a backslash escapes the character
// after it.
class JsonScan {
public:
    // The position of the quote that closes the string whose opening quote
    // is at quoteAt; the text's size when the string never closes.
    static std::size_t StringEnd(std::string_view text, std::size_t quoteAt);
    // The position of the close that balances the first open at or after
    // from; empty when the text ends first.
    static std::optional<std::size_t> MatchingClose(std::string_view text, std::size_t from, char open,
                                                    char close);
};

}  // namespace Platform::Engine
