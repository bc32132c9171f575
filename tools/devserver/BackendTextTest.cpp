#include "BackendText.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::DevServer {
namespace {

TEST(BackendTextTest, TrimDropsBlanksAtBothEndsOnly) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"abc", "abc"},
        {"  abc\t", "abc"},
        {"\r\nab c\n", "ab c"},
        {"a\tb", "a\tb"},
        {"\vabc", "\vabc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackendText::Trim(c.input), c.expected) << "input: \"" << c.input << "\"";
    }
}

}  // namespace
}  // namespace Hobnook::DevServer
