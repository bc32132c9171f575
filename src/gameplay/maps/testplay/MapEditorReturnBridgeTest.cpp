/*
 * Checks that missing handlers only cause warnings, that the menu ends a built run but spares a
 * pending one, and that ending a session by id leaves a newer one running. The tests drive the
 * shared session state through the fixture's helpers, then look up host objects by name to see
 * what survived.
 */
#include "gameplay/maps/testplay/MapEditorReturnBridge.h"

#include <gtest/gtest.h>

#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "gameplay/maps/testplay/MapTestPlayTestWorld.h"
#include "gameplay/maps/testplay/UgcPlayerSpawnGate.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Platform::Engine::GameObject;
using Testing::BurgerMap;
using Testing::MapFlowSession;

class MapEditorReturnBridgeTest : public Testing::MapTestPlayTestWorld {};

TEST_F(MapEditorReturnBridgeTest, WithoutHandlersThePlayerStaysAndAWarningSaysWhy) {
    // The handlers are static and outlive a single test, so any left from elsewhere are dropped
    // first.
    MapEditorReturnBridge::ResetStatics();
    MapEditorReturnBridge::OpenEditorFromGameplay();
    MapEditorReturnBridge::OpenMainMenuFromGameplay();
    EXPECT_TRUE(log.Contains("[MapEditorReturnBridge] OpenEditorHandler not registered (UI not loaded).",
                             Platform::Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[MapEditorReturnBridge] OpenMainMenuHandler not registered.",
                             Platform::Engine::LogLevel::Warning));
}

TEST_F(MapEditorReturnBridgeTest, TheMainMenuEndsAFinishedRunAndLeavesOneStillLoadingAlone) {
    BuildGym();
    PrepareCatalogRun(BurgerMap());
    MapTestPlaySceneApplier::CreateApplierHost();
    MapEditorReturnBridge::NotifyMainMenuLoaded();
    EXPECT_TRUE(MapFlowSession::IsCustomMapContext()) << "a run on its way to the gym is left alone";
    EXPECT_TRUE(MapFlowSession::HasSourceJson());
    EXPECT_NE(GameObject::Find("[MapTestPlayApplier]"), nullptr);

    // Lets the pending map be applied, which marks the layout ready and stores the runtime clone
    // that the next call must drop.
    Frames(0.3f);
    ASSERT_TRUE(MapFlowSession::UgcLayoutReady());
    ASSERT_NE(MapTestPlayBootstrap::RuntimeClone(), nullptr);
    MapEditorReturnBridge::NotifyMainMenuLoaded();
    EXPECT_EQ(MapFlowSession::CurrentIntent(), MapFlowSession::Intent::None) << "a built run ends at the menu";
    EXPECT_EQ(MapTestPlayBootstrap::RuntimeClone(), nullptr);
    Frames(0.1f);
    EXPECT_EQ(GameObject::Find("[MapTestPlayApplier]"), nullptr) << "its gate went with the session";
}

TEST_F(MapEditorReturnBridgeTest, EndingAnOlderSessionRemovesOnlyItsObjects) {
    PrepareTestPlay(BurgerMap());
    const std::int32_t older = MapFlowSession::SessionId();
    MapTestPlayReturnHost::Ensure();
    UgcPlayerSpawnGate::EnsureOn(GameObject::Create("[MapTestPlayApplier]"));
    // The second prepare starts a new session, so the return host and the gate made above still
    // belong to the older id.
    PrepareTestPlay(BurgerMap());
    MapEditorReturnBridge::EndCustomMapSession(older);
    EXPECT_EQ(GameObject::Find("[MapTestPlayReturn]"), nullptr);
    EXPECT_EQ(GameObject::Find("[MapTestPlayApplier]"), nullptr);
    EXPECT_TRUE(MapFlowSession::IsCustomMapContext()) << "the current run is not the one that ended";

    // The id now matches the current session, so the flow state is cleared as well.
    MapEditorReturnBridge::EndCustomMapSession(MapFlowSession::SessionId());
    EXPECT_EQ(MapFlowSession::CurrentIntent(), MapFlowSession::Intent::None);
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
