#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FormatArg.h"
#include "core/LocalizationCsv.h"

namespace Hobnook::Core {

class AppLogger;
class ITextAssetSource;

// Every text the player sees, looked up by its English source text. The tables
// are the text resources of the folder "Localization", loaded on first use (or
// by Reload); the table named "localizations" applies first, the others after
// it by name. A lookup falls back from the current locale ("zh_CN" first to
// "zh_TW") to "en" and then to the key itself, so a missing key never fails.
// Lookups and locale changes run on the main thread; loading is locked.
class LocalizationManager {
public:
    static constexpr std::string_view ResourcesFolder = "Localization";
    static constexpr std::string_view DefaultLocale = "en";
    static constexpr std::string_view KeysColumn = "keys";
    static constexpr std::string_view LogTag = "Localization";

    using LocaleChangedHandler = std::function<void(const std::string& localeCode)>;

    LocalizationManager(const ITextAssetSource* source, AppLogger& logger);

    // The game's tables, read through the shared app logger. Without a source
    // set, no table is found and every lookup returns its key.
    static LocalizationManager& Shared();
    // Where the tables come from; takes effect at the next load or Reload.
    void SetSource(const ITextAssetSource* source);

    std::string CurrentLocale();
    std::vector<std::string> AvailableLocales();
    int EntryCount();
    bool HasKey(std::string_view key);

    std::string Tr(std::string_view key);
    // Translates, then fills the placeholders; a text that cannot be filled is
    // logged and returned unfilled. No arguments leave the text as it is.
    std::string Tr(std::string_view key, std::span<const FormatArg> args);
    std::string Tr(std::string_view key, std::initializer_list<FormatArg> args);
    // Translates, then puts the values in place of stand-alone zeros in order.
    std::string TrSample(std::string_view sampleKey, std::span<const int> values);

    void SetLocale(std::string_view localeCode);
    void Reload();

    // Handlers are told of every real change of locale. Returns a token for
    // removal. Adding or removing during a notification is safe.
    int AddLocaleChangedHandler(LocaleChangedHandler handler);
    void RemoveLocaleChangedHandler(int token);

private:
    using HandlerList = std::vector<std::pair<int, LocaleChangedHandler>>;

    void EnsureLoaded();
    void LoadAllTables();
    std::string_view Lookup(std::string_view key) const;
    void RaiseLocaleChanged(const std::string& localeCode);

    const ITextAssetSource* _source;
    AppLogger& _logger;
    LocalizationTableData _table;
    std::string _locale{DefaultLocale};
    std::atomic<bool> _loaded{false};
    std::mutex _gate;

    std::mutex _handlersLock;
    std::shared_ptr<const HandlerList> _handlers = std::make_shared<HandlerList>();
    int _nextToken = 1;
};

}  // namespace Hobnook::Core
