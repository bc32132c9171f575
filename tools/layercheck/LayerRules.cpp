#include "LayerRules.h"

#include <algorithm>

namespace Hobnook::LayerCheck {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

ForbiddenPair Pair(std::string from, std::string to, std::vector<std::string> except, std::string why,
                   std::vector<std::string> exceptHeaders = {}) {
    ForbiddenPair pair;
    pair.from.text = std::move(from);
    pair.to.text = std::move(to);
    for (std::string& pattern : except) {
        pair.except.push_back(FolderPattern{std::move(pattern)});
    }
    pair.why = std::move(why);
    pair.exceptHeaders = std::move(exceptHeaders);
    return pair;
}

}  // namespace

bool FolderPattern::Matches(std::string_view folder) const {
    if (text == "**") {
        return true;
    }
    if (EndsWith(text, "/**")) {
        const std::string_view base = std::string_view(text).substr(0, text.size() - 3);
        return folder == base || (folder.size() > base.size() && folder.substr(0, base.size()) == base &&
                                  folder[base.size()] == '/');
    }
    return folder == text;
}

bool ForbiddenPair::Forbids(std::string_view fromFolder, std::string_view toFolder,
                            std::string_view header) const {
    if (!from.Matches(fromFolder) || !to.Matches(toFolder)) {
        return false;
    }
    if (std::find(exceptHeaders.begin(), exceptHeaders.end(), header) != exceptHeaders.end()) {
        return false;
    }
    return std::none_of(except.begin(), except.end(),
                        [toFolder](const FolderPattern& pattern) { return pattern.Matches(toFolder); });
}

std::string ForbiddenPair::Describe() const {
    std::string text = from.text + " -> " + to.text;
    if (!except.empty()) {
        text += " (except";
        for (const FolderPattern& pattern : except) {
            text += " " + pattern.text;
        }
        text += ")";
    }
    return text;
}

const std::vector<ForbiddenPair>& LayerRules::ForbiddenPairs() {
    static const std::vector<ForbiddenPair> pairs = {
        Pair("platform/**", "**", {"platform/**"}, "platform knows nothing of the game"),
        Pair("core", "**", {"core", "platform/**"}, "the low core sits directly on platform"),
        Pair("telemetry", "**", {"telemetry", "core", "platform/**"}, "telemetry reads only the low core"),
        Pair("save", "gameplay/**", {}, "the save base knows no gameplay"),
        Pair("save", "net/**", {}, "the save base knows no network"),
        Pair("save", "backend", {}, "the save base knows no backend"),
        Pair("save", "core/shell/**", {}, "the save base sits below the app shell"),
        Pair("save", "ui/**", {}, "the save base sits below the UI"),
        // The backend's senders read which level is selected and how many co-op levels there are.
        Pair("backend", "core/shell/**", {}, "the backend sits below the app shell",
             {"core/shell/LevelSession.h"}),
        Pair("backend", "core/scenes/**", {}, "the backend sits below the scenes"),
        Pair("backend", "ui/**", {}, "the backend sits below the UI"),
        Pair("net/**", "core/shell/**", {}, "the network sits below the app shell"),
        Pair("net/**", "core/scenes/**", {}, "the network sits below the scenes"),
        Pair("net/**", "ui/**", {}, "the network sits below the UI"),
        Pair("gameplay/**", "core/shell/**", {}, "gameplay sits below the app shell"),
        Pair("gameplay/**", "core/scenes/**", {}, "gameplay sits below the scenes"),
        Pair("gameplay/**", "ui/**", {}, "gameplay sits below the UI"),
        Pair("ui/toolkit/**", "ui/screens/**", {}, "the UI toolkit knows no screen"),
        Pair("**", "app/**", {}, "only the composition root knows itself"),
        // The player reaches the feel service through its own port; only the
        // pure feel rules its motion is defined by may be included directly.
        Pair("gameplay/player", "gameplay/presentation/**", {},
             "the player reaches presentation through its port",
             {"gameplay/presentation/feel/FeelMotionMath.h"}),
        Pair("gameplay/player/emotes", "gameplay/presentation/**", {},
             "the player's emotes reach presentation through the player's port",
             {"gameplay/presentation/feel/FeelMotionMath.h"}),
    };
    return pairs;
}

bool LayerRules::IsPlatform(std::string_view folder) {
    return FolderPattern{"platform/**"}.Matches(folder);
}

bool LayerRules::IsTestFile(std::string_view fileName) {
    if (EndsWith(fileName, "Test.cpp") || EndsWith(fileName, "Bench.cpp")) {
        return true;
    }
    if (!EndsWith(fileName, ".h")) {
        return false;
    }
    return fileName.find("Test") != std::string_view::npos || fileName.substr(0, 4) == "Fake";
}

std::optional<std::string> LayerRules::Judge(const AreaDeclaration& from, const AreaDeclaration& to,
                                             std::string_view header, bool fromTestFile) {
    return Judge(from, to, header, fromTestFile, ForbiddenPairs());
}

std::optional<std::string> LayerRules::Judge(const AreaDeclaration& from, const AreaDeclaration& to,
                                             std::string_view header, bool fromTestFile,
                                             std::span<const ForbiddenPair> pairs) {
    if (from.name == to.name) {
        return std::nullopt;
    }
    for (const ForbiddenPair& pair : pairs) {
        if (pair.Forbids(from.folder, to.folder, header)) {
            return "forbidden pair " + pair.Describe() + ": " + from.folder + " -> " + to.folder + " (" +
                   pair.why + ")";
        }
    }
    if (Contains(from.depends, to.name)) {
        return std::nullopt;
    }
    if (fromTestFile && Contains(from.testDepends, to.name)) {
        return std::nullopt;
    }
    if (IsPlatform(to.folder) && !IsPlatform(from.folder)) {
        return std::nullopt;
    }
    const std::string where = fromTestFile ? "DEPENDS or TEST_DEPENDS" : "DEPENDS";
    return "undeclared: " + from.name + " (" + from.folder + ") includes " + to.name + " (" + to.folder +
           ") without naming it in its " + where;
}

}  // namespace Hobnook::LayerCheck
