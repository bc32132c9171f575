#include "IncludeScanner.h"

#include <gtest/gtest.h>

namespace Hobnook::LayerCheck {
namespace {

TEST(IncludeScanner, FindsQuotedIncludesWithTheirLines) {
    const std::string text =
        "#include \"core/Loc.h\"\n"        // 1
        "#include <vector>\n"              // 2
        "  #  include \"core/Utils.h\"\n"  // 3: spacing the preprocessor accepts
        "// #include \"app/Game.h\"\n"     // 4: a line comment is no include
        "/* #include \"app/Game.h\" */\n"  // 5: nor a one-line block comment
        "/*\n"                             // 6
        "#include \"app/Game.h\"\n"        // 7: nor a line inside a block comment
        "*/ #include \"core/Shell.h\"\n"   // 8: a closed comment is only space before the directive
        "#define X \"a/b.h\"\n"            // 9
        "#include \"unterminated.h\n"      // 10
        "#include \"save/SaveData.h\"";    // 11: no final newline
    const std::vector<QuotedInclude> includes = IncludeScanner::Scan(text);
    ASSERT_EQ(includes.size(), 4u);
    EXPECT_EQ(includes[0].line, 1);
    EXPECT_EQ(includes[0].path, "core/Loc.h");
    EXPECT_EQ(includes[1].line, 3);
    EXPECT_EQ(includes[1].path, "core/Utils.h");
    EXPECT_EQ(includes[2].line, 8);
    EXPECT_EQ(includes[2].path, "core/Shell.h");
    EXPECT_EQ(includes[3].line, 11);
    EXPECT_EQ(includes[3].path, "save/SaveData.h");
}

}  // namespace
}  // namespace Hobnook::LayerCheck
