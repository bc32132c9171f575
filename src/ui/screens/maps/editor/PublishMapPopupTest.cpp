/*
 * Drives the map publish dialog against a scripted backend and checks the calls it makes, the
 * texts it shows and the draft it leaves behind. The main fixture saves a draft, opens the dialog
 * on the editor HUD and counts the answers it gives when an attempt or the dialog ends. A typical
 * test queues replies in the order the dialog will ask for them, presses Publish and runs the
 * scheduler until nothing is left to do. Publish, address and finalize replies share one queue and
 * uploads have their own, so a reply in the wrong place answers the wrong call. A second, smaller
 * fixture opens the dialog by name, without a HUD.
 */
#include "ui/screens/maps/editor/PublishMapPopup.h"

#include <gtest/gtest.h>

#include <deque>

#include <nlohmann/json.hpp>

#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/TextField.h"
#include "ui/screens/maps/editor/IPublishMapBackend.h"
#include "ui/screens/maps/editor/MapEditorDialogs.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/screens/maps/editor/MapEditorHudTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::Json;
using Hobnook::Backend::PresignedUploadResult;
using Hobnook::Backend::ServerResponse;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Platform::Async::TaskCompletionSource;

// Both addresses must equal the ones written out in the scripted reply of the presigned storage
// test. The query part matters there, because the test looks for "sig=abc" in the log.
constexpr const char* MapUrl = "https://storage.test/storage/m9/map.json?exp=1&sig=abc";
constexpr const char* PreviewUrl = "https://storage.test/storage/m9/preview.png?exp=1&sig=def";

// Records every call and answers each from a queue the test fills, at once
// or later (an answer given after the call completes a waiting task).
class FakePublishBackend : public IPublishMapBackend {
public:
    // Parameters are kept as JSON so that calls with different signatures fit in one list and
    // their order across methods can be checked.
    struct Call {
        std::string action;
        Json params;
    };

    // Read anew on each Available() call, so a test can turn the backend off after the dialog has
    // received it.
    bool available = true;
    std::vector<Call> calls;
    // Filled only when a call finds no scripted answer. The stored copy completes the same task
    // the dialog is waiting on, so a test can answer late through it.
    std::deque<TaskCompletionSource<ServerResponse>> pendingReplies;
    std::deque<TaskCompletionSource<PresignedUploadResult>> pendingUploads;
    // Shared by publishMap, getMapUploadUrls and finalizePublishMap, and taken from the front in
    // call order. Only uploads draw from scriptedUploads.
    std::deque<ServerResponse> scriptedReplies;
    std::deque<PresignedUploadResult> scriptedUploads;

    // A test may end with requests still open. Their sources are abandoned here rather than left
    // without any outcome.
    ~FakePublishBackend() override {
        for (const auto& pending : pendingReplies) {
            pending.Abandon();
        }
        for (const auto& pending : pendingUploads) {
            pending.Abandon();
        }
    }

    bool Available() const override { return available; }

