/*
 * Loads the translation tables once, answers lookups from them and tells handlers when texts must
 * be translated again. Public reads go through EnsureLoaded, which fills _table under _gate on
 * first use; Lookup then walks the fallback chain and Tr copies the result out. SetLocale and
 * SetSource finish their state change before calling handlers, so a handler that translates at
 * once gets the new language or source. The handler list has its own lock and is replaced as a
 * whole, never edited in place.
 */
#include "core/LocalizationManager.h"

#include <algorithm>
#include <exception>

#include "core/AppLogger.h"
#include "core/CompositeFormatter.h"
#include "core/LocalizationFormatter.h"
#include "core/TextAssetSource.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Core {

namespace {

constexpr std::string_view FirstTableName = "localizations";

// An empty view means "no text", whether the locale is missing or its text is empty, so Lookup
// needs one test for both. The view points into the row.
std::string_view TextFor(const TextMap& row, std::string_view locale) {
    const auto found = row.find(locale);
    if (found == row.end()) {
        return {};
    }
    return found->second;
}

}  // namespace

LocalizationManager::LocalizationManager(const ITextAssetSource* source, AppLogger& logger)
    : _source(source), _logger(logger) {}

LocalizationManager& LocalizationManager::Shared() {
    static LocalizationManager manager(nullptr, AppLogger::Shared());
    return manager;
}

// Tables read before the source came (a locale set early in start-up, say)
// are dropped, so the next lookup reads the new source instead of keeping
// the empty tables for good; texts bound meanwhile are told to re-translate.
void LocalizationManager::SetSource(const ITextAssetSource* source) {
    bool retranslate = false;
    {
        std::lock_guard<std::mutex> lock(_gate);
        if (_source == source) {
            return;
        }
        _source = source;
        // If nothing was loaded yet, no lookup has used the old source, so there is nothing to
        // drop or announce.
        if (_loaded.load(std::memory_order_relaxed)) {
            _table.Clear();
            _loaded.store(false, std::memory_order_release);
            retranslate = source != nullptr;
        }
    }
    // Raised after _gate is released: a handler that translates enters EnsureLoaded, which locks
    // the same non-recursive mutex and would deadlock.
    if (retranslate) {
        RaiseLocaleChanged(_locale);
    }
}

// Double-checked: the acquire load pairs with the release store below, so a thread that sees true
// also sees the filled table without locking. Threads that waited for the lock test again and skip
// the second load.
void LocalizationManager::EnsureLoaded() {
    if (_loaded.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard<std::mutex> lock(_gate);
    if (_loaded.load(std::memory_order_relaxed)) {
        return;
    }
    LoadAllTables();
    _loaded.store(true, std::memory_order_release);
}

// Keeps the current locale and calls no handlers; texts already handed out are copies and stay as
// they were.
void LocalizationManager::Reload() {
    std::lock_guard<std::mutex> lock(_gate);
    _table.Clear();
    _loaded.store(false, std::memory_order_release);
    LoadAllTables();
    _loaded.store(true, std::memory_order_release);
}

// The caller must hold _gate and set _loaded afterwards.
void LocalizationManager::LoadAllTables() {
    _table.Clear();
    std::vector<TextAsset> tables;
    if (_source != nullptr) {
        tables = _source->LoadTextAssets(ResourcesFolder);
    }
    // Returning normally lets the caller mark the empty table as loaded, so the error is logged
    // once per load and not at every lookup.
    if (tables.empty()) {
        _logger.ErrorLog("LocalizationManager: no CSV tables found in resource folder '" +
                             std::string(ResourcesFolder) + "'",
                         LogTag);
        return;
    }
    // Order decides which text wins, as later tables overwrite earlier ones: b_extra, a_extra,
    // localizations becomes localizations, a_extra, b_extra. Equal names keep the source's order.
    std::stable_sort(tables.begin(), tables.end(), [](const TextAsset& a, const TextAsset& b) {
        const bool aFirst = a.name == FirstTableName;
        const bool bFirst = b.name == FirstTableName;
        if (aFirst != bFirst) {
            return aFirst;
        }
        return a.name < b.name;
    });
    for (const TextAsset& asset : tables) {
        if (asset.text.empty()) {
            continue;
        }
        try {
            const int rows = LocalizationCsv::MergeInto(asset.text, _table);
            _logger.Log("LocalizationManager: table '" + asset.name + "' contributed " +
                            std::to_string(rows) + " rows",
                        LogTag);
        } catch (const std::exception& failure) {
            // A table that fails to parse is logged, and the loop goes on with the next one.
            _logger.ErrorLog("LocalizationManager: failed parsing '" + asset.name + "': " + failure.what(),
                             LogTag);
        }
    }
    std::string codes;
    for (const std::string& code : _table.locales) {
        codes += (codes.empty() ? "" : ",") + code;
    }
    _logger.Log("LocalizationManager: loaded " + std::to_string(_table.rows.size()) + " keys, locales=[" +
                    codes + "] from " + std::to_string(tables.size()) + " table(s)",
                LogTag);
}

std::string LocalizationManager::CurrentLocale() {
    EnsureLoaded();
    return _locale;
}

std::vector<std::string> LocalizationManager::AvailableLocales() {
    EnsureLoaded();
    return _table.locales;
}

int LocalizationManager::EntryCount() {
    EnsureLoaded();
    return static_cast<int>(_table.rows.size());
}

bool LocalizationManager::HasKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    EnsureLoaded();
    return _table.rows.find(key) != _table.rows.end();
}

