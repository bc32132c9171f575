// The catalog's preview column and row actions against a fresh
// hobnook-devserver process, through the game's backend client over libcurl
// and the UI driver: a selected map shows its picture from the server's
// storage, likes and unlikes move the server's count, a creator deletes a
// map everywhere, the creator summary shows the server's totals and then
// acknowledges them, and View opens the read-only editor with the map built.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "devserver/testing/LiveBackend.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/maps/builder/MapBuilderTestFixture.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "gameplay/match/MatchAssembly.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ResourceStore.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/canvas/Text.h"
#include "scenes/MapCatalogTestScene.h"
#include "ui/screens/maps/CreatorPulsePopup.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/toolkit/ConfirmPopup.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Gameplay::MapEditor::MapEditorHost;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;
using nlohmann::json;

// Makes a one-colour PNG in memory and returns it as Base64 text. If encoding fails the result is
// empty, the same value Publish uses for no preview.
std::string PreviewBase64(int width, int height) {
    Platform::Render::Texture2D picture(width, height, Platform::Render::TextureFormat::RGBA32, false);
    (void)picture.Fill(Platform::Engine::Color{0.3f, 0.6f, 0.9f, 1.0f});
    const auto png = picture.EncodeToPng();
    return png ? Platform::Crypto::Base64::Encode(*png) : std::string();
}

class MapCatalogActionsEndToEndTest : public Testing::MapCatalogTestScene {
protected:
    MapCatalogActionsEndToEndTest() : MapCatalogTestScene(true) {}

    void SetUp() override {
        // A fatal assertion in the base only leaves the base's own function. The wrapper ends this
        // SetUp too, so nothing below runs against a server that did not start.
        ASSERT_NO_FATAL_FAILURE(MapCatalogTestScene::SetUp());
        // Statics outlive a single test, so the popup is reset before use as well as on release.
        CreatorPulsePopup::ResetStatics();
        // Map files come from the server's TLS storage host, allowed for this copy only.
        backend.Server().PointClientsAtIt(&preferences);
        // This is the same store the server was pointed into just above, so the map security code
        // reads the settings that allow its storage host.
        Hobnook::Gameplay::Maps::UgcMapSecurity::SetPreferenceStore(&preferences);
        // The downloader is handed the address of a fixture member, so it has to be cleared before
        // the fixture is destroyed.
        UgcMapDownload::SetHttpClient(&storage);
        // The editor builds maps from the game's placed templates.
        Hobnook::Gameplay::Match::MatchAssembly::RegisterPlacedTemplates(
            editorResources, Hobnook::Gameplay::Maps::Testing::PackagedKitchen());
        Hobnook::Gameplay::Maps::MapBuilder::UseResources(&editorResources);
        Hobnook::Gameplay::Maps::MapObjectCatalog::Resources lookups;
        // Asks the same store the templates were registered into, so the catalog and the builder
        // agree on which templates exist. The lambda captures this fixture and must be replaced
        // before the fixture goes.
        lookups.templateExists = [this](std::string_view path) {
            return editorResources.LoadTemplate(std::string(path)) != nullptr;
        };
        Hobnook::Gameplay::Maps::MapObjectCatalog::SetResources(lookups);
        // As the app root installs it: the editor host opens on the map-flow record.
        MapEditorNavigation::SetEditorLauncher(
            []() -> Platform::Engine::GameObject* { return &MapEditorHost::Launch()->GetGameObject(); });
    }

    void TearDown() override {
        // The editor closes first, while the resources and clients it works with are still
        // installed; ReleaseOwnSeams takes those away later.
        MapEditorHost::Close();
        MapCatalogTestScene::TearDown();
    }

    // The HTTP client, the preference store, the builder's resources and the template lookup all
    // lead back to members of this fixture. Left in place, they would dangle in the next test.
    void ReleaseOwnSeams() override {
        UgcMapDownload::SetHttpClient(nullptr);
        Hobnook::Gameplay::Maps::UgcMapSecurity::SetPreferenceStore(nullptr);
        Hobnook::Gameplay::Maps::MapBuilder::ResetStatics();
        Hobnook::Gameplay::Maps::MapObjectCatalog::SetResources({});
        Hobnook::Gameplay::Maps::MapObjectCatalog::ResetStatics();
        CreatorPulsePopup::ResetStatics();
        MapCatalogTestScene::ReleaseOwnSeams();
    }

    // Every map shares the same kitchen JSON, so the maps differ by title, preview and id. The
    // test takes an empty id as a failed publish.
    std::string Publish(const std::string& title, const std::string& preview = "") {
        return PublishMap(title, AuthoredKitchenMapJson(), 0, 0, preview);
    }

