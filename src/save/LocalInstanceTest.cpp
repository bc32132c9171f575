/*
 * Checks how the id is resolved, cleaned and cached. The first two tests call the static rules
 * directly with their own inputs, while the last goes through the shared state with Configure and
 * so has to reset it at the end.
 */
#include "save/LocalInstance.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(LocalInstance, ResolvesTheIdFromTheSwitchOrTheVirtualPlayerFolder) {
    struct Case {
        std::vector<std::string> arguments;
        const char* dataPath;
        const char* id;
        bool virtualPlayer;
    };
    // In the first case the empty switch is skipped and " b-2 " is trimmed. The prefix must match
    // exactly, so a second dash or capitals give no id. The "player3" and "win" rows both have a
    // virtual player folder: the switch decides the id but does not change the virtualPlayer flag.
    const Case cases[] = {
        {{"-hnInstance=", "-hnInstance= b-2 "}, "/home/dev/data", "b-2", false},
        {{"-hnInstance=../p1!"}, "", "p1", false},
        {{"-hnInstance=first", "-hnInstance=second"}, "", "first", false},
        {{"-hnInstance=   "}, "", "", false},
        {{"--hnInstance=x", "-HNINSTANCE=y"}, "", "", false},
        {{}, R"(C:\proj\Library\VP\player3\Assets)", "player3", true},
        {{}, "/proj/Library/VP/p 4/", "p4", true},
        {{}, "/proj/Library/VP//x", "x", true},
        {{"-hnInstance=win"}, R"(C:\proj\Library\VP\player3)", "win", true},
        {{}, "/home/dev/.local/share/hobnook", "", false},
        {{"-hnInstance=?!/"}, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataPath);
        EXPECT_EQ(LocalInstance::Resolve(c.arguments, c.dataPath), c.id);
        EXPECT_EQ(LocalInstance::IsVirtualPlayerPath(c.dataPath), c.virtualPlayer);
    }
}

TEST(LocalInstance, SanitizeKeepsLettersAndDigitsOfEveryScript) {
    struct Case {
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {"../p1!", "p1"},
        {"a_b-c d", "a_b-cd"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                                // e with acute
        {"\xE6\x97\xA5\xE6\x9C\xAC-2", "\xE6\x97\xA5\xE6\x9C\xAC-2"},  // two CJK letters
        {"x\xF0\x9F\x8D\x94y", "xy"},                                  // a burger emoji is no letter
        {"a\xFF\xC3z", "az"},                                          // broken bytes are dropped
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalInstance::Sanitize(c.text), c.kept) << c.text;
    }
}

TEST(LocalInstance, IdIsResolvedOnceFromTheConfiguredProcess) {
    LocalInstance::Configure({"hobnook", "-hnInstance=p1"}, "/data");
    EXPECT_EQ(LocalInstance::Id(), "p1");
    EXPECT_TRUE(LocalInstance::IsIsolated());
    EXPECT_EQ(LocalInstance::FileSuffix(), "_p1");

    // Configuring again must drop the cached "p1"; with no switch and an ordinary folder the id
    // becomes empty, and so does the suffix.
    LocalInstance::Configure({}, "/home/dev/data");
    EXPECT_EQ(LocalInstance::Id(), "");
    EXPECT_FALSE(LocalInstance::IsIsolated());
    EXPECT_EQ(LocalInstance::FileSuffix(), "");
    // Leaves no configured facts behind for later tests in the same process.
    LocalInstance::ResetStatics();
}

}  // namespace
}  // namespace Hobnook::Save
