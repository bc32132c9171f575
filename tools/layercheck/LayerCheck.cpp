/*
 * Runs the layer check over a tree on disk: it finds areas and sources, resolves quoted includes
 * to project files and gathers what LayerRules::Judge rejects. Run first fills the AreaIndex from
 * the CMakeLists.txt files and lists the sources, and only then scans those sources. That order
 * matters, because an include may name an area whose CMakeLists.txt is found later. Lookups use
 * paths relative to the root with their src/, while the rules get the FolderKey without it.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "IncludeScanner.h"
#include "LayerRules.h"

namespace Hobnook::LayerCheck {
namespace {

namespace fs = std::filesystem;

constexpr const char* FixtureFolderName = "testdata";

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsSourceFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp";
}

// The area folder key: below src/ for the game and platform, "tools/<x>" for tools.
std::string FolderKey(const fs::path& relativeToRoot) {
    // generic_string separates with / on Windows too, as the folder patterns do.
    // "src/gameplay/kitchen" becomes "gameplay/kitchen"; "tools/devserver" stays whole.
    const std::string text = relativeToRoot.generic_string();
    constexpr std::string_view Src = "src/";
    return text.rfind(Src, 0) == 0 ? text.substr(Src.size()) : text;
}

bool HasFixtureFolder(const fs::path& relativeToRoot) {
    return std::any_of(relativeToRoot.begin(), relativeToRoot.end(),
                       [](const fs::path& part) { return part == FixtureFolderName; });
}

class AreaIndex {
public:
    void Add(AreaDeclaration area, fs::path directory) { _byDirectory.emplace(directory, std::move(area)); }

    // The area whose folder holds the file, the deepest one when areas nest.
    const AreaDeclaration* Owner(const fs::path& relativeFile) const {
        // Expects a path relative to the root, whose topmost parent is the empty path that ends
        // the loop. For src/gameplay/player/emotes/X.cpp it tries src/gameplay/player/emotes, then
        // src/gameplay/player and so on up to src, so the first hit is the deepest area.
        for (fs::path directory = relativeFile.parent_path(); !directory.empty();
             directory = directory.parent_path()) {
            const auto found = _byDirectory.find(directory);
            if (found != _byDirectory.end()) {
                // Points into the map, so it is good only as long as the index lives. Adding
                // further areas does not move the map's entries.
                return &found->second;
            }
        }
        return nullptr;
    }

    std::vector<AreaDeclaration> All() const {
        std::vector<AreaDeclaration> areas;
        for (const auto& [directory, area] : _byDirectory) {
            areas.push_back(area);
        }
        return areas;
    }

private:
    std::map<fs::path, AreaDeclaration> _byDirectory;
};

std::vector<fs::path> FilesBelow(const fs::path& root, const fs::path& top) {
    std::vector<fs::path> files;
    if (!fs::is_directory(root / top)) {
        return files;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // The fixture test sees only the part below the root, so a root that itself lies inside a
        // testdata folder can still be checked.
        const fs::path relative = fs::relative(entry.path(), root);
        if (!HasFixtureFolder(relative)) {
            files.push_back(relative);
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The project file an include names, relative to the root, or none.
std::optional<fs::path> Resolve(const fs::path& root, const fs::path& includingFile,
                                const std::string& include) {
    // Normalizing matters to Owner, which climbs by path parts: left as
    // src/ui/screens/lobby/../menu/X.h, a file of the menu could be found to belong to lobby,
    // because the climb passes through that folder.
    const fs::path beside = (includingFile.parent_path() / include).lexically_normal();
    if (fs::is_regular_file(root / beside)) {
        return beside;
    }
    const fs::path underSrc = (fs::path("src") / include).lexically_normal();
    if (fs::is_regular_file(root / underSrc)) {
        return underSrc;
    }
    return std::nullopt;
}

}  // namespace

std::string LayerViolation::Describe() const {
    return file + ":" + std::to_string(line) + ": #include \"" + include + "\": " + reason;
}

LayerReport LayerCheck::Run(const fs::path& root) {
    LayerReport report;
    AreaIndex areas;
    std::vector<fs::path> sources;
    for (const char* top : {"src", "tools"}) {
        for (const fs::path& file : FilesBelow(root, top)) {
            if (file.filename() == "CMakeLists.txt") {
                std::optional<AreaDeclaration> area =
                    AreaDeclarationReader::Parse(ReadFile(root / file), FolderKey(file.parent_path()));
                // A CMakeLists.txt without an area call adds nothing, so the sources beside it
                // fall to the nearest area above.
                if (area) {
                    areas.Add(std::move(*area), file.parent_path());
                }
            } else if (IsSourceFile(file)) {
                sources.push_back(file);
            }
        }
    }
    report.areas = areas.All();

    for (const fs::path& file : sources) {
        const AreaDeclaration* from = areas.Owner(file);
        if (from == nullptr) {
            // Lines count from 1, so 0 stands for the file as a whole. Its includes are not
            // scanned, as there is no area to judge them from.
            report.violations.push_back({file.generic_string(), 0, "", "the file lies in no area"});
            continue;
        }
        ++report.filesChecked;
        const bool testFile = LayerRules::IsTestFile(file.filename().string());
        for (const QuotedInclude& include : IncludeScanner::Scan(ReadFile(root / file))) {
            const std::optional<fs::path> target = Resolve(root, file, include.path);
            if (!target) {
                continue;
            }
            // Counts the includes that resolve to a project file, also those about to be reported;
            // library headers have already dropped out.
            ++report.includesChecked;
            const AreaDeclaration* to = areas.Owner(*target);
            if (to == nullptr) {
                report.violations.push_back(
                    {file.generic_string(), include.line, include.path, "names a file that lies in no area"});
                continue;
            }
            // The header gets the same form as the folders,
            // "gameplay/presentation/feel/FeelMotionMath.h" without src/, because exceptHeaders is
            // compared with it as a whole string.
            const std::string header = FolderKey(*target);
            if (std::optional<std::string> reason = LayerRules::Judge(*from, *to, header, testFile)) {
                report.violations.push_back({file.generic_string(), include.line, include.path, *reason});
            }
        }
    }
    return report;
}

}  // namespace Hobnook::LayerCheck