    // A failed reply becomes an object with an "error" field, so a caller can read it like any
    // other. Reading likesCount with a default of -1 then keeps a failed request from passing as a
    // count of 0.
    json Detail(const std::string& mapId) {
        const ServerResponse reply = replies.Wait(backend.Api().GetMapDetail(mapId));
        return reply.IsSuccess() ? LiveBackend::Data(reply) : json{{"error", reply.ErrorMessage()}};
    }

    // Null means either that no popup is open or that the top one is of another kind.
    ConfirmPopup* TopConfirm() const {
        BasePopupPanel* top = manager->TopPopup();
        return top != nullptr ? top->GetGameObject().GetComponent<ConfirmPopup>() : nullptr;
    }

    // The initializer uses the server from the base class, which is constructed before this
    // member. The options make the client trust that server's TLS certificate.
    Platform::Http::CurlHttpClient storage{backend.Server().TrustingHttpOptions()};
    Platform::Engine::MemoryPreferenceStore preferences;
    // The root is a path that is not meant to exist, so templates come from what SetUp registers
    // and not from disk.
    Platform::Engine::ResourceStore editorResources{std::string("/nonexistent-map-editor-resources")};
};

TEST_F(MapCatalogActionsEndToEndTest, PictureLikesCreatorSummaryDeleteAndViewWorkOnTheServer) {
    SignUp("Alice");
    const std::string kitchen = Publish("Alice Kitchen", PreviewBase64(48, 24));
    ASSERT_FALSE(kitchen.empty());
    // Bob's account is kept because each SignUp switches the signed-in player, and the test has to
    // come back to him after Carol. Maps belong to whoever is signed in when they are published.
    const Account bob = SignUp("Bob");
    const std::string diner = Publish("Bob Diner");
    const std::string spare = Publish("Bob Spare");
    ASSERT_FALSE(spare.empty());
    SignUp("Carol");
    // Gives Bob's diner one like from another player, the only one his summary should show later.
    ASSERT_TRUE(replies.Wait(backend.Api().LikeMap(diner, true)).IsSuccess());
    SignIn(bob);

    // Bob opens the catalog from the menu's Create Map.
    ASSERT_NO_FATAL_FAILURE(EnterMainMenu());
    // The message is evaluated only when the assertion fails, and then the popup is not null, so
    // the dereference holds.
    ASSERT_EQ(manager->TopPopup(), nullptr) << manager->TopPopup()->GetGameObject().Name();
    Press("create");
    CreateMapListScreen* catalog = Catalog();
    ASSERT_NE(catalog, nullptr);

    // A selected map shows its picture from the server's storage.
    ASSERT_EQ(Click("Remote_" + kitchen), Platform::UI::UiLayer::Document);
    ASSERT_TRUE(replies.WaitFor([&] { return catalog->PreviewTexture() != nullptr; }))
        << "no picture: " << TextOf("PreviewLoading");
    // Width and height differ on purpose in the uploaded picture, so swapped dimensions would show
    // up here.
    EXPECT_EQ(catalog->PreviewTexture()->Width(), 48);
    EXPECT_EQ(catalog->PreviewTexture()->Height(), 24);
    EXPECT_EQ(TextOf("PreviewLoading"), "");

    // Like, then unlike from the Liked tab: the server's count follows.
    ASSERT_EQ(Click("PreviewLike"), Platform::UI::UiLayer::Document);
    // The click only starts the request. Waiting for the in-flight mark to clear comes before the
    // status and the count are read.
    ASSERT_TRUE(replies.WaitFor([&] { return !catalog->IsLikeInFlight(kitchen); }));
    EXPECT_EQ(catalog->StatusText(), "Liked " + kitchen + " (1)");
    // Asks the server again instead of trusting the screen, so the shown count and the stored one
    // are both checked.
    EXPECT_EQ(Detail(kitchen).value("likesCount", -1), 1);
    Press("Like");
    ASSERT_NE(catalog->RemoteRow(kitchen), nullptr) << "the liked map is on the Liked tab";
    // The map is selected again on this tab, so that the preview's like button acts on it.
    ASSERT_EQ(Click("Remote_" + kitchen), Platform::UI::UiLayer::Document);
    Settle(0.1f);
    ASSERT_EQ(Click("PreviewLike"), Platform::UI::UiLayer::Document);
    ASSERT_TRUE(replies.WaitFor([&] { return !catalog->IsLikeInFlight(kitchen); }));
    EXPECT_EQ(catalog->RemoteRow(kitchen), nullptr) << "unliked on the Liked tab: the row goes";
    EXPECT_EQ(Detail(kitchen).value("likesCount", -1), 0);

    // The creator summary shows the server's figures, then acknowledges them.
    ASSERT_EQ(Click("Analytics"), Platform::UI::UiLayer::Document);
    ASSERT_TRUE(replies.WaitFor([&] { return catalog->StatusText() == "Creator Pulse opened"; }))
        << catalog->StatusText();
    BasePopupPanel* top = manager->TopPopup();
    CreatorPulsePopup* pulse = top != nullptr ? top->GetGameObject().GetComponent<CreatorPulsePopup>() : nullptr;
    ASSERT_NE(pulse, nullptr);
    // Bob's own like went to Alice's map and was taken back, so it adds nothing to his total.
    EXPECT_EQ(pulse->LikeTotalLabel->text, "1") << "Carol's like of the diner";
    EXPECT_EQ(pulse->LikeDeltaLabel->text, "+1");
    EXPECT_EQ(pulse->GemTotalLabel->text, "0");
    int unacknowledged = -1;
    // The acknowledgement may reach the server after the popup opens, so the figure is polled.
    // Starting at -1 forces a first request, and a missing figure also keeps the loop going. After
    // 50 tries the last value fails the check below.
    for (int attempt = 0; attempt < 50 && unacknowledged != 0; ++attempt) {
        const json summary = LiveBackend::Data(replies.Wait(backend.Api().GetCreatorPulseSummary(false)));
        unacknowledged = summary["deltas"].value("likes", -1);
        Settle(0.05f);
    }
    EXPECT_EQ(unacknowledged, 0) << "the summary was acknowledged";
    // Closes the summary so that it does not cover the presses that follow.
    manager->ClearPopups();
    Settle(0.5f);

    // Bob deletes his newest map: gone from the server and from every list.
    Press("MyMap");
    Press("Filter_Created");
    // The newest map comes first: the spare was published after the diner. The delete click below
    // relies on this order, since it names no map.
    ASSERT_EQ(catalog->RemoteRowIds(), (std::vector<std::string>{spare, diner}));
    ASSERT_EQ(Click("Btn_Delete"), Platform::UI::UiLayer::Document) << "the first row's delete";
    Settle(0.1f);
    ConfirmPopup* confirm = TopConfirm();
    ASSERT_NE(confirm, nullptr);
    // Answers the popup directly instead of clicking its button. The row goes only after this.
    confirm->Answer(true);
    ASSERT_TRUE(replies.WaitFor([&] { return Idle() && catalog->RemoteRow(spare) == nullptr; }));
    EXPECT_EQ(catalog->RemoteRowIds(), std::vector<std::string>{diner});
    // Looks for the code inside the error text, which may hold more than the code. The full reply
    // is printed if it is not found.
    EXPECT_NE(Detail(spare).value("error", "").find("map_not_found"), std::string::npos) << Detail(spare).dump();
    Settle(0.5f);
    Press("NewMap");
    const std::vector<std::string> browse = catalog->RemoteRowIds();
    // Counts ids instead of comparing the whole list, so the order and the other maps on this tab
    // do not matter.
    EXPECT_EQ(std::count(browse.begin(), browse.end(), spare), 0);
    EXPECT_EQ(std::count(browse.begin(), browse.end(), kitchen), 1);

    // View opens the read-only editor with Alice's map built.
    ASSERT_EQ(Click("Remote_" + kitchen), Platform::UI::UiLayer::Document);
    Settle(0.1f);
    ASSERT_EQ(Click("PreviewView"), Platform::UI::UiLayer::Document);
    // Both conditions are needed: the host can exist while its map is still loading, and reading
    // it then would see an unfinished state.
    ASSERT_TRUE(replies.WaitFor([] {
        return MapEditorHost::Current() != nullptr && !MapEditorHost::Current()->IsPreviewLoading();
    })) << "the editor did not open";
    MapEditorHost* host = MapEditorHost::Current();
    EXPECT_TRUE(MapFlowSession::IsEditorPreviewSession());
    EXPECT_EQ(MapFlowSession::MapId(), kitchen);
    EXPECT_EQ(MapFlowSession::MapName(), "Alice Kitchen");
    // The end of loading does not prove success, so the load error is checked apart from the wait.
    EXPECT_FALSE(host->PreviewLoadError().has_value()) << host->PreviewLoadError().value_or("");
    ASSERT_NE(host->Controller(), nullptr);
    EXPECT_TRUE(host->Controller()->IsReadOnly());
    EXPECT_GT(host->Controller()->PlacedCount(), 0) << "the map is built";
}

}  // namespace
}  // namespace HN::UI::Screens
