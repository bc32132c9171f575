/*
 * Drives the map catalog screen through its tabs, paging, owned-map cache, user changes and ways
 * of leaving, with a fake source in place of the backend. A test either sets source->answer before
 * opening, so that requests are answered at once, or leaves it unset and completes the entries in
 * source->pending by hand to decide when a reply arrives. Opening the catalog asks for the owned
 * maps first and for the page of rows after that reply, so request counts and positions in the
 * tests start with an owned request. Settle gives the screen time to act on replies before rows,
 * footer, status line and recorded requests are compared.
 */
#include "ui/screens/maps/catalog/CreateMapListScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "gameplay/maps/MapDocument.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/ScrollView.h"
#include "ui/screens/maps/catalog/CatalogTestScene.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {
namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Tab = CreateMapListTab;

class CreateMapListScreenTest : public Testing::CatalogTestScene {
protected:
    // Rows() also holds the empty label and the load-more footer, so this finds those as well as
    // map rows. It returns null when no row has the name, which tests use to prove that one is
    // absent.
    static Doc::Element* RowNamed(const CreateMapListScreen& screen, const std::string& name) {
        for (Doc::Element* row : screen.Rows()) {
            if (row->Name() == name) {
                return row;
            }
        }
        return nullptr;
    }
    // The cast relies on the row named Empty being a label. The fallback text makes a missing
    // label show up as a readable mismatch instead of a crash.
    static std::string EmptyText(const CreateMapListScreen& screen) {
        Doc::Element* empty = RowNamed(screen, "Empty");
        return empty != nullptr ? static_cast<Doc::Label*>(empty)->Text() : std::string("<no empty label>");
    }
    // A missing element counts as inactive, so a false result proves both that the choice exists
    // and that it is active.
    static bool Inactive(const std::string& name) {
        Doc::Element* element = Platform::UI::UiDriver::FindElement(name);
        return element == nullptr || element->ClassListContains("inactive-choice");
    }
    // Answers every list with pages of eight, four pages in all; owned maps none.
    void AnswerFourPages() {
        source->answer = [](const Testing::FakeCatalogSource::Request& request) {
            if (request.kind == "owned") {
                return Ok({{"owned_ids", Json::array()}, {"maps", Json::array()}});
            }
            // A request without a cursor is the first page and starts at 0. Offsets 0, 8 and 16
            // report more to come; offset 24 does not, because 24 + 8 reaches 32.
            const int offset = request.lastKey.is_object() ? request.lastKey.value("offset", 0) : 0;
            return Ok(Page("m", offset, 8, offset + 8 < 32));
        };
    }
    int mainMenuShows = 0;
    // The builder captures this fixture and is registered statically, so it must not outlive the
    // test; TearDown removes it.
    void CountMainMenuShows() {
        UIManager::SetMainMenuBuilder([this](Platform::UI::Canvas::RectTransform& parent) {
            ++mainMenuShows;
            return &HNUIFactory::CreateRect("MainMenuStandIn", &parent)->GetGameObject();
        });
    }
    void TearDown() override {
        // Cleared before the base class tears down its scene, so nothing there can call into a
        // fixture that is going away. It is harmless in tests that set no builder.
        UIManager::SetMainMenuBuilder(nullptr);
        CatalogTestScene::TearDown();
    }
};

