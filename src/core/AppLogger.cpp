/*
 * Builds log lines, prints them to the platform log and keeps them in memory. A log call checks
 * the block list, has BuildLine combine the message with the instance label and the providers'
 * current answers, prints the result, then gives it to Retain for its own buffer and the common
 * one. The two error calls finish by calling the reporter. The instance label is worked out on
 * first use and kept until Configure runs, and the remaining helpers turn JSON values and scene
 * objects into loggable text.
 */
#include "core/AppLogger.h"

#include <nlohmann/json.hpp>

#include "core/LogLineRules.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Component.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Core {

namespace {

// Tags of components that log every frame; their lines drown the rest.
const char* const DefaultBlockedTags[] = {
    "AnimatedScoreLabel", "CameraController", "MapEditor", "OrderView", "QuickUI",
    "ScoreAnimation",     "TutorialPopup",
};

// The colour tags surround the entire line and end up in the buffers too, not just in the printed
// text.
std::string Wrapped(std::string_view color, std::string line) {
    if (color.empty()) {
        return line;
    }
    return "<color=" + std::string(color) + ">" + line + "</color>";
}

}  // namespace

AppLogger::AppLogger() : AppLogger(Options{}) {}

AppLogger::AppLogger(Options options) : _options(std::move(options)) {
    // The defaults are added only here, so after ClearLogTagBlocklist they stay gone; Configure
    // does not bring them back.
    for (const char* tag : DefaultBlockedTags) {
        _blocklist.insert(tag);
    }
}

AppLogger& AppLogger::Shared() {
    static AppLogger logger;
    return logger;
}

void AppLogger::Configure(Options options) {
    _options = std::move(options);
    // The label is derived from the arguments and process id in the options, so the old one must
    // go when they change.
    _instanceLabel.reset();
}

bool AppLogger::IsDropped(std::string_view tag) const {
    // An untagged line gets through even if an empty tag was put on the block list.
    return !tag.empty() && IsLogTagBlocked(tag);
}

void AppLogger::Log(std::string_view message, std::string_view tag) {
    WriteDevelopmentLine("", "", tag, message, Channel::Info, _normalLogs);
}

void AppLogger::GreenLog(std::string_view message, std::string_view tag) {
    WriteDevelopmentLine("green", "GREEN", tag, message, Channel::Info, _normalLogs);
}

void AppLogger::PurpleLog(std::string_view message, std::string_view tag) {
    WriteDevelopmentLine("#B24BF3", "PURPLE", tag, message, Channel::Info, _attentionLogs);
}

void AppLogger::AttentionLog(std::string_view message, std::string_view tag) {
    WriteDevelopmentLine("yellow", "ATTENTION", tag, message, Channel::Warning, _attentionLogs);
}

void AppLogger::WriteDevelopmentLine(std::string_view color, std::string_view level, std::string_view tag,
                                     std::string_view message, Channel channel,
                                     std::vector<std::string>& buffer) {
    // Leaving before BuildLine spares a dropped line the calls to the providers.
    if (!_options.useLog || IsDropped(tag)) {
        return;
    }
    std::string line = Wrapped(color, BuildLine(level, tag, message));
    WriteToPlatformLog(channel, line);
    Retain(std::move(line), buffer);
}

void AppLogger::ErrorLog(std::string_view message, std::string_view tag) {
    if (IsDropped(tag)) {
        return;
    }
    std::string line = BuildLine("", tag, message);
    // The switch governs printing only; the line is still kept and reported when logging is off.
    if (_options.useLog) {
        WriteToPlatformLog(Channel::Error, line);
    }
    Retain(std::move(line), _errorLogs);
    // The reporter runs last, so the buffers already hold this line when it is called. It gets the
    // bare message, without the label or the names.
    if (_errorReporter) {
        _errorReporter(std::string(message), std::string(tag), "CLIENT_ERROR");
    }
}

void AppLogger::ServerErrorLog(std::string_view message, std::string_view tag) {
    if (IsDropped(tag)) {
        return;
    }
    // Unlike ErrorLog, this line is coloured and carries a level; it also has its own buffer and
    // its own kind for the reporter.
    std::string line = Wrapped("red", BuildLine("ERROR", tag, message));
    if (_options.useLog) {
        WriteToPlatformLog(Channel::Error, line);
    }
    Retain(std::move(line), _serverErrLogs);
    if (_errorReporter) {
        _errorReporter(std::string(message), std::string(tag), "SERVER_ERROR");
    }
}

