#include "backend/ServerPushMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/TextRules.h"

namespace Hobnook::Backend {
namespace {

// The name an invite shows is its sender's uid cut to twelve characters and an ellipsis. A uid
// comes from the network, so a malformed byte in it must count as one character and must not take
// the letter after it along: measured by any of the client's text rules, the shown name fits.
TEST(ServerPushMessage, InviteDisplayNameCutsEveryUidToTwelveCharactersAndTheEllipsis) {
    struct Case {
        const char* label;
        std::string uid;
        std::string shown;
    };
    const std::string ellipsis = "\xE2\x80\xA6";
    const Case cases[] = {
        {"no uid", "", "Someone"},
        {"short uid", "alice", "alice"},
        {"exactly twelve", "abcdefghijkl", "abcdefghijkl"},
        {"long uid", "abcdefghijklmnopqrst", "abcdefghijkl" + ellipsis},
        {"invalid lead byte before a letter", "abcdefghijk\xD8lmnopqrsD", "abcdefghijk\xD8" + ellipsis},
        {"invalid lead byte at the cut", "abcdefghijkl\xD8mnop", "abcdefghijkl" + ellipsis},
        {"overlong sequence",
         "\xE0\x80\xAF"
         "abcdefghijklm",
         "\xE0\x80\xAF"
         "abcdefghi" +
             ellipsis},
        {"sequence cut off at the end", "abcdefghijklm\xF0\x9F", "abcdefghijkl" + ellipsis},
        {"surrogate pairs are two units",
         "\xF0\x9F\x8D\x94\xF0\x9F\x8D\x94"
         "abcdefghij",
         "\xF0\x9F\x8D\x94\xF0\x9F\x8D\x94"
         "abcdefgh" +
             ellipsis},
    };
    for (const Case& c : cases) {
        const std::string shown = ServerPushMessage::InviteDisplayName(c.uid);
        EXPECT_EQ(shown, c.shown) << c.label;
        EXPECT_LE(TextRules::Utf16Length(shown), 13u) << c.label;
    }
}

}  // namespace
}  // namespace Hobnook::Backend