TEST_F(CreateMapListScreenTest, OpensOnNewMapWithTodayReadyForTopAndMyMapAlwaysShowsOwned) {
    AnswerFourPages();
    CreateMapListScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TabState().tab, Tab::Browse);
    EXPECT_FALSE(screen->TabState().browseTop);
    EXPECT_EQ(source->Kinds(), (std::vector<std::string>{"owned", "new"})) << "owned marks come before the rows";
    // The owned list is asked for in a batch of 50, while a page of rows is 8.
    EXPECT_EQ(source->requests[0].limit, 50);
    EXPECT_EQ(source->requests[1].limit, 8);
    EXPECT_FALSE(Inactive("NewMap"));
    EXPECT_TRUE(Inactive("TopMap"));
    EXPECT_FALSE(Inactive("Filter_Today")) << "Today is preselected for Top Map";
    EXPECT_FALSE(Shown("TopMapFilterGroup"));
    EXPECT_EQ(screen->StatusText(), "Browse (New): 8 \xC2\xB7 more available");

    ASSERT_EQ(Click("MyMap"), Platform::UI::UiLayer::Document);
    Settle(0.1f);
    EXPECT_EQ(screen->TabState().tab, Tab::Owned);
    EXPECT_FALSE(Inactive("MyMap"));
    EXPECT_FALSE(Inactive("Filter_Owned"));
    // Picks another filter, goes to a different tab and comes back, so that a remembered filter
    // would show itself.
    Click("Filter_Created");
    Settle(0.1f);
    EXPECT_EQ(screen->TabState().tab, Tab::MyMaps);
    EXPECT_EQ(source->requests.back().kind, "created");
    Click("Like");
    Settle(0.1f);
    Click("MyMap");
    Settle(0.1f);
    EXPECT_EQ(screen->TabState().tab, Tab::Owned) << "whatever filter was picked before";
    EXPECT_FALSE(Inactive("Filter_Owned"));
    EXPECT_TRUE(Inactive("Filter_Created"));

    Click("NewMap");
    Settle(0.1f);
    // Called with New Map active and the period group hidden. Index 3 is sent to the source as the
    // period "all".
    screen->PickTopFilter(3);
    Settle(0.1f);
    EXPECT_EQ(screen->TabState().tab, Tab::Browse);
    EXPECT_TRUE(screen->TabState().browseTop) << "a period while New Map is active switches to Top Map";
    EXPECT_EQ(source->requests.back().kind, "top");
    EXPECT_EQ(source->requests.back().period, "all");
    EXPECT_FALSE(Inactive("TopMap"));
    EXPECT_TRUE(Shown("TopMapFilterGroup"));
}

TEST_F(CreateMapListScreenTest, DraftsListTheStoreNewestFirstAndZeroDraftsSayHowToStart) {
    CreateMapListScreen* screen = Open();
    // Index 2 is the Drafts filter. Nothing has been saved yet, so this is the empty case.
    screen->PickMyMapFilter(2);
    EXPECT_EQ(EmptyText(*screen),
              "No local drafts yet.\nTap Create My Map to start building.\n(My Map \xE2\x86\x92 Drafts)");
    EXPECT_EQ(screen->StatusText(), "0 local draft(s)");

    MapDocument first;
    const MapDraftStore::DraftInfo older = MapDraftStore::SaveDraft(&first, "Old Kitchen");
    MapDocument second;
    const MapDraftStore::DraftInfo newer = MapDraftStore::SaveDraft(&second, "");
    // Publishing does not take the draft off the local list; the count below stays at 2 and only
    // the Meta text changes.
    MapDraftStore::MarkPublished(newer.id, "pub-7");
    // The drafts went into the store while the list was already open, so the list is built again
    // before it is read.
    screen->Refresh();
    EXPECT_EQ(screen->StatusText(), "2 local draft(s)");
    Doc::Element* oldRow = RowNamed(*screen, "Draft_" + older.id);
    Doc::Element* newRow = RowNamed(*screen, "Draft_" + newer.id);
    ASSERT_NE(oldRow, nullptr);
    ASSERT_NE(newRow, nullptr);
    EXPECT_EQ(oldRow->Q<Doc::Label>("Title")->Text(), "Old Kitchen");
    EXPECT_EQ(oldRow->Q<Doc::Label>("Meta")->Text(), "Draft");
    EXPECT_EQ(newRow->Q<Doc::Label>("Meta")->Text(), "Published (pub-7)");
    // A draft row offers all four actions; each is looked up inside the row, since other rows use
    // the same button names.
    for (const char* action : {"Btn_Edit", "Btn_Preview", "Btn_Play", "Btn_Delete"}) {
        EXPECT_NE(oldRow->Q(action), nullptr) << action;
    }
    EXPECT_TRUE(oldRow->Q("Btn_Delete")->ClassListContains("danger"));
}

