/*
 * Runs a table of client texts through Escape and compares each result whole, then checks on its
 * own that no raw newline or carriage return is left.
 */
#include "ClientLogText.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::DevServer {
namespace {

TEST(ClientLogText, ClientTextStaysOnOneShortLine) {
    struct Case {
        const char* name;
        // A std::string rather than a C string, so the zero-byte case keeps its three bytes
        // instead of ending at the zero.
        std::string text;
        // Counted before escaping: with 2, four newlines give two escapes of four characters and
        // the dots, 11 in all.
        std::size_t maxLength;
        std::string logged;
    };
    const Case cases[] = {
        {"an ordinary op", "lobby.create", 48, "lobby.create"},
        {"a forged line", "x ok\nI devserver eos: session 1 auth.login Success", 100,
         "x ok\\x0aI devserver eos: session 1 auth.login Success"},
        {"carriage return, tab, escape and delete", "a\rb\tc\x1b[2Jd\x7f", 48, "a\\x0db\\x09c\\x1b[2Jd\\x7f"},
        {"a backslash cannot fake an escape", "a\\x0ab", 48, "a\\\\x0ab"},
        {"bytes outside ASCII", "caf\xC3\xA9", 48, "caf\\xc3\\xa9"},
        {"a zero byte", std::string("a\0b", 3), 48, "a\\x00b"},
        {"cut to the limit", std::string(60, 'o'), 48, std::string(48, 'o') + "..."},
        {"exactly the limit is not cut", std::string(48, 'o'), 48, std::string(48, 'o')},
        {"the limit counts the client's bytes", "\n\n\n\n", 2, "\\x0a\\x0a..."},
        {"empty", "", 48, ""},
    };
    for (const Case& c : cases) {
        const std::string logged = ClientLogText::Escape(c.text, c.maxLength);
        EXPECT_EQ(logged, c.logged) << c.name;
        EXPECT_EQ(logged.find('\n'), std::string::npos) << c.name;
        EXPECT_EQ(logged.find('\r'), std::string::npos) << c.name;
    }
    // The default limit: 1000 letters that need no escape become 48 and three dots.
    EXPECT_EQ(ClientLogText::Escape(std::string(1000, 'a')).size(), ClientLogText::MaxLength + 3);
}

}  // namespace
}  // namespace Hobnook::DevServer
