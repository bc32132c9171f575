// Publishing from the map editor against a fresh hobnook-devserver process,
// through the game's backend client over libcurl and the UI driver: the
// creator presses Publish on the HUD, names the map, prices it in coins and
// publishes; the map is then in the New list with its price, its picture
// downloads again over the server's TLS storage host, and the local draft
// reads as published. With the direct publish forced to fail, the same map
// goes through presigned storage.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "devserver/testing/FrameStepWaiter.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/LiveSignUp.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/document/TextField.h"
#include "profile/ProfileTestFixture.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "ui/screens/maps/editor/LambdaPublishMapBackend.h"
#include "ui/screens/maps/editor/MapEditorDialogs.h"
#include "ui/screens/maps/editor/MapEditorHudTestScene.h"
#include "ui/screens/maps/editor/PublishMapPopup.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::FrameStepWaiter;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::UgcMapSecurity;
using nlohmann::json;
using Platform::Engine::Vector3;
using Platform::UI::UiDriver;

// The live backend, except that the direct publish always fails.
class DirectPublishRefused : public LambdaPublishMapBackend {
public:
    // Lets a test prove that the direct route was really tried, and how often, before the
    // fallback.
    int directAttempts = 0;
    // The refusal is a reply that has already completed with a failure, not an exception or a
    // broken task, so the dialog sees it as an answer from the backend. The calls not overridden
    // here still reach the live server.
    Platform::Async::Task<ServerResponse> PublishMap(std::string, std::string, int, int, std::string,
                                                     std::string) override {
        ++directAttempts;
        Platform::Async::TaskCompletionSource<ServerResponse> refused;
        refused.TrySetResult(ServerResponse::Failure("publish_map_unavailable"));
        return refused.Task();
    }
};

// Runs the HUD scene, the real HTTP client and a live server together. SetUp hands the addresses
// of its own members to static hooks, and TearDown clears those hooks before the members are
// destroyed. A test opens the dialog, calls PublishAndWait and then checks the stored draft and
// the server's list.
class MapPublishEndToEndTest : public Testing::MapEditorHudScene {
protected:
    void SetUp() override {
        MapEditorHudScene::SetUp();
        // The clients need the server's port, so this comes before anything that talks to it, and
        // a failure here ends the set-up.
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        backend.Server().PointClientsAtIt(&preferences);
        Hobnook::Save::Testing::ConfigureMemorySave();
        // The user data is static and would otherwise carry over from an earlier test in the same
        // process.
        Hobnook::Save::UserData::ResetStatics();
        ASSERT_TRUE(backend.StartClient(&session));
        // As the backend service wires it at start-up.
        UgcMapSecurity::SetPreferenceStore(&preferences);
        UgcMapDownload::SetHttpClient(&http);
        // Uploads to presigned storage ask this check about the host, so the fallback test depends
        // on UgcMapSecurity accepting the server's storage host.
        backend.Api().SetUploadHostAllowed([](const std::string& host) { return UgcMapSecurity::IsHostAllowed(host); });
        MapEditorDialogs::Install();
        // Signing up is a live request: it needs the client started above and the waiter to drive
        // the frames until the answer is in.
        Hobnook::DevServer::Testing::SignUpAsCurrentPlayer(backend, waiter, "Maker");
        ASSERT_NE(AttachNewMap(), nullptr);
        PlacePublishableKitchen();
    }

    void TearDown() override {
        // Work still queued is run first, while the dialogs, the HTTP client and the preferences
        // it may use are still installed.
        scheduler.RunUntilIdle();
        MapEditorDialogs::Uninstall();
        UgcMapDownload::SetHttpClient(nullptr);
        UgcMapSecurity::SetPreferenceStore(nullptr);
        // The client is dropped before the server is stopped further down, so it does not outlive
        // the process it talks to.
        backend.DropClient();
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Save::SaveData::ResetStatics();
        MapEditorHudScene::TearDown();
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
    }

    void Place(const std::string& type, const Vector3& at) {
        auto entry = CatalogEntry(type);
        controller->SelectEntry(&entry);
        ASSERT_TRUE(controller->PlaceAt(at, 0.0f)) << type;
    }
    // What publishing the two default burger orders needs.
    void PlacePublishableKitchen() {
        // Seven stations, 4 units apart on the line z = 0, from x = -12 to x = 12.
        float x = -12.0f;
        for (const char* station : {"Deliver", "plate", "Stove", "Cutting", "bread", "meat_uncook", "cheese"}) {
            Place(station, Vector3(x, 0.0f, 0.0f));
            x += 4.0f;
        }
        // Four spawn flags at x = -6, -2, 2 and 6, moved to z = 4 to stay off the station line.
        for (int i = 0; i < 4; ++i) {
            Place("spawn_flag", Vector3(-6.0f + 4.0f * static_cast<float>(i), 0.0f, 4.0f));
        }
    }

    // Publish on the HUD, then the dialog filled in as a creator would.
    PublishMapPopup* OpenPublishDialog(const std::string& title, const std::string& coins) {
        EXPECT_NE(Press("publish"), Platform::UI::UiLayer::None);
        // The cast gives null both when no modal is open and when another kind is; the HUD's toast
        // then goes into the failure text, as it may say why.
        auto* popup = dynamic_cast<PublishMapPopup*>(hud->Modal());
        if (popup == nullptr) {
            ADD_FAILURE() << "the publish dialog did not open: " << hud->ToastText();
            return nullptr;
        }
        // Kept for later: the tests look the draft up by this id once the publish has finished.
        draftId = Hobnook::Gameplay::MapEditor::MapEditorHost::Current()->Controller()->DraftId();
        // Emptied without a notification, so that a prefilled title cannot mix with the typed one.
        // The price field gets the same treatment below.
        popup->TitleInput->SetValueWithoutNotify("");
        EXPECT_TRUE(UiDriver::Type("map-name", title));
        EXPECT_NE(Press("coin"), Platform::UI::UiLayer::None);
        popup->PriceInput->SetValueWithoutNotify("");
        EXPECT_TRUE(UiDriver::Type("price", coins));
        // Records the outcome instead of checking it, so a failed publish ends the wait too and
        // the test compares the value itself.
        popup->SubscribePublishFinished([this](bool success) { finished.push_back(success); });
        return popup;
    }