TEST_F(CreateMapListScreenTest, TheFourthPageEvictsTheTopRowsAndOffersTheFirstMapsAgain) {
    AnswerFourPages();
    CreateMapListScreen* screen = Open();
    // Opening brought the first page, so two more make 24 rows, which is exactly the limit, and
    // nothing is evicted yet.
    for (int page = 0; page < 2; ++page) {
        screen->LoadMore();
        Settle(0.05f);
    }
    EXPECT_EQ(screen->RemoteRowIds().size(), 24u);
    EXPECT_FALSE(screen->HasEvictedRows());
    Doc::Element* footer = RowNamed(*screen, "LoadMoreRow");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->Q("FirstMaps"), nullptr);
    EXPECT_NE(footer->Q("LoadMore"), nullptr);

    // Scrolls down first, because at offset 0 there would be no room for the offset to fall when
    // rows above the view go.
    screen->ListScroll()->SetScrollOffset({0.0f, 2000.0f});
    const float before = screen->ListScroll()->ScrollOffset().y;
    screen->LoadMore();
    Settle(0.05f);
    // The fourth page brings the total to 32, eight over the limit, so m0 to m7 are dropped and m8
    // to m31 stay.
    const std::vector<std::string> ids = screen->RemoteRowIds();
    ASSERT_EQ(ids.size(), 24u) << "at most 24 remote rows stay resident";
    EXPECT_EQ(ids.front(), "m8") << "the oldest eight went from the top";
    EXPECT_EQ(ids.back(), "m31");
    EXPECT_EQ(screen->RemoteRow("m0"), nullptr);
    EXPECT_EQ(screen->ListedCount(), 32) << "evicted rows still count";
    EXPECT_TRUE(screen->HasEvictedRows());
    EXPECT_LT(screen->ListScroll()->ScrollOffset().y, before) << "the view follows the rows that stay";
    // Looked up again because loading a page may have replaced the footer element found earlier.
    footer = RowNamed(*screen, "LoadMoreRow");
    ASSERT_NE(footer, nullptr);
    EXPECT_NE(footer->Q("FirstMaps"), nullptr);
    EXPECT_EQ(footer->Q("LoadMore"), nullptr) << "the last page removes Load More";
    EXPECT_EQ(screen->StatusText(), "Browse (New): 32");

    // The footer sits below the rows: the player scrolls down to it before pressing it.
    screen->ListScroll()->SetScrollOffset({0.0f, 1.0e6f});
    Settle(0.05f);
    Click("FirstMaps");
    Settle(0.05f);
    // First Maps starts the list over from the first page, which also clears the evicted state.
    EXPECT_EQ(screen->RemoteRowIds().front(), "m0");
    EXPECT_FALSE(screen->HasEvictedRows());
}

TEST_F(CreateMapListScreenTest, ARepeatedIdAddsNoRowAndALastPageWithoutEvictionsDropsTheFooter) {
    // The second page overlaps the first by two ids: 8 rows plus 4 records minus m6 and m7 gives
    // 10.
    source->answer = [](const Testing::FakeCatalogSource::Request& request) {
        if (request.kind == "owned") {
            return Ok(Json::object());
        }
        // A request without a cursor is the first page; any later one gets the overlapping last
        // page.
        if (!request.lastKey.is_object()) {
            return Ok(Page("m", 0, 8, true));
        }
        return Ok(Page("m", 6, 4, false));  // m6 and m7 again, then m8, m9
    };
    CreateMapListScreen* screen = Open();
    screen->LoadMore();
    Settle(0.05f);
    const std::vector<std::string> ids = screen->RemoteRowIds();
    EXPECT_EQ(ids.size(), 10u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "m7"), 1);
    EXPECT_EQ(screen->ListedCount(), 10) << "a repeated id raises no count";
    EXPECT_EQ(RowNamed(*screen, "LoadMoreRow"), nullptr);
    screen->LoadMore();
    Settle(0.05f);
    // The three requests are the owned list and two pages; the last LoadMore call sent nothing.
    EXPECT_EQ(source->requests.size(), 3u) << "no cursor, no further page";
}

