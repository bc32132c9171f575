// The catalog's row actions through the UI driver over a backend client on
// an HTTP fake: likes and their rollback, edit, delete, the version question,
// View into the read-only editor with its loading overlay, and the creator
// summary button.

#include <gtest/gtest.h>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapFlowSession.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/maps/CreatorPulsePopup.h"
#include "ui/screens/maps/catalog/CatalogActionsTestScene.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Platform::UI::UiDriver;
using Tab = CreateMapListTab;

// Drives the map catalog's row actions by clicking named elements, over an HTTP fake whose replies
// can be held back, so a test can look at the screen between request and answer. OpenWith lists
// JSON records, Select opens one in the preview column, Click starts an action, and a Settle
// follows before the results are read. The fixture adds readers for row counts, tint and popup
// text, and a builder for records of the user's own maps. Counters such as editorOpens and
// http.Count run on within a test, so a later step expects the total so far.
class CreateMapListScreenActionsTest : public Testing::CatalogActionsTestScene {
protected:
    void TearDown() override {
        // Statics outlive a single test, so the popup's are reset here, ahead of the base
        // teardown, to keep one test's popup state out of the next.
        CreatorPulsePopup::ResetStatics();
        CatalogActionsTestScene::TearDown();
    }
    // A missing element reads as disabled. An expected false therefore also holds when the button
    // is gone, while an expected true proves that it exists as well.
    static bool Enabled(const std::string& name) {
        Doc::Element* element = UiDriver::FindElement(name);
        return element != nullptr && element->EnabledSelf();
    }
    // Reads the label on the row, not the record behind it, so the tests can tell the shown count
    // from the stored one. A missing row gives a marker text that fails the comparison legibly
    // instead of dereferencing null.
    static std::string LikesOf(const CreateMapListScreen& screen, const std::string& id) {
        const CreateMapListScreen::RemoteRowView* row = screen.RemoteRow(id);
        return row != nullptr ? row->Likes->Text() : std::string("<no row>");
    }
    // Nothing is checked for null here: a row must be selected first, so that PreviewLike exists
    // with an image inside it.
    static Platform::Engine::Color LikeTint() {
        return UiDriver::FindElement("PreviewLike")->Q<Doc::Image>()->Tint();
    }
    // The cast relies on the name: an element called "Empty" among the rows has to be a Label. The
    // marker text is returned when no such row is listed.
    static std::string EmptyText(const CreateMapListScreen& screen) {
        for (Doc::Element* row : screen.Rows()) {
            if (row->Name() == "Empty") {
                return static_cast<Doc::Label*>(row)->Text();
            }
        }
        return "<no empty label>";
    }
    static std::string MessageOf(const ConfirmPopup* popup) {
        return popup != nullptr && popup->MessageLabel ? popup->MessageLabel->text : std::string("<no popup>");
    }
    // The creator id makes the record the user's own, which EditCore demands before it goes on.
    // inlineDocument picks its branch: with mapJson the map comes from the record, without it a
    // download is started.
    Json OwnMap(const std::string& id, bool inlineDocument) {
        Json map = MapRecord(id);
        map["creatorUserId"] = "uid-1";
        if (inlineDocument) {
            map["mapJson"] = AuthoredKitchenMapJson();
        }
        return map;
    }
    // A failing ASSERT leaves only this helper, not the test that called it; the test's own
    // expectations still run.
    void PressLike() {
        ASSERT_EQ(Click("PreviewLike"), Platform::UI::UiLayer::Document);
        Settle(0.05f);
    }
};