    Platform::Async::Task<ServerResponse> PublishMap(std::string title, std::string mapJson, int gems, int coins,
                                                     std::string preview, std::string mapId) override {
        // The call is recorded before the answer is chosen, so a request that stays unanswered
        // still shows up in calls.
        calls.push_back({"publishMap", Json{{"title", title}, {"mapJson", mapJson}, {"priceGems", gems},
                                            {"priceCoins", coins}, {"previewBase64", preview}, {"mapId", mapId}}});
        return Reply();
    }
    Platform::Async::Task<ServerResponse> GetMapUploadUrls(std::string mapId, bool includePreview,
                                                           int expiresIn) override {
        calls.push_back({"getMapUploadUrls",
                         Json{{"mapId", mapId}, {"includePreview", includePreview}, {"expiresIn", expiresIn}}});
        return Reply();
    }
    Platform::Async::Task<PresignedUploadResult> Upload(std::string url, std::string bytes, std::string contentType,
                                                        std::chrono::seconds timeout) override {
        // Only the size of the body is recorded, not its bytes. The timeout is stored as a plain
        // count of seconds, so 30 seconds compares equal to 30.
        calls.push_back({"upload", Json{{"url", url}, {"size", bytes.size()}, {"contentType", contentType},
                                        {"timeout", timeout.count()}}});
        TaskCompletionSource<PresignedUploadResult> answer;
        // A scripted answer is set before the task is returned, so the dialog receives one that is
        // already complete. Otherwise the source is parked for the test to answer.
        if (!scriptedUploads.empty()) {
            answer.TrySetResult(scriptedUploads.front());
            scriptedUploads.pop_front();
        } else {
            pendingUploads.push_back(answer);
        }
        return answer.Task();
    }
    Platform::Async::Task<ServerResponse> FinalizePublishMap(std::string title, std::string mapId, int gems,
                                                             int coins, bool hasPreview) override {
        calls.push_back({"finalizePublishMap", Json{{"title", title}, {"mapId", mapId}, {"priceGems", gems},
                                                    {"priceCoins", coins}, {"hasPreview", hasPreview}}});
        return Reply();
    }

    // Names in call order, so one comparison checks which calls were made, how often and in what
    // sequence.
    std::vector<std::string> Actions() const {
        std::vector<std::string> names;
        for (const Call& call : calls) {
            names.push_back(call.action);
        }
        return names;
    }
    // Searches from the newest call back, so after several attempts it finds the latest one, and
    // gives null when the action was never called. The pointer leads into calls and is good only
    // until that list grows or is cleared.
    const Call* Last(const std::string& action) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->action == action) {
                return &*it;
            }
        }
        return nullptr;
    }

private:
    // The one place where the three server calls get their answer, which is why their replies must
    // be queued in the exact order of the calls.
    Platform::Async::Task<ServerResponse> Reply() {
        TaskCompletionSource<ServerResponse> answer;
        if (!scriptedReplies.empty()) {
            answer.TrySetResult(scriptedReplies.front());
            scriptedReplies.pop_front();
        } else {
            pendingReplies.push_back(answer);
        }
        return answer.Task();
    }
};

ServerResponse Ok(const char* json) {
    return ServerResponse::Success(Json::parse(json));
}
ServerResponse Fail(const std::string& message) {
    return ServerResponse::Failure(message);
}
// Leaves Error untouched and sets only the response code, in contrast to the failed result below.
PresignedUploadResult Uploaded() {
    PresignedUploadResult result;
    result.ResponseCode = 200;
    return result;
}
// The Error text is what the preview test later expects to find in the log line, so both must
// change together.
PresignedUploadResult UploadFailed() {
    PresignedUploadResult result;
    result.Error = "HTTP error: 403";
    result.ResponseCode = 403;
    return result;
}

// Gives each test a fresh dialog for a saved draft titled "Grill Street", with a preview picture
// and no published map id. Tests that need an existing map call ConfigurePublishPayload again with
// one.
class PublishMapPopupTest : public Testing::MapEditorHudScene {
protected:
    void SetUp() override {
        MapEditorHudScene::SetUp();
        // SaveDraft below goes through the current editor host, so the setup stops here when no
        // map could be attached.
        ASSERT_NE(AttachNewMap(), nullptr);
        const Hobnook::Gameplay::Maps::MapDocument saved =
            Hobnook::Gameplay::MapEditor::MapEditorHost::Current()->SaveDraft(std::string("Grill Street"));
        // The id ties the dialog to the stored draft. Draft() uses the same id to see whether
        // publishing marked it.
        draftId = saved.draftId;
        popup = PublishMapPopup::Create(hud->GetTransform());
        popup->SetBackend(backend);
        // existingMapId is still empty here, so the dialog publishes a new map and the direct call
        // carries an empty mapId.
        popup->ConfigurePublishPayload(R"({"objects":[],"deliverRules":[]})", draftId, existingMapId, "Grill Street");
        // Gives the dialog a picture to send. The checks for a non-empty previewBase64 and for a
        // second upload depend on it.
        auto texture = std::make_shared<Platform::Render::Texture2D>(32, 18);
        texture->Fill(Platform::Engine::Color{0.2f, 0.6f, 0.3f, 1.0f});
        popup->SetPreviewTexture(texture);
        // Answers are collected in a list instead of a flag, so a repeated answer is caught:
        // {false, false} is not equal to {false}.
        popup->SubscribePublishFinished([this](bool success) { finished.push_back(success); });
        Frame();
    }

