#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/FormatArg.h"

namespace Hobnook::Core {

// A template that cannot be filled: a lone brace, a placeholder without a valid
// index, an index beyond the arguments or a number format that does not apply.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills composite templates: "{0}" is the first argument, "{1,5}" the second
// right-aligned in five characters, "{0:F1}" the first with one decimal.
// "{{" and "}}" print one brace each. Number formats (invariant culture):
//   F<n> fixed, D<n> integer digits, N<n> grouped, P<n> percent, X<n> hex,
//   G or none the default text, and custom patterns of 0, # , . ("00", "0.##").
// Real numbers round halves away from zero on their shortest decimal digits, so
// 0.125 with "F2" prints "0.13". Texts ignore number formats.
class CompositeFormatter {
public:
    static std::string Format(std::string_view pattern, std::span<const FormatArg> args);

    // One argument formatted by a specifier alone (the part after ':').
    static std::string FormatValue(const FormatArg& arg, std::string_view specifier);
};

}  // namespace Hobnook::Core
