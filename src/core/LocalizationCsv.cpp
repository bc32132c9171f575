#include "core/LocalizationCsv.h"

#include <algorithm>
#include <optional>

namespace Hobnook::Core {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string Trimmed(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && IsBlank(text[start])) {
        ++start;
    }
    while (end > start && IsBlank(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(start, end - start));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool RecordCounts(const std::vector<std::string>& record) {
    return record.size() > 1 || (record.size() == 1 && !record.front().empty());
}

std::string ReplaceAll(std::string_view text, std::string_view from, char to) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, from.size()) == from) {
            result.push_back(to);
            at += from.size();
        } else {
            result.push_back(text[at]);
            ++at;
        }
    }
    return result;
}

}  // namespace

std::vector<std::vector<std::string>> LocalizationCsv::ParseRecords(std::string_view text) {
    // A byte-order mark would otherwise become part of the first header cell.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string cell;
    bool quoted = false;
    const auto endRecord = [&]() {
        record.push_back(std::move(cell));
        cell.clear();
        if (RecordCounts(record)) {
            records.push_back(std::move(record));
        }
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                cell.push_back('"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (quoted) {
            cell.push_back(c);
        } else if (c == ',') {
            record.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n') {
            endRecord();
        } else if (c != '\r') {
            cell.push_back(c);
        }
    }
    endRecord();
    return records;
}

std::string LocalizationCsv::Unescape(std::string_view cell) {
    if (cell.find('\\') == std::string_view::npos) {
        return std::string(cell);
    }
    const std::string lineFeeds = ReplaceAll(cell, "\\n", '\n');
    const std::string tabs = ReplaceAll(lineFeeds, "\\t", '\t');
    return ReplaceAll(tabs, "\\r", '\r');
}

int LocalizationCsv::MergeInto(std::string_view text, LocalizationTableData& table) {
    const std::vector<std::vector<std::string>> records = ParseRecords(text);
    if (records.empty()) {
        return 0;
    }
    const std::vector<std::string>& header = records.front();
    std::optional<std::size_t> keysColumn;
    std::vector<std::pair<std::size_t, std::string>> localeColumns;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string name = Trimmed(header[column]);
        if (EqualsIgnoringCase(name, "keys")) {
            if (!keysColumn.has_value()) {
                keysColumn = column;
            }
            continue;
        }
        if (name.empty()) {
            continue;
        }
        localeColumns.emplace_back(column, name);
        if (std::find(table.locales.begin(), table.locales.end(), name) == table.locales.end()) {
            table.locales.push_back(name);
        }
    }
    const std::size_t keyIndex = keysColumn.value_or(0);

    int contributed = 0;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& record = records[r];
        if (keyIndex >= record.size()) {
            continue;
        }
        std::string key = Unescape(record[keyIndex]);
        if (key.empty()) {
            continue;
        }
        ++contributed;
        TextMap& row = table.rows[key];
        for (const auto& [column, locale] : localeColumns) {
            if (column >= record.size()) {
                continue;
            }
            std::string value = Unescape(record[column]);
            if (!value.empty()) {
                row[locale] = std::move(value);
            }
        }
    }
    return contributed;
}

}  // namespace Hobnook::Core