    // The fixture gives up its share of the backend before the scene goes. The fake's destructor,
    // which abandons open requests, runs once the last owner has let go.
    void TearDown() override {
        backend.reset();
        MapEditorHudScene::TearDown();
    }

    // The first run carries the publish steps as far as they can go, the frame lets the interface
    // react, and the second run finishes whatever that frame queued.
    void Settle() {
        scheduler.RunUntilIdle();
        Frame();
        scheduler.RunUntilIdle();
    }

    // Sets the text without notifying, so the price reaches Publish exactly as given, even when it
    // is blank or out of range.
    void PublishWithPrice(const std::string& price) {
        popup->PriceInput->SetValueWithoutNotify(price);
        popup->OnPublishPressed();
        Settle();
    }

    // Looks the draft up in the store on each call, so a test sees what publishing wrote and not
    // the copy saved in SetUp.
    std::optional<MapDraftStore::DraftInfo> Draft() const { return MapDraftStore::FindInfo(draftId); }

    // Members are destroyed in reverse order, so the scheduler goes after the backend and popup
    // members declared below it.
    Platform::Async::TestScheduler scheduler;
    std::shared_ptr<FakePublishBackend> backend = std::make_shared<FakePublishBackend>();
    // A handle and not a raw pointer, because the dialog goes away after a successful publish and
    // the test then expects Get() to give null.
    Platform::Engine::Handle<PublishMapPopup> popup;
    std::string draftId;
    std::string existingMapId;
    std::vector<bool> finished;
};

// A new dialog starts on Gem with the gem minimum of 2. That 2 is below the coin range of 10 to
// 200, so picking Coin raises it to 10.
TEST_F(PublishMapPopupTest, PriceFieldFollowsTheSelectedCurrency) {
    EXPECT_EQ(popup->SelectedCurrency(), PublishMapPopup::CurrencyType::Gem);
    EXPECT_EQ(popup->PriceInput->Value(), "2");
    ASSERT_NE(Press("coin"), Platform::UI::UiLayer::None);
    EXPECT_EQ(popup->SelectedCurrency(), PublishMapPopup::CurrencyType::Coin);
    EXPECT_EQ(popup->PriceInput->Value(), "10");
    EXPECT_EQ(popup->PriceInput->Tooltip(), "Price (10\u2013200)");

    // Typing, then leaving the field for the title, runs the leave rule.
    popup->PriceInput->SetValueWithoutNotify("");
    ASSERT_TRUE(Platform::UI::UiDriver::Type("price", "500"));
    ASSERT_TRUE(Platform::UI::UiDriver::Type("map-name", " Deluxe"));
    EXPECT_EQ(popup->PriceInput->Value(), "200");
    // Setting the value without notice does not clamp it, so the rule is called by hand. It raises
    // 1 to the coin minimum of 10.
    popup->PriceInput->SetValueWithoutNotify("1");
    popup->ApplyPriceLeaveRule();
    EXPECT_EQ(popup->PriceInput->Value(), "10");
    EXPECT_EQ(popup->MinForSelectedCurrency(), 10);
    EXPECT_EQ(popup->MaxForSelectedCurrency(), 200);
}

