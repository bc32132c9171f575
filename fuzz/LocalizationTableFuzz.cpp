// The localization tables are text resources that translators edit by hand. The loader must read
// any text, keep only what its lookups can use, and agree with them: every key it stored is found,
// and its "en" text is what the lookup returns. Its record parser must also read back what a
// writer that quotes every cell makes of the records, cell for cell.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "core/AppLogger.h"
#include "core/LocalizationCsv.h"
#include "core/LocalizationManager.h"
#include "core/TextAssetSource.h"

namespace {

using Hobnook::Core::LocalizationCsv;
using Hobnook::Core::LocalizationManager;
using Hobnook::Core::LocalizationTableData;
using Hobnook::Fuzz::Check;

using Records = std::vector<std::vector<std::string>>;

std::string QuoteEveryCell(const Records& records) {
    std::string text;
    for (const std::vector<std::string>& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0) {
                text.push_back(',');
            }
            text.push_back('"');
            for (const char c : record[i]) {
                text.push_back(c);
                if (c == '"') {
                    text.push_back('"');
                }
            }
            text.push_back('"');
        }
        text.push_back('\n');
    }
    return text;
}

bool SameTable(const LocalizationTableData& a, const LocalizationTableData& b) {
    return a.locales == b.locales && a.rows == b.rows;
}

void CheckRecords(std::string_view text) {
    const Records records = LocalizationCsv::ParseRecords(text);
    Check(LocalizationCsv::ParseRecords(QuoteEveryCell(records)) == records,
          "records written with every cell quoted parse back the same");
}

void CheckTable(std::string_view text) {
    LocalizationTableData table;
    const int contributed = LocalizationCsv::MergeInto(text, table);
    Check(contributed >= 0, "a table contributes a count, never less than none");
    Check(table.rows.size() <= static_cast<std::size_t>(contributed),
          "every stored key came from a data record");
    for (std::size_t i = 0; i < table.locales.size(); ++i) {
        Check(!table.locales[i].empty(), "a locale code is never empty");
        for (std::size_t j = i + 1; j < table.locales.size(); ++j) {
            Check(table.locales[i] != table.locales[j], "each locale is listed once");
        }
    }
    for (const auto& [key, texts] : table.rows) {
        Check(!key.empty(), "a stored key is never empty");
        for (const auto& [locale, value] : texts) {
            Check(!value.empty(), "only non-empty texts are stored");
        }
    }

    LocalizationTableData again = table;
    Check(LocalizationCsv::MergeInto(text, again) == contributed,
          "the same table contributes the same count");
    Check(SameTable(again, table), "merging the same table twice changes nothing");

    Hobnook::Core::MemoryTextAssetSource source;
    source.Add(std::string(LocalizationManager::ResourcesFolder), "localizations", std::string(text));
    Hobnook::Core::AppLogger::Options quiet;
    quiet.useLog = false;
    quiet.arguments = std::vector<std::string>{};
    Hobnook::Core::AppLogger logger(quiet);
    LocalizationManager manager(&source, logger);
    manager.SetLocale(LocalizationManager::DefaultLocale);
    Check(manager.EntryCount() == static_cast<int>(table.rows.size()), "the manager holds every stored key");
    for (const auto& [key, texts] : table.rows) {
        Check(manager.HasKey(key), "every stored key is found");
        const auto english = texts.find(LocalizationManager::DefaultLocale);
        const std::string expected = english != texts.end() ? english->second : key;
        Check(manager.Tr(key) == expected, "a lookup in English gives the stored English text or the key");
        // Placeholders in a translator's text must never break a lookup with arguments.
        manager.Tr(key, {Hobnook::Core::FormatArg(7), Hobnook::Core::FormatArg("x")});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRecords(text);
    CheckTable(text);
    return 0;
}
