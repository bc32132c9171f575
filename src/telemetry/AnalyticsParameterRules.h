#pragma once

#include <vector>

#include "platform/analytics/AnalyticsParameter.h"
#include "telemetry/AnalyticsPayload.h"

namespace Hobnook::Telemetry {

// How a payload becomes the analytics service's typed parameters: text as
// text, yes-or-no as 1/0, floats widened to double, every integer that fits
// a signed 64-bit value as an integer, anything else as its text form.
// Entries without a key or with a null value are left out; order is kept.
class AnalyticsParameterRules {
public:
    static std::vector<Platform::Analytics::AnalyticsParameter> ToParameters(const AnalyticsPayload& payload);
};

}  // namespace Hobnook::Telemetry
