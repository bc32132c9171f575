/*
 * Turns the stored text of cleared levels into a sorted set of positive ints and back. Reading
 * tries a JSON array first when the text opens with a bracket, then falls back to splitting on
 * separators. Writing produces only the comma form, so text in another form is normalised once it
 * is read and formatted again: "3;1 3" becomes "1,3".
 */
#include "save/ClearedStoryLevelSet.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "save/InvariantInteger.h"

namespace Hobnook::Save {

namespace {

std::optional<std::set<int>> ParseJsonArray(std::string_view text) {
    // The false argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next check turns into nullopt.
    const nlohmann::json array = nlohmann::json::parse(text, nullptr, false);
    if (array.is_discarded() || !array.is_array()) {
        return std::nullopt;
    }
    std::set<int> levels;
    // Elements that are not integers, such as "4" in quotes or 2.0, are skipped without rejecting
    // the rest of the array.
    for (const nlohmann::json& element : array) {
        if (element.is_number_unsigned()) {
            const auto value = element.get<std::uint64_t>();
            if (value > 0 && value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                levels.insert(static_cast<int>(value));
            }
        } else if (element.is_number_integer()) {
            const auto value = element.get<std::int64_t>();
            if (value > 0 && value <= std::numeric_limits<int>::max()) {
                levels.insert(static_cast<int>(value));
            }
        }
    }
    return levels;
}

bool IsSeparator(char c) {
    return c == ',' || c == ';' || c == ' ';
}

}  // namespace

std::set<int> ClearedStoryLevelSet::Parse(std::string_view text) {
    if (InvariantInteger::Trim(text).empty()) {
        return {};
    }
    if (text.starts_with('[')) {
        if (std::optional<std::set<int>> levels = ParseJsonArray(text)) {
            return *levels;
        }
    }
    std::set<int> levels;
    std::size_t start = 0;
    // The bound is inclusive because a trailing separator leaves start equal to the size, where
    // substr still gives an empty piece. After the last piece start is size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        const std::optional<int> level = InvariantInteger::TryParse(text.substr(start, end - start));
        if (level && *level > 0) {
            levels.insert(*level);
        }
        start = end + 1;
    }
    return levels;
}

std::string ClearedStoryLevelSet::Format(const std::set<int>& levels) {
    std::string text;
    for (const int level : levels) {
        if (!text.empty()) {
            text.push_back(',');
        }
        text += std::to_string(level);
    }
    return text;
}

}  // namespace Hobnook::Save
