#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Hobnook::Core {

// One argument of a formatted text: an integer, a real number or a text.
// Texts shown to the player are filled from these by the composite formatter.
class FormatArg {
public:
    FormatArg(int value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(long value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(long long value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(float value) : _value(static_cast<double>(value)) {}
    FormatArg(const char* value) : _value(std::string(value == nullptr ? "" : value)) {}
    FormatArg(std::string value) : _value(std::move(value)) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}

    bool IsInteger() const { return std::holds_alternative<std::int64_t>(_value); }
    bool IsReal() const { return std::holds_alternative<double>(_value); }
    bool IsText() const { return std::holds_alternative<std::string>(_value); }

    std::int64_t AsInteger() const { return std::get<std::int64_t>(_value); }
    double AsReal() const { return std::get<double>(_value); }
    const std::string& AsText() const { return std::get<std::string>(_value); }

    // The argument in its default text form: integers in decimal, real numbers in
    // the shortest form that reads back the same ("1.5", "2"), texts as they are.
    std::string DefaultText() const;

private:
    std::variant<std::int64_t, double, std::string> _value;
};

}  // namespace Hobnook::Core