    void PublishAndWait() {
        // An ASSERT in a helper leaves just the helper; the tests therefore check the finished
        // list again after this call.
        ASSERT_NE(Press("publish-submit"), Platform::UI::UiLayer::None);
        ASSERT_TRUE(waiter.RunUntil([this] { return !finished.empty(); })) << "no answer from the publish";
    }

    // The New list's record of the map, or null.
    json NewListRecord(const std::string& mapId) {
        const ServerResponse reply = waiter.Wait(backend.Api().ListNewMaps(8, nullptr));
        EXPECT_TRUE(reply.IsSuccess()) << reply.ErrorMessage();
        const json data = LiveBackend::Data(reply);
        for (const json& item : data.value("maps", json::array())) {
            // A record without an id reads as "" and so cannot match a real map id.
            if (item.value("mapId", "") == mapId) {
                return item;
            }
        }
        ADD_FAILURE() << "not in the New list: " << data.dump();
        // A miss is reported as a failure and gives an empty object, not a JSON null: value() with
        // a fallback works on an empty object but throws on null, so the caller's checks can still
        // run.
        return json::object();
    }

    void ExpectPictureDownloads(const std::string& mapId) {
        auto task = UgcMapDownload::DownloadPreviewByMapIdAsync(mapId);
        ASSERT_TRUE(waiter.RunUntil([&task] { return task.IsCompleted(); }));
        // Two separate checks: the task can succeed and its result still carry an error, which
        // Ok() tells.
        ASSERT_TRUE(task.IsSucceeded());
        const UgcMapDownload::PreviewResult picture = task.Result();
        ASSERT_TRUE(picture.Ok()) << picture.error;
        // A size above zero shows that the bytes were decoded into a picture, not merely received.
        EXPECT_GT(picture.texture->Width(), 0);
        EXPECT_GT(picture.texture->Height(), 0);
    }

    Platform::Async::TestScheduler scheduler;
    // Each step is a game frame: the async clock moves with it, since the
    // transfers watch their requests on that clock.
    FrameStepWaiter waiter{scheduler, [this] {
                               scheduler.Advance(std::chrono::milliseconds(16));
                               Frame();
                           }};
    LiveBackend backend;
    // Built from the server's own options, so it must be declared after the backend: members are
    // initialised in declaration order.
    Platform::Http::CurlHttpClient http{backend.Server().TrustingHttpOptions()};
    Platform::Engine::MemoryPreferenceStore preferences;
    Hobnook::Save::Testing::ProfileSession session;
    std::string draftId;
    // One entry for each finished event. Comparing with a list holding a single true checks that
    // the publish succeeded and that it had reported once by then.
    std::vector<bool> finished;
};

TEST_F(MapPublishEndToEndTest, APublishedMapIsInTheNewListWithItsPriceAndPicture) {
    ASSERT_NE(OpenPublishDialog("Grill Street", "25"), nullptr);
    PublishAndWait();
    ASSERT_EQ(finished, std::vector<bool>{true});

    const std::optional<MapDraftStore::DraftInfo> draft = MapDraftStore::FindInfo(draftId);
    ASSERT_TRUE(draft.has_value());
    EXPECT_TRUE(draft->isPublished) << "the catalog's draft row reads Published (<id>)";
    const std::string mapId = draft->publishedMapId;
    ASSERT_FALSE(mapId.empty());
    EXPECT_TRUE(MapEditorNavigation::PendingOpenCreateMapList);

    const json record = NewListRecord(mapId);
    EXPECT_EQ(record.value("title", ""), "Grill Street");
    // The fallback of -1 keeps a missing price apart from a real 0, which is what the gem price
    // must be here.
    EXPECT_EQ(record.value("priceCoins", -1), 25);
    EXPECT_EQ(record.value("priceGems", -1), 0);
    ExpectPictureDownloads(mapId);
}

TEST_F(MapPublishEndToEndTest, AFailedDirectPublishGoesThroughPresignedStorage) {
    PublishMapPopup* popup = OpenPublishDialog("Noodle Alley", "40");
    ASSERT_NE(popup, nullptr);
    auto refusing = std::make_shared<DirectPublishRefused>();
    // Swapped in after the dialog is filled in and before the submit, so the refusal meets the
    // publish itself.
    popup->SetBackend(refusing);
    PublishAndWait();
    ASSERT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(refusing->directAttempts, 1);
    // A successful finish alone would not show which route was taken; this log line does. The
    // check after it makes sure that no "sig=" text from a storage address got into the log.
    EXPECT_TRUE(log.Contains("[PublishMapPopup] Presigned publish success mapId="));
    EXPECT_FALSE(log.Contains("sig="));

    const std::optional<MapDraftStore::DraftInfo> draft = MapDraftStore::FindInfo(draftId);
    ASSERT_TRUE(draft.has_value());
    ASSERT_TRUE(draft->isPublished);
    const json record = NewListRecord(draft->publishedMapId);
    EXPECT_EQ(record.value("title", ""), "Noodle Alley");
    EXPECT_EQ(record.value("priceCoins", -1), 40);
    ExpectPictureDownloads(draft->publishedMapId);
}

}  // namespace
}  // namespace HN::UI::Screens
