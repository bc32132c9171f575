// Playing user maps from the catalog against a fresh hobnook-devserver,
// through the game's backend client, its map download over the server's TLS
// storage host and the UI driver: another player's paid map is bought (the
// server charges the buyer and credits the creator), the next Play downloads
// it and the mode picker's Singleplay loads "KitchenGym" with the map's run
// and its applier; a map is played by its id from the catalog's dialog; a
// local draft plays solo. It lives beside the menu scene's start, which the
// catalog opens through.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "devserver/testing/LiveBackend.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcMapAdPassMemory.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/ui/document/Label.h"
#include "save/SaveData.h"
#include "scenes/MapCatalogTestScene.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier;
using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcMapSecurity;
using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;
using Hobnook::Save::UserData;
using nlohmann::json;

// Fixture for buying and playing maps: each test signs players up, publishes the authored kitchen
// map, then drives the catalog through the UI and checks the outcome in three places, namely the
// status text, MapFlowSession and the server's wallet. Several accounts can take turns within one
// test, and the static memories are reset between tests, not between sign-ins.
class MapCatalogPlayEndToEndTest : public Testing::MapCatalogTestScene {
protected:
    // The map download's watcher polls on the main dispatcher's clock, which moves with the frames here.
    MapCatalogPlayEndToEndTest() : MapCatalogTestScene(true) {}

    // The base scene comes first because everything below needs its server and runtime.
    // ASSERT_NO_FATAL_FAILURE stops here when that part fails, since a fatal assertion inside a
    // called function returns only from that function.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MapCatalogTestScene::SetUp());
        // Both memories are process-wide statics, so a purchase or pass left by an earlier test
        // would let a later one skip the buy question.
        Hobnook::Gameplay::Maps::UgcMapSessionPurchaseMemory::ResetStatics();
        Hobnook::Gameplay::Maps::UgcMapAdPassMemory::ResetStatics();
        // As the backend service wires the map transfers at start-up.
        backend.Server().PointClientsAtIt(&preferences);
        // The same store that PointClientsAtIt was just given, so the map checks and the server's
        // settings share one set of preferences.
        UgcMapSecurity::SetPreferenceStore(&preferences);
        UgcMapDownload::SetHttpClient(&storage);
        // The scene's start only counts its loads; no kitchen is built, so these tests prove the
        // launch and not the match.
        runtime.RegisterScene("KitchenGym", [this](Platform::Engine::Scene&) { ++gymLoads; });
    }

    // A test that stops at a failed assertion may leave applier hosts behind. They go before the
    // base tears the scene down, which also keeps the next test's host count starting from zero.
    void TearDown() override {
        MapTestPlaySceneApplier::DestroyAllApplierHosts();
        MapCatalogTestScene::TearDown();
    }

    // The static seams hold raw pointers to this fixture's own members, so they are emptied before
    // those members die. The base's seams follow last, in the reverse order of SetUp.
    void ReleaseOwnSeams() override {
        UgcMapDownload::SetHttpClient(nullptr);
        UgcMapSecurity::SetPreferenceStore(nullptr);
        Hobnook::Gameplay::Maps::UgcMapSessionPurchaseMemory::ResetStatics();
        Hobnook::Gameplay::Maps::UgcMapAdPassMemory::ResetStatics();
        Hobnook::Net::Session::LobbySessionIntent::Clear();
        MapCatalogTestScene::ReleaseOwnSeams();
    }

    // Signed in with the server's wallet.
    void SignIn(const Account& account) override {
        // The base sign-in must run first: it makes the account current, which both CurrentUser
        // and the wallet request below depend on. Copying the balance into the local user keeps
        // the game's idea of coins and gems equal to the server's.
        MapCatalogTestScene::SignIn(account);
        const std::shared_ptr<UserData> user = UserData::CurrentUser();
        const json wallet = Wallet();
        user->SetCoin(wallet.value("coin", 0));
        user->SetGem(wallet.value("gem", 0));
    }
    // As the settings' logout leaves the save: no account, no player.
    static void SignOut() {
        // Clears the save as well as the current player, so nothing of the old account is carried
        // into the next sign-up.
        Hobnook::Save::SaveData::ClearUserData();
        UserData::SetCurrentUser(nullptr);
    }
    // Priced in coins alone, with gems fixed at 0; a price of 0 coins makes the map free.
    std::string Publish(const std::string& title, int coins) {
        return PublishMap(title, AuthoredKitchenMapJson(), 0, coins, "");
    }
    // Asks the server afresh, so balance checks don't rest on the client's copy. The reply may
    // nest the balance under "wallet" or be the balance itself, and both shapes are accepted.
    json Wallet() {
        const json data = LiveBackend::Data(replies.Wait(backend.Api().GetWallet(true)));
        return data.contains("wallet") ? data["wallet"] : data;
    }

    // Waits until the catalog's status reads the text (or the play attempt ends).
    std::string WaitForStatus(const std::string& text) {
        (void)replies.WaitFor([&] {
            // Besides the wanted text, the wait ends when the catalog is gone or when a finished
            // attempt leaves another status that begins with "Play" and has no ellipsis. A text
            // with "…" is still progress and keeps the wait going, while a final failure shows up
            // without running into the timeout.
            return Catalog() == nullptr || Catalog()->StatusText() == text ||
                   (!Catalog()->PlayAttemptRunning() && Catalog()->StatusText().rfind("Play", 0) == 0 &&
                    Catalog()->StatusText() != text &&
                    Catalog()->StatusText().find("…") == std::string::npos);
        });
        Settle(0.1f);
        // Returns what is really shown, so the caller's comparison prints the actual status when
        // the wait ended on something else.
        return Catalog() != nullptr ? Catalog()->StatusText() : std::string("<no catalog>");
    }
    // Opens the preview straight from the row's data instead of clicking the row. The map must be
    // on the page already loaded; a missing one is a fatal failure that callers have to pass on.
    void Select(const std::string& mapId) {
        const CreateMapListScreen::RemoteRowView* row = Catalog()->RemoteRow(mapId);
        ASSERT_NE(row, nullptr) << mapId;
        Catalog()->ShowPreview(mapId, &row->Raw, row->IsOwned, nullptr);
        Settle(0.1f);
    }
    // The catalog opened, the map selected and its Play pressed, until the buy question shows or the attempt ends.
    void PressPlayOn(const std::string& mapId) {
        ASSERT_NO_FATAL_FAILURE(OpenCatalog());
        ASSERT_NO_FATAL_FAILURE(Select(mapId));
        ASSERT_EQ(Click("PreviewPlay"), Platform::UI::UiLayer::Document);
        // An unowned paid map stops at the question and an owned or free one runs to the end of
        // the attempt, so each test checks afterwards which of the two happened.
        EXPECT_TRUE(replies.WaitFor(
            [this] { return Platform::UI::UiDriver::IsShown("Confirm") || !Catalog()->PlayAttemptRunning(); }));
    }

    Platform::Engine::MemoryPreferenceStore preferences;
    // Initialised from the inherited backend, which is constructed before this class's members;
    // its options let the client accept the server's TLS certificate.
    Platform::Http::CurlHttpClient storage{backend.Server().TrustingHttpOptions()};
    int gymLoads = 0;
};