TEST_F(CreateMapListScreenActionsTest, ALikeShowsAtOnceAndTheRepliedCountIsWrittenIntoTheRecord) {
    CreateMapListScreen* screen = OpenWith(Json::array({MapRecord("m1", 4, false)}));
    Select("m1");
    // The reply is held until Release, so the checks up to there see the provisional state: 4
    // likes shown as 5, the liked tint, and a disabled button.
    http.Hold("likeMap");
    PressLike();
    EXPECT_EQ(LikesOf(*screen, "m1"), "5") << "shown before the backend answers";
    EXPECT_EQ(LikeTint(), CreateMapListScreen::LikedTint);
    EXPECT_FALSE(Enabled("PreviewLike"));
    EXPECT_TRUE(screen->IsLikeInFlight("m1"));
    EXPECT_EQ(http.sent.back().params.value("mapId", ""), "m1");
    EXPECT_EQ(http.sent.back().params.value("like", false), true);

    // The button is disabled by now, so the handler is called directly to reach its own guard. It
    // gets the count and state from before the first like, 4 and not liked, and the request count
    // staying at 1 proves that nothing more was sent.
    Platform::Async::Task<void> second = screen->OnLikeRemoteAsync("m1", screen->PreviewRaw(), true, 4, false);
    Settle(0.05f);
    EXPECT_EQ(screen->StatusText(), "Like already in progress\xE2\x80\xA6");
    EXPECT_EQ(http.Count("likeMap"), 1);

    // The reply says 7 where the row shows 5, so the checks below can tell the backend's count
    // from the provisional one. It spells the key likes_count, while other tests reply with
    // likesCount; both are read.
    http.Release("likeMap", 200, R"({"likes_count":7})");
    Settle(0.05f);
    EXPECT_EQ(LikesOf(*screen, "m1"), "7");
    const Json& record = screen->RemoteRow("m1")->Raw;
    EXPECT_EQ(record.value("liked", false), true);
    EXPECT_EQ(record.value("likesCount", 0), 7);
    EXPECT_EQ(screen->PreviewRaw().value("likesCount", 0), 7);
    EXPECT_EQ(screen->StatusText(), "Liked m1 (7)");
    EXPECT_FALSE(screen->IsLikeInFlight("m1"));
    EXPECT_FALSE(Enabled("PreviewLike")) << "liked outside the Liked tab: no unlike here";
}

TEST_F(CreateMapListScreenActionsTest, UnlikingOnTheLikedTabRemovesTheRowsDownToTheEmptyText) {
    CreateMapListScreen* screen = OpenWith(Json::array({MapRecord("one", 1), MapRecord("none", 0)}), Tab::Liked);
    ASSERT_EQ(screen->RemoteRowIds().size(), 2u);
    Select("none");
    http.Hold("likeMap");
    PressLike();
    EXPECT_EQ(LikesOf(*screen, "none"), "0") << "a liked map at 0 stays at 0";
    // The fallback is the opposite of the expected value, so a request without the parameter fails
    // here too.
    EXPECT_EQ(http.sent.back().params.value("like", true), false);
    http.Release("likeMap", 200, R"({"likesCount":0})");
    Settle(0.05f);
    EXPECT_EQ(screen->RemoteRow("none"), nullptr);
    EXPECT_FALSE(screen->IsPreviewOpen()) << "the shown row went, and the column with it";
    EXPECT_EQ(screen->StatusText(), "Unliked none (0)");

    // The second map goes from 1 to 0 and is the last one, so its removal must also bring up the
    // empty text.
    Select("one");
    http.Hold("likeMap");
    PressLike();
    EXPECT_EQ(LikesOf(*screen, "one"), "0");
    http.Release("likeMap", 200, R"({"likesCount":0})");
    Settle(0.05f);
    EXPECT_TRUE(screen->RemoteRowIds().empty());
    EXPECT_EQ(screen->ListedCount(), 0);
    EXPECT_EQ(EmptyText(*screen), "No liked maps yet.\nBrowse community maps and tap Like.");
}

TEST_F(CreateMapListScreenActionsTest, AFailedOrStaleLikePutsTheCountAndTintBack) {
    CreateMapListScreen* screen = OpenWith(Json::array({MapRecord("m1", 4), MapRecord("m2", 2)}));
    // A refusal: count and tint back, the reason on the status line, Like on again.
    Select("m1");
    // The hold makes sure that the refusal arrives after the provisional count of 5 was applied,
    // so the 4 below is a real rollback and not a count that never changed.
    http.Hold("likeMap");
    PressLike();
    http.Release("likeMap", 500, R"({"message":"boom"})");
    Settle(0.05f);
    EXPECT_EQ(LikesOf(*screen, "m1"), "4");
    EXPECT_EQ(LikeTint(), Platform::Engine::Color::White());
    EXPECT_EQ(screen->StatusText(), "Like failed: boom");
    EXPECT_TRUE(Enabled("PreviewLike"));

    // Another row chosen meanwhile: the reply is dropped without a word.
    http.Hold("likeMap");
    PressLike();
    EXPECT_EQ(LikesOf(*screen, "m1"), "5");
    // Selecting m2 makes the pending like of m1 stale. The reply is a success with 5 likes, yet m1
    // returns to 4 and its record stays unliked, while the status line keeps the text that belongs
    // to m2.
    Select("m2");
    http.Release("likeMap", 200, R"({"likesCount":5})");
    Settle(0.05f);
    EXPECT_EQ(LikesOf(*screen, "m1"), "4");
    EXPECT_EQ(screen->RemoteRow("m1")->Raw.value("liked", true), false);
    EXPECT_EQ(screen->StatusText(), "Flythrough available") << "no message for a stale reply";
    EXPECT_FALSE(screen->IsLikeInFlight("m1"));
    EXPECT_EQ(LikeTint(), Platform::Engine::Color::White()) << "m2's own state";
    EXPECT_TRUE(Enabled("PreviewLike"));

    // No backend client: the like fails as offline.
    api.reset();
    PressLike();
    EXPECT_EQ(screen->StatusText(), "Like failed: offline");
    EXPECT_EQ(LikesOf(*screen, "m2"), "2");
}

