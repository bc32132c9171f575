// Playing user maps from the catalog against a fresh hobnook-devserver,
// through the game's backend client, its map download over the server's TLS
// storage host and the UI driver: another player's paid map is bought (the
// server charges the buyer and credits the creator), the next Play downloads
// it and the mode picker's Singleplay loads "KitchenGym" with the map's run
// and its applier; a map is played by its id from the catalog's dialog; a
// local draft plays solo. It lives beside the menu scene's start, which the
// catalog opens through.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "HobnookBuildPaths.h"
#include "backend/LambdaAPI.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/ReplyWaiter.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcMapAdPassMemory.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/TestFolder.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/ui/document/Label.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "save/SaveData.h"
#include "scenes/MainMenuSceneBootstrap.h"
#include "scenes/MapCatalogShellWiring.h"
#include "scenes/MapEditorShellHooks.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/menu/MainMenuTestScene.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;

using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::DevServer::Testing::ReplyWaiter;
using Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier;
using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcMapSecurity;
using Hobnook::Save::SaveData;
using Hobnook::Save::SessionGuard;
using Hobnook::Save::UserData;
using nlohmann::json;

class MapCatalogPlayEndToEndTest : public Testing::MainMenuTestScene {
protected:
    struct Account {
        std::string uid;
        std::string token;
        std::string name;
    };

    void SetUp() override {
        MainMenuTestScene::SetUp();
        for (const char* path :
             {"UI/MapList/CreateMapListScreen.txt", "UI/MapList/CreateMapListScreen.style.txt",
              "UI/Lobby/LobbyTheme.style.txt", "UI/Lobby/LobbyTextSettings.json"}) {
            CopyResource(path);
        }
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(dataFolder.Path());
        MapDraftStore::ResetSeams();
        MapFlowSession::ResetStatics();
        MapEditorNavigation::ResetStatics();
        Hobnook::Gameplay::Maps::UgcMapSessionPurchaseMemory::ResetStatics();
        Hobnook::Gameplay::Maps::UgcMapAdPassMemory::ResetStatics();
        Hobnook::Config::CreateMapEntryPolicy::SetLevelsRequiredToShow(0);
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        ASSERT_TRUE(backend.StartClient(&session, &SessionGuard::Instance()));
        // As the backend service wires the map transfers at start-up.
        backend.Server().PointClientsAtIt(&preferences);
        UgcMapSecurity::SetPreferenceStore(&preferences);
        UgcMapDownload::SetHttpClient(&storage);
        MainMenuHooks::Hooks hooks = MainMenuHooks::Get();
        hooks.OpenCreateMapList = &MapEditorNavigation::OpenCreateMapList;
        MainMenuHooks::Install(std::move(hooks));
        Hobnook::Core::MapCatalogShellWiring::Install();
        runtime.RegisterScene("MainMenu", [](Platform::Engine::Scene&) {
            Platform::Engine::GameObject::Create("MainMenuSceneBootstrap")
                ->AddComponent<Hobnook::Core::MainMenuSceneBootstrap>();
        });
        runtime.RegisterScene("KitchenGym", [this](Platform::Engine::Scene&) { ++gymLoads; });
    }

    void TearDown() override {
        MapTestPlaySceneApplier::DestroyAllApplierHosts();
        DestroyManager();
        UgcMapDownload::SetHttpClient(nullptr);
        UgcMapSecurity::SetPreferenceStore(nullptr);
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
        Hobnook::Core::MapCatalogShellWiring::Uninstall();
        Hobnook::Core::MapEditorShellHooks::Clear();
        MapEditorNavigation::ResetStatics();
        MapFlowSession::ResetStatics();
        MapDraftStore::ResetSeams();
        Hobnook::Gameplay::Maps::UgcMapSessionPurchaseMemory::ResetStatics();
        Hobnook::Gameplay::Maps::UgcMapAdPassMemory::ResetStatics();
        Hobnook::Net::Session::LobbySessionIntent::Clear();
        Hobnook::Config::CreateMapEntryPolicy::ResetStatics();
        SessionGuard::ResetStatics();
        MainMenuTestScene::TearDown();
        Platform::Engine::ApplicationPaths::Reset();
    }

    // A new account, signed in as the login hydration leaves it, with the server's wallet.
    Account SignUp(const std::string& name) {
        const ServerResponse reply = replies.Wait(backend.Api().CreateUser(name, "Female", "", ""));
        EXPECT_TRUE(reply.IsSuccess()) << reply.ErrorMessage();
        const json data = LiveBackend::Data(reply);
        const json profile = data["userData"];
        Account account{profile.value("uid", ""), data.value("tempToken", ""), profile.value("username", "")};
        SignIn(account);
        return account;
    }
    void SignIn(const Account& account) {
        SaveData::SetUserId(account.uid);
        SaveData::SetUserToken(account.token);
        SaveData::SetUserName(account.name);
        auto user = std::make_shared<UserData>(account.uid, account.name, "Female");
        UserData::SetCurrentUser(user);
        SessionGuard::Instance().Reset();
        const json wallet = Wallet();
        user->SetCoin(wallet.value("coin", 0));
        user->SetGem(wallet.value("gem", 0));
    }
    std::string Publish(const std::string& title, int coins) {
        const ServerResponse reply =
            replies.Wait(backend.Api().PublishMap(title, AuthoredKitchenMapJson(), 0, coins, "", ""));
        EXPECT_TRUE(reply.IsSuccess()) << title << ": " << reply.ErrorMessage();
        return LiveBackend::Data(reply).value("mapId", "");
    }
    json Wallet() {
        const json data = LiveBackend::Data(replies.Wait(backend.Api().GetWallet(true)));
        return data.contains("wallet") ? data["wallet"] : data;
    }

