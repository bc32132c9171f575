// The collection against a fresh hobnook-devserver process, over the game's
// backend client: a new account's achievements come from the server and the
// collection shows nothing unlocked and the free cards owned.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "devserver/testing/FrameStepWaiter.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/LiveSignUp.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "ui/screens/collection/CollectionCardItem.h"
#include "ui/screens/collection/CollectionPopup.h"
#include "ui/screens/collection/CollectionScreens.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::FrameStepWaiter;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Save::UserData;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// Runs the real client code against a server process that belongs to the fixture. Much of what
// SetUp touches is static and shared by the whole test program, so anything pointed elsewhere
// there has to be reset in TearDown, or the next test would start with this one's user,
// preferences and server settings.
class CollectionEndToEndTest : public ToolkitTestScene {
protected:
    // A failed ASSERT leaves SetUp at that line. GoogleTest then skips the test body but still
    // runs TearDown, which therefore has to cope with a fixture that is only partly set up.
    void SetUp() override {
        ToolkitTestScene::SetUp();
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        Platform::UI::UiRaycasters::Register();
        Hobnook::Save::Testing::ConfigureMemorySave();
        prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
        Platform::Engine::Preferences::SetStore(prefs);
        UserData::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        CollectionScreens::ResetStatics();
        CollectionScreens::RegisterBuilders();
        ASSERT_TRUE(backend.StartClient(&session, &Hobnook::Save::SessionGuard::Instance()));
        Hobnook::Save::SessionGuard::SetGameSceneProbe([] { return false; });
        UIManager::Instance().PopupRoot();
        Platform::UI::Canvas::Canvas::ForceUpdateCanvases();
    }

    // The UI goes first. One more frame and a drained scheduler then let queued work finish while
    // the client still exists, and only after that are the client dropped and the statics reset.
    void TearDown() override {
        DestroyManager();
        Frame(0.05f);
        scheduler.RunUntilIdle();
        backend.DropClient();
        CollectionScreens::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        UserData::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        Hobnook::Save::SaveData::ResetStatics();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
    }

    // Counts loads by searching the captured log, so it depends on the exact wording of that log
    // line. If the wording changes, the count stays at 0 and the test's before-and-after
    // comparison fails.
    std::size_t AchievementLoads() const {
        std::size_t count = 0;
        for (const Platform::Engine::LogLine& line : log.Lines()) {
            count += line.text.find("[UserData] Achievements loaded: ") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<UserData> SignUp(const std::string& name) {
        return Hobnook::DevServer::Testing::SignUpAsCurrentPlayer(backend, waiter, name);
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    LiveBackend backend;
    Hobnook::Save::Testing::ProfileSession session;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs;
    // Members are constructed in the order they are declared, and the waiter is built from the
    // scheduler, so it has to stay below it. Each step it takes is a frame of 0.05 seconds.
    FrameStepWaiter waiter{scheduler, [this] { Frame(0.05f); }};
};

TEST_F(CollectionEndToEndTest, AFreshAccountsAchievementsFromTheServerShowNothingUnlockedAndTheFreeCardsOwned) {
    // The popup's refresh returns at once when there is no current user, so without this sign-up
    // the server would never be asked.
    SignUp("Collector");
    // Taken after the sign-up, so loads logged by then are left out, and before the builder runs,
    // because the builder itself starts the refresh.
    const std::size_t loadsBefore = AchievementLoads();
    UIManager& manager = UIManager::Instance();
    Platform::Engine::GameObject* built =
        HNUIScreenRegistry::DiscoverBuilders().at("CollectionPopup")(*manager.PopupRoot());
    auto* popup = built->GetComponent<CollectionPopup>();
    manager.PushPopup(popup, 0);
    // On a loaded machine the reply can land before the builder returns, so the test waits for
    // the refresh to be over and then counts the server's answers rather than looking for one in
    // flight.
    ASSERT_TRUE(waiter.RunUntil([&] { return !popup->IsRefreshing(); }));
    ASSERT_EQ(AchievementLoads(), loadsBefore + 1) << "the collection asks the server";
    // The labels are created with other totals as placeholder text, so 12 and 18 also show that
    // the stats were counted from the catalog.
    EXPECT_EQ(UiDriver::TextOf("AchievementStatsLabel"), "Achievements: 0/12");
    EXPECT_EQ(UiDriver::TextOf("CardStatsLabel"), "Cards: 6/18");

    ASSERT_TRUE(waiter.RunUntil([] { return UiDriver::IsShown("CardTab"); }));
    ASSERT_EQ(UiDriver::Click("CardTab"), UiLayer::Canvas);
    Frame(0.05f);
    ASSERT_EQ(popup->CardItems().size(), 18u);
    // Owned cards sort before locked ones, so the six free cards have to fill indexes 0 to 5 and
    // everything from 6 on has to be locked.
    for (std::size_t i = 0; i < popup->CardItems().size(); ++i) {
        EXPECT_EQ(popup->CardItems()[i]->IsOwned(), i < 6) << popup->CardItems()[i]->Card()->CardId;
    }
}

}  // namespace
}  // namespace HN::UI::Screens