// Each line is stored twice and the two buffers are trimmed apart, so a line may leave _allLogs
// while its own buffer still has it.
void AppLogger::Retain(std::string line, std::vector<std::string>& buffer) {
    buffer.push_back(line);
    Trim(buffer);
    _allLogs.push_back(std::move(line));
    Trim(_allLogs);
}

void AppLogger::Trim(std::vector<std::string>& lines) {
    const int drop = LogLineRules::LinesToTrim(static_cast<int>(lines.size()));
    if (drop > 0) {
        // The oldest lines sit at the front, so a drop of 3 removes the three oldest.
        lines.erase(lines.begin(), lines.begin() + drop);
    }
}

void AppLogger::WriteToPlatformLog(Channel channel, const std::string& line) {
    switch (channel) {
        case Channel::Info:
            Platform::Engine::Log::Info(line);
            return;
        case Channel::Warning:
            Platform::Engine::Log::Warning(line);
            return;
        case Channel::Error:
            Platform::Engine::Log::Error(line);
            return;
    }
}

void AppLogger::AddLogTagToBlocklist(const std::string& tag) {
    // Only a real change is announced: a tag that is already present makes insert return false.
    // The notice has no tag, so the block list cannot swallow it.
    if (_blocklist.insert(tag).second) {
        Log("Added tag to blocklist: " + tag);
    }
}

void AppLogger::RemoveLogTagFromBlocklist(const std::string& tag) {
    if (_blocklist.erase(tag) > 0) {
        Log("Removed tag from blocklist: " + tag);
    }
}

void AppLogger::ClearLogTagBlocklist() {
    // This removes the built-in tags as well, so the components that log every frame are heard
    // again.
    _blocklist.clear();
    Log("Cleared log tag blocklist");
}

bool AppLogger::IsLogTagBlocked(std::string_view tag) const {
    // The set's transparent comparator takes the string_view without building a string. The match
    // is exact, including case.
    return _blocklist.find(tag) != _blocklist.end();
}

bool AppLogger::AreAnyTagsBlocked(const std::vector<std::string>& tags) const {
    for (const std::string& tag : tags) {
        if (IsLogTagBlocked(tag)) {
            return true;
        }
    }
    return false;
}

// The returned reference is valid until Configure resets the label.
const std::string& AppLogger::GetInstanceLabel() {
    if (!_instanceLabel.has_value()) {
        const long processId = _options.processId != 0
                                   ? _options.processId
                                   : static_cast<long>(Platform::Engine::DeviceInfo::ProcessId());
        const std::vector<std::string> arguments =
            _options.arguments.value_or(Platform::Engine::CommandLine::Arguments());
        _instanceLabel = LogLineRules::InstanceLabel(arguments, processId);
    }
    return *_instanceLabel;
}

std::string AppLogger::GetUserName() const {
    std::optional<std::string> name;
    if (_userNameProvider) {
        name = _userNameProvider();
    }
    // A missing provider and a provider without a name both read as "null", whereas the network id
    // falls back to an empty text.
    return name.value_or("null");
}

std::string AppLogger::GetMultiplayerIdString() const {
    if (!_networkIdProvider) {
        return "";
    }
    return _networkIdProvider().value_or("");
}

// The providers are asked again for every line, so a new user name shows from the next line on. A
// provider must not write to this logger, because building that line would call the provider again
// without end.
std::string AppLogger::BuildLine(std::string_view level, std::string_view tag, std::string_view message) {
    std::optional<std::string> networkId;
    if (_networkIdProvider) {
        networkId = _networkIdProvider();
    }
    std::optional<std::string> userName;
    if (_userNameProvider) {
        userName = _userNameProvider();
    }
    return LogLineRules::BuildLine(GetInstanceLabel(), networkId, userName, level, tag, message);
}

void AppLogger::LogStructure(const nlohmann::json& value, std::string_view label, int maxDepth) {
    // Checked here as well as in Log, so that a large value is not formatted for nothing.
    if (!_options.useLog) {
        return;
    }
    std::string text(label.empty() ? std::string_view("Structure") : label);
    text += ":\n";
    AppendPretty(value, text, 0, maxDepth);
    // The text goes out as one entry, so it takes a single place in the buffers however many line
    // breaks it holds.
    Log(text);
}