    CreateMapListScreen* Catalog() {
        Platform::Engine::GameObject* screen = manager->CurrentScreen();
        return screen != nullptr ? screen->GetComponent<CreateMapListScreen>() : nullptr;
    }
    void OpenCatalog() {
        manager->ClearScreen();
        ASSERT_TRUE(router->TryLoadMainMenu());
        ASSERT_EQ(LoadTarget(), "MainMenu");
        Settle(2.0f);
        ASSERT_EQ(Click("create"), Platform::UI::UiLayer::Document);
        ASSERT_TRUE(replies.WaitFor([this] { return Catalog() != nullptr && !Catalog()->ListLoading(); }));
        Settle(0.1f);
    }
    // Waits until the catalog's status reads the text (or the play attempt ends).
    std::string WaitForStatus(const std::string& text) {
        (void)replies.WaitFor([&] {
            return Catalog() == nullptr || Catalog()->StatusText() == text ||
                   (!Catalog()->PlayAttemptRunning() && Catalog()->StatusText().rfind("Play", 0) == 0 &&
                    Catalog()->StatusText() != text &&
                    Catalog()->StatusText().find("…") == std::string::npos);
        });
        Settle(0.1f);
        return Catalog() != nullptr ? Catalog()->StatusText() : std::string("<no catalog>");
    }
    void Select(const std::string& mapId) {
        const CreateMapListScreen::RemoteRowView* row = Catalog()->RemoteRow(mapId);
        ASSERT_NE(row, nullptr) << mapId;
        Catalog()->ShowPreview(mapId, &row->Raw, row->IsOwned, nullptr);
        Settle(0.1f);
    }

    LiveBackend backend;
    // The map download's watcher polls on the main dispatcher's clock, which moves with the frames here.
    ReplyWaiter replies{scheduler.Dispatcher(), [this] {
                            Frame(0.02f);
                            scheduler.Advance(std::chrono::milliseconds(16));
                        }};
    Hobnook::Save::Testing::ProfileSession session;
    Platform::Engine::TestFolder dataFolder;
    Platform::Engine::MemoryPreferenceStore preferences;
    Platform::Http::CurlHttpClient storage{backend.Server().TrustingHttpOptions()};
    int gymLoads = 0;
};

TEST_F(MapCatalogPlayEndToEndTest, AnotherPlayersPaidMapIsBoughtThenPlayedSolo) {
    const Account maker = SignUp("Maker");
    const std::string paid = Publish("Gold Soup", 30);
    ASSERT_FALSE(paid.empty());
    const Account buyer = SignUp("Buyer");
    const int coinsBefore = Wallet().value("coin", 0);

    OpenCatalog();
    Select(paid);
    ASSERT_EQ(Click("PreviewPlay"), Platform::UI::UiLayer::Document);
    ASSERT_TRUE(replies.WaitFor([] { return Platform::UI::UiDriver::IsShown("Confirm"); }))
        << "the Buy map question";
    ASSERT_EQ(Click("Confirm"), Platform::UI::UiLayer::Canvas);
    EXPECT_EQ(WaitForStatus("Map purchased. Press Play again to start."),
              "Map purchased. Press Play again to start.");
    EXPECT_EQ(Wallet().value("coin", 0), coinsBefore - 30) << "the server charged the buyer";
    EXPECT_EQ(Catalog()->RemoteRow(paid)->Price->Text(), "OWNED");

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
    EXPECT_TRUE(found);
    (void)buyer;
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
    ASSERT_TRUE(replies.WaitFor([this] { return RouterLoading() || !Catalog()->PlayAttemptRunning(); }))
        << Catalog()->StatusText();
    EXPECT_EQ(Catalog()->StatusText(), "Play by Id: launching " + free);
    EXPECT_EQ(MapFlowSession::MapId(), free);
    EXPECT_EQ(MapFlowSession::CreatorName(), "Maker") << "the detail names the creator";
    EXPECT_TRUE(MapFlowSession::PeerAgreementSatisfied()) << "the hash check passed";
    EXPECT_EQ(LoadTarget(), "KitchenGym");
    EXPECT_EQ(MapTestPlaySceneApplier::DestroyAllApplierHosts(), 1);

    OpenCatalog();
    MapDocument document;
    const MapDraftStore::DraftInfo draft = MapDraftStore::SaveDraft(&document, "Soup Lab");
    ASSERT_EQ(Click("MyMap"), Platform::UI::UiLayer::Document);
    Settle(0.2f);
    ASSERT_EQ(Click("Filter_Drafts"), Platform::UI::UiLayer::Document);
    Settle(0.2f);
    ASSERT_EQ(Catalog()->Rows().front()->Name(), "Draft_" + draft.id);
    ASSERT_EQ(Click("Btn_Play"), Platform::UI::UiLayer::Document) << "the draft row's Play";
    EXPECT_EQ(MapFlowSession::CreatorName(), "local");
    EXPECT_EQ(LoadTarget(), "KitchenGym");
    EXPECT_EQ(gymLoads, 2);
}

}  // namespace
}  // namespace HN::UI::Screens
