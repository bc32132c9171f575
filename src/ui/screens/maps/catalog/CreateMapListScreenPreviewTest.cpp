// The preview column through the UI driver: the shown picture, stale
// pictures, drafts, the creator's revenue, Like's enabling and the busy flags.

#include <gtest/gtest.h>

#include "gameplay/maps/MapDocument.h"
#include "platform/render/Sprite.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/maps/catalog/CatalogActionsTestScene.h"
#include "ui/screens/maps/catalog/CatalogPreviewRules.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"

namespace HN::UI::Screens {
namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Platform::UI::UiDriver;
using Tab = CreateMapListTab;

// Tests select rows and press buttons by element name, while picture and download replies are held
// back until the test completes them. That lets a test look at the screen between a request and
// its reply, or answer requests in a different order from the one they were sent in.
class CreateMapListScreenPreviewTest : public Testing::CatalogActionsTestScene {
protected:
    // Returns null both for a missing element and for one that is not a button. Callers that
    // dereference the result directly rely on the preview column having been built.
    static Doc::Button* ButtonNamed(const std::string& name) {
        return dynamic_cast<Doc::Button*>(UiDriver::FindElement(name));
    }
    // A missing element counts as disabled, so a false result alone does not prove that the
    // element exists.
    static bool Enabled(const std::string& name) {
        Doc::Element* element = UiDriver::FindElement(name);
        return element != nullptr && element->EnabledSelf();
    }
    // Hands the held picture over; the test keeps no reference of its own.
    void Deliver(const std::string& mapId, std::shared_ptr<Platform::Render::Texture2D> texture) {
        // The texture is moved into the result and the held entry is then erased, so that the test
        // side keeps nothing alive. The checks on expired weak pointers depend on this.
        pictures[mapId].TrySetResult({std::move(texture), ""});
        pictures.erase(mapId);
        Settle(0.05f);
    }
    static Doc::Image* PreviewImage() { return dynamic_cast<Doc::Image*>(UiDriver::FindElement("TextureRect")); }
};

TEST_F(CreateMapListScreenPreviewTest, OnlyTheLatestSelectionsPictureShowsAndLatePicturesAreDestroyed) {
    CreateMapListScreen* screen = OpenWith(Json::array({MapRecord("a"), MapRecord("b")}));
    EXPECT_FALSE(Shown("Preview")) << "closed until a row is chosen";
    Select("a");
    Select("b");
    EXPECT_TRUE(Shown("Preview"));
    EXPECT_EQ(screen->PreviewMapId(), "b");
    EXPECT_EQ(TextOf("PreviewLoading"), "Loading preview\xE2\x80\xA6");
    EXPECT_EQ(screen->StatusText(), "Flythrough available");
    // Choosing b does not withdraw the request for a, so both replies can still arrive and are
    // delivered newest first below.
    ASSERT_EQ(pictureRequests, 2);

    std::shared_ptr<Platform::Render::Texture2D> forB = Picture();
    // The weak pointer has to be taken before the move. It watches the texture's lifetime without
    // extending it.
    const std::weak_ptr<Platform::Render::Texture2D> bPicture = forB;
    Deliver("b", std::move(forB));
    ASSERT_EQ(screen->PreviewTexture(), bPicture.lock());
    ASSERT_NE(screen->PreviewSprite(), nullptr);
    EXPECT_EQ(screen->PreviewSprite()->TextureRect().width, 8.0f);
    EXPECT_EQ(PreviewImage()->Source(), screen->PreviewSprite()->Name());
    EXPECT_EQ(PreviewImage()->Tint(), Platform::Engine::Color::White());
    EXPECT_EQ(TextOf("PreviewLoading"), "");

    // The reply for a arrives after b is already on show, so applying replies simply in order of
    // arrival would replace the right picture with the wrong one.
    std::shared_ptr<Platform::Render::Texture2D> forA = Picture();
    const std::weak_ptr<Platform::Render::Texture2D> aPicture = forA;
    Deliver("a", std::move(forA));
    EXPECT_TRUE(aPicture.expired()) << "a picture for an earlier selection is destroyed";
    EXPECT_EQ(screen->PreviewTexture(), bPicture.lock()) << "and never shown";

    // Closing while a picture loads: the column stays closed and the late picture goes.
    Select("a");
    // The late picture is for the map selected last, so this step covers a closed column and not a
    // changed selection.
    screen->HidePreview();
    EXPECT_TRUE(bPicture.expired()) << "closing the column destroys the shown picture";
    std::shared_ptr<Platform::Render::Texture2D> late = Picture();
    const std::weak_ptr<Platform::Render::Texture2D> latePicture = late;
    Deliver("a", std::move(late));
    EXPECT_TRUE(latePicture.expired());
    EXPECT_FALSE(Shown("Preview"));
    EXPECT_EQ(screen->PreviewTexture(), nullptr);
    // White leaves a shown picture's colours unchanged; without a picture the element goes back to
    // its placeholder tint.
    EXPECT_EQ(PreviewImage()->Tint(), CreateMapListScreen::PlaceholderTint);
}

TEST_F(CreateMapListScreenPreviewTest, AFailedPictureSaysSoAndTheNetworkFallbackIsCountedOnlyWithoutALoader) {
    CreateMapListScreen* screen = OpenWith(Json::array({MapRecord("a")}));
    Select("a");
    pictures["a"].TrySetResult(UgcMapDownload::PreviewResult::Failure("http 404"));
    Settle(0.05f);
    EXPECT_EQ(TextOf("PreviewLoading"), "Preview unavailable") << "the error text itself is not shown";
    // A loader that fails is final: the downloader is not asked as a second attempt.
    EXPECT_EQ(screen->PreviewNetworkFallbackCalls(), 0);

    // With the loader removed, choosing the same map again starts a new load, which takes the
    // counter from 0 to 1.
    screen->SetPreviewImageLoader(nullptr);
    Select("a");
    Settle(0.05f);
    EXPECT_EQ(screen->PreviewNetworkFallbackCalls(), 1) << "no loader: the downloader was asked";
    EXPECT_EQ(TextOf("PreviewLoading"), "Preview unavailable") << "no HTTP client here, so the download fails";
}

TEST_F(CreateMapListScreenPreviewTest, ADraftRowShowsItsStateAndNoLikeAndLoadsNoPicture) {
    CreateMapListScreen* screen = OpenWith(Json::array());
    MapDocument document;
    const MapDraftStore::DraftInfo draft = MapDraftStore::SaveDraft(&document, "Garden");
    MapDocument other;
    const MapDraftStore::DraftInfo published = MapDraftStore::SaveDraft(&other, "Shop");
    MapDraftStore::MarkPublished(published.id, "pub-1");
    screen->PickMyMapFilter(2);
    Settle(0.05f);
    // Read after the filter has written its own status, so the later comparison shows that
    // choosing the draft changed nothing.
    const std::string status = screen->StatusText();
    ASSERT_EQ(Click("Draft_" + draft.id), Platform::UI::UiLayer::Document);
    Settle(0.05f);
    EXPECT_TRUE(Shown("Preview"));
    EXPECT_EQ(TextOf("price"), "Draft");
    EXPECT_EQ(TextOf("PreviewPlay"), "Play");
    EXPECT_FALSE(Shown("PreviewLike"));
    EXPECT_EQ(TextOf("PreviewLoading"), "Preview available in editor");
    EXPECT_EQ(screen->StatusText(), status) << "a draft leaves the status line alone";
    EXPECT_TRUE(screen->PreviewIsOwn());
    // A published draft is still a draft row in this list; only its price text differs from the
    // unpublished one.
    ASSERT_EQ(Click("Draft_" + published.id), Platform::UI::UiLayer::Document);
    Settle(0.05f);
    EXPECT_EQ(TextOf("price"), "Published");
    // Checked after both selections: neither the loader nor the downloader was asked for a draft's
    // picture.
    EXPECT_EQ(pictureRequests, 0);
    EXPECT_EQ(screen->PreviewNetworkFallbackCalls(), 0);
}

TEST_F(CreateMapListScreenPreviewTest, TheCreatorSeesTheRevenueBesideThePrice) {
    // This record and the foreign one both cost 5 gems and are not free, so the price fields
    // cannot explain why one reads OWNED and the other 5g.
    Json own = MapRecord("mine");
    own["creatorUserId"] = "uid-1";
    own["priceGems"] = 5;
    own["isFree"] = false;
    Json earning = own;
    earning["mapId"] = "earning";
    // The two spellings carry different amounts, 12 and 40, so the text shows which field was
    // used.
    earning["revenueCoins"] = 12;
    earning["revenue_coins"] = 40;
    Json foreign = MapRecord("theirs");
    foreign["priceGems"] = 5;
    foreign["isFree"] = false;
    OpenWith(Json::array({own, earning, foreign}));
    Select("mine");
    EXPECT_EQ(TextOf("price"), "OWNED  \xC2\xB7  Revenue: 0") << "no revenue field reads 0";
    Select("earning");
    EXPECT_EQ(TextOf("price"), "OWNED  \xC2\xB7  Revenue: 40") << "snake_case is read first";
    Select("theirs");
    EXPECT_EQ(TextOf("price"), "5g");
    EXPECT_EQ(TextOf("PreviewPlay"), "Buy");
    EXPECT_EQ(ButtonNamed("PreviewPlay")->Tooltip(), "Buy map");
}

TEST_F(CreateMapListScreenPreviewTest, ALikedMapCanBeUnlikedOnlyFromTheLikedTab) {
    const Json maps = Json::array({MapRecord("liked", 3, true), MapRecord("plain")});
    CreateMapListScreen* screen = OpenWith(maps);
    Select("liked");
    EXPECT_FALSE(Enabled("PreviewLike")) << "Browse: a liked map's Like is off";
    // The icon pointer is kept across the next selection, so the later check shows the same
    // element going back from the liked tint to white.
    Doc::Image* icon = ButtonNamed("PreviewLike")->Q<Doc::Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Tint(), CreateMapListScreen::LikedTint);
    EXPECT_EQ(ButtonNamed("PreviewLike")->Tooltip(), "Unlike map: Remove this map from liked maps");
    Select("plain");
    EXPECT_TRUE(Enabled("PreviewLike"));
    EXPECT_EQ(icon->Tint(), Platform::Engine::Color::White());

