#pragma once

#include <string>

namespace Platform::Engine {

// Writes code points as UTF-8. The caller passes a scalar value (no
// surrogate half, nothing above U+10FFFF); readers that meet a lone half
// replace it with U+FFFD first.
class Utf8Encoder {
public:
    static void AppendCodePoint(std::string& text, char32_t codePoint);
};

}  // namespace Platform::Engine