TEST_F(CreateMapListScreenActionsTest, EditOpensAnInlineDocumentAtOnceAndARefreshDropsADownload) {
    const std::string document = AuthoredKitchenMapJson();
    ASSERT_FALSE(document.empty());
    CreateMapListScreen* screen = OpenWith(Json::array({OwnMap("own", true)}));
    ASSERT_EQ(Click("Btn_Edit"), Platform::UI::UiLayer::Document);
    Settle(0.05f);
    EXPECT_EQ(editorOpens, 1);
    EXPECT_TRUE(downloadIds.empty()) << "the record carried the map";
    EXPECT_TRUE(MapFlowSession::IsEditorEditSession());
    EXPECT_EQ(MapFlowSession::MapId(), "own");
    EXPECT_EQ(MapFlowSession::MapName(), "Map own");
    EXPECT_EQ(MapFlowSession::SourceJson(), document);

    // The first half left an editor session behind; without clearing it, the check at the end for
    // no session would fail. editorOpens is not reset, so the 1 expected below is the opening from
    // the first half.
    MapFlowSession::ClearAll();
    screen = OpenWith(Json::array({OwnMap("remote", false)}));
    ASSERT_EQ(Click("Btn_Edit"), Platform::UI::UiLayer::Document);
    Settle(0.05f);
    EXPECT_EQ(screen->StatusText(), "Downloading map JSON for edit\xE2\x80\xA6");
    ASSERT_EQ(downloadIds, std::vector<std::string>{"remote"});
    // EditCore remembers the refresh generation from its start and compares it after the download.
    // The refresh in between makes it return before it writes a status or a session.
    screen->Refresh();
    Settle(0.05f);
    // Taken after the refresh and before the download completes, so the last check shows that the
    // dropped edit wrote nothing, whatever the refresh itself put there.
    const std::string status = screen->StatusText();
    downloads.back().TrySetResult({document, ""});
    Settle(0.05f);
    EXPECT_EQ(editorOpens, 1) << "a refresh during the download drops it";
    EXPECT_FALSE(MapFlowSession::IsEditorSession());
    EXPECT_EQ(screen->StatusText(), status);
}

TEST_F(CreateMapListScreenActionsTest, DeletingAPublishedMapAsksShowsTheIdLiterallyAndAlwaysReloads) {
    CreateMapListScreen* screen = OpenWith(Json::array({OwnMap("<b>x</b>", false)}));
    // A success and a refusal run through the same steps, since DeleteCore refreshes after either
    // reply. The second round needs the row to be listed again after the first reload.
    for (const int status : {200, 400}) {
        http.Answer("deleteMap", status, status == 200 ? "{}" : R"({"message":"only_creator_deletes"})");
        ASSERT_EQ(Click("Btn_Delete"), Platform::UI::UiLayer::Document);
        Settle(0.05f);
        ConfirmPopup* confirm = TopConfirm();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(MessageOf(confirm), "Delete published map \"<b>x</b>\"? This removes it from My Maps.");
        EXPECT_FALSE(confirm->MessageLabel->richText) << "a backend id is never markup";
        // Counted just before the answer, so only a reload caused by the deletion can raise the
        // number.
        const std::size_t listRequests = source->requests.size();
        confirm->Answer(true);
        Settle(0.5f);
        EXPECT_GT(source->requests.size(), listRequests) << status << ": the list reloads, refused or not";
        EXPECT_EQ(http.sent.back().params.value("mapId", ""), "<b>x</b>");
        EXPECT_TRUE(screen->IsScreenAlive());
    }
    EXPECT_EQ(http.Count("deleteMap"), 2);
    // No backend client: nothing is sent.
    api.reset();
    // Called without the popup to reach the check at the top of DeleteCore, which reports offline
    // and returns before any request is made.
    Platform::Async::Task<void> offline = screen->DeleteRemoteAsync("<b>x</b>");
    Settle(0.05f);
    EXPECT_EQ(screen->StatusText(), "Cannot delete: offline");
}

