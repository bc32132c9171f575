/*
 * Checks a level tile on a bare parent element, without a document or a scene. The first test
 * covers what construction sets up and the click. The second drives one tile through its states in
 * sequence, so each expectation depends on the calls before it.
 */
#include "ui/screens/lobby/LobbyToolkitLevelItem.h"

#include <gtest/gtest.h>

#include "platform/ui/document/Label.h"

namespace HN::UI::Screens {
namespace {

namespace Doc = Platform::UI::Document;

TEST(LobbyToolkitLevelItemTest, ATileCarriesItsNumberItsClassesAndHandsItselfToThePicker) {
    Doc::Element parent;
    LobbyToolkitLevelItem* pressed = nullptr;
    LobbyToolkitLevelItem* tile =
        LobbyToolkitLevelItem::Build(parent, 12, [&pressed](LobbyToolkitLevelItem& item) { pressed = &item; });
    ASSERT_EQ(parent.ChildCount(), 1);
    EXPECT_EQ(parent.ChildAt(0), tile);
    EXPECT_EQ(tile->Name(), "Level12");
    EXPECT_TRUE(tile->ClassListContains("level-item"));
    ASSERT_EQ(tile->ChildCount(), 2);
    auto* number = dynamic_cast<Doc::Label*>(tile->ChildAt(0));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Text(), "12");
    EXPECT_TRUE(number->ClassListContains("level-number"));
    EXPECT_TRUE(tile->ChildAt(1)->ClassListContains("level-detail"));
    // Raising the event stands in for a click; the handler must receive this very tile.
    tile->Clicked.Raise();
    EXPECT_EQ(pressed, tile);
}

TEST(LobbyToolkitLevelItemTest, TheSecondLineShowsStarsLockedOrThePrice) {
    Doc::Element parent;
    // No press action is given here, which the tile accepts.
    LobbyToolkitLevelItem* tile = LobbyToolkitLevelItem::Build(parent, 3, nullptr);
    tile->SetUnlocked(false);
    EXPECT_FALSE(tile->IsUnlocked());
    EXPECT_FALSE(tile->ClassListContains("unlocked"));
    EXPECT_EQ(tile->DetailText(), "Locked");
    tile->SetUnlocked(true);
    EXPECT_TRUE(tile->ClassListContains("unlocked"));
    EXPECT_EQ(tile->DetailText(), "");
    // Five stars still give three star signs, the most the line shows here.
    tile->SetStars(5);
    EXPECT_EQ(tile->DetailText(), "\u2605\u2605\u2605");
    tile->SetSelected(true);
    EXPECT_TRUE(tile->ClassListContains("selected"));
    tile->SetSelected(false);
    EXPECT_FALSE(tile->ClassListContains("selected"));

    // Locking again first, because RefreshLocale rewrites only locked tiles.
    tile->SetUnlocked(false);
    tile->SetPrice("399");
    EXPECT_EQ(tile->DetailText(), "399 \u2666");
    tile->RefreshLocale();
    EXPECT_EQ(tile->DetailText(), "399 \u2666") << "a price survives a language change";
    // An empty price no longer protects the line, so the next refresh brings the locked text back.
    tile->SetPrice("");
    tile->RefreshLocale();
    EXPECT_EQ(tile->DetailText(), "Locked");
}

}  // namespace
}  // namespace HN::UI::Screens
