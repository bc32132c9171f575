/*
 * Pins how AreaDeclarationReader::Parse turns the text of a CMakeLists.txt into an
 * AreaDeclaration. The texts are literals and the folder is passed in, so no file is read. The
 * tests that expect an area assert that there is one before they look into it, since reading an
 * empty optional is undefined.
 */
#include "AreaDeclaration.h"

#include <gtest/gtest.h>

namespace Hobnook::LayerCheck {
namespace {

using Names = std::vector<std::string>;

TEST(AreaDeclarationReader, ReadsNameDependsAndTestDependsButNotLibsOrDevToolFiles) {
    // The text sets traps: gameplay_match stands in a comment and, with a prefix, in a later call;
    // "eos first" follows the last dependency behind a #; DEV_TOOLS and LIBS stand between DEPENDS
    // and TEST_DEPENDS.
    const std::string text =
        "# The area's own comment names gameplay_match, which is no dependency.\n"
        "hobnook_area(devserver DEPENDS platform_eos platform_engine  # eos first\n"
        "    DEV_TOOLS FastLoginStore.cpp FastLoginStoreTest.cpp\n"
        "    LIBS Boost::headers ${CMAKE_DL_LIBS}\n"
        "    TEST_DEPENDS devserver_testing backend)\n"
        "target_link_libraries(hn_devserver_tests PRIVATE hn_gameplay_match)\n";
    const std::optional<AreaDeclaration> area = AreaDeclarationReader::Parse(text, "tools/devserver");
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->name, "devserver");
    EXPECT_EQ(area->folder, "tools/devserver");
    EXPECT_EQ(area->depends, (Names{"platform_eos", "platform_engine"}));
    EXPECT_EQ(area->testDepends, (Names{"devserver_testing", "backend"}));
}

TEST(AreaDeclarationReader, SubfoldersAreTheAreasOwnFoldersNotDependencies) {
    // SUBFOLDERS must end the DEPENDS list, or services would be read as a second dependency of
    // app.
    const std::optional<AreaDeclaration> area = AreaDeclarationReader::Parse(
        "hobnook_area(app DEPENDS core SUBFOLDERS services TEST_DEPENDS devserver_testing)\n", "app");
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->depends, (Names{"core"}));
    EXPECT_EQ(area->testDepends, (Names{"devserver_testing"}));
}

TEST(AreaDeclarationReader, AnAreaWithoutDependencies) {
    const std::optional<AreaDeclaration> area =
        AreaDeclarationReader::Parse("hobnook_area(platform_image)\n", "x");
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->name, "platform_image");
    EXPECT_TRUE(area->depends.empty());
    EXPECT_TRUE(area->testDepends.empty());
}

TEST(AreaDeclarationReader, NoCallOrAnUnclosedCallIsNoArea) {
    // The third text holds the call only in a comment, the fourth does not close it, and the last
    // closes it without giving a name.
    for (const char* text : {"", "add_subdirectory(fuzz)\n", "# hobnook_area(core)\n",
                             "hobnook_area(core DEPENDS", "hobnook_area( )"}) {
        EXPECT_FALSE(AreaDeclarationReader::Parse(text, "x").has_value()) << text;
    }
}

}  // namespace
}  // namespace Hobnook::LayerCheck
