/*
 * Checks the colour markup renderer against a table of texts, and the lookup from colour to escape
 * code on its own. Each table row is rendered twice, once bare and once with codes, so both
 * outputs are held to the same input.
 */
#include "platform/engine/ConsoleMarkup.h"

#include <gtest/gtest.h>

namespace Platform::Engine {
namespace {

struct MarkupCase {
    const char* name;
    const char* text;
    const char* plain;
    const char* ansi;
};

TEST(ConsoleMarkup, TagsBecomeAnsiColoursOnATerminalAndVanishElsewhere) {
    // In the hex row, D2, 6A and 00 become the decimal parts 210, 106 and 0. In the nested row,
    // the inner close gives a reset and then red's code again, because a reset ends the outer
    // colour too.
    const MarkupCase cases[] = {
        {"no markup", "[Lobby] ready", "[Lobby] ready", "[Lobby] ready"},
        {"named", "<color=red>ERROR</color>: x", "ERROR: x", "\x1b[31mERROR\x1b[0m: x"},
        {"named, any case", "<color=Cyan>c</color>", "c", "\x1b[36mc\x1b[0m"},
        {"hex", "<color=#D26A00>warm</color>", "warm", "\x1b[38;2;210;106;0mwarm\x1b[0m"},
        {"nested restores the outer", "<color=red>a <color=green>b</color> c</color>", "a b c",
         "\x1b[31ma \x1b[32mb\x1b[0m\x1b[31m c\x1b[0m"},
        {"unknown colour keeps its text uncoloured", "<color=sparkly>s</color>!", "s!", "s!"},
        {"bad hex is unknown", "<color=#GG0000>s</color>", "s", "s"},
        {"an open tag without a close stays as written", "<color=red>left open", "<color=red>left open",
         "<color=red>left open"},
        {"a stray close tag stays", "a</color>b", "a</color>b", "a</color>b"},
        {"two in a row", "<color=red>1</color><color=yellow>2</color>", "12",
         "\x1b[31m1\x1b[0m\x1b[33m2\x1b[0m"},
    };
    for (const MarkupCase& c : cases) {
        EXPECT_EQ(ConsoleMarkup::Render(c.text, false), c.plain) << c.name;
        EXPECT_EQ(ConsoleMarkup::Render(c.text, true), c.ansi) << c.name;
    }
}

TEST(ConsoleMarkup, OnlyKnownNamesAndFullHexHaveACode) {
    EXPECT_EQ(ConsoleMarkup::AnsiStart("purple"), "\x1b[35m");
    EXPECT_EQ(ConsoleMarkup::AnsiStart("#B24BF3"), "\x1b[38;2;178;75;243m");
    // Quotes around a colour name are accepted and give the same code as the bare name.
    EXPECT_EQ(ConsoleMarkup::AnsiStart("\"green\""), "\x1b[32m");
    // Five digits after the hash are one short of a full colour, so there is no code.
    EXPECT_FALSE(ConsoleMarkup::AnsiStart("#B24BF").has_value());
    EXPECT_FALSE(ConsoleMarkup::AnsiStart("").has_value());
    EXPECT_FALSE(ConsoleMarkup::AnsiStart("\x1b[2J").has_value()) << "no escape passes through a colour name";
}

}  // namespace
}  // namespace Platform::Engine