TEST_F(CreateMapListScreenActionsTest, DeletingADraftShowsItsNameLiterallyAndRemovesIt) {
    CreateMapListScreen* screen = OpenWith(Json::array());
    MapDocument document;
    const MapDraftStore::DraftInfo draft = MapDraftStore::SaveDraft(&document, "<i>Pie</i>");
    // Filter 2 lists the local drafts; the draft was saved after the screen opened, and this
    // switch brings it into view.
    screen->PickMyMapFilter(2);
    Settle(0.05f);
    ASSERT_EQ(Click("Btn_Delete"), Platform::UI::UiLayer::Document) << "the one draft's delete";
    Settle(0.05f);
    ConfirmPopup* confirm = TopConfirm();
    ASSERT_NE(confirm, nullptr);
    // Only the end of the question is matched. The tags of the draft name must stand in it
    // unchanged, and the next check makes sure that the label does not interpret them.
    EXPECT_NE(MessageOf(confirm).find("\"<i>Pie</i>\"? This cannot be undone."), std::string::npos)
        << MessageOf(confirm);
    EXPECT_FALSE(confirm->MessageLabel->richText);
    confirm->Answer(true);
    Settle(0.05f);
    EXPECT_TRUE(MapDraftStore::ListDrafts().empty());
    EXPECT_EQ(screen->StatusText(), "0 local draft(s)") << "the list reloaded after the delete";
}

TEST_F(CreateMapListScreenActionsTest, ViewOfAKnownVersionWithItsDocumentOpensTheReadOnlyEditorAtOnce) {
    Json map = MapRecord("v1");
    // The record has a version, so no detail is needed, and it carries the document, so no
    // download and no overlay are either. What is left is the direct way into the preview session.
    map["mapJson"] = AuthoredKitchenMapJson();
    CreateMapListScreen* screen = OpenWith(Json::array({map}));
    Select("v1");
    ASSERT_EQ(Click("PreviewView"), Platform::UI::UiLayer::Document);
    Settle(0.05f);
    EXPECT_EQ(http.Count("getMapDetail"), 0) << "a row with a version asks no detail";
    EXPECT_EQ(overlay.spawns, 0) << "an inline document needs no overlay";
    EXPECT_TRUE(downloadIds.empty());
    EXPECT_EQ(editorOpens, 1);
    EXPECT_TRUE(MapFlowSession::IsEditorPreviewSession());
    EXPECT_EQ(MapFlowSession::MapId(), "v1");
    EXPECT_EQ(MapFlowSession::MapName(), "Map v1");
    EXPECT_EQ(screen->StatusText(), "Opening 3D map preview\xE2\x80\xA6");
}

TEST_F(CreateMapListScreenActionsTest, ANewerVersionFromTheDetailAsksAndADeclineChangesNothing) {
    Json map = MapRecord("v3");
    // Without a version in the record, View has to ask for the detail. That answers with build
    // version 3 against the app's 1, which raises the question.
    map.erase("version");
    http.Answer("getMapDetail", 200, R"({"mapId":"v3","buildVersion":3})");
    CreateMapListScreen* screen = OpenWith(Json::array({map}));
    Select("v3");
    const std::string status = screen->StatusText();
    ASSERT_EQ(Click("PreviewView"), Platform::UI::UiLayer::Document);
    Settle(0.05f);
    EXPECT_EQ(http.Count("getMapDetail"), 1);
    ConfirmPopup* confirm = TopConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(MessageOf(confirm), "This map was built with a newer editor version (map=3, app=1). Continue?");
    EXPECT_FALSE(Enabled("PreviewView"));
    // The answer travels through the subscription in ConfirmVersionMismatchAsync to the waiting
    // View, which ends there and gives its buttons back.
    confirm->Answer(false);
    Settle(0.05f);
    EXPECT_EQ(editorOpens, 0);
    EXPECT_EQ(screen->StatusText(), status) << "a decline is silent";
    EXPECT_TRUE(screen->IsPreviewOpen());
    EXPECT_TRUE(Enabled("PreviewView"));
    EXPECT_TRUE(Enabled("PreviewPlay"));
}

