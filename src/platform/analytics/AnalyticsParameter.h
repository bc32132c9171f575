#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Platform::Analytics {

// One typed event parameter as the analytics service receives it. The
// service knows three kinds only: text, 64-bit integer and double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    static AnalyticsParameter Text(std::string name, std::string value) {
        return {std::move(name), std::move(value)};
    }
    static AnalyticsParameter Integer(std::string name, std::int64_t value) {
        return {std::move(name), value};
    }
    static AnalyticsParameter Real(std::string name, double value) { return {std::move(name), value}; }

    bool IsText() const { return std::holds_alternative<std::string>(value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value); }
    bool IsReal() const { return std::holds_alternative<double>(value); }

    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace Platform::Analytics