    // The record is the same one as before; only the tab changes, so enabling Like depends on the
    // tab as well as on the liked state.
    screen->SelectTab(Tab::Liked);
    Settle(0.1f);
    Select("liked");
    EXPECT_TRUE(Enabled("PreviewLike")) << "the Liked tab offers the unlike";
}

TEST_F(CreateMapListScreenPreviewTest, ViewAndPlayAreOffWhileAFlowRuns) {
    CreateMapListScreen* screen = OpenWith(Json::array({MapRecord("a")}));
    Select("a");
    EXPECT_TRUE(Enabled("PreviewView"));
    EXPECT_TRUE(Enabled("PreviewPlay"));
    // The buttons are read without running a frame in between, so the flag has to reach them
    // inside the call.
    screen->SetPlayLoading(true);
    EXPECT_FALSE(Enabled("PreviewView"));
    EXPECT_FALSE(Enabled("PreviewPlay"));
    screen->SetPlayLoading(false);
    EXPECT_TRUE(Enabled("PreviewView"));

    // A View whose download is under way keeps both off until it ends.
    ASSERT_EQ(Click("PreviewView"), Platform::UI::UiLayer::Document);
    Settle(0.05f);
    // The download is held unanswered here, which keeps the View flow open while the buttons are
    // checked.
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_TRUE(screen->PreviewOpenLoading());
    EXPECT_FALSE(Enabled("PreviewView"));
    EXPECT_FALSE(Enabled("PreviewPlay"));
    // A failed download has to clear the busy state too, or View and Play would stay off after the
    // error message.
    downloads.front().TrySetResult({"", "http 500"});
    Settle(0.05f);
    EXPECT_EQ(screen->StatusText(), "Cannot preview: http 500");
    EXPECT_TRUE(Enabled("PreviewView"));
    EXPECT_TRUE(Enabled("PreviewPlay"));
    EXPECT_EQ(ButtonNamed("PreviewPlay")->Tooltip(), "Play map");
}

