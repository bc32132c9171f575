/*
 * Tests ArtReferenceScan twice over: first on small made-up texts and a temporary folder, then on
 * the project's own tree. The small tests fix which string literals count as art paths and how a
 * path turns into a file below the resource root. The last test walks the sources and the packaged
 * data, scans each file that counts, resolves each path found and gathers those with no file, so
 * art that is named but not packaged fails the build's tests with a list.
 */
#include "ArtReferenceScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/engine/TestFolder.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Tools {
namespace {

std::vector<std::string> Paths(std::string_view text) {
    std::vector<std::string> paths;
    for (const ArtReferenceScan::Reference& reference : ArtReferenceScan::Scan(text)) {
        paths.push_back(reference.path);
    }
    return paths;
}

TEST(ArtReferenceScan, OnlyWholeLiteralsUnderTheArtRootsCount) {
    struct Case {
        const char* text;
        std::vector<std::string> paths;
    };
    // The paths are compared as a vector, so their order in the text counts too. The last case is
    // an ordinary literal, not a raw one, so that its \n is a real line break inside the quotes.
    const Case cases[] = {
        {R"(constexpr const char* Panel = "Textures/LayerLab/Button03_White_Bg";)",
         {"Textures/LayerLab/Button03_White_Bg"}},
        {R"(Load("Feel/money"); Load("UI/Textures/General/White_1x1");)",
         {"Feel/money", "UI/Textures/General/White_1x1"}},
        {R"(Find("Shaders/HNFireBillboard"))", {"Shaders/HNFireBillboard"}},
        {R"({"material": "UI/Generated/Materials/Blur"})", {"UI/Generated/Materials/Blur"}},
        {R"(LoadSprite("Textures/Icons/" + name))", {}},
        {R"(std::string("Textures/Skill") + std::to_string(i))", {}},
        {R"(Fill("Textures/Emotes/{0}", {key}))", {}},
        {R"(// sprites live under "Textures/..." in the kit)", {}},
        {R"(Log("UI/Lobby/LobbyScreen"); Log("Localization/en"))", {}},
        {R"(const char* odd = "Textures/a\"b";)", {}},
        {"\"Textures/unterminated\n\"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paths(c.text), c.paths) << c.text;
    }
}

TEST(ArtReferenceScan, ASpriteResolvesBelowTheUiFolderWithAnyPictureExtension) {
    Platform::Engine::TestFolder folder;
    const std::filesystem::path root(folder.Path());
    std::filesystem::create_directories(root / "UI/Textures/Icons");
    // The content is no real picture: Resolve is tested on the file's presence alone. The
    // temporary stream closes at the end of the statement, so the file is there before the lookup.
    std::ofstream(root / "UI/Textures/Icons/tele.jpg") << "x";
    const std::vector<ArtReferenceScan::Reference> found =
        ArtReferenceScan::Scan(R"("Textures/Icons/tele" "Textures/Icons/gone")");
    // A fatal check, because the lines below index both elements.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(ArtReferenceScan::Resolve(found[0], root), "UI/Textures/Icons/tele.jpg");
    EXPECT_EQ(ArtReferenceScan::Resolve(found[1], root), "");
}

// Paths the game names but may go without: each is looked up first and has its own stand-in.
const std::set<std::string> OptionalArt = {
    // The outline materials are registered in code under these paths (VisualTemplates), and the
    // fire shader under its name; a packaged shader file would only come first.
    "Shaders/HNOutlineNormal",
    "Shaders/HNOutlineScale",
    "Shaders/HNFireBillboard",
};

TEST(ArtReferenceScan, EveryArtPathTheSourcesAndTheDataNameIsPackaged) {
    const std::filesystem::path source(HOBNOOK_SOURCE_DIR);
    const std::filesystem::path resources = source / "resources";
    // The set sorts the list and folds repeats within one file; a path missing from two files
    // gives two entries, since the file name is part of the text.
    std::set<std::string> missing;
    int references = 0;
    const auto scan = [&](const std::filesystem::path& folder, bool (*counts)(const std::filesystem::path&)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !counts(entry.path())) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const ArtReferenceScan::Reference& reference : ArtReferenceScan::Scan(text)) {
                ++references;
                if (ArtReferenceScan::Resolve(reference, resources).empty() &&
                    !OptionalArt.contains(reference.path)) {
                    missing.insert(reference.path + "  (" +
                                   std::filesystem::relative(entry.path(), source).string() + ")");
                }
            }
        }
    };
    scan(source / "src", &ArtReferenceScan::IsScannedSource);
    scan(resources, &ArtReferenceScan::IsScannedData);
    // Without this floor, a scan that found nothing would leave the missing set empty and pass.
    EXPECT_GT(references, 50) << "the scan found the sources' art";
    std::string list;
    for (const std::string& path : missing) {
        list += "\n  " + path;
    }
    EXPECT_TRUE(missing.empty()) << "art named but not packaged:" << list;
}

}  // namespace
}  // namespace Hobnook::Tools