TEST_F(CreateMapListScreenTest, EachTabSaysWhenItIsOfflineEmptyOrFailing) {
    // One entry per list: how to open it, then the label and status line expected when it is
    // offline, empty and failing.
    struct TabCase {
        const char* name;
        std::function<void(CreateMapListScreen&)> open;
        const char* offlineLabel;
        const char* offlineStatus;
        const char* emptyLabel;
        const char* emptyStatus;
        const char* errorLabel;
        const char* errorStatus;
    };
    // SelectTab with MyMaps opens the owned list, just as pressing My Map does; the created list
    // is reached through filter index 1.
    const TabCase cases[] = {
        {"New", [](CreateMapListScreen& s) { s.SelectBrowseTab(false); },
         "Browse unavailable (offline).\nConnect and reopen New Map / Top Map.", "Browse: offline",
         "No community maps found yet.", "Browse (New): 0", "Browse error:\nboom", "Browse: boom"},
        {"Top", [](CreateMapListScreen& s) { s.SelectBrowseTab(true); },
         "Browse unavailable (offline).\nConnect and reopen New Map / Top Map.", "Browse: offline",
         "No community maps found yet.", "Browse (Top): 0", "Browse error:\nboom", "Browse: boom"},
        {"Liked", [](CreateMapListScreen& s) { s.SelectTab(Tab::Liked); },
         "Liked maps unavailable (offline).\nSign in, then reopen Like.", "Liked: offline",
         "No liked maps yet.\nBrowse community maps and tap Like.", "Liked: 0", "Liked error:\nboom", "Liked: boom"},
        {"Created", [](CreateMapListScreen& s) { s.PickMyMapFilter(1); },
         "Created maps unavailable (offline \xE2\x80\x94 LambdaAPI null).\nSign in, then reopen My Map.",
         "Created maps: offline", "No created maps yet.\nCreate a map and Publish from the editor.",
         "Created maps: 0", "Created maps error:\nboom", "Created maps: boom"},
        {"Owned", [](CreateMapListScreen& s) { s.SelectTab(Tab::MyMaps); },
         "Owned maps unavailable (offline).\nSign in, then reopen My Map.", "Owned maps: offline",
         "No owned maps yet.\nBuy a community map, then it will appear here.", "Owned maps: 0",
         "Owned maps error:\nboom", "Owned maps: boom"},
    };
    // No backend client and no source: every list says it is offline.
    Platform::Engine::GameObject* offlineRoot = CreateMapListScreen::BuildWithSource(*manager->ScreenRoot(), nullptr);
    manager->ShowScreen(offlineRoot);
    CreateMapListScreen* offline = offlineRoot->GetComponent<CreateMapListScreen>();
    for (const TabCase& c : cases) {
        // The counter keeps growing over the cases, so each one is compared with its own starting
        // value. A screen that remembered being offline and stopped trying would fail here.
        const int attemptsBefore = offline->CatalogNetworkFallbackCalls();
        c.open(*offline);
        Settle(0.05f);
        EXPECT_EQ(EmptyText(*offline), c.offlineLabel) << c.name;
        EXPECT_EQ(offline->StatusText(), c.offlineStatus) << c.name;
        EXPECT_GT(offline->CatalogNetworkFallbackCalls(), attemptsBefore) << c.name << ": every attempt looks again";
    }

    CreateMapListScreen* screen = Open();
    // Both rounds use the same screen, so each error label has to replace the empty label left by
    // the round before.
    for (const bool failing : {false, true}) {
        // The flag is captured by value because the source keeps this function after the loop
        // iteration that made it.
        source->answer = [failing](const Testing::FakeCatalogSource::Request& request) {
            if (failing) {
                return Error("boom");
            }
            // The owned list is answered with ids and records, the other lists with records only;
            // both shapes are empty here.
            return Ok(request.kind == "owned" ? Json{{"owned_ids", Json::array()}, {"maps", Json::array()}}
                                              : Json{{"maps", Json::array()}});
        };
        for (const TabCase& c : cases) {
            c.open(*screen);
            Settle(0.05f);
            EXPECT_EQ(EmptyText(*screen), failing ? c.errorLabel : c.emptyLabel) << c.name;
            EXPECT_EQ(screen->StatusText(), failing ? c.errorStatus : c.emptyStatus) << c.name;
        }
    }
}

TEST_F(CreateMapListScreenTest, ALoadMoreErrorKeepsTheRowsAndOnlyTellsTheStatusLine) {
    source->answer = [](const Testing::FakeCatalogSource::Request& request) {
        if (request.kind == "owned") {
            return Ok(Json::object());
        }
        // Only the first page succeeds. Every request that carries a cursor fails, so the error
        // can come only from loading more.
        return request.lastKey.is_object() ? Error("timeout") : Ok(Page("m", 0, 8, true));
    };
    CreateMapListScreen* screen = Open();
    screen->LoadMore();
    Settle(0.05f);
    EXPECT_EQ(screen->RemoteRowIds().size(), 8u);
    EXPECT_EQ(screen->StatusText(), "Browse load-more error: timeout");
    EXPECT_NE(RowNamed(*screen, "LoadMoreRow"), nullptr) << "the cursor stays, so the player can try again";
}

