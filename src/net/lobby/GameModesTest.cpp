/*
 * Checks the mode table in both directions, including values outside the enumeration and labels
 * that must not match.
 */
#include "net/lobby/GameModes.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Lobby {
namespace {

TEST(GameModes, EachModeHasItsSeatsAndLabel) {
    struct Case {
        int mode;
        int maxMembers;
        std::string_view label;
    };
    // The last two rows, 4 and -1, have no enumerator; the cast is still well defined because
    // GameMode has int as its fixed underlying type.
    const Case cases[] = {
        {0, 1, "Singleplay"}, {1, 2, "TwoPlayers"}, {2, 4, "FourPlayers"},
        {3, 4, "TwoVsTwo"},   {4, 4, ""},           {-1, 4, ""},
    };
    for (const Case& c : cases) {
        const GameMode mode = static_cast<GameMode>(c.mode);
        EXPECT_EQ(GameModes::MaxMembers(mode), c.maxMembers) << "mode " << c.mode;
        EXPECT_EQ(GameModes::Label(mode), c.label) << "mode " << c.mode;
        // Unknown modes share the empty label, so they have no round trip to check.
        if (!c.label.empty()) {
            EXPECT_EQ(GameModes::FromLabel(c.label), mode) << "label " << c.label;
        }
    }
    EXPECT_EQ(GameModes::FromLabel("twovstwo"), std::nullopt) << "labels are exact";
    EXPECT_EQ(GameModes::FromLabel(""), std::nullopt);
}

}  // namespace
}  // namespace Hobnook::Net::Lobby
