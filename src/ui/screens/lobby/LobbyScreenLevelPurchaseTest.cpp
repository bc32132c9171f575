// A locked tile of the lobby's picker opens the purchase popups, and a
// purchase unlocks tiles in place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/ServerConfigCache.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/eos/InProcessBackend.h"
#include "profile/UserData.h"
#include "ui/screens/economy/BeginnerBundlePopup.h"
#include "ui/screens/economy/BuyLevelPopup.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyScreenTestScene.h"
#include "ui/screens/lobby/LobbyToolkitLevelItem.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Backend::ServerConfigCache;
using Hobnook::Save::UserData;

// Each test runs with an empty server config and a fresh user. Both are process-wide state, so
// they are set before the lobby is built and cleared afterwards.
class LobbyScreenLevelPurchaseTest : public LobbyScreenTestScene {
protected:
    void SetUp() override {
        LobbyScreenTestScene::SetUp();
        ServerConfigCache::Clear();
        user = std::make_shared<UserData>("me-1", "Cook", "Male");
        UserData::SetCurrentUser(user);
    }
    void TearDown() override {
        // The scene goes down first, while the user its screen reads is still in place.
        LobbyScreenTestScene::TearDown();
        UserData::SetCurrentUser(nullptr);
        ServerConfigCache::Clear();
    }
    // Call this after a test has set its config and ownership, because the tiles take their locks
    // while they are built. It also fills the room pointer, which the player's session owns.
    LobbyScreen* Lobby() {
        Player& owner = AddPlayer("Ann", std::make_unique<Platform::Eos::InProcessBackend>(devices.World()));
        room = owner.session.get();
        return HostAndShow(owner);
    }
    // Searches by level number, not position, and gives null when the list has no such tile.
    static LobbyToolkitLevelItem* Tile(LobbyScreen& screen, int number) {
        for (LobbyToolkitLevelItem* tile : screen.LevelItems()) {
            if (tile->LevelNumber() == number) {
                return tile;
            }
        }
        return nullptr;
    }

    Platform::Eos::EosTestDevices devices;
    std::shared_ptr<UserData> user;
    Session* room = nullptr;
};

TEST_F(LobbyScreenLevelPurchaseTest, ABundleLevelOpensTheBundleAtItsFallbackPriceWithTheServersLevels) {
    // The config names a start level but no price, so the popup must fall back to the default,
    // expected below as "399:g".
    ServerConfigCache::Set(Hobnook::Backend::Json::parse(R"({"beginnerBundle":{"start_level":8}})"));
    // Level 10 lies inside the bundle's range, so it shows that owned levels drop out: 9 is
    // followed by 11.
    user->EnsureLevelOwnedLocally(10, 0);
    LobbyScreen* screen = Lobby();
    ASSERT_NE(screen, nullptr);
    screen->ShowPopupForLockedLevel(9);
    auto* bundle = runtime.FindFirstObjectOfType<BeginnerBundlePopup>();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->BundlePrice(), "399:g");
    EXPECT_EQ(bundle->LockedLevels(), (std::vector<int>{9, 11, 12, 13, 14})) << "the server's bundle, owned left out";
    EXPECT_EQ(runtime.FindFirstObjectOfType<BuyLevelPopup>(), nullptr);

    screen->ShowPopupForLockedLevel(12);
    EXPECT_EQ(runtime.FindFirstObjectOfType<BeginnerBundlePopup>(), bundle) << "built once and kept";
}

TEST_F(LobbyScreenLevelPurchaseTest, ABoughtLevelAndEveryOwnedOneUnlockInPlaceAndTheBoughtOneIsSelected) {
    LobbyScreen* screen = Lobby();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(Tile(*screen, 5), nullptr);
    ASSERT_FALSE(Tile(*screen, 5)->IsUnlocked());
    ASSERT_FALSE(Tile(*screen, 7)->IsUnlocked());
    // Taken before the purchase, so the last check compares the room with itself.
    const std::optional<int> roomLevel = room->TryGetSelectedLevel();

    BuyLevelPopup* popup = screen->ShowBuyLevelPopup(5);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentLevelPrice(), "") << "no server price: a preview only";
    // The event only announces a purchase, so ownership is granted by hand first. Level 7 is owned
    // but not announced, which shows that its tile opens through ownership alone.
    user->EnsureLevelOwnedLocally(5, 0);
    user->EnsureLevelOwnedLocally(7, 0);
    popup->LevelPurchased.Raise(5);
    EXPECT_TRUE(Tile(*screen, 5)->IsUnlocked());
    EXPECT_TRUE(Tile(*screen, 7)->IsUnlocked());
    // Level 6 is neither bought nor owned, so it must stay locked between two that open.
    EXPECT_FALSE(Tile(*screen, 6)->IsUnlocked());
    EXPECT_EQ(screen->SelectedLevel(), 5);
    // Gives a pending room write time to land; without the wait the next check could pass too
    // early.
    Frames(0.2);
    EXPECT_EQ(room->TryGetSelectedLevel(), roomLevel) << "the room's level is not written here";
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
