#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/FormatArg.h"

namespace Hobnook::Core {

// How a translated text takes its arguments.
class LocalizationFormatter {
public:
    // A text whose first "{" stands before its first "}" is a positional
    // template ("Stars: {0}/3"). Any other text has its "%d", "%f", "%i" and
    // "%s" turned into {0}, {1}, ... in order of appearance, "%%" into "%", and
    // its braces kept literal. Throws FormatError for a malformed template or an
    // index beyond the arguments.
    static std::string FormatGodotStyle(std::string_view pattern, std::span<const FormatArg> args);

    // The positional template that a "%"-style text becomes.
    static std::string ToPositionalTemplate(std::string_view pattern);

    // Replaces, value by value, the first stand-alone "0" left in the text (no
    // letter, digit or underscore right before or after it) by the value.
    static std::string FillSampleNumbers(std::string_view text, std::span<const int> values);
};

}  // namespace Hobnook::Core
