/*
 * Checks trimming and slot choice, including a stored slot that is empty, out of range or absent.
 */
#include "ui/screens/lobby/LobbyChatRules.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

TEST(LobbyChatRulesTest, BlankLinesAreIgnoredAndOthersTrimmed) {
    EXPECT_FALSE(LobbyChatRules::Normalize("").has_value());
    EXPECT_FALSE(LobbyChatRules::Normalize("    ").has_value());
    EXPECT_FALSE(LobbyChatRules::Normalize(" \t \n").has_value());
    EXPECT_EQ(LobbyChatRules::Normalize("  hello there  "), "hello there");
    EXPECT_EQ(LobbyChatRules::Normalize("<b>hi</b>"), "<b>hi</b>") << "the text is kept; the bubble shows it plain";
}

TEST(LobbyChatRulesTest, TheLineShowsOnTheSendersSlotElseTheFirstOccupiedOne) {
    // With four slots, 2 is a valid index and 7 is not, so "gone" has an entry that can't be used.
    const std::map<std::string, int> slots = {{"me", 2}, {"gone", 7}};
    EXPECT_EQ(LobbyChatRules::ResolveEchoSlot("me", slots, {true, true, true, false}), 2);
    EXPECT_EQ(LobbyChatRules::ResolveEchoSlot("me", slots, {true, true, false, false}), 0) << "own slot empty";
    EXPECT_EQ(LobbyChatRules::ResolveEchoSlot("gone", slots, {true, false, false, false}), 0) << "out of range";
    EXPECT_EQ(LobbyChatRules::ResolveEchoSlot("", slots, {true, false, false, false}), 0);
    // Slot 1 is occupied but isn't picked: the fallback looks at slot 0 alone and doesn't search
    // for another.
    EXPECT_FALSE(LobbyChatRules::ResolveEchoSlot("stranger", slots, {false, true, false, false}).has_value());
    // An empty list must give no slot without reading its first element.
    EXPECT_FALSE(LobbyChatRules::ResolveEchoSlot("me", slots, {}).has_value());
}

}  // namespace
}  // namespace HN::UI::Screens