// A stored gem price wins when both are set: 5 gems and 30 coins show as 5 gems. The stored 500
// coins stay 500 although the maximum is 200, since loading does not apply the leave rule.
TEST_F(PublishMapPopupTest, AnExistingMapShowsItsTitleAndStoredPriceUnclamped) {
    struct Case {
        int gems;
        int coins;
        PublishMapPopup::CurrencyType currency;
        const char* shown;
    };
    // In turn on one dialog: no price selects Gem as its button does.
    const Case cases[] = {
        {0, 0, PublishMapPopup::CurrencyType::Gem, "2"},
        {5, 30, PublishMapPopup::CurrencyType::Gem, "5"},
        {0, 30, PublishMapPopup::CurrencyType::Coin, "30"},
        {0, 500, PublishMapPopup::CurrencyType::Coin, "500"},
    };
    for (const Case& c : cases) {
        popup->LoadExistingMapData("Old Diner", c.gems, c.coins);
        EXPECT_EQ(popup->SelectedCurrency(), c.currency) << c.gems << "/" << c.coins;
        EXPECT_EQ(popup->PriceInput->Value(), c.shown) << c.gems << "/" << c.coins;
    }
    EXPECT_EQ(popup->TitleInput->Value(), "Old Diner");
    // The title of an existing map is shown but cannot be edited here.
    EXPECT_FALSE(popup->TitleInput->EnabledSelf());
}

// Blank, zero, negative and non-numeric texts all count as price 0, which is published as free and
// not refused.
TEST_F(PublishMapPopupTest, UnreadablePricesPublishTheMapFree) {
    for (const char* price : {"", "0", "-4", "lots"}) {
        // Earlier calls are dropped so that the lookup below can only find this turn's publish
        // call.
        backend->calls.clear();
        // Two failures are needed per turn, one for the direct call and one for the address
        // request that follows it. The attempt then ends and the same dialog can take the next
        // price.
        backend->scriptedReplies.push_back(Fail("offline for the test"));
        backend->scriptedReplies.push_back(Fail("no urls"));
        PublishWithPrice(price);
        const FakePublishBackend::Call* publish = backend->Last("publishMap");
        ASSERT_NE(publish, nullptr) << price;
        EXPECT_EQ(publish->params["priceGems"], 0) << price;
        EXPECT_EQ(publish->params["priceCoins"], 0) << price;
    }
}

// A title of three spaces counts as missing, and 51 is one above the gem maximum. A refusal is not
// a finished attempt, so no call goes out and no answer is given.
TEST_F(PublishMapPopupTest, BlankTitleAndOutOfRangePricesAreRefusedBeforeAnyCall) {
    popup->TitleInput->SetValueWithoutNotify("   ");
    popup->OnPublishPressed();
    EXPECT_EQ(popup->ErrorText(), PublishMapPopup::NoTitleText);
    EXPECT_EQ(hud->ToastText(), PublishMapPopup::NoTitleText);

    popup->TitleInput->SetValueWithoutNotify("Grill Street");
    popup->PriceInput->SetValueWithoutNotify("51");
    popup->OnPublishPressed();
    EXPECT_EQ(popup->ErrorText(), "Gem price must be between 2 and 50");
    EXPECT_TRUE(backend->calls.empty());
    EXPECT_TRUE(finished.empty());
}

// One successful reply is enough: the draft takes the returned id m7, the editor session ends and
// no storage call is made.
TEST_F(PublishMapPopupTest, DirectPublishMarksTheDraftAndLeavesForTheCatalog) {
    backend->scriptedReplies.push_back(Ok(R"({"mapId":"m7"})"));
    popup->SelectCurrency(PublishMapPopup::CurrencyType::Coin);
    PublishWithPrice("40");

    // An assertion that stops the test, because calls[0] is read right after it.
    ASSERT_EQ(backend->Actions(), std::vector<std::string>{"publishMap"});
    const Json& params = backend->calls[0].params;
    EXPECT_EQ(params["title"], "Grill Street");
    EXPECT_EQ(params["priceCoins"], 40);
    EXPECT_EQ(params["priceGems"], 0);
    EXPECT_FALSE(params["previewBase64"].get<std::string>().empty());
    EXPECT_EQ(params["mapId"], "");
    ASSERT_TRUE(Draft().has_value());
    EXPECT_TRUE(Draft()->isPublished);
    EXPECT_EQ(Draft()->publishedMapId, "m7");
    EXPECT_TRUE(MapEditorNavigation::PendingOpenCreateMapList);
    EXPECT_FALSE(Hobnook::Gameplay::Maps::MapFlowSession::IsEditorSession());
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(popup.Get(), nullptr) << "the dialog hides itself and goes";
}