TEST_F(CreateMapListScreenTest, OwnedMapsFromTheWholeIdListAreMarkedOwnedOnTheRows) {
    // The reply lists 60 ids but carries records for only m0 to m7, while the rows shown are m50
    // to m57. A screen that read only the records would mark none of them.
    source->answer = [](const Testing::FakeCatalogSource::Request& request) {
        if (request.kind == "owned") {
            Json ids = Json::array();
            for (int i = 0; i < 60; ++i) {
                ids.push_back("m" + std::to_string(i));
            }
            return Ok({{"owned_ids", ids}, {"maps", Page("m", 0, 8, false)["maps"]}});
        }
        Json page = Page("m", 50, 8, false);
        for (Json& map : page["maps"]) {
            // Gives the rows a real price, so the text OWNED cannot be mistaken for the label of a
            // free map.
            map["priceGems"] = 5;
            map["isFree"] = false;
        }
        return Ok(page);
    };
    CreateMapListScreen* screen = Open();
    EXPECT_EQ(screen->OwnedMapIds().size(), 60u) << "every id is read, beyond the first 50 records";
    EXPECT_TRUE(screen->OwnedMapsValid());
    // m57 is past position 50 in the id list and has no record in the owned reply, so its mark can
    // come only from the full list.
    const CreateMapListScreen::RemoteRowView* row = screen->RemoteRow("m57");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsOwned);
    EXPECT_EQ(row->Price->Text(), "OWNED");
}

TEST_F(CreateMapListScreenTest, TheOwnedListArrivesOnceAndIsRevealedEightAtATime) {
    source->answer = [](const Testing::FakeCatalogSource::Request& request) {
        if (request.kind != "owned") {
            return Ok(Json::object());
        }
        // Eleven records arrive in one reply, enough for one full step of eight and a rest of
        // three.
        Json maps = Page("o", 0, 11, false)["maps"];
        // Puts a map document on the first record, to check that it is removed before the record
        // is kept on a row.
        maps[0]["mapJson"] = "{}";
        return Ok({{"owned_ids", Json::array()}, {"maps", maps}});
    };
    CreateMapListScreen* screen = Open();
    screen->SelectTab(Tab::MyMaps);
    EXPECT_EQ(screen->RemoteRowIds().size(), 8u);
    EXPECT_EQ(screen->StatusText(), "Owned maps: 8 \xC2\xB7 more available");
    EXPECT_FALSE(screen->RemoteRow("o0")->Raw.contains("mapJson")) << "no map document is kept on a row";
    // The id list in the reply is empty, so these ids were taken from the records, including the
    // three that have no row yet.
    EXPECT_EQ(screen->OwnedMapIds().size(), 11u) << "the listed maps are owned";
    const std::size_t requestsBefore = source->requests.size();
    // Reveals the remaining three from the reply already held, which is why the rows are complete
    // without waiting for a frame.
    screen->LoadMore();
    EXPECT_EQ(screen->RemoteRowIds().size(), 11u);
    EXPECT_EQ(source->requests.size(), requestsBefore) << "revealed from the one reply";
    EXPECT_EQ(screen->StatusText(), "Owned maps: 11");
    EXPECT_EQ(RowNamed(*screen, "LoadMoreRow"), nullptr);
    EXPECT_TRUE(screen->RemoteRow("o3")->IsOwned);
}

