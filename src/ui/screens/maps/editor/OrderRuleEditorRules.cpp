/*
 * Converts between stored rates and slider percents and decides which rows may exist, when they
 * are written back and which ids may name an icon. Everything works on its arguments alone and
 * keeps no state. Rates become percents on opening; on closing, the rows are compared with their
 * opening values before they are turned into rules again.
 */
#include "ui/screens/maps/editor/OrderRuleEditorRules.h"

#include <algorithm>
#include <cmath>

namespace HN::UI::Screens {
namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

int OrderRuleEditorRules::PercentFromRate(float rate) {
    // NaN would pass through the clamp, and converting it to int is undefined. Infinity also gives
    // 0 here, not 100.
    if (!std::isfinite(rate)) {
        return 0;
    }
    const double scaled = static_cast<double>(std::clamp(rate, 0.0f, 1.0f)) * 100.0;
    return static_cast<int>(std::nearbyint(scaled));  // the default rounding mode is to even
}

float OrderRuleEditorRules::RateFromPercent(int percent) {
    const int clamped = std::clamp(percent, 0, 100);
    if (clamped == 0) {
        // The trip is not symmetric: 0 percent is stored as 0.5, which shows as 50 when the popup
        // opens again.
        return UnsetRate;
    }
    return static_cast<float>(clamped) / 100.0f;
}

bool OrderRuleEditorRules::SameIdIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool OrderRuleEditorRules::MayAddRow(const std::vector<std::string>& rowIds, std::string_view itemId) {
    if (itemId.empty() || static_cast<int>(rowIds.size()) >= MaxRows) {
        return false;
    }
    // Compares against each row, which stays cheap because MaxRows bounds the list.
    return std::none_of(rowIds.begin(), rowIds.end(),
                        [itemId](const std::string& id) { return SameIdIgnoringCase(id, itemId); });
}

float OrderRuleEditorRules::ListHeight(int rowCount) {
    // An empty list keeps the height of one row; 2 rows give 272, and from 3 rows on it stays at
    // 408.
    return static_cast<float>(std::max(1, std::min(rowCount, VisibleRows))) * RowHeight;
}

// ".." is refused anywhere in the id, so "a..b" gets no icon either, while "~" matters only in
// front.
std::string OrderRuleEditorRules::IconPathFor(std::string_view itemId) {
    // Ids come from map documents, which may be downloaded: an id must name a
    // file inside the icon folder and nothing else.
    if (itemId.empty() || itemId.find('/') != std::string_view::npos ||
        itemId.find('\\') != std::string_view::npos || itemId.find("..") != std::string_view::npos ||
        itemId.find(':') != std::string_view::npos || itemId.front() == '~') {
        return {};
    }
    return std::string(IconFolder) + std::string(itemId);
}

std::vector<OrderRuleEditorRules::Rule> OrderRuleEditorRules::RulesFromRows(const std::vector<RowValue>& rows) {
    std::vector<Rule> rules;
    rules.reserve(rows.size());
    for (const RowValue& row : rows) {
        Rule rule;
        rule.itemId = row.itemId;
        rule.itemRate = RateFromPercent(row.percent);
        rules.push_back(std::move(rule));
    }
    return rules;
}

bool OrderRuleEditorRules::ShouldWrite(const std::vector<RowValue>& openingRows,
                                       const std::vector<RowValue>& closingRows, int documentRuleCount) {
    // Order, id and percent all count, with case. A slider moved away and back compares equal, so
    // a stored 0.125 shown as 12 is not rewritten as 0.12.
    return closingRows != openingRows || static_cast<int>(openingRows.size()) != documentRuleCount;
}

}  // namespace HN::UI::Screens