TEST_F(CreateMapListScreenPreviewTest, ThePopInRunsOnTheFrameClockAndRestsAtFullSize) {
    CreateMapListScreen* screen = OpenWith(Json::array({MapRecord("a")}));
    Select("a");
    EXPECT_TRUE(screen->IsRevealRunning()) << "the game runs: the column pops in";
    // Half a second of frames is longer than the 0.35 s animation, so the column must have reached
    // its resting pose.
    Settle(0.5f);
    Doc::Element* reveal = UiDriver::FindElement("Reveal");
    ASSERT_NE(reveal, nullptr);
    EXPECT_FALSE(screen->IsRevealRunning()) << "done after 0.35 s of frames";
    EXPECT_FLOAT_EQ(reveal->GetStyle().opacity, 1.0f);
    EXPECT_FLOAT_EQ(screen->PreviewRevealScale(), 1.0f);

    // Sets a pose directly, without waiting for frames: 0 is the start, transparent and at 0.92 of
    // full size, and 1 is the resting pose.
    screen->ApplyRevealAt(0.0f);
    EXPECT_FLOAT_EQ(reveal->GetStyle().opacity, 0.0f);
    EXPECT_NEAR(screen->PreviewRevealScale(), 0.92f, 1e-5f);
    // The element's scale is the reveal scale times the base scale; with a base of 0.5, for
    // example, it would be 0.46 at the start.
    EXPECT_NEAR(reveal->GetStyle().scale.x, 0.92f * screen->ResponsivePreviewBaseScale(), 1e-5f)
        << "every applied scale is multiplied by the layout's base scale";
    // At the end the reveal factor is 1, so the effective scale is exactly the layout's base
    // scale.
    screen->ApplyRevealAt(1.0f);
    EXPECT_FLOAT_EQ(screen->PreviewEffectiveScale(), screen->ResponsivePreviewBaseScale());
}

}  // namespace
}  // namespace HN::UI::Screens