TEST_F(CreateMapListScreenTest, ARefreshForAnOlderListAppliesNothingAndOneForNoListAlwaysDoes) {
    CreateMapListScreen* screen = Open();
    ASSERT_EQ(source->pending.size(), 1u) << "the first list waits for the owned maps";
    // No answer is set in this test, so both owned requests stay open and can be completed after
    // the list has moved on.
    const int firstGeneration = screen->RefreshGeneration();
    screen->Refresh();
    ASSERT_EQ(source->pending.size(), 2u);
    EXPECT_EQ(screen->RefreshGeneration(), firstGeneration + 1);

    // This reply belongs to the first list, which the Refresh above has replaced, so its id must
    // not reach the cache.
    source->pending.front().reply.TrySetResult(Ok({{"owned_ids", {"stale"}}}));
    Settle(0.05f);
    EXPECT_TRUE(screen->OwnedMapIds().empty());
    EXPECT_FALSE(screen->OwnedMapsLoaded()) << "a refresh for an older list does not mark the cache loaded";
    EXPECT_EQ(source->requests.size(), 2u) << "and no page was asked for it";

    (void)screen->RefreshOwnedMapsCacheAsync(-1);
    // Moves the list on once more while the -1 refresh is open, so a plain comparison with the
    // current generation would reject its reply.
    screen->Refresh();
    // Completed entries stay in the queue: 0 and 1 are the two list refreshes, 2 is the -1 refresh
    // and 3 the one sent by the last Refresh.
    Testing::FakeCatalogSource::Pending& playCheck = source->pending[2];
    ASSERT_EQ(playCheck.request.kind, "owned");
    playCheck.reply.TrySetResult(Ok({{"owned_ids", {"p"}}}));
    Settle(0.05f);
    EXPECT_TRUE(screen->OwnedMapsLoaded()) << "a refresh of no list always marks the cache loaded";
    EXPECT_EQ(screen->OwnedMapIds().count("p"), 1u);
}

TEST_F(CreateMapListScreenTest, ANewSignedInUserClearsTheCachesAndTheMapsBoughtHere) {
    // The user id is read when a request arrives, so the same function serves a to the first user
    // and b to the next.
    source->answer = [this](const Testing::FakeCatalogSource::Request& request) {
        if (request.kind == "owned") {
            return Ok({{"owned_ids", {source->uid == "uid-1" ? "a" : "b"}}});
        }
        return Ok(Page("m", 0, 2, false));
    };
    CreateMapListScreen* screen = Open();
    EXPECT_EQ(screen->PlayGeneration(), 0) << "the first user seen bumps nothing";
    EXPECT_EQ(screen->OwnedMapIds().count("a"), 1u);
    // m1 is in neither owned reply, so only the record of purchases made here could unlock it.
    screen->RecordPurchase("m1");
    EXPECT_TRUE(screen->RemoteRow("m0") != nullptr);

    source->uid = "uid-2";
    // The changed user is noticed when the list is loaded again, and the caches are cleared and
    // then filled from the new user's reply.
    screen->Refresh();
    Settle(0.05f);
    EXPECT_FALSE(screen->WasPurchasedHere("m1")) << "one player's purchases never unlock a map for the next";
    EXPECT_EQ(screen->OwnedMapIds().count("a"), 0u);
    EXPECT_EQ(screen->OwnedMapIds().count("b"), 1u);
    EXPECT_EQ(screen->PlayGeneration(), 1) << "the running play of the last user is dropped";
}

TEST_F(CreateMapListScreenTest, AUserChangeWhileTheOwnedPageLoadsDropsTheReply) {
    CreateMapListScreen* screen = Open();
    // Completes the opening owned refresh, which lets the screen ask for its page. Each answered
    // entry is popped so that front is the next open request.
    source->pending.front().reply.TrySetResult(Ok(Json::object()));
    Settle(0.05f);
    source->pending.pop_front();
    ASSERT_EQ(source->pending.size(), 1u);
    source->pending.front().reply.TrySetResult(Ok({{"maps", Json::array()}}));
    Settle(0.05f);
    source->pending.pop_front();
    // With the opening requests out of the way, the single pending entry is the owned list asked
    // for by this tab.
    screen->SelectTab(Tab::MyMaps);
    ASSERT_EQ(source->pending.size(), 1u);
    // The user changes after the request was sent and before it is answered, so the reply
    // describes the former user's maps.
    source->uid = "uid-2";
    source->pending.front().reply.TrySetResult(Ok({{"owned_ids", {"a"}}, {"maps", Page("m", 0, 3, false)["maps"]}}));
    Settle(0.05f);
    EXPECT_TRUE(screen->RemoteRowIds().empty()) << "rows of the former user are not shown";
    EXPECT_TRUE(screen->OwnedMapIds().empty());
    EXPECT_FALSE(screen->OwnedMapsValid());
    // Dropping the reply must still end the loading state, or the list would go on waiting for an
    // answer that has already come.
    EXPECT_FALSE(screen->ListLoading());
}

