#include "telemetry/AnalyticsParameterRules.h"

#include <optional>

namespace Hobnook::Telemetry {
namespace {

using Platform::Analytics::AnalyticsParameter;

struct ToParameter {
    const std::string& key;

    std::optional<AnalyticsParameter> operator()(std::monostate) const { return std::nullopt; }
    std::optional<AnalyticsParameter> operator()(const std::string& text) const {
        return AnalyticsParameter::Text(key, text);
    }
    std::optional<AnalyticsParameter> operator()(bool flag) const {
        return AnalyticsParameter::Integer(key, flag ? 1 : 0);
    }
    std::optional<AnalyticsParameter> operator()(float number) const {
        return AnalyticsParameter::Real(key, static_cast<double>(number));
    }
    std::optional<AnalyticsParameter> operator()(double number) const {
        return AnalyticsParameter::Real(key, number);
    }
    std::optional<AnalyticsParameter> operator()(std::int8_t number) const { return Integer(number); }
    std::optional<AnalyticsParameter> operator()(std::int16_t number) const { return Integer(number); }
    std::optional<AnalyticsParameter> operator()(std::int32_t number) const { return Integer(number); }
    std::optional<AnalyticsParameter> operator()(std::int64_t number) const { return Integer(number); }
    std::optional<AnalyticsParameter> operator()(std::uint8_t number) const { return Integer(number); }
    std::optional<AnalyticsParameter> operator()(std::uint16_t number) const { return Integer(number); }
    std::optional<AnalyticsParameter> operator()(std::uint32_t number) const { return Integer(number); }
    // Does not always fit a signed 64-bit integer, so it goes as text.
    std::optional<AnalyticsParameter> operator()(std::uint64_t number) const {
        return AnalyticsParameter::Text(key, std::to_string(number));
    }
    std::optional<AnalyticsParameter> operator()(char character) const {
        return AnalyticsParameter::Text(key, std::string(1, character));
    }

    std::optional<AnalyticsParameter> Integer(std::int64_t number) const {
        return AnalyticsParameter::Integer(key, number);
    }
};

}  // namespace

std::vector<AnalyticsParameter> AnalyticsParameterRules::ToParameters(const AnalyticsPayload& payload) {
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(payload.Size());
    for (const AnalyticsPayload::Entry& entry : payload.Entries()) {
        if (entry.key.empty()) {
            continue;
        }
        std::optional<AnalyticsParameter> parameter = std::visit(ToParameter{entry.key}, entry.value);
        if (parameter.has_value()) {
            parameters.push_back(std::move(*parameter));
        }
    }
    return parameters;
}

}  // namespace Hobnook::Telemetry