void AppLogger::AppendPretty(const nlohmann::json& value, std::string& text, int depth, int maxDepth) {
    // A negative depth counts as 0, since casting it to size_t would ask for an enormous indent.
    const std::string indent(static_cast<std::size_t>(depth < 0 ? 0 : depth) * 2, ' ');
    // The limit comes before the type checks, so plain values are cut as well: {"a":1} with
    // maxDepth 1 prints "a: <max depth reached>". It also bounds the recursion.
    if (depth >= maxDepth) {
        text += indent + "<max depth reached>";
        return;
    }
    if (value.is_null()) {
        text += indent + "null";
        return;
    }
    if (value.is_string()) {
        // The text goes in as it is, without escaping, so quotes or line breaks inside it appear
        // raw.
        text += indent + "\"" + value.get<std::string>() + "\"";
        return;
    }
    if (value.is_object()) {
        text += indent + "{\n";
        bool first = true;
        for (const auto& [key, entry] : value.items()) {
            if (!first) {
                text += ",\n";
            }
            first = false;
            // The entry is built apart so that its leading indent can be cut and the value can
            // follow its key on the same line. For {"a":{"b":1}} the inner text starts with two
            // blanks before the brace; they go, while its later lines keep their indent.
            std::string entryText;
            AppendPretty(entry, entryText, depth + 1, maxDepth);
            const std::size_t start = entryText.find_first_not_of(" \t\n");
            text += indent + "  " + key + ": " + (start == std::string::npos ? "" : entryText.substr(start));
        }
        // Separators are written before each entry but the first, so the last one still needs its
        // line break here.
        text += "\n" + indent + "}";
        return;
    }
    if (value.is_array()) {
        text += indent + "[\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                text += ",\n";
            }
            first = false;
            // Elements have no key in front, so each keeps its own indent and can be appended
            // directly.
            AppendPretty(element, text, depth + 1, maxDepth);
        }
        text += "\n" + indent + "]";
        return;
    }
    text += indent + value.dump();
}

std::string AppLogger::GetHierarchyPath(const Platform::Engine::GameObject* node) {
    if (node == nullptr) {
        return std::string();
    }
    std::vector<const Platform::Engine::GameObject*> chain;
    // The walk goes from the node up to the root, so the names are joined in reverse below, giving
    // for example "Root/Panel/Button".
    for (const Platform::Engine::Transform* at = &node->GetTransform(); at != nullptr; at = at->Parent()) {
        chain.push_back(&at->GetGameObject());
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->Name();
    }
    return path;
}

std::string AppLogger::GetObjectCallContext(const Platform::Engine::Object* object) {
    // A dynamic_cast of null gives null, so a null object passes through both casts and ends as
    // invalid.
    const Platform::Engine::GameObject* node = dynamic_cast<const Platform::Engine::GameObject*>(object);
    if (node == nullptr) {
        if (const auto* component = dynamic_cast<const Platform::Engine::Component*>(object)) {
            node = &component->GetGameObject();
        }
    }
    // A node that is no longer alive is turned away before its scene and transform are read.
    if (node == nullptr || !node->IsAlive()) {
        return "ctx[node=invalid]";
    }
    const Platform::Engine::Scene* scene = node->GetScene();
    const Platform::Engine::Transform* parent = node->GetTransform().Parent();
    return "ctx[scene=" + (scene != nullptr ? scene->Name() : std::string("null")) + " (" +
           (scene != nullptr ? scene->Path() : std::string("null")) + "), node=" + GetHierarchyPath(node) +
           ", parent=" + (parent != nullptr ? GetHierarchyPath(&parent->GetGameObject()) : std::string("null")) + "]";
}

void AppLogger::ResetLoggingStatics() {
    _normalLogs.clear();
    _attentionLogs.clear();
    _errorLogs.clear();
    _serverErrLogs.clear();
    _allLogs.clear();
    // Dropping the hooks also releases whatever they captured; until they are set again, errors
    // are kept but not reported. The options stay as configured.
    _userNameProvider = nullptr;
    _networkIdProvider = nullptr;
    _errorReporter = nullptr;
}

}  // namespace Hobnook::Core
