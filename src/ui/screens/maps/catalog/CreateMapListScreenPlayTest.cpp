/*
 * Drives the Play path of the map catalog screen through fakes and checks the status text, the
 * static session memories and the scene router after each press. An attempt runs from price to
 * ownership or pass, then confirmation, wallet and purchase, then download and the mode picker,
 * and ends in a scene load or a refusal. The fixture swaps in a fake catalog source, shop, HTTP
 * client and clock, and counts confirmations, purchases and downloads, so a test can prove that a
 * step was not reached. Much of the checked state is static and outlives a screen, so it is reset
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HobnookBuildPaths.h"
#include "backend/BackendTestFakes.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/UgcMapAdPassMemory.h"
#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/render/Shader.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "ui/screens/maps/catalog/CatalogTestScene.h"
#include "ui/screens/menu/SelectModePanel.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;

using Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcMapAdPassMemory;
using Hobnook::Gameplay::Maps::UgcMapSessionPurchaseMemory;
using Hobnook::Net::Lobby::GameMode;
using Hobnook::Net::Session::LobbySessionIntent;
using Platform::Async::FromResult;
using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;
using Platform::Http::FakeHttpReply;
using Outcome = CreateMapListScreen::PurchaseOrchestrator::Outcome;
using AdPass = CreateMapListScreen::PurchaseOrchestrator::AdPassOutcome;
using BackendResult = CreateMapListScreen::PurchaseOrchestrator::BackendResult;
using Wallet = CreateMapListScreen::WalletDecision;

// Used both to start the client and as the key for scripted replies. The two uses must stay equal,
// or requests would not meet their replies.
constexpr const char* BackendUrl = "https://backend.test/";

// The shop and ad pass as the screen sees them, recording what was asked.
class RecordingCommerce : public ICatalogPlayCommerce {
public:
    bool AreAdsEnabled() const override { return adsEnabled; }
    bool IsMapAdPassEnabled() const override { return passEnabled; }
    std::int32_t MapAdPassSeconds() const override { return 3600; }
    // Calls both callbacks before it returns, so the ad begins and ends within one call and the
    // task is already complete. Both must hold a target, since calling an empty std::function
    // throws.
    Task<AdPassWatch> WatchMapAdPassAsync(std::string mapId, std::function<void()> start,
                                          std::function<void()> end) override {
        watched.push_back(mapId);
        start();
        end();
        return FromResult(watch);
    }
    // Reports success whatever the tab, so tests judge the shop by the recorded tab numbers: 1
    // follows a gem price, 0 a coin price.
    bool OpenShop(int tab) override {
        shopTabs.push_back(tab);
        return true;
    }
    bool adsEnabled = true;
    bool passEnabled = true;
    // The result handed to the next watch. A test sets it before the press that leads to the ad.
    AdPassWatch watch;
    std::vector<std::string> watched;
    std::vector<int> shopTabs;
};

// Holds the fakes and counters that the screen's overrides write to. The lambdas capture the
// fixture itself, so a screen must not run them after the fixture is gone.
class CreateMapListScreenPlayTest : public Testing::CatalogTestScene {
protected:
    // The base runs first because its source object is given an answer function here. TearDown
    // mirrors this and calls the base last.
    void SetUp() override {
        CatalogTestScene::SetUp();
        // Both memories are static and would carry a purchase or pass from one test into the next
        // within the same process.
        UgcMapSessionPurchaseMemory::ResetStatics();
        UgcMapAdPassMemory::ResetStatics();
        // The lambda reads the member at each call rather than a copied time, so a change to it
        // takes effect at once.
        MapEditorNavigation::SetUtcClock([this] { return now; });
        CreateMapListScreen::SetPlayCommerce(commerce);
        // Ownership requests get the current content of the owned member, so a test can change it
        // and refresh. Other requests get an empty map list, which is why the tests pass their
        // rows straight to the screen instead of picking them from the list.
        source->answer = [this](const Testing::FakeCatalogSource::Request& request) {
            if (request.kind == "owned") {
                return Ok({{"owned_ids", owned}});
            }
            return Ok({{"maps", Json::array()}});
        };
    }
    void TearDown() override {
        for (auto& pending : hangingConfirms) {
            pending.Abandon();
        }
        // The router exists just in tests that called WithRouter. Its object is destroyed first,
        // then its statics and the shader registration made alongside it are cleared.
        if (router != nullptr) {
            Platform::Engine::Object::DestroyImmediate(&router->GetGameObject());
            Hobnook::Core::SceneRouter::ResetStatics();
            Platform::Render::Shader::ResetRegistry();
        }
        // Launches leave an applier host waiting for the gym scene. Tests assert how many are
        // destroyed, so a leftover would falsify a later count.
        MapTestPlaySceneApplier::DestroyAllApplierHosts();
        // The client goes while the HTTP fake and the session it was given still exist.
        api.reset();
        CreateMapListScreen::SetPlayCommerce(nullptr);
        UgcMapSessionPurchaseMemory::ResetStatics();
        UgcMapAdPassMemory::ResetStatics();
        LobbySessionIntent::Clear();
        // Some tests expect this flag to be false, so a true value from an earlier solo launch
        // must not survive.
        LobbySessionIntent::LastMatchWasSolo = false;
        CatalogTestScene::TearDown();
    }

    // A started backend client over scripted replies, signed in as the catalog's user.
    void StartBackend() {
        session.currentUid = source->uid;
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start(BackendUrl));
        api->SetSessionProvider(&session);
        // Returns texts unchanged, so expectations can compare against the untranslated wording.
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }
    // Replies for the coming backend requests, in order.
    // The first reply of a new script: what earlier scripts left is dropped.
    void Reply(int status, const std::string& body) {
        http.SetReply(BackendUrl, FakeHttpReply::Answer(status, body));
    }
    // The next reply after the ones scripted.
    void Then(int status, const std::string& body) {
        http.Current().Script(BackendUrl, FakeHttpReply::Answer(status, body));
    }
    // Gives launches somewhere to go: a solo run loads KitchenGym and a room loads Lobby, both
    // registered here as empty scenes. Tests that skip this helper expect a cleared play attempt
    // to end in MapEditorNavigation::GymMissing instead of the picker.
    void WithRouter() {
        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::SceneTransitionOverlay::RegisterShader();
        runtime.RegisterScene("KitchenGym", [](Platform::Engine::Scene&) {});
        runtime.RegisterScene("Lobby", [](Platform::Engine::Scene&) {});
        router =
            Platform::Engine::GameObject::Create("[SceneRouter]")->AddComponent<Hobnook::Core::SceneRouter>();
    }
    // Opens the catalog with a download that succeeds at once with the same authored map for any
    // id. The counter shows whether an attempt got past the price and purchase stages.
    CreateMapListScreen* OpenForPlay() {
        CreateMapListScreen* screen = Open();
        screen->SetDownloadMapOverride([this](const std::string&) {
            ++downloads;
            return FromResult(Hobnook::Gameplay::Maps::UgcMapDownloadPayload(AuthoredKitchenMapJson(), ""));
        });
        // The selected map's picture is no part of play: it asks the backend nothing here.
        screen->SetPreviewImageLoader([](const std::string&) {
            return FromResult(UgcMapDownload::PreviewResult::Failure("no picture in this test"));
        });
        return screen;
    }
    // Builds a catalog row whose isFree agrees with its prices: 0 and 0 give true, 0 gems and 5
    // coins give false. The fixed version spares the play path a detail request for it.
    static Json Row(const std::string& id, int gems, int coins, const std::string& creatorUid = "maker-uid") {
        return {{"mapId", id},
                {"title", "Map " + id},
                {"creatorName", "Maker"},
                {"creatorUserId", creatorUid},
                {"priceGems", gems},
                {"priceCoins", coins},
                {"isFree", gems < 1 && coins < 1},
                {"version", 1}};
    }
    // Selects the map, presses Play and returns the resulting status. The attempt must finish
    // within the 0.2 settle, so a flow that waits for an answer has to call OnPlayRemoteAsync
    // itself and settle in steps.
    std::string Play(CreateMapListScreen& screen, const std::string& id, const Json& raw) {
        screen.ShowPreview(id, &raw, false, nullptr);
        Task<void> attempt = screen.OnPlayRemoteAsync(id, "Map " + id, raw);
        Settle(0.2f);
        EXPECT_TRUE(attempt.IsCompleted());
        return screen.StatusText();
    }
    // A paid map's purchase answered by the given steps.
    void BuyWith(CreateMapListScreen& screen, bool confirm, Wallet wallet, BackendResult buy) {
        screen.SetPlayOverrides(
            [this, confirm](const std::string&, const CreateMapListScreen::MapPrice&) {
                ++confirms;
                return FromResult(confirm);
            },
            [wallet](const CreateMapListScreen::MapPrice&) { return wallet; },
            [this, buy](const std::string&) {
                ++buys;
                return FromResult(buy);
            },
            nullptr);
    }

    // The clock in whole seconds. Pass expiry is measured against it: an end of 1800000100 lies
    // 100 seconds ahead.
    std::int64_t now = 1'800'000'000;
    // The ids served to ownership requests. The screen sees a change after it asks again, for
    // instance through Refresh.
    Json owned = Json::array();
    std::shared_ptr<RecordingCommerce> commerce = std::make_shared<RecordingCommerce>();
    Hobnook::Backend::Testing::ScriptableHttpClient http;
    Hobnook::Backend::Testing::FakeSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
    Hobnook::Core::SceneRouter* router = nullptr;
    std::vector<TaskCompletionSource<bool>> hangingConfirms;
    int downloads = 0;
    int confirms = 0;
    int buys = 0;
};

// Pins the wording of each outcome. The error argument matters for BackendError and AdPassFailed,
// which fall back to a default text when it is empty; Insufficient ignores it, as "not enough"
// does not show up in its text.
TEST_F(CreateMapListScreenPlayTest, EveryPurchaseOutcomeHasItsText) {
    const struct {
        Outcome outcome;
        std::string error;
        std::string text;
    } cases[] = {
        {Outcome::PlayAllowed, "", ""},
        {Outcome::PurchasedNeedsSecondPress, "", "Map purchased. Press Play again to start."},
        {Outcome::Cancelled, "", "Buy cancelled"},
        {Outcome::WalletUnavailable, "", "Buy blocked: wallet unavailable"},
        {Outcome::Insufficient, "not enough", "Buy failed: insufficient currency"},
        {Outcome::InvalidPrice, "", "Buy blocked: invalid price"},
        {Outcome::BackendError, "map gone", "Buy failed: map gone"},
        {Outcome::BackendError, "", "Buy failed: backend error"},
        {Outcome::Busy, "", "Buy already in progress"},
        {Outcome::Stale, "", "cancelled"},
        {Outcome::AdPassGrantedNeedsSecondPress, "", "Ad pass active. Press Play again to start."},
        {Outcome::AdPassFailed, "", "Ad pass failed: ad not completed"},
        {Outcome::AdPassFailed, "no fill", "Ad pass failed: no fill"},
    };
    for (const auto& c : cases) {
        // The printed number names the failing outcome, since several rows share the loop.
        EXPECT_EQ(CreateMapListScreen::OutcomeText(c.outcome, c.error), c.text)
            << static_cast<int>(c.outcome);
    }
}

// An unreadable price must stop the attempt rather than count as free. Ownership is the exception,
// because then the price no longer matters.
TEST_F(CreateMapListScreenPlayTest, APriceTheRowCannotTellIsVerifiedWithTheBackendOrPlayIsRefused) {
    CreateMapListScreen* screen = OpenForPlay();
    Json unpriced = Row("m1", 0, 0);
    unpriced.erase("priceGems");
    unpriced.erase("priceCoins");
    // Row set isFree to true for the two zero prices, so it has to go as well, or the row would
    // still declare the map free.
    unpriced.erase("isFree");
    // No client has been started yet, so the price cannot be looked up at all.
    EXPECT_EQ(Play(*screen, "m1", unpriced), "Play blocked: offline — cannot verify price");

    StartBackend();
    // The refusals differ by cause: a server error passes its message on, an empty list counts as
    // no detail, and a text price or two prices at once (2 gems and 3 coins) counts as
    // unverifiable.
    const struct {
        int status;
        std::string body;
        std::string text;
    } cases[] = {
        {400, R"({"message":"map_not_found"})", "Play blocked: cannot verify price — map_not_found"},
        {200, "[]", "Play blocked: empty map detail"},
        {200, R"({"priceGems":"five","priceCoins":0})",
         "Play blocked: cannot verify map price — fail-closed"},
        {200, R"({"priceGems":2,"priceCoins":3})", "Play blocked: cannot verify map price — fail-closed"},
    };
    for (const auto& c : cases) {
        // Each case starts a new script, so a reply left over from the previous case cannot answer
        // this one.
        Reply(c.status, c.body);
        EXPECT_EQ(Play(*screen, "m1", unpriced), c.text) << c.body;
    }
    EXPECT_EQ(downloads, 0) << "an unknown price never reaches the download";

    // Owned but unpriced plays as free: no detail for the price, no purchase.
    owned = Json::array({"M1"});
    screen->Refresh();
    Settle(0.1f);
    // The cases above already sent requests, so the check compares against this count instead of
    // zero.
    const std::size_t before = http.RequestCount();
    // Without a router a cleared attempt downloads the map and then stops at the missing gym,
    // which makes this text the sign that the price stage was passed.
    EXPECT_EQ(Play(*screen, "m1", unpriced), MapEditorNavigation::GymMissing);
    EXPECT_EQ(http.RequestCount(), before) << "version known, price taken as free: nothing asked";
    EXPECT_EQ(downloads, 1);
}

// The first press buys and stops; the second finds the map owned, downloads it and opens the
// picker.
TEST_F(CreateMapListScreenPlayTest, APaidMapIsBoughtThenPlaysOnTheNextPress) {
    WithRouter();
    CreateMapListScreen* screen = OpenForPlay();
    const Json paid = Row("m2", 0, 5);
    screen->ShowPreview("m2", &paid, false, nullptr);
    BuyWith(*screen, true, Wallet::CanAfford, {true, {}});
    EXPECT_EQ(Play(*screen, "m2", paid), "Map purchased. Press Play again to start.");
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(downloads, 0) << "a purchase never launches in the same press";
    // The purchase is kept in two places: the static memory, which survives the screen, and the
    // screen's own set of owned ids.
    EXPECT_TRUE(UgcMapSessionPurchaseMemory::WasPurchased("m2"));
    EXPECT_TRUE(screen->OwnedMapIds().contains("m2"));

    EXPECT_EQ(Play(*screen, "m2", paid), "Choose how to play this map");
    EXPECT_EQ(confirms, 1) << "the second press asks nothing";
    EXPECT_EQ(downloads, 1);
    ASSERT_NE(screen->CreateMapModePanel(), nullptr);
    EXPECT_EQ(screen->PendingPlayCreator(), "Maker");

    // A new screen of this run still knows the purchase.
    manager->ClearScreen();
    Settle(0.1f);
    CreateMapListScreen* again = OpenForPlay();
    // The fake source still reports nothing owned, so play on the new screen must rest on the
    // static memory. These overrides would raise the buy count if the screen tried to purchase
    // again.
    BuyWith(*again, true, Wallet::CanAfford, {true, {}});
    EXPECT_EQ(Play(*again, "m2", paid), "Choose how to play this map");
    EXPECT_EQ(buys, 1);
}

// Walks one gem-priced map through each way a purchase can fail before anything is downloaded.
TEST_F(CreateMapListScreenPlayTest, ShortWalletsUnknownWalletsAndRefusals) {
    CreateMapListScreen* screen = OpenForPlay();
    const Json gems = Row("m3", 4, 0);
    // With the pass on, a short wallet could lead to the ad offer; turning it off sends the press
    // straight to the shop.
    commerce->passEnabled = false;
    BuyWith(*screen, true, Wallet::Insufficient, {});
    EXPECT_EQ(Play(*screen, "m3", gems), "Buy failed: insufficient currency");
    EXPECT_EQ(commerce->shopTabs, std::vector<int>{1}) << "the gem tab for a gem price";
    EXPECT_EQ(LastToast(), "Not enough currency — opening Shop");

    BuyWith(*screen, true, Wallet::Unavailable, {});
    EXPECT_EQ(Play(*screen, "m3", gems), "Buy blocked: wallet unavailable");
    EXPECT_EQ(LastToast(), "Wallet unavailable — try again after sign-in");
    BuyWith(*screen, false, Wallet::CanAfford, {});
    EXPECT_EQ(Play(*screen, "m3", gems), "Buy cancelled");
    // The wallet reading passes but the backend refuses. Its not_enough_gems error is treated like
    // a short wallet, so the shop opens a second time, while the unavailable wallet and the
    // cancelled question opened none.
    BuyWith(*screen, true, Wallet::CanAfford, {false, "not_enough_gems"});
    EXPECT_EQ(Play(*screen, "m3", gems), "Buy failed: insufficient currency");
    EXPECT_EQ(commerce->shopTabs.size(), 2u);
    EXPECT_EQ(downloads, 0);

    // The real wallet: nobody signed in is an unknown wallet, never a purchase.
    screen->SetPlayOverrides(
        [](const std::string&, const CreateMapListScreen::MapPrice&) { return FromResult(true); }, nullptr,
        [this](const std::string&) {
            ++buys;
            return FromResult(BackendResult{true, {}});
        },
        nullptr);
    // The refused backend purchase above already counted once.
    buys = 0;
    EXPECT_EQ(Play(*screen, "m3", gems), "Buy blocked: wallet unavailable");
    EXPECT_EQ(buys, 0);
}

// An attempt belongs to the account that started it. Each half holds one step open, switches the
// uid, then lets the step succeed.
TEST_F(CreateMapListScreenPlayTest, AnAccountSwitchDuringTheQuestionOrTheBuyGrantsNothing) {
    CreateMapListScreen* screen = OpenForPlay();
    const Json paid = Row("m4", 0, 5);
    // Left unanswered, this keeps the attempt suspended at the question while the account changes.
    TaskCompletionSource<bool> question;
    screen->SetPlayOverrides(
        [&question](const std::string&, const CreateMapListScreen::MapPrice&) { return question.Task(); },
        [](const CreateMapListScreen::MapPrice&) { return Wallet::CanAfford; },
        [this](const std::string&) {
            ++buys;
            return FromResult(BackendResult{true, {}});
        },
        nullptr);
    screen->ShowPreview("m4", &paid, false, nullptr);
    Task<void> attempt = screen->OnPlayRemoteAsync("m4", "Map m4", paid);
    Settle(0.1f);
    // Taken while the question is open, so the later comparison shows that the stale attempt wrote
    // no status at all.
    const std::string shown = screen->StatusText();
    source->uid = "uid-2";
    question.TrySetResult(true);
    Settle(0.1f);
    EXPECT_TRUE(attempt.IsCompleted());
    EXPECT_EQ(buys, 0) << "Confirm after the switch buys nothing";
    EXPECT_EQ(screen->StatusText(), shown) << "a stale attempt shows nothing";

    TaskCompletionSource<BackendResult> buying;
    screen->SetPlayOverrides(
        [](const std::string&, const CreateMapListScreen::MapPrice&) { return FromResult(true); },
        [](const CreateMapListScreen::MapPrice&) { return Wallet::CanAfford; },
        [&buying](const std::string&) { return buying.Task(); }, nullptr);
    // This attempt starts as uid-2 and its purchase completes as uid-3. The backend reports
    // success, yet neither the screen nor the static memory may record it for the new account.
    attempt = screen->OnPlayRemoteAsync("m4", "Map m4", paid);
    Settle(0.1f);
    source->uid = "uid-3";
    buying.TrySetResult({true, {}});
    Settle(0.1f);
    EXPECT_TRUE(attempt.IsCompleted());
    EXPECT_FALSE(screen->WasPurchasedHere("m4")) << "the former account's purchase is not the new one's";
    EXPECT_FALSE(UgcMapSessionPurchaseMemory::WasPurchased("m4"));
    EXPECT_EQ(downloads, 0);
}

// Covers the server's answer that a pass is already running, with and without an end time. The
// wallet stays short throughout, so a press that gets through does so on the pass alone.
TEST_F(CreateMapListScreenPlayTest, TheAdPassIsOfferedOnAShortWalletAndThePassPlaysUntilItEnds) {
    StartBackend();
    CreateMapListScreen* screen = OpenForPlay();
    const Json paid = Row("m5", 0, 50);
    const auto shortWallet = [&] {
        screen->SetPlayOverrides(
            [](const std::string&, const CreateMapListScreen::MapPrice&) { return FromResult(true); },
            [](const CreateMapListScreen::MapPrice&) { return Wallet::Insufficient; }, nullptr, nullptr);
    };
    shortWallet();
    // The server says a pass is already active, with its end: no ad shown.
    Reply(200, R"({"message":"map_pass_active","map_pass":{"expires_at":1800000100}})");
    EXPECT_EQ(Play(*screen, "m5", paid), "Ad pass active. Press Play again to start.");
    EXPECT_TRUE(commerce->watched.empty());
    EXPECT_TRUE(UgcMapAdPassMemory::HasActivePass("m5", 1'800'000'099));
    EXPECT_FALSE(UgcMapAdPassMemory::HasActivePass("m5", 1'800'000'100));
    EXPECT_EQ(Play(*screen, "m5", paid), MapEditorNavigation::GymMissing) << "the pass plays";

    // Without an end the server's pass length counts from now.
    UgcMapAdPassMemory::ResetStatics();
    Reply(200, R"({"message":"map_pass_active"})");
    EXPECT_EQ(Play(*screen, "m5", paid), "Ad pass active. Press Play again to start.");
    // The shop fake gives a length of 3600 seconds, so the pass holds at now + 3599 and has ended
    // at now + 3600.
    EXPECT_TRUE(UgcMapAdPassMemory::HasActivePass("m5", now + 3599));
    EXPECT_FALSE(UgcMapAdPassMemory::HasActivePass("m5", now + 3600));
}

// Takes both answers to the ad offer, then the case where no offer is made.
TEST_F(CreateMapListScreenPlayTest, WatchingTheAdGrantsThePassAndDecliningOpensTheShop) {
    StartBackend();
    CreateMapListScreen* screen = OpenForPlay();
    const Json paid = Row("m6", 0, 50);
    screen->SetPlayOverrides(
        [](const std::string&, const CreateMapListScreen::MapPrice&) { return FromResult(true); },
        [](const CreateMapListScreen::MapPrice&) { return Wallet::Insufficient; }, nullptr, nullptr);
    // This reply does not report an active pass, so the screen goes on to offer the ad.
    Reply(200, R"({"ads_skins":[],"limits":{}})");
    commerce->watch = {true, 0};
    // Started directly rather than through Play, because the attempt stays open until the question
    // is answered.
    Task<void> attempt = screen->OnPlayRemoteAsync("m6", "Map m6", paid);
    Settle(1.0f);
    // The question is drawn on the canvas layer, unlike the catalog's own buttons, which are found
    // in the document layer. The returned layer therefore confirms that the dialog was hit.
    ASSERT_EQ(Click("Confirm"), Platform::UI::UiLayer::Canvas) << "the Watch ad question";
    Settle(0.2f);

    EXPECT_EQ(screen->StatusText(), "Ad pass active. Press Play again to start.");
    EXPECT_EQ(commerce->watched, std::vector<std::string>{"m6"});
    EXPECT_TRUE(UgcMapAdPassMemory::HasActivePass("m6", now + 3599));

    // Without this the pass just earned would let the second press play, and no question would
    // appear.
    UgcMapAdPassMemory::ResetStatics();
    attempt = screen->OnPlayRemoteAsync("m6", "Map m6", paid);
    Settle(1.0f);
    ASSERT_EQ(Click("Cancel"), Platform::UI::UiLayer::Canvas);
    Settle(0.2f);
    EXPECT_EQ(screen->StatusText(), "Buy failed: insufficient currency");
    EXPECT_EQ(commerce->shopTabs, std::vector<int>{0}) << "declined: the coin tab opens";
    EXPECT_FALSE(UgcMapAdPassMemory::HasActivePass("m6", now));

    // Ads off by the server: no question, straight to the shop.
    commerce->adsEnabled = false;
    // Nothing waits for an answer now, so Play can be used again. The second shop entry comes from
    // this press, the first from the declined offer.
    EXPECT_EQ(Play(*screen, "m6", paid), "Buy failed: insufficient currency");
    EXPECT_EQ(commerce->shopTabs.size(), 2u);
}

// The picker's answer is checked against the account that opened it, then a matching answer
// launches a solo run.
TEST_F(CreateMapListScreenPlayTest, ThePickerLaunchesSoloOrARoomAndAStaleAnswerDoesNothing) {
    WithRouter();
    source->uid = "uid-1";
    CreateMapListScreen* screen = OpenForPlay();
    // A free map needs no purchase overrides, so the press leads straight to the picker.
    const Json free = Row("m7", 0, 0);
    ASSERT_EQ(Play(*screen, "m7", free), "Choose how to play this map");
    SelectModePanel* panel = screen->CreateMapModePanel();
    ASSERT_NE(panel, nullptr);

    // Another account answers: nothing launches.
    source->uid = "uid-2";
    panel->OnModeTilePressed(GameMode::Singleplay);
    panel->OnStartGamePressed();
    EXPECT_EQ(screen->StatusText(), "Cannot continue — map selection or account changed");
    EXPECT_FALSE(router->IsLoading());
    EXPECT_FALSE(MapFlowSession::IsCustomMapContext());

    source->uid = "uid-1";
    ASSERT_EQ(Play(*screen, "m7", free), "Choose how to play this map");
    // The second press has its own picker, so the panel is fetched again instead of reusing the
    // earlier pointer.
    panel = screen->CreateMapModePanel();
    panel->OnModeTilePressed(GameMode::Singleplay);
    panel->OnStartGamePressed();
    // Checked without settling in between, while the load that the button started is still under
    // way.
    EXPECT_TRUE(router->IsLoading()) << "Singleplay loads the gym";
    EXPECT_TRUE(MapFlowSession::IsCustomMapContext());
    EXPECT_EQ(MapFlowSession::MapId(), "m7");
    EXPECT_EQ(MapFlowSession::CreatorName(), "Maker");
    EXPECT_FALSE(MapFlowSession::ContentHash().empty());
    EXPECT_TRUE(LobbySessionIntent::LastMatchWasSolo);
    // The returned count serves as the check, and the call also removes the host that would
    // otherwise wait for a scene the test does not enter.
    EXPECT_EQ(MapTestPlaySceneApplier::DestroyAllApplierHosts(), 1) << "one applier waits for the gym";
    EXPECT_FALSE(screen->IsScreenAlive()) << "the catalog let go once the load started";
}

// Closing the picker without a choice ends the attempt and forgets the pending map; a later press
// starts afresh.
TEST_F(CreateMapListScreenPlayTest, ARoomModeHostsThroughTheLobbyAndClosingThePickerCancels) {
    WithRouter();
    CreateMapListScreen* screen = OpenForPlay();
    const Json free = Row("m8", 0, 0);
    ASSERT_EQ(Play(*screen, "m8", free), "Choose how to play this map");
    SelectModePanel* panel = screen->CreateMapModePanel();
    panel->HideImmediately();
    // The cancellation is checked after a settle, which gives the closed panel time to report back
    // to the screen.
    Settle(0.1f);
    EXPECT_EQ(screen->StatusText(), "Play setup cancelled");
    EXPECT_EQ(screen->CreateMapModePanel(), nullptr);
    EXPECT_TRUE(screen->PendingPlayMapId().empty());

    ASSERT_EQ(Play(*screen, "m8", free), "Choose how to play this map");
    panel = screen->CreateMapModePanel();
    // A room goes through the create-room button instead of the start button. It sets a host
    // intent labelled with the mode, and the chosen map stays in MapFlowSession while the lobby
    // loads.
    panel->OnModeTilePressed(GameMode::FourPlayers);
    panel->OnCreateRoomPressed();
    EXPECT_TRUE(router->IsLoading());
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "FourPlayers");
    EXPECT_EQ(LobbySessionIntent::Intent, Hobnook::Net::Session::LobbyConnectIntent::Host);
    EXPECT_FALSE(LobbySessionIntent::LastMatchWasSolo);
    EXPECT_EQ(MapFlowSession::MapId(), "m8");
}

// Solo launches set the run data, the solo flag and an applier around the load request; a refusal
// must leave none of them behind.
TEST_F(CreateMapListScreenPlayTest, ARefusedGymLoadLeavesAUsableCatalogThatSaysWhy) {
    WithRouter();
    CreateMapListScreen* screen = OpenForPlay();
    const Json free = Row("m9", 0, 0);
    ASSERT_EQ(Play(*screen, "m9", free), "Choose how to play this map");
    // Loading the lobby while the picker is open keeps the router busy, so the gym request that
    // follows is turned down.
    ASSERT_TRUE(router->TryLoad("Lobby")) << "another load is under way";
    SelectModePanel* panel = screen->CreateMapModePanel();
    panel->OnModeTilePressed(GameMode::Singleplay);
    panel->OnStartGamePressed();
    EXPECT_EQ(screen->StatusText(), "Cannot load KitchenGym — scene load busy or rejected");
    EXPECT_TRUE(screen->IsScreenAlive());
    EXPECT_FALSE(MapFlowSession::IsCustomMapContext()) << "the run is cleared";
    EXPECT_FALSE(LobbySessionIntent::LastMatchWasSolo);
    EXPECT_EQ(MapTestPlaySceneApplier::DestroyAllApplierHosts(), 0) << "no applier is left waiting";
    EXPECT_EQ(screen->CreateMapModePanel(), nullptr);
    EXPECT_FALSE(screen->PlayAttemptRunning());

    // A draft plays solo, by the same launch.
    Hobnook::Gameplay::Maps::MapDocument document;
    const MapDraftStore::DraftInfo draft = MapDraftStore::SaveDraft(&document, "Soup Lab");
    // Nothing has settled since the lobby load began, so the router is still busy and the draft
    // meets the same refusal.
    screen->OnPlayDraft(draft);
    EXPECT_EQ(screen->StatusText(), "Cannot load KitchenGym — scene load busy or rejected");
    // Lets the lobby load finish before TearDown destroys the router. The limit is 200 steps of
    // 0.05, 10 seconds of settling in all, and the loop ends early once loading stops.
    for (int i = 0; i < 200 && router->IsLoading(); ++i) {
        Settle(0.05f);
    }
}

// A draft needs neither price nor picker: one call starts the gym load, with the draft's own id as
// map id and "local" in place of a creator name.
TEST_F(CreateMapListScreenPlayTest, ADraftPlaysSoloAsLocal) {
    WithRouter();
    CreateMapListScreen* screen = OpenForPlay();
    Hobnook::Gameplay::Maps::MapDocument document;
    const MapDraftStore::DraftInfo draft = MapDraftStore::SaveDraft(&document, "Soup Lab");
    screen->OnPlayDraft(draft);
    EXPECT_TRUE(router->IsLoading());
    EXPECT_EQ(MapFlowSession::MapId(), draft.id);
    EXPECT_EQ(MapFlowSession::CreatorName(), "local");
    EXPECT_TRUE(LobbySessionIntent::LastMatchWasSolo);
    EXPECT_EQ(MapTestPlaySceneApplier::DestroyAllApplierHosts(), 1);
}

// Blank input is refused on the spot, while a real id goes on to the backend lookup.
TEST_F(CreateMapListScreenPlayTest, PlayByIdAsksForAnIdAndRefusesABlankOne) {
    CreateMapListScreen* screen = OpenForPlay();
    ASSERT_EQ(Click("PlayByIdButton"), Platform::UI::UiLayer::Document);
    Settle(0.1f);
    ASSERT_TRUE(Shown(CreateMapListScreen::PlayByIdPanelName));
    // Three spaces count as empty, so the check cannot be a plain test for zero length. The panel
    // closes even though the input is refused.
    ASSERT_TRUE(Type("MapId", "   "));
    ASSERT_EQ(Click("PlayById"), Platform::UI::UiLayer::Document);
    EXPECT_FALSE(Shown(CreateMapListScreen::PlayByIdPanelName));
    EXPECT_EQ(screen->StatusText(), "Play by Id: empty mapId");

    ASSERT_EQ(Click("PlayByIdButton"), Platform::UI::UiLayer::Document);
    Settle(0.1f);
    // The padded id gets past the blank check. No client was started, so the attempt then fails as
    // offline and must not stay marked as running.
    ASSERT_TRUE(Type("MapId", " abc "));
    ASSERT_EQ(Click("PlayById"), Platform::UI::UiLayer::Document);
    Settle(0.1f);
    EXPECT_EQ(screen->StatusText(), "Play by Id failed: offline — LambdaAPI null");
    EXPECT_FALSE(screen->PlayAttemptRunning());
}

}  // namespace
}  // namespace HN::UI::Screens
