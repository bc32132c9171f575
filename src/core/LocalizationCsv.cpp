/*
 * Reads translation tables from CSV text and merges them into a LocalizationTableData.
 * ParseRecords splits the text into records of cells and resolves the quoting. MergeInto takes the
 * first record as the header, ties columns to locales and fills one row per key, unescaping cells
 * only after the split. Several texts can be merged into one table: a later non-empty cell
 * replaces an earlier one, and an empty cell leaves it alone.
 */
#include "core/LocalizationCsv.h"

#include <algorithm>
#include <optional>

#include "platform/engine/AsciiText.h"

namespace Hobnook::Core {

namespace {

// A blank line parses to a single empty cell and is dropped; a line holding just "," has two cells
// and counts.
bool RecordCounts(const std::vector<std::string>& record) {
    return record.size() > 1 || (record.size() == 1 && !record.front().empty());
}

// Works in one pass from left to right and does not scan replaced text again. The searched text
// must not be empty, or the position would never advance.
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
    // Lives across line ends, so a quoted cell can span several lines.
    bool quoted = false;
    const auto endRecord = [&]() {
        record.push_back(std::move(cell));
        // A moved-from string has an unspecified value, so it is cleared before the next cell is
        // collected.
        cell.clear();
        if (RecordCounts(record)) {
            records.push_back(std::move(record));
        }
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Inside quotes a doubled quote stands for one, and skipping the second keeps it from
            // closing the cell: "a ""b""" reads as a "b". Other quotes only switch the state and
            // are not stored.
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                cell.push_back('"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (quoted) {
            // Tested before the separators, so commas and line breaks inside quotes stay text.
            // Outside quotes a carriage return is dropped, which makes CRLF and LF files read
            // alike.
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
    // Stores a last line that has no line feed. When the text does end with one, this makes a
    // single empty cell, which RecordCounts drops.
    endRecord();
    return records;
}

std::string LocalizationCsv::Unescape(std::string_view cell) {
    if (cell.find('\\') == std::string_view::npos) {
        return std::string(cell);
    }
    // Each pass turns one two-character escape into its control character; a backslash before any
    // other letter stays as written.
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
        const std::string name(Platform::Engine::AsciiText::Trim(header[column]));
        if (Platform::Engine::AsciiText::EqualsIgnoringCase(name, "keys")) {
            // The first "keys" column wins; a repeated one is skipped and does not become a
            // locale.
            if (!keysColumn.has_value()) {
                keysColumn = column;
            }
            continue;
        }
        if (name.empty()) {
            continue;
        }
        localeColumns.emplace_back(column, name);
        // Locale names are compared with case, and one already known from an earlier text is not
        // listed twice.
        if (std::find(table.locales.begin(), table.locales.end(), name) == table.locales.end()) {
            table.locales.push_back(name);
        }
    }
    // Without a "keys" header the first column supplies the keys.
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
        // Counts records with a key, even when the key repeats or all its translations are empty.
        ++contributed;
        // Creates the row or returns the one an earlier record or text made, so repeated keys
        // merge.
        TextMap& row = table.rows[key];
        for (const auto& [column, locale] : localeColumns) {
            // A record may have fewer cells than the header; the missing ones are treated like
            // empty cells.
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
