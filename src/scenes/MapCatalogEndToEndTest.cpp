// The map catalog against a fresh hobnook-devserver process, through the
// game's backend client over libcurl and the UI driver: two players publish
// maps, the second likes and buys some of the first's, keeps a local draft,
// and opens the catalog from the main menu's Create Map. New pages newest
// first, Top ranks by likes, Liked, Created (with its creator actions and
// "OWNED"), Owned and Drafts each list what the server and the store hold;
// Create My Map launches the editor, and leaving the editor brings the
// catalog back through the "MainMenu" scene's start. It lives beside that
// start, since no screen may include a scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/LambdaAPI.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "scenes/MapCatalogTestScene.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::ServerResponse;
using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;

const std::string MapText = R"({"tiles":[[0,1],[1,0]],"spawn":{"x":1,"y":2}})";

class MapCatalogEndToEndTest : public Testing::MapCatalogTestScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MapCatalogTestScene::SetUp());
        // An editor that records its launches.
        MapEditorNavigation::SetEditorLauncher([this] {
            ++editorLaunches;
            editorHost = Platform::Engine::GameObject::Create("MapEditorHost");
            return editorHost;
        });
    }

    std::string Publish(const std::string& title, int gems = 0) { return PublishMap(title, MapText, gems, 0, ""); }

    void Expect(const Platform::Async::Task<ServerResponse>& request, const char* what) {
        const ServerResponse reply = replies.Wait(request);
        EXPECT_TRUE(reply.IsSuccess()) << what << ": " << reply.ErrorMessage();
    }

    static std::vector<std::string> Reversed(std::vector<std::string> ids) {
        return {ids.rbegin(), ids.rend()};
    }

    int editorLaunches = 0;
    Platform::Engine::GameObject* editorHost = nullptr;
};

TEST_F(MapCatalogEndToEndTest, TheCatalogListsTheServersMapsPageByPageAndTheEditorReturnsToIt) {
    SignUp("Alice");
    std::vector<std::string> alices;
    for (int i = 0; i < 5; ++i) {
        alices.push_back(Publish("Alice " + std::to_string(i)));
    }
    const std::string paid = Publish("Alice Gold", 5);
    alices.push_back(paid);

    SignUp("Bob");
    std::vector<std::string> bobs;
    for (int i = 0; i < 5; ++i) {
        bobs.push_back(Publish("Bob " + std::to_string(i)));
    }
    Expect(backend.Api().LikeMap(alices[1], true), "like");
    Expect(backend.Api().LikeMap(alices[3], true), "like");
    Expect(backend.Api().BuyMap(paid), "buy");
    MapDocument draft;
    const MapDraftStore::DraftInfo saved = MapDraftStore::SaveDraft(&draft, "Bob's Bakery");

    std::vector<std::string> newestFirst = Reversed(alices);
    const std::vector<std::string> bobsNewestFirst = Reversed(bobs);
    newestFirst.insert(newestFirst.begin(), bobsNewestFirst.begin(), bobsNewestFirst.end());

    // The menu's Create Map opens the catalog on New Map, a page of eight.
    ASSERT_NO_FATAL_FAILURE(OpenCatalog());
    CreateMapListScreen* catalog = Catalog();
    ASSERT_NE(catalog, nullptr) << "Create Map opens the catalog";
    EXPECT_EQ(catalog->RemoteRowIds(), std::vector<std::string>(newestFirst.begin(), newestFirst.begin() + 8));
    EXPECT_EQ(catalog->StatusText(), "Browse (New): 8 \xC2\xB7 more available");
    // Scrolling down to the footer asks for the next page by itself (the list
    // loads more near its end), so the player never has to press Load More.
    catalog->ListScroll()->SetScrollOffset({0.0f, 1.0e6f});
    Settle(0.1f);
    ASSERT_TRUE(replies.WaitFor([&] { return !catalog->ListLoading(); })) << "the next page arrives";
    Settle(0.1f);
    EXPECT_FALSE(Platform::UI::UiDriver::IsShown("LoadMore")) << "no page is left to load";
    EXPECT_EQ(catalog->RemoteRowIds(), newestFirst) << "the second page follows, newest first";
    EXPECT_EQ(catalog->StatusText(), "Browse (New): 11");
    EXPECT_EQ(catalog->RemoteRow(paid)->Price->Text(), "OWNED") << "bought through the backend client";

    Press("TopMap");
    const std::vector<std::string> top = catalog->RemoteRowIds();
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(top.begin(), top.begin() + 2),
              (std::vector<std::string>{alices[3], alices[1]}))
        << "the liked maps lead Top, the newer first between equals";

    Press("Like");
    EXPECT_EQ(catalog->RemoteRowIds(), (std::vector<std::string>{alices[3], alices[1]}));

    Press("MyMap");
    EXPECT_EQ(catalog->RemoteRowIds(), std::vector<std::string>{paid}) << "My Map opens on Owned";
    Press("Filter_Created");
    EXPECT_EQ(catalog->RemoteRowIds(), bobsNewestFirst);
    for (const std::string& id : bobs) {
        const CreateMapListScreen::RemoteRowView* row = catalog->RemoteRow(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_NE(row->Root->Q("Btn_Edit"), nullptr) << id;
        EXPECT_NE(row->Root->Q("Btn_Delete"), nullptr) << id;
        EXPECT_EQ(row->Price->Text(), "OWNED") << id;
    }
    Press("Filter_Drafts");
    ASSERT_EQ(catalog->Rows().size(), 1u);
    EXPECT_EQ(catalog->Rows().front()->Name(), "Draft_" + saved.id);
    EXPECT_EQ(catalog->StatusText(), "1 local draft(s)");

    // Create My Map opens the editor; its Back returns to the catalog.
    ASSERT_EQ(Click("CreateMyMap"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(editorLaunches, 1);
    EXPECT_TRUE(MapFlowSession::IsEditorCreateSession());
    Settle(0.1f);
    EXPECT_EQ(manager->CurrentScreen(), nullptr) << "the editor has the stage";

    MapEditorNavigation::LeaveEditorForCatalog(editorHost, nullptr);
    ASSERT_EQ(LoadTarget(), "MainMenu");
    ASSERT_TRUE(replies.WaitFor([this] { return Catalog() != nullptr && !Catalog()->ListLoading(); }));
    EXPECT_FALSE(MapEditorNavigation::PendingOpenCreateMapList) << "the menu scene's start took the request";
    EXPECT_FALSE(MapFlowSession::IsEditorSession());
    EXPECT_EQ(Catalog()->RemoteRowIds().size(), 8u) << "back on New Map, first page";
}

}  // namespace
}  // namespace HN::UI::Screens