TEST_F(CreateMapListScreenTest, TwoCancelsInOneFrameLeaveOnceAndNothingLeavesWhileCovered) {
    CountMainMenuShows();
    Platform::Input::InputSystem input{runtime};
    CreateMapListScreen* screen = Open();
    screen->SetScreenCovered(true);
    // A cancel can come in two ways, as an Escape press on the keyboard device and as a navigation
    // cancel from the panel. Both are tried while the screen is covered, and neither may leave it.
    input.GetKeyboard().Press(Platform::Input::Key::Escape);
    Frame();
    input.GetKeyboard().Release(Platform::Input::Key::Escape);
    screen->ToolkitRoot()->GetPanel()->NavigationCancel();
    Settle(0.1f);
    EXPECT_EQ(mainMenuShows, 0) << "a popup covers the catalog";
    EXPECT_TRUE(screen->IsScreenAlive());

    screen->SetScreenCovered(false);
    // Starts an editor session, so the check at the end can show that leaving the catalog closed
    // it.
    MapFlowSession::BeginEditorCreateNew();
    // Both cancels arrive before the next frame, so if each one left on its own the main menu
    // would be shown twice.
    input.GetKeyboard().Press(Platform::Input::Key::Escape);
    screen->ToolkitRoot()->GetPanel()->NavigationCancel();
    Frame();
    input.GetKeyboard().Release(Platform::Input::Key::Escape);
    EXPECT_EQ(mainMenuShows, 1);
    EXPECT_FALSE(MapFlowSession::IsEditorSession()) << "Back ends the map flow";
}

TEST_F(CreateMapListScreenTest, ACancelWithThePlayByIdDialogOpenClosesOnlyTheDialog) {
    CountMainMenuShows();
    Platform::Input::InputSystem input{runtime};
    input.SetGamepadPresent(true);
    CreateMapListScreen* screen = Open();
    // Holds the button for one frame and lets it go for another, so that the next tap counts as a
    // new press.
    const auto tap = [this](Platform::Input::ButtonControl& button) {
        button.Press();
        Frame();
        button.Release();
        Frame();
    };
    struct Case {
        const char* name;
        std::function<void()> cancel;
    };
    // The three cancels take different routes: the keyboard device, the gamepad's east button, and
    // a key event sent straight to the panel, as a focused text field would receive it.
    const Case cases[] = {
        {"Escape", [&] { tap(input.GetKeyboard()[Platform::Input::Key::Escape]); }},
        {"the gamepad's Back", [&] { tap(input.GetGamepad().ButtonEast()); }},
        {"Escape in the id field",
         [&] {
             screen->ToolkitRoot()->GetPanel()->KeyDown(Doc::KeyCode::Escape);
             Frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Click("PlayByIdButton"), Platform::UI::UiLayer::Document);
        Settle(0.1f);
        ASSERT_TRUE(Shown(CreateMapListScreen::PlayByIdPanelName));
        c.cancel();
        Settle(0.1f);
        EXPECT_FALSE(Shown(CreateMapListScreen::PlayByIdPanelName));
        EXPECT_TRUE(screen->IsScreenAlive());
        EXPECT_EQ(mainMenuShows, 0) << "the catalog is still shown";
    }
    // The same Escape tap as in the first case now leaves the catalog, so it was the open dialog
    // that kept the earlier cancels from doing so.
    tap(input.GetKeyboard()[Platform::Input::Key::Escape]);
    EXPECT_EQ(mainMenuShows, 1) << "with no dialog open, a cancel leaves the catalog";
}

TEST_F(CreateMapListScreenTest, ALateReplyAfterTheCatalogWasLeftChangesNothing) {
    CountMainMenuShows();
    CreateMapListScreen* screen = Open();
    ASSERT_EQ(source->pending.size(), 1u);
    // Leaves while the owned request is still open. The screen pointer is not used after this;
    // only the fixture's counter and the source's request list are read.
    screen->OnBack();
    source->pending.front().reply.TrySetResult(Ok({{"owned_ids", {"late"}}}));
    Settle(0.1f);
    EXPECT_EQ(mainMenuShows, 1);
    EXPECT_EQ(source->requests.size(), 1u) << "no page is asked for a gone catalog";
}

}  // namespace
}  // namespace HN::UI::Screens
