#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Engine {
class GameObject;
class Object;
}  // namespace Platform::Engine

namespace Hobnook::Core {

// The app's tagged logger. Each line names this copy of the game, the player
// and the network id, and is kept in one of five in-memory buffers so that an
// error report can carry the recent history. Plain, green, purple and attention
// lines exist only while logging is on (development builds); error lines are
// always kept and handed to the reporter, and printed only while logging is on.
// Lines whose tag is on the block list are dropped, errors included.
// Main thread only.
class AppLogger {
public:
    using TextProvider = std::function<std::optional<std::string>()>;
    using ErrorReporter =
        std::function<void(const std::string& message, const std::string& tag, const std::string& kind)>;

    // Logging is on in development builds (no NDEBUG, HOBNOOK_DEVELOPMENT_BUILD
    // defined, or a build with the developer tools) and quiet in release
    // builds; the app applies BuildDefaults to the shared logger at start-up.
#if !defined(NDEBUG) || defined(HOBNOOK_DEVELOPMENT_BUILD) || HOBNOOK_DEV_TOOLS
    static constexpr bool DevelopmentBuild = true;
#else
    static constexpr bool DevelopmentBuild = false;
#endif

    struct Options {
        bool useLog = true;
        // The command line scanned for "--id="; none: the engine's command line.
        std::optional<std::vector<std::string>> arguments;
        long processId = 0;  // 0: the running process's id
    };

    // Logging as this build has it: on in development builds, off in release.
    static Options BuildDefaults() { return Options{DevelopmentBuild, std::nullopt, 0}; }

    AppLogger();
    explicit AppLogger(Options options);

    // The logger the game shares; its options can be replaced at start-up.
    static AppLogger& Shared();
    void Configure(Options options);

    void Log(std::string_view message, std::string_view tag = "");
    void Print(std::string_view message) { Log(message, ""); }
    void GreenLog(std::string_view message, std::string_view tag = "");
    void PurpleLog(std::string_view message, std::string_view tag = "");
    void AttentionLog(std::string_view message, std::string_view tag = "");
    void ErrorLog(std::string_view message, std::string_view tag = "");
    void ServerErrorLog(std::string_view message, std::string_view tag = "");

    void AddLogTagToBlocklist(const std::string& tag);
    void RemoveLogTagFromBlocklist(const std::string& tag);
    void ClearLogTagBlocklist();
    bool IsLogTagBlocked(std::string_view tag) const;
    bool AreAnyTagsBlocked(const std::vector<std::string>& tags) const;

    const std::string& GetInstanceLabel();
    std::string GetUserName() const;
    std::string GetMultiplayerIdString() const;
    std::string BuildLine(std::string_view level, std::string_view tag, std::string_view message);

    // One plain line: the label (or "Structure"), ":" and a line break, then the
    // value printed with two blanks of indent per level, down to maxDepth.
    void LogStructure(const nlohmann::json& value, std::string_view label, int maxDepth);
    static void AppendPretty(const nlohmann::json& value, std::string& text, int depth, int maxDepth);

    // Where a scene object sits, for log messages: "ctx[scene=<name> (<path>),
    // node=<path>, parent=<path or null>]" for a scene object or a component's
    // owner; "ctx[node=invalid]" for anything else or nothing.
    static std::string GetObjectCallContext(const Platform::Engine::Object* object);
    // The names from the root down to the node, joined with "/"; empty for none.
    static std::string GetHierarchyPath(const Platform::Engine::GameObject* node);

    void SetUserNameProvider(TextProvider provider) { _userNameProvider = std::move(provider); }
    void SetNetworkIdProvider(TextProvider provider) { _networkIdProvider = std::move(provider); }
    void SetErrorReporter(ErrorReporter reporter) { _errorReporter = std::move(reporter); }

    // Empties the five buffers and clears the three hooks; the block list and
    // the instance label stay.
    void ResetLoggingStatics();

    bool UseLog() const { return _options.useLog; }
    const std::vector<std::string>& NormalLogs() const { return _normalLogs; }
    const std::vector<std::string>& AttentionLogs() const { return _attentionLogs; }
    const std::vector<std::string>& ErrorLogs() const { return _errorLogs; }
    const std::vector<std::string>& ServerErrLogs() const { return _serverErrLogs; }
    const std::vector<std::string>& AllLogs() const { return _allLogs; }

private:
    enum class Channel { Info, Warning, Error };

    bool IsDropped(std::string_view tag) const;
    void WriteDevelopmentLine(std::string_view color, std::string_view level, std::string_view tag,
                              std::string_view message, Channel channel, std::vector<std::string>& buffer);
    void Retain(std::string line, std::vector<std::string>& buffer);
    static void Trim(std::vector<std::string>& lines);
    static void WriteToPlatformLog(Channel channel, const std::string& line);

    Options _options;
    std::optional<std::string> _instanceLabel;
    std::set<std::string, std::less<>> _blocklist;
    TextProvider _userNameProvider;
    TextProvider _networkIdProvider;
    ErrorReporter _errorReporter;
    std::vector<std::string> _normalLogs;
    std::vector<std::string> _attentionLogs;
    std::vector<std::string> _errorLogs;
    std::vector<std::string> _serverErrLogs;
    std::vector<std::string> _allLogs;
};

}  // namespace Hobnook::Core
