/*
 * Decides whether one area may include a header of another. Judge lets an area include itself,
 * then tries the table of forbidden pairs, and only after that looks at what the including area
 * declares, so a declaration cannot lift a forbidden pair. The table is built once from small
 * helpers; each row matches folders through FolderPattern and carries its own exceptions. A
 * refusal comes back as the text to report, an allowed include as an empty optional.
 */
#include "LayerRules.h"

#include <algorithm>

namespace Hobnook::LayerCheck {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The length test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::vector<FolderPattern> Patterns(std::vector<std::string> texts) {
    std::vector<FolderPattern> patterns;
    for (std::string& text : texts) {
        patterns.push_back(FolderPattern{std::move(text)});
    }
    return patterns;
}

// Leaves exceptFrom empty, which OnlyFromAbove fills in. exceptHeaders comes last with a default
// because few rows need it.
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

// A layer of the upper house that only the layers above it may include: from
// "**" (every area, the tools too) to `to`, but from the areas in `above`.
ForbiddenPair OnlyFromAbove(std::string to, std::vector<std::string> above, std::string why) {
    ForbiddenPair pair = Pair("**", std::move(to), {}, std::move(why));
    pair.exceptFrom = Patterns(std::move(above));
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
    // Exempts by the including side, while `except` below exempts by the target.
    if (std::any_of(exceptFrom.begin(), exceptFrom.end(),
                    [fromFolder](const FolderPattern& pattern) { return pattern.Matches(fromFolder); })) {
        return false;
    }
    // Compares the whole path, so one header can be let through while the rest of its folder stays
    // forbidden.
    if (std::find(exceptHeaders.begin(), exceptHeaders.end(), header) != exceptHeaders.end()) {
        return false;
    }
    return std::none_of(except.begin(), except.end(),
                        [toFolder](const FolderPattern& pattern) { return pattern.Matches(toFolder); });
}

std::string ForbiddenPair::Describe() const {
    // The tests compare this text literally, so its wording and order are part of what they check.
    // Header exceptions are not shown, and Judge appends `why` itself.
    std::string text = from.text;
    if (!exceptFrom.empty()) {
        text += " (but";
        for (const FolderPattern& pattern : exceptFrom) {
            text += " " + pattern.text;
        }
        text += ")";
    }
    text += " -> " + to.text;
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
    // The layers, top to bottom: app; scenes; ui/screens; the app shell; ui/toolkit (the shell puts
    // its boot screens and its wipe up through the toolkit, so the toolkit sits just below it); ads
    // and profile; backend; save; gameplay; net; telemetry; core; platform. An include points
    // downwards only.
    static const std::vector<ForbiddenPair> pairs = {
        Pair("platform/**", "**", {"platform/**"}, "platform knows nothing of the game"),
        Pair("core", "**", {"core", "platform/**"}, "the low core sits directly on platform"),
        Pair("telemetry", "**", {"telemetry", "core", "platform/**"}, "telemetry reads only the low core"),
        // The top of the house: each of these only the layers above it may include.
        OnlyFromAbove("scenes/**", {"app/**"}, "only the composition root sits above the scenes"),
        OnlyFromAbove("ui/screens/**", {"app/**", "scenes/**", "ui/screens/**"},
                      "the screens sit below the scenes only"),
        OnlyFromAbove("shell/**", {"app/**", "scenes/**", "ui/screens/**", "shell/**"},
                      "the app shell sits below the screens and the scenes only"),
        OnlyFromAbove("ui/toolkit/**", {"app/**", "scenes/**", "ui/**", "shell/**"},
                      "the UI toolkit sits below the screens and the app shell only"),
        Pair("ui/toolkit/**", "ui/screens/**", {}, "the UI toolkit knows no screen"),
        // The signed-in player and the ad manager sit above the backend; the backend reads only
        // the pure ad rules.
        Pair("backend", "profile", {}, "the backend sits below the profile"),
        Pair("backend", "ads/**", {"ads/rules"}, "the backend reads only the pure ad rules"),
        Pair("save/**", "profile", {}, "storage sits below the profile"),
        Pair("save/**", "ads/**", {}, "storage sits below the ads"),
        Pair("save", "gameplay/**", {}, "the save base knows no gameplay"),
        Pair("save", "net/**", {}, "the save base knows no network"),
        Pair("save", "backend", {}, "the save base knows no backend"),
        Pair("gameplay/**", "profile", {}, "gameplay sits below the profile"),
        Pair("gameplay/**", "ads/**", {}, "gameplay sits below the ads"),
        Pair("gameplay/**", "backend", {}, "gameplay sits below the backend"),
        Pair("gameplay/**", "save/**", {}, "gameplay sits below storage"),
        Pair("net/**", "profile", {}, "the network sits below the profile"),
        Pair("net/**", "ads/**", {}, "the network sits below the ads"),
        Pair("net/**", "backend", {}, "the network sits below the backend"),
        Pair("net/**", "save/**", {}, "the network sits below storage"),
        Pair("net/**", "gameplay/**", {}, "the network sits below gameplay"),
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
    // The table is static, so the reference stays good for the rest of the program's normal run.
    return pairs;
}

bool LayerRules::IsPlatform(std::string_view folder) {
    return FolderPattern{"platform/**"}.Matches(folder);
}

bool LayerRules::IsTestFile(std::string_view fileName) {
    // A source must end in one of these words: "LocTest.cpp" counts, "TestScheduler.cpp" does not.
    // For headers "Test" may stand anywhere in the name, as in "MatchTestRig.h". Case matters
    // throughout.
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
    // The other overload takes the table as an argument, so the same judgement can run on a
    // different set of pairs.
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
            // Names the pair, the two actual folders and the row's reason. The tests tell a
            // forbidden include from an undeclared one by the opening words "forbidden pair".
            return "forbidden pair " + pair.Describe() + ": " + from.folder + " -> " + to.folder + " (" +
                   pair.why + ")";
        }
    }
    if (Contains(from.depends, to.name)) {
        return std::nullopt;
    }
    // A library file gets no use of TEST_DEPENDS, so what only the tests may reach stays out of
    // the library.
    if (fromTestFile && Contains(from.testDepends, to.name)) {
        return std::nullopt;
    }
    // Areas outside platform, tools included, need not declare a platform area. Between two
    // platform areas the declaration is still required: platform/render must name
    // platform/physics.
    if (IsPlatform(to.folder) && !IsPlatform(from.folder)) {
        return std::nullopt;
    }
    // Tells the reader only of the lists that would have helped; TEST_DEPENDS does nothing for a
    // library file.
    const std::string where = fromTestFile ? "DEPENDS or TEST_DEPENDS" : "DEPENDS";
    return "undeclared: " + from.name + " (" + from.folder + ") includes " + to.name + " (" + to.folder +
           ") without naming it in its " + where;
}

}  // namespace Hobnook::LayerCheck