// Two presses of Play are needed: the first only buys, the second downloads and offers the modes.
// With a price of 30 the buyer's balance must drop by 30 after the first press and stay there
// after the second.
TEST_F(MapCatalogPlayEndToEndTest, AnotherPlayersPaidMapIsBoughtThenPlayedSolo) {
    const Account maker = SignUp("Maker");
    const std::string paid = Publish("Gold Soup", 30);
    ASSERT_FALSE(paid.empty());
    const Account buyer = SignUp("Buyer");
    const int coinsBefore = Wallet().value("coin", 0);

    ASSERT_NO_FATAL_FAILURE(PressPlayOn(paid));
    ASSERT_TRUE(Platform::UI::UiDriver::IsShown("Confirm")) << "the Buy map question";
    // The question sits on the canvas layer above the catalog's document, so the layer Click
    // returns proves which of the two took the press.
    ASSERT_EQ(Click("Confirm"), Platform::UI::UiLayer::Canvas);
    EXPECT_EQ(WaitForStatus("Map purchased. Press Play again to start."),
              "Map purchased. Press Play again to start.");
    EXPECT_EQ(Wallet().value("coin", 0), coinsBefore - 30) << "the server charged the buyer";
    EXPECT_EQ(Catalog()->RemoteRow(paid)->Price->Text(), "OWNED");

    // The closing question must be gone before Play is pressed again, or it could take the click
    // in the document's place.
    ASSERT_TRUE(replies.WaitFor([] { return !Platform::UI::UiDriver::IsShown("Confirm"); }));
    Settle(1.0f);
    ASSERT_EQ(Click("PreviewPlay"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(WaitForStatus("Choose how to play this map"), "Choose how to play this map")
        << "no second purchase";
    EXPECT_EQ(Wallet().value("coin", 0), coinsBefore - 30) << "charged once";
    ASSERT_EQ(Click("SinglePlayer"), Platform::UI::UiLayer::Canvas);
    ASSERT_EQ(Click("StartGame"), Platform::UI::UiLayer::Canvas);
    EXPECT_TRUE(MapFlowSession::IsCustomMapContext());
    EXPECT_EQ(MapFlowSession::MapId(), paid);
    EXPECT_EQ(MapFlowSession::SourceJson(), AuthoredKitchenMapJson()) << "the server's bytes, validated";
    EXPECT_EQ(LoadTarget(), "KitchenGym");
    EXPECT_EQ(gymLoads, 1);
    // The call returns how many hosts it destroyed, so it checks the launch and cleans up at once.
    EXPECT_EQ(MapTestPlaySceneApplier::DestroyAllApplierHosts(), 1) << "the applier came along";

    // The creator's revenue on the server.
    SignIn(maker);
    const json mine = LiveBackend::Data(replies.Wait(backend.Api().GetMyMaps(8, nullptr)));
    bool found = false;
    for (const json& map : mine.value("maps", json::array())) {
        if (map.value("mapId", "") == paid) {
            found = true;
            EXPECT_EQ(map.value("revenueCoins", 0), 30);
        }
    }
    // Without this flag a reply lacking the map would pass, because the loop would have compared
    // nothing.
    EXPECT_TRUE(found);
    (void)buyer;
}

// Nothing resets the purchase memories between the three sign-ins, so the second player is asked
// to buy only if the first one's purchase is kept apart from theirs.
TEST_F(MapCatalogPlayEndToEndTest, AMapBoughtByOnePlayerIsNotCreditedToTheNextOneSignedIn) {
    SignUp("Maker");
    const std::string paid = Publish("Gold Soup", 30);
    ASSERT_FALSE(paid.empty());
    const Account first = SignUp("First");
    const int firstCoins = Wallet().value("coin", 0);
    ASSERT_NO_FATAL_FAILURE(PressPlayOn(paid));
    ASSERT_TRUE(Platform::UI::UiDriver::IsShown("Confirm"));
    ASSERT_EQ(Click("Confirm"), Platform::UI::UiLayer::Canvas);
    ASSERT_EQ(WaitForStatus("Map purchased. Press Play again to start."),
              "Map purchased. Press Play again to start.");
    ASSERT_TRUE(replies.WaitFor([] { return !Platform::UI::UiDriver::IsShown("Confirm"); }));

    SignOut();
    SignUp("Second");
    const int secondCoins = Wallet().value("coin", 0);
    ASSERT_NO_FATAL_FAILURE(PressPlayOn(paid));
    ASSERT_TRUE(Platform::UI::UiDriver::IsShown("Confirm"))
        << "the second player is asked to buy; status: " << Catalog()->StatusText();
    ASSERT_EQ(Click("Cancel"), Platform::UI::UiLayer::Canvas);
    EXPECT_EQ(WaitForStatus("Buy cancelled"), "Buy cancelled");
    // Cancelling must leave the second wallet exactly as it was.
    EXPECT_EQ(Wallet().value("coin", 0), secondCoins);

    SignOut();
    // Signs back in to the same account, not a new one, so ownership has to come from the earlier
    // purchase.
    SignIn(first);
    ASSERT_NO_FATAL_FAILURE(PressPlayOn(paid));
    EXPECT_EQ(WaitForStatus("Choose how to play this map"), "Choose how to play this map")
        << "the first player owns it";
    EXPECT_FALSE(Platform::UI::UiDriver::IsShown("Confirm"));
    EXPECT_EQ(Wallet().value("coin", 0), firstCoins - 30) << "charged once";
}

TEST_F(MapCatalogPlayEndToEndTest, AMapPlaysByItsIdAndADraftPlaysSolo) {
    SignUp("Maker");
    const std::string free = Publish("Free Stew", 0);
    SignUp("Player");
    OpenCatalog();

    ASSERT_EQ(Click("PlayByIdButton"), Platform::UI::UiLayer::Document);
    Settle(0.1f);
    ASSERT_TRUE(Type("MapId", free));
    ASSERT_EQ(Click("PlayById"), Platform::UI::UiLayer::Document);
    // Either a scene load has begun or the attempt has ended; waiting for the load alone would sit
    // out the timeout on a failure, whose status is printed instead.
    ASSERT_TRUE(replies.WaitFor([this] { return RouterLoading() || !Catalog()->PlayAttemptRunning(); }))
        << Catalog()->StatusText();
    EXPECT_EQ(Catalog()->StatusText(), "Play by Id: launching " + free);
    EXPECT_EQ(MapFlowSession::MapId(), free);
    EXPECT_EQ(MapFlowSession::CreatorName(), "Maker") << "the detail names the creator";
    EXPECT_TRUE(MapFlowSession::PeerAgreementSatisfied()) << "the hash check passed";
    EXPECT_EQ(LoadTarget(), "KitchenGym");
    // Removes the first launch's host before the draft is played.
    EXPECT_EQ(MapTestPlaySceneApplier::DestroyAllApplierHosts(), 1);

    OpenCatalog();
    MapDocument document;
    // Saved while the catalog is already open; the Drafts filter pressed below is what lists it.
    const MapDraftStore::DraftInfo draft = MapDraftStore::SaveDraft(&document, "Soup Lab");
    ASSERT_EQ(Click("MyMap"), Platform::UI::UiLayer::Document);
    Settle(0.2f);
    ASSERT_EQ(Click("Filter_Drafts"), Platform::UI::UiLayer::Document);
    Settle(0.2f);
    ASSERT_EQ(Catalog()->Rows().front()->Name(), "Draft_" + draft.id);
    ASSERT_EQ(Click("Btn_Play"), Platform::UI::UiLayer::Document) << "the draft row's Play";
    EXPECT_EQ(MapFlowSession::CreatorName(), "local");
    EXPECT_EQ(LoadTarget(), "KitchenGym");
    // One load from the map id and one from the draft.
    EXPECT_EQ(gymLoads, 2);
}

}  // namespace
}  // namespace HN::UI::Screens
