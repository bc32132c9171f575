#pragma once

#include <string>
#include <utility>
#include <vector>

namespace HN::UI::Screens {

// The older order-rule popup's shared rules text:
// {"rules":[{"item_id":"<id>","item_rate":<rate>},...]}, compact, one object
// per rule in order, each rate with at most three decimals and no trailing
// zeros, a point as separator. Pure.
class OrderRulesJson {
public:
    // (item id, rate 0..1)
    using Rule = std::pair<std::string, float>;

    static std::string Write(const std::vector<Rule>& rules);
    // "0.5", "0.125", "1", "0".
    static std::string FormatRate(float rate);
};

}  // namespace HN::UI::Screens