// After the direct call fails, the dialog asks for addresses, uploads the map, then the preview,
// and finalizes with the id m9 from the address reply.
TEST_F(PublishMapPopupTest, FailedDirectPublishGoesThroughPresignedStorage) {
    backend->scriptedReplies.push_back(Fail("publish_map_unavailable"));
    backend->scriptedReplies.push_back(
        Ok(R"({"mapId":"m9","mapUploadUrl":"https://storage.test/storage/m9/map.json?exp=1&sig=abc",)"
           R"("previewUploadUrl":"https://storage.test/storage/m9/preview.png?exp=1&sig=def"})"));
    // The first result answers the map upload and the second the preview upload. They sit in their
    // own queue, so their place among the replies does not matter.
    backend->scriptedUploads = {Uploaded(), Uploaded()};
    backend->scriptedReplies.push_back(Ok(R"({"mapId":"m9"})"));
    PublishWithPrice("5");

    ASSERT_EQ(backend->Actions(), (std::vector<std::string>{"publishMap", "getMapUploadUrls", "upload", "upload",
                                                            "finalizePublishMap"}));
    EXPECT_EQ(backend->calls[1].params["includePreview"], true);
    EXPECT_EQ(backend->calls[1].params["expiresIn"], 300);
    EXPECT_EQ(backend->calls[2].params["url"], MapUrl);
    EXPECT_EQ(backend->calls[2].params["contentType"], "application/json");
    EXPECT_EQ(backend->calls[2].params["timeout"], 30);
    EXPECT_EQ(backend->calls[3].params["url"], PreviewUrl);
    EXPECT_EQ(backend->calls[3].params["contentType"], "image/png");
    const Json& finalize = backend->calls[4].params;
    EXPECT_EQ(finalize["mapId"], "m9");
    EXPECT_EQ(finalize["priceGems"], 5);
    EXPECT_EQ(finalize["hasPreview"], true);
    EXPECT_EQ(Draft()->publishedMapId, "m9");
    EXPECT_EQ(finished, std::vector<bool>{true});
    // The signed address reaches the log only without its query.
    EXPECT_TRUE(log.Contains("Uploading map JSON to https://storage.test/storage/m9/map.json?[redacted]"));
    EXPECT_FALSE(log.Contains("sig=abc"));
}

// When both ways fail, the error shown is that of the direct call and not "urls_unavailable". The
// draft stays unpublished and the button works again.
TEST_F(PublishMapPopupTest, BothRoadsFailingKeepTheDialogOpenWithTheDirectError) {
    backend->scriptedReplies.push_back(Fail("publish_map_unavailable"));
    backend->scriptedReplies.push_back(Fail("urls_unavailable"));
    PublishWithPrice("5");

    EXPECT_EQ(popup->ErrorText(), "Publish failed: publish_map_unavailable");
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(popup->PublishButton->EnabledSelf());
    EXPECT_FALSE(popup->IsPublishingInProgress());
    EXPECT_FALSE(Draft()->isPublished);
    EXPECT_FALSE(MapEditorNavigation::PendingOpenCreateMapList);
    // The creator may try again: a new attempt, a new answer.
    backend->scriptedReplies.push_back(Ok(R"({"mapId":"m2"})"));
    PublishWithPrice("5");
    EXPECT_EQ(finished, (std::vector<bool>{false, true}));
}

// A denial for the map "theirs" does not end the attempt. The id is dropped and the map goes out
// as a new one, m10.
TEST_F(PublishMapPopupTest, CreatorDenialRepublishesAsANewMap) {
    popup->ConfigurePublishPayload(R"({"objects":[]})", draftId, "theirs", "");
    backend->scriptedReplies.push_back(Fail("only the map creator can update this map"));
    // The reply has no preview address, so a single upload is scripted and finalizing follows it
    // directly.
    backend->scriptedReplies.push_back(Ok(R"({"mapId":"m10","mapUploadUrl":"https://storage.test/a?sig=1"})"));
    backend->scriptedUploads = {Uploaded()};
    backend->scriptedReplies.push_back(Ok(R"({"mapId":"m10"})"));
    PublishWithPrice("2");

    EXPECT_EQ(backend->calls[0].params["mapId"], "theirs");
    EXPECT_EQ(backend->calls[1].params["mapId"], "") << "the presigned road asks for a new map";
    EXPECT_EQ(backend->calls[2].params["url"], "https://storage.test/a?sig=1");
    EXPECT_EQ(finished, std::vector<bool>{true});
}

// Here the denial comes from the address request. It is repeated once with an empty id, and a
// second denial ends the attempt, which makes three calls in all.
TEST_F(PublishMapPopupTest, UploadUrlDenialIsRetriedOnceWithoutTheMapId) {
    popup->ConfigurePublishPayload(R"({"objects":[]})", draftId, "theirs", "");
    backend->scriptedReplies.push_back(Fail("publish_map_unavailable"));
    backend->scriptedReplies.push_back(Fail("only the map creator can update this map"));
    backend->scriptedReplies.push_back(Fail("only the map creator can update this map"));
    PublishWithPrice("2");

    ASSERT_EQ(backend->Actions(), (std::vector<std::string>{"publishMap", "getMapUploadUrls", "getMapUploadUrls"}));
    EXPECT_EQ(backend->calls[1].params["mapId"], "theirs");
    EXPECT_EQ(backend->calls[2].params["mapId"], "");
    EXPECT_EQ(popup->ErrorText(), "Publish failed: publish_map_unavailable");
    // The id is cleared in the dialog itself, not just left out of the repeated request.
    EXPECT_EQ(popup->ExistingMapId(), "");
}

// The map upload decides whether the publish goes on. A lost preview only turns hasPreview to
// false and leaves a line in the log.
TEST_F(PublishMapPopupTest, FailedPreviewUploadStillFinalizesWithoutThePicture) {
    backend->scriptedReplies.push_back(Fail("publish_map_unavailable"));
    backend->scriptedReplies.push_back(
        Ok(R"({"mapId":"m9","mapUploadUrl":"https://storage.test/m","previewUploadUrl":"https://storage.test/p"})"));
    backend->scriptedUploads = {Uploaded(), UploadFailed()};
    backend->scriptedReplies.push_back(Ok(R"({"mapId":"m9"})"));
    PublishWithPrice("5");

    ASSERT_NE(backend->Last("finalizePublishMap"), nullptr);
    EXPECT_EQ(backend->Last("finalizePublishMap")->params["hasPreview"], false);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("Preview upload failed: HTTP error: 403"));
}

// Two attempts on one dialog, the first reply without an upload address and the second without a
// map id. Both stop before any upload, so nothing is stored under an unknown id.
TEST_F(PublishMapPopupTest, MissingUploadAddressOrMapIdFailsClosed) {
    backend->scriptedReplies.push_back(Fail("x"));
    backend->scriptedReplies.push_back(Ok(R"({"mapId":"m9","expiresIn":300})"));
    PublishWithPrice("5");
    EXPECT_TRUE(log.Contains("No mapUploadUrl in response (keys: mapId,expiresIn)"));
    backend->scriptedReplies.push_back(Fail("x"));
    backend->scriptedReplies.push_back(Ok(R"({"mapUploadUrl":"https://storage.test/m"})"));
    PublishWithPrice("5");
    EXPECT_TRUE(log.Contains("Server did not return mapId \u2014 cannot publish (fail closed)."));
    EXPECT_EQ(backend->Last("upload"), nullptr);
    EXPECT_EQ(finished, (std::vector<bool>{false, false}));
}

// No reply is scripted, so the publish call stays open while the dialog is closed. Hiding answers
// false at once, and the later reply must change nothing.
TEST_F(PublishMapPopupTest, ClosingMidRequestEndsTheAttemptOnceAndSilencesTheReply) {
    popup->OnPublishPressed();
    scheduler.RunUntilIdle();
    ASSERT_EQ(backend->pendingReplies.size(), 1u);
    EXPECT_FALSE(popup->PublishButton->EnabledSelf());
    popup->OnPublishPressed();  // ignored while in progress
    EXPECT_EQ(backend->calls.size(), 1u);

    popup->Hide();
    EXPECT_EQ(finished, std::vector<bool>{false});
    backend->pendingReplies.front().TrySetResult(Fail("late failure"));
    // Removed once answered, so the fake's destructor abandons only sources that are still open.
    backend->pendingReplies.pop_front();
    Settle();
    EXPECT_EQ(finished, std::vector<bool>{false}) << "no second answer";
    EXPECT_EQ(backend->calls.size(), 1u) << "the late failure starts no presigned road";
    EXPECT_FALSE(MapEditorNavigation::PendingOpenCreateMapList);
    EXPECT_FALSE(log.Contains("Publish failed"));
}

TEST_F(PublishMapPopupTest, ClosingBeforeAnyAttemptAnswersFalseOnce) {
    // The close button and Escape in the same frame close it once.
    ASSERT_NE(Platform::UI::UiDriver::Click("modal-close"), Platform::UI::UiLayer::None);
    PressEscape();
    Frame();
    EXPECT_EQ(finished, std::vector<bool>{false});
    // Two close requests in one frame must take away the dialog alone: the HUD is still there,
    // with no modal on it.
    ASSERT_NE(hud.Get(), nullptr);
    EXPECT_EQ(hud->Modal(), nullptr);
}

// The backend turns unavailable after the dialog was set up, so this shows that availability is
// checked when Publish is pressed.
TEST_F(PublishMapPopupTest, WithoutABackendClientTheAttemptEndsOffline) {
    backend->available = false;
    PublishWithPrice("5");
    EXPECT_EQ(popup->ErrorText(), PublishMapPopup::OfflineText);
    EXPECT_EQ(finished, std::vector<bool>{false});
}

}  // namespace
}  // namespace HN::UI::Screens

namespace HN::UI::Screens {
namespace {

// Installing the dialogs changes state shared by the whole process. TearDown undoes it even when
// an assertion stops the test early, so later tests start without these registrations.
class PublishMapPopupConsoleTest : public Testing::MapEditorHudScene {
protected:
    void TearDown() override {
        MapEditorDialogs::Uninstall();
        HNUIScreenRegistry::Clear();
        MapEditorHudScene::TearDown();
    }
};

// Opened by name, the dialog has no owner and was given no payload, yet it must still show and
// refuse politely.
TEST_F(PublishMapPopupConsoleTest, TheConsoleOpensTheDialogByNameWithoutAHud) {
    MapEditorDialogs::Install();
    Platform::Engine::GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas("PublishMapPopup");
    ASSERT_NE(canvas, nullptr);
    auto* popup = canvas->GetComponentInChildren<PublishMapPopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Owner(), nullptr);
    Frame();
    EXPECT_TRUE(Shown("publish-submit"));
    // The title is filled in so that the refusal comes from the missing map and not from a missing
    // title.
    popup->TitleInput->SetValueWithoutNotify("Sample");
    popup->OnPublishPressed();
    EXPECT_EQ(popup->ErrorText(), PublishMapPopup::NoJsonText) << "a dialog opened by name has no map to publish";
    Platform::Engine::Object::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace HN::UI::Screens
