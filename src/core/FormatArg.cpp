/*
 * Renders an argument as text by finding out which alternative the variant holds before reading
 * it, since std::get throws on the wrong one.
 */
#include "core/FormatArg.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Hobnook::Core {

std::string FormatArg::DefaultText() const {
    if (IsText()) {
        return AsText();
    }
    if (IsInteger()) {
        return std::to_string(AsInteger());
    }
    const double value = AsReal();
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // to_chars writes the shortest digits that read back the same, regardless of locale and
    // without a terminator, so result.ptr marks the end.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace Hobnook::Core