// Returns a view into _table or the caller's key itself, so it must be copied before either
// changes. The tables must be loaded first.
std::string_view LocalizationManager::Lookup(std::string_view key) const {
    const auto found = _table.rows.find(key);
    if (found == _table.rows.end()) {
        return key;
    }
    const TextMap& row = found->second;
    if (const std::string_view text = TextFor(row, _locale); !text.empty()) {
        return text;
    }
    // The borrowing goes one way: "zh_TW" falls straight to "en".
    if (_locale == "zh_CN") {
        if (const std::string_view text = TextFor(row, "zh_TW"); !text.empty()) {
            return text;
        }
    }
    if (const std::string_view text = TextFor(row, DefaultLocale); !text.empty()) {
        return text;
    }
    return key;
}

std::string LocalizationManager::Tr(std::string_view key) {
    if (key.empty()) {
        return "";
    }
    EnsureLoaded();
    return std::string(Lookup(key));
}

std::string LocalizationManager::Tr(std::string_view key, std::span<const FormatArg> args) {
    std::string text = Tr(key);
    // Skipping the formatter leaves escapes alone, so "100%% sure" keeps both percent signs.
    if (args.empty()) {
        return text;
    }
    try {
        return LocalizationFormatter::FormatGodotStyle(text, args);
    } catch (const std::exception& failure) {
        _logger.ErrorLog(
            "LocalizationManager: format failed for key '" + std::string(key) + "': " + failure.what(),
            LogTag);
        return text;
    }
}

std::string LocalizationManager::Tr(std::string_view key, std::initializer_list<FormatArg> args) {
    // The span borrows the list's array, which lives until the caller's full expression ends.
    return Tr(key, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string LocalizationManager::TrSample(std::string_view sampleKey, std::span<const int> values) {
    return LocalizationFormatter::FillSampleNumbers(Tr(sampleKey), values);
}

void LocalizationManager::SetLocale(std::string_view localeCode) {
    EnsureLoaded();
    std::string code = std::string(Platform::Engine::AsciiText::Trim(localeCode));
    // Blank input means the default locale. Other codes are accepted even when no table has them;
    // lookups then fall back.
    if (code.empty()) {
        code = std::string(DefaultLocale);
    }
    if (code == _locale) {
        return;
    }
    // Set before the handlers run, as they translate with _locale.
    _locale = code;
    _logger.Log("LocalizationManager: locale set to '" + code + "'", LogTag);
    RaiseLocaleChanged(code);
}

int LocalizationManager::AddLocaleChangedHandler(LocaleChangedHandler handler) {
    std::lock_guard<std::mutex> lock(_handlersLock);
    // A notification in progress keeps its own list, so a handler added now is first called at the
    // next one.
    auto next = std::make_shared<HandlerList>(*_handlers);
    const int token = _nextToken++;
    next->emplace_back(token, std::move(handler));
    _handlers = std::move(next);
    return token;
}

void LocalizationManager::RemoveLocaleChangedHandler(int token) {
    std::lock_guard<std::mutex> lock(_handlersLock);
    auto next = std::make_shared<HandlerList>(*_handlers);
    std::erase_if(*next, [token](const auto& entry) { return entry.first == token; });
    _handlers = std::move(next);
}

void LocalizationManager::RaiseLocaleChanged(const std::string& localeCode) {
    std::shared_ptr<const HandlerList> handlers;
    {
        std::lock_guard<std::mutex> lock(_handlersLock);
        // Holding the shared pointer keeps the handlers alive while they run without the lock, so
        // they may add or remove entries. One removed during the round is still called in it if
        // its turn has not come.
        handlers = _handlers;
    }
    for (const auto& [token, handler] : *handlers) {
        // One failing binding must not keep the others on the old language.
        try {
            handler(localeCode);
        } catch (const std::exception& failure) {
            _logger.ErrorLog(
                "LocalizationManager: locale change handler failed: " + std::string(failure.what()), LogTag);
        }
    }
}

}  // namespace Hobnook::Core