TEST_F(CreateMapListScreenActionsTest, OneViewAtATimeItsOverlayGoesWithANewSelectionAndAForeignOverlayStays) {
    CreateMapListScreen* screen = OpenWith(Json::array({MapRecord("a"), MapRecord("b")}));
    Select("a");
    ASSERT_EQ(Click("PreviewView"), Platform::UI::UiLayer::Document);
    Settle(0.05f);
    EXPECT_EQ(screen->StatusText(), "Downloading map for 3D preview\xE2\x80\xA6");
    EXPECT_TRUE(screen->PreviewLoadingOwned());
    EXPECT_NE(overlay.overlay, nullptr);
    // Goes past the button straight to the handler while the first View still waits for its
    // download. The single entry in downloads shows that the second press started none.
    screen->OnPreviewViewPressed();
    Settle(0.05f);
    EXPECT_EQ(screen->StatusText(), "Already opening map preview\xE2\x80\xA6");
    ASSERT_EQ(downloads.size(), 1u);

    Select("b");
    EXPECT_EQ(overlay.overlay, nullptr) << "the new selection released the overlay";
    // The document is valid, so only the changed selection can be the reason that the editor stays
    // closed.
    downloads.front().TrySetResult({AuthoredKitchenMapJson(), ""});
    Settle(0.05f);
    EXPECT_EQ(editorOpens, 0) << "the late download is dropped";
    EXPECT_TRUE(Enabled("PreviewView"));

    // Another part of the game shows the overlay: the View neither takes it nor removes it.
    Platform::Engine::GameObject* foreign = Hobnook::Core::Utils::SpawnLoadingScene();
    ASSERT_NE(foreign, nullptr);
    // Read after the foreign overlay was spawned, so any destroy from here on would be the View's
    // doing.
    const int destroysBefore = overlay.destroys;
    ASSERT_EQ(Click("PreviewView"), Platform::UI::UiLayer::Document);
    Settle(0.05f);
    EXPECT_FALSE(screen->PreviewLoadingOwned());
    // A failed download takes the View through its ending without opening the editor. Since it
    // never owned the overlay, the same object must still be there afterwards.
    downloads.back().TrySetResult({"", "cancelled"});
    Settle(0.05f);
    EXPECT_EQ(screen->StatusText(), "Cannot preview: cancelled");
    EXPECT_EQ(overlay.overlay, foreign);
    EXPECT_EQ(overlay.destroys, destroysBefore);
}

TEST_F(CreateMapListScreenActionsTest, TheAnalyticsButtonOpensTheCreatorSummaryOrSaysItHasNone) {
    CreateMapListScreen* screen = OpenWith(Json::array());
    http.Answer("getCreatorPulseSummary", 200, R"({"totals":{"revenue_gems":3}})");
    ASSERT_EQ(Click("Analytics"), Platform::UI::UiLayer::Document);
    Settle(0.1f);
    EXPECT_EQ(screen->StatusText(), "Creator Pulse opened");
    ASSERT_NE(manager->TopPopup(), nullptr);
    EXPECT_NE(manager->TopPopup()->GetGameObject().GetComponent<CreatorPulsePopup>(), nullptr);
    EXPECT_EQ(http.Count("getCreatorPulseSummary"), 2) << "the fetch, then its acknowledgement";
    // The first popup is cleared so that the next click lands on the document layer again and
    // TopPopup holds nothing from before.
    manager->ClearPopups();
    Settle(0.1f);

    // The request succeeds, but the body has no totals, and the screen reports that as no data
    // rather than as an error.
    http.Answer("getCreatorPulseSummary", 200, R"({"likes":3})");
    ASSERT_EQ(Click("Analytics"), Platform::UI::UiLayer::Document);
    Settle(0.1f);
    EXPECT_EQ(screen->StatusText(), "Creator Pulse unavailable / no data");
}

}  // namespace
}  // namespace HN::UI::Screens
