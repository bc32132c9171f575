#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Hobnook::Core {

struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using TextMap = std::unordered_map<std::string, std::string, TransparentStringHash, std::equal_to<>>;

// The translations of all tables: key (the English source text) -> locale code
// -> text. Only non-empty texts are stored.
struct LocalizationTableData {
    std::unordered_map<std::string, TextMap, TransparentStringHash, std::equal_to<>> rows;
    std::vector<std::string> locales;  // in the order headers first named them

    void Clear() {
        rows.clear();
        locales.clear();
    }
};

// The comma-separated table format of the translation resources: LF between
// records (CR outside quotes dropped), quoted stretches that may hold commas,
// line breaks and doubled quotes, a "keys" column (any case) of source texts
// and one column per locale code.
class LocalizationCsv {
public:
    static std::vector<std::vector<std::string>> ParseRecords(std::string_view text);

    // Backslash-n, then backslash-t, then backslash-r become LF, TAB and CR.
    static std::string Unescape(std::string_view cell);

    // Adds one table to `table`; later tables replace earlier texts cell by
    // cell, and empty cells erase nothing. Returns the number of data records
    // with a non-empty key.
    static int MergeInto(std::string_view text, LocalizationTableData& table);
};

}  // namespace Hobnook::Core
