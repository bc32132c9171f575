/*
 * Writes the rules text by hand, so that rates get a fixed short form, and leaves the escaping of
 * ids to the JSON library.
 */
#include "ui/screens/maps/OrderRulesJson.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace HN::UI::Screens {

std::string OrderRulesJson::FormatRate(float rate) {
    // JSON has no form for NaN or infinity, so both are written as 0.
    if (!std::isfinite(rate)) {
        return "0";
    }
    // Thousandths, rounded half away from zero, written without a locale.
    const long long thousandths = std::llround(static_cast<double>(rate) * 1000.0);
    // The sign is kept apart because integer division loses it: -0.5 gives -500, and -500 / 1000
    // is 0.
    const bool negative = thousandths < 0;
    const long long magnitude = negative ? -thousandths : thousandths;
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 1000);
    long long fraction = magnitude % 1000;
    if (fraction != 0) {
        char digits[4];
        // Padding to three digits keeps leading zeros: 0.05 gives 50, then "050", and trimmed
        // "05".
        std::snprintf(digits, sizeof digits, "%03lld", fraction);
        std::string decimals(digits);
        while (!decimals.empty() && decimals.back() == '0') {
            decimals.pop_back();
        }
        text += "." + decimals;
    }
    return text == "-0" ? "0" : text;
}

std::string OrderRulesJson::Write(const std::vector<Rule>& rules) {
    std::string text = R"({"rules":[)";
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        // The id goes through the JSON writer so that quotes and controls are escaped.
        text += R"({"item_id":)" + nlohmann::json(rules[i].first).dump() + R"(,"item_rate":)" +
                FormatRate(rules[i].second) + "}";
    }
    return text + "]}";
}

}  // namespace HN::UI::Screens
