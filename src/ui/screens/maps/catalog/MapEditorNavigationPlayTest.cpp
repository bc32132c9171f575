/*
 * Drives the play-by-id launch, the host entitlement check and the owned-list parser of
 * MapEditorNavigation against scripted HTTP replies. Launch and check both answer with a text,
 * where empty means success and anything else is the refusal shown to the player. A paid launch
 * asks in a fixed order: map detail, owned list, purchase, download address, map file; a test
 * scripts its replies in that same order. The tasks move on only while a test pumps the scheduler.
 * Outcomes are then read from shared static state: the flow session, the purchase memory and the
 * scene router.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HobnookBuildPaths.h"
#include "backend/BackendTestFakes.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcMapAdPassMemory.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "net/lobby/LobbyOperationRegistry.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/render/Shader.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "ui/screens/maps/catalog/CatalogTestScene.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;

using Hobnook::Backend::ServerResponse;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcMapAdPassMemory;
using Hobnook::Gameplay::Maps::UgcMapSecurity;
using Hobnook::Gameplay::Maps::UgcMapSessionPurchaseMemory;
using Hobnook::Gameplay::Maps::UgcPeerMapAgreement;
using Hobnook::Gameplay::Maps::UgcRoomMapGrant;
using Hobnook::Net::Session::ProductLobbySession;
using Platform::Async::FromResult;
using Platform::Async::Task;
using Platform::Http::FakeHttpReply;
using Request = MapEditorNavigation::PlayByIdRequest;

// All backend calls go to this one address, so their scripted replies are told apart only by the
// order in which they were queued.
constexpr const char* BackendUrl = "https://backend.test/";
// The host part is the one that SetUp enters in the download allowlist; the two have to change
// together.
constexpr const char* MapUrl = "https://storage.test/maps/m1/map.json?sig=abc";

TEST(MapEditorNavigationOwned, OwnedListsInEveryShapeTheBackendSends) {
    const auto reply = [](const std::string& body) {
        return ServerResponse::Success(nlohmann::ordered_json::parse(body));
    };
    // The rows pin down the lookup order. Ids match whatever their case, so "M1" answers for "m1".
    // A miss in owned_ids still lets maps be searched, but an items array hides maps even when it
    // is empty. Within one entry mapId wins over id, which is why the entry with mapId "m2" and id
    // "m1" doesn't count. A plain string in place of the array, or a bare array as the body, owns
    // nothing.
    const struct {
        std::string body;
        bool owned;
    } cases[] = {
        {R"({"owned_ids":["A","M1"]})", true},
        {R"({"ownedIds":["m1"]})", true},
        {R"({"owned_ids":["x"],"maps":[{"mapId":"m1"}]})", true},
        {R"({"items":[{"map_id":"M1"}]})", true},
        {R"({"maps":[{"id":"m1"}]})", true},
        {R"({"ownedMaps":["m1"]})", true},
        {R"({"maps":[{"mapId":"m2","id":"m1"}]})", false},
        {R"({"items":[],"maps":[{"mapId":"m1"}]})", false},
        {R"({"owned_ids":"m1"})", false},
        {R"([])", false},
    };
    for (const auto& c : cases) {
        const ServerResponse r = reply(c.body);
        EXPECT_EQ(MapEditorNavigation::ParseOwnedContains(&r, "m1"), c.owned) << c.body;
    }
    // The list does hold m1 here, so the two false answers come from the empty id and from the
    // null response alone.
    const ServerResponse r = reply(R"({"owned_ids":["m1"]})");
    EXPECT_FALSE(MapEditorNavigation::ParseOwnedContains(&r, ""));
    EXPECT_FALSE(MapEditorNavigation::ParseOwnedContains(nullptr, "m1"));
}

// Puts a launch on fake ground from end to end: one scripted HTTP client, a signed-in user
// "buyer", preferences in memory and a router with an empty gym scene to load. A room exists only
// in tests that call HostRoom; the others launch as a solo player.
class MapEditorNavigationPlayTest : public Testing::CatalogTestScene {
protected:
    void SetUp() override {
        CatalogTestScene::SetUp();
        // Purchases and ad passes are kept in static memory, so one test's bought map would
        // otherwise count as owned in the next.
        UgcMapSessionPurchaseMemory::ResetStatics();
        UgcMapAdPassMemory::ResetStatics();
        // A constant clock keeps the outcome independent of when the tests run.
        MapEditorNavigation::SetUtcClock([] { return 1'800'000'000; });
        session.currentUid = "buyer";
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start(BackendUrl));
        api->SetSessionProvider(&session);
        api->SetTranslator([](std::string_view text) { return std::string(text); });
        prefs.SetString(UgcMapSecurity::DownloadAllowlistPrefsKey, "storage.test");
        UgcMapSecurity::SetPreferenceStore(&prefs);
        // The map file is fetched by UgcMapDownload and not through the backend API, so the same
        // fake has to be installed here as well.
        UgcMapDownload::SetHttpClient(&http);
        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::SceneTransitionOverlay::RegisterShader();
        // A launch ends by loading this scene. The empty builder makes it loadable without
        // building a kitchen.
        runtime.RegisterScene("KitchenGym", [](Platform::Engine::Scene&) {});
        router =
            Platform::Engine::GameObject::Create("[SceneRouter]")->AddComponent<Hobnook::Core::SceneRouter>();
    }
    void TearDown() override {
        // The static instance is cleared before the room it points to is destroyed, and the room
        // goes before the registry that it was built with. The static client and preference
        // pointers further down refer to fixture members, so they must be null before the fixture
        // itself is gone.
        ProductLobbySession::SetInstance(nullptr);
        room.reset();
        registry.reset();
        Platform::Engine::Object::DestroyImmediate(&router->GetGameObject());
        Hobnook::Core::SceneRouter::ResetStatics();
        Platform::Render::Shader::ResetRegistry();
        // A successful launch leaves an applier host waiting for the gym scene; it has to go
        // before another test counts hosts.
        Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::DestroyAllApplierHosts();
        UgcMapDownload::SetHttpClient(nullptr);
        UgcMapSecurity::SetPreferenceStore(nullptr);
        api.reset();
        UgcMapSessionPurchaseMemory::ResetStatics();
        UgcMapAdPassMemory::ResetStatics();
        Hobnook::Net::Session::LobbySessionIntent::Clear();
        CatalogTestScene::TearDown();
    }

    // The first reply of a new script: what earlier scripts left is dropped.
    void Reply(int status, const std::string& body) {
        http.SetReply(BackendUrl, FakeHttpReply::Answer(status, body));
    }
    // The next reply after the ones scripted.
    void Then(int status, const std::string& body) {
        http.Current().Script(BackendUrl, FakeHttpReply::Answer(status, body));
    }
    // With fresh set, the address reply opens a new script, as needed when the launch asks for no
    // detail first. Without it, the address is queued behind the detail, owned-list and purchase
    // replies. The map file is scripted last because a fresh Reply drops whatever was scripted
    // before it.
    void ServeMap(const std::string& json, bool fresh = false) {
        const std::string urls = std::string("{\"mapDownloadUrl\":\"") + MapUrl + "\"}";
        if (fresh) {
            Reply(200, urls);
        } else {
            Then(200, urls);
        }
        http.Current().Script(MapUrl, FakeHttpReply::Answer(200, json));
    }
    // Pumps the launch for at most 400 steps of 16 ms, which is 6.4 s of simulated time. The
    // devices are ticked too, since a launch in a room has to reach agreement through them. An
    // unfinished or failed task gives "<not done>", so it can't be mistaken for the empty text of
    // success.
    std::string Run(Request request) {
        Task<std::string> launch = MapEditorNavigation::PlayCustomMapByIdAsync(std::move(request));
        for (int i = 0; i < 400 && !launch.IsCompleted(); ++i) {
            devices.TickAll();
            scheduler.RunUntilIdle();
            scheduler.Advance(std::chrono::milliseconds(16));
        }
        EXPECT_TRUE(launch.IsSucceeded());
        return launch.IsSucceeded() ? launch.Result() : std::string("<not done>");
    }
    // The smallest request, with no permission to buy, no known price and no room grant. The
    // creator name "qa" counts as a placeholder and gives way to the name in the map detail.
    static Request ById(const std::string& id) {
        Request request;
        request.mapId = id;
        request.creatorName = "qa";
        return request;
    }
    // A hosted room of our own, made the game's room session.
    void HostRoom() {
        Platform::Eos::EosTestDevices::Device& device = devices.AddDevice("host");
        registry = std::make_unique<Hobnook::Net::Lobby::LobbyOperationRegistry>();
        Hobnook::Net::Session::ProductLobbySessionHooks hooks;
        hooks.Profile = [](const Hobnook::Net::Lobby::PlayerId&) {
            Hobnook::Net::Lobby::LocalMemberProfile profile;
            profile.Uid = "buyer";
            profile.Name = "Host";
            profile.CharacterId = "duck.default";
            profile.Gender = "Male";
            return profile;
        };
        room = std::make_unique<ProductLobbySession>(*device.Platform, hooks, *registry);
        // The room becomes the current instance before it connects, because MapEditorNavigation
        // takes no room argument and a grant is checked against the game's current room session.
        ProductLobbySession::SetInstance(room.get());
        Hobnook::Net::Session::LobbySessionIntent::SetHost("TwoPlayers", false, true);
        Task<Hobnook::Net::Lobby::LobbyResult> hosted =
            room->ConnectFromIntentAsync(Hobnook::Net::Session::LobbyConnectIntent::Host, "", "", 2);
        Pump(hosted);
        ASSERT_TRUE(hosted.IsSucceeded() && hosted.Result().Ok);
        ASSERT_TRUE(room->IsInLobby());
    }
    // Publishes a map id and hash as the room's agreement. A later call replaces the earlier
    // agreement, which lets one test move the same room from map to map.
    void AgreeRoomMap(const std::string& id, const std::string& hash) {
        Task<bool> agreed = room->PublishAndConfirmCustomMapAgreementAsync(id, hash, [] { return false; });
        Pump(agreed);
        ASSERT_TRUE(agreed.IsSucceeded() && agreed.Result());
    }
    // Ticks the devices in steps of 10 ms, for up to 30 s of simulated time. It returns quietly
    // when the limit is reached, so each caller checks the task afterwards.
    template <typename T>
    void Pump(const Task<T>& task) {
        for (int i = 0; i < 3000 && !task.IsCompleted(); ++i) {
            devices.TickAll();
            scheduler.Advance(std::chrono::milliseconds(10));
        }
    }

    // Shared by the backend calls and the map download, so its request list covers a whole launch.
    Hobnook::Backend::Testing::ScriptableHttpClient http;
    Hobnook::Backend::Testing::FakeSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
    Platform::Engine::MemoryPreferenceStore prefs;
    // Belongs to the scene object created in SetUp; TearDown destroys that object, and this
    // pointer only refers to it.
    Hobnook::Core::SceneRouter* router = nullptr;
    Platform::Eos::EosTestDevices devices;
    std::unique_ptr<Hobnook::Net::Lobby::LobbyOperationRegistry> registry;
    std::unique_ptr<ProductLobbySession> room;
};

TEST_F(MapEditorNavigationPlayTest, RefusalsBeforeAnyMapIsFetched) {
    EXPECT_EQ(Run(ById("")), "empty mapId");
    Request cancelled = ById("m1");
    // The probe says yes from its first call, so the launch gives up without needing a scripted
    // reply.
    cancelled.cancelProbe = [] { return true; };
    EXPECT_EQ(Run(cancelled), "cancelled");
    Request stale = ById("m1");
    stale.roomGrant = UgcRoomMapGrant("lobby-1", "m1", "abcd");
    stale.verifiedRoomJson = AuthoredKitchenMapJson();
    EXPECT_EQ(Run(stale), "room map grant is missing, stale, or mismatched") << "no room holds this grant";

    // Each row fails while the price is being worked out. A server error passes its message on,
    // and an empty array counts as no detail. A map priced in gems and coins at once is refused,
    // since neither price can be trusted to be the one to charge.
    const struct {
        int status;
        std::string body;
        std::string result;
    } details[] = {
        {400, R"({"message":"gone"})", "cannot load map detail for ownership: gone"},
        {200, "[]", "cannot verify map price — empty detail"},
        {200, R"({"priceGems":1,"priceCoins":1})", "cannot verify map price — fail-closed"},
    };
    // Counted after the earlier refusals, so the difference belongs to the three detail rows
    // alone: three rows, three requests.
    const std::size_t before = http.RequestCount();
    for (const auto& c : details) {
        Reply(c.status, c.body);
        EXPECT_EQ(Run(ById("m1")), c.result) << c.body;
    }
    EXPECT_EQ(http.RequestCount() - before, 3u) << "one detail each, nothing after a refusal";
}

TEST_F(MapEditorNavigationPlayTest, APaidMapIsBoughtOnlyWhenAllowedAndConfirmed) {
    const std::string paid =
        R"({"mapId":"m1","title":"Gold","creatorUserId":"maker","priceGems":0,"priceCoins":7})";
    // ById leaves allowAutoBuy unset. The detail gives a price of 7 coins and the owned list is
    // empty, so the launch stops before a purchase reply would be needed.
    Reply(200, paid);
    Then(200, R"({"owned_ids":[]})");
    EXPECT_EQ(Run(ById("m1")), "paid map not owned — buy required") << "the lobby never buys";

    int asked = 0;
    Request declined = ById("m1");
    declined.allowAutoBuy = true;
    // The prices shown to the player come from the detail, here 0 gems and 7 coins. Answering
    // false ends the launch before the purchase is sent, so no third reply is scripted.
    declined.confirmBuy = [&asked](std::int32_t gems, std::int32_t coins) {
        ++asked;
        EXPECT_EQ(gems, 0);
        EXPECT_EQ(coins, 7);
        return FromResult(false);
    };
    Reply(200, paid);
    Then(200, R"({"owned_ids":[]})");
    EXPECT_EQ(Run(declined), "Buy cancelled");
    EXPECT_EQ(asked, 1);

    // The copy keeps allowAutoBuy and changes only the answer to the confirmation.
    Request buying = declined;
    buying.confirmBuy = [](std::int32_t, std::int32_t) { return FromResult(true); };
    // A lack of currency gets a text of its own, while another refusal such as map_locked is
    // passed on word for word.
    const struct {
        std::string body;
        std::string result;
    } refusals[] = {
        {R"({"message":"Insufficient coins"})", "Buy failed: insufficient currency"},
        {R"({"message":"map_locked"})", "paid map not owned — buy failed: map_locked"},
    };
    for (const auto& c : refusals) {
        Reply(200, paid);
        Then(200, R"({"owned_ids":[]})");
        Then(400, c.body);
        EXPECT_EQ(Run(buying), c.result);
    }

    // The account changes while the buy is under way: nothing is cached or launched.
    Reply(200, paid);
    Then(200, R"({"owned_ids":[]})");
    FakeHttpReply slowBuy = FakeHttpReply::Answer(200, R"({"ok":true})");
    slowBuy.delay = std::chrono::milliseconds(500);
    http.Current().Script(BackendUrl, slowBuy);
    // Started by hand and not through Run, because the account has to change halfway. RunUntilIdle
    // doesn't move the clock, so the detail and owned list are answered and the launch then waits
    // on the purchase, delayed by 500 ms.
    Task<std::string> launch = MapEditorNavigation::PlayCustomMapByIdAsync(buying);
    scheduler.RunUntilIdle();
    ASSERT_FALSE(launch.IsCompleted()) << "the buy request is under way";
    session.currentUid = "someone-else";
    // Up to 1.6 s of simulated time, well past the 500 ms delay. The purchase itself succeeds, so
    // only the changed user id can stop the launch.
    for (int i = 0; i < 100 && !launch.IsCompleted(); ++i) {
        scheduler.RunUntilIdle();
        scheduler.Advance(std::chrono::milliseconds(16));
    }
    ASSERT_TRUE(launch.IsSucceeded());
    EXPECT_EQ(launch.Result(), "account changed during purchase — ownership not cached");
    EXPECT_FALSE(UgcMapSessionPurchaseMemory::WasPurchased("m1"));
    EXPECT_FALSE(MapFlowSession::IsCustomMapContext());
}

TEST_F(MapEditorNavigationPlayTest, ABoughtMapLaunchesInTheSameCallAndTheNextNeedsNoPurchase) {
    const std::string paid =
        R"({"mapId":"m1","title":"Gold","creatorName":"Maker","priceGems":0,"priceCoins":7})";
    Request buying = ById("m1");
    buying.allowAutoBuy = true;
    buying.confirmBuy = [](std::int32_t, std::int32_t) { return FromResult(true); };
    // The replies follow the launch step by step: detail, empty owned list, accepted purchase.
    // ServeMap then queues the download address behind them.
    Reply(200, paid);
    Then(200, R"({"owned_ids":[]})");
    Then(200, R"({"ok":true})");
    ServeMap(AuthoredKitchenMapJson());
    EXPECT_EQ(Run(buying), "");
    EXPECT_TRUE(router->IsLoading()) << "the gym load has started";
    EXPECT_TRUE(MapFlowSession::IsCustomMapContext());
    EXPECT_EQ(MapFlowSession::MapName(), "Gold");
    EXPECT_EQ(MapFlowSession::CreatorName(), "Maker") << "a placeholder creator takes the detail's";
    // The hash is taken over the JSON text just as it was served.
    EXPECT_EQ(MapFlowSession::ContentHash(), UgcPeerMapAgreement::ComputeContentHash(AuthoredKitchenMapJson()));
    // No room was joined, so there is no peer to agree with and the requirement counts as met.
    EXPECT_TRUE(MapFlowSession::PeerAgreementSatisfied());
    EXPECT_TRUE(UgcMapSessionPurchaseMemory::WasPurchased("m1"));
    // The call returns how many hosts it destroyed: one was waiting to apply the map once the gym
    // is loaded.
    EXPECT_EQ(Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::DestroyAllApplierHosts(), 1);
}

TEST_F(MapEditorNavigationPlayTest, TheDetailsOwnedFlagVouchesBeyondTheFirstPageOfOwnedMaps) {
    // The map costs 7 coins and the request may not buy, so without the owned flag this launch
    // would be refused. Only the detail and the download address are scripted.
    Reply(200, R"({"mapId":"m1","priceCoins":7,"owned":true})");
    ServeMap(AuthoredKitchenMapJson());
    EXPECT_EQ(Run(ById("m1")), "") << "no owned list, no purchase";
    EXPECT_TRUE(router->IsLoading());
    // Searches the recorded request bodies, which would show an owned-list or purchase call even
    // if its answer had been ignored.
    for (const Platform::Http::HttpRequest& request : http.Requests()) {
        EXPECT_EQ(request.body.find("getOwnedMaps"), std::string::npos);
        EXPECT_EQ(request.body.find("buyMap"), std::string::npos);
    }
}

TEST_F(MapEditorNavigationPlayTest, ARefusedGymLoadIsReportedAndLeavesNothingBehind) {
    // The router takes one load at a time. Keeping it busy lets the launch pass its download and
    // fail only at the last step.
    ASSERT_TRUE(router->TryLoad("KitchenGym")) << "a load already under way";
    Request free = ById("m1");
    // A known price skips the detail request, so the download address is the first reply and the
    // script starts fresh.
    free.priceKnown = true;
    ServeMap(AuthoredKitchenMapJson(), true);
    EXPECT_EQ(Run(free), "Cannot load KitchenGym — scene load busy or rejected");
    EXPECT_FALSE(MapFlowSession::IsCustomMapContext());
    // Zero shows that the launch removed its own applier host after the refusal. One left behind
    // would apply this map to a later gym scene.
    EXPECT_EQ(Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::DestroyAllApplierHosts(), 0);
}

TEST_F(MapEditorNavigationPlayTest, RoomLaunchesCheckTheGrantAndThePeersMap) {
    HostRoom();
    const std::string json = AuthoredKitchenMapJson();
    const std::string hash = UgcPeerMapAgreement::ComputeContentHash(json);
    AgreeRoomMap("m1", "00ff00ff00ff00ff");

    // The grant matches the room's agreement, so it is current. The refusal comes from the JSON,
    // whose computed hash isn't the agreed one.
    Request wrongHash = ById("m1");
    wrongHash.roomGrant = UgcRoomMapGrant(room->LobbyId(), "m1", "00ff00ff00ff00ff");
    wrongHash.verifiedRoomJson = json;
    EXPECT_EQ(Run(wrongHash), "room map hash/id mismatch");
    // The id is compared without regard to case or surrounding spaces, so " M1 " still fits a
    // grant for m1.
    EXPECT_TRUE(MapEditorNavigation::IsCurrentProductRoomGrant(wrongHash.roomGrant, " M1 "));
    EXPECT_FALSE(MapEditorNavigation::IsCurrentProductRoomGrant(wrongHash.roomGrant, "m2"));

    // Played by id in a room that agreed on another map: the peers would differ.
    AgreeRoomMap("other-map", "1234123412341234");
    Request byId = ById("m1");
    byId.priceKnown = true;
    ServeMap(json, true);
    const std::string result = Run(byId);
    // Only the start of the text is compared, since the reason after the colon comes from the
    // agreement check.
    EXPECT_EQ(result.rfind("peer map agreement failed: ", 0), 0u) << result;
    EXPECT_FALSE(MapFlowSession::IsCustomMapContext()) << "the run is cleared";
    EXPECT_FALSE(router->IsLoading());

    // The room's own grant with the agreed hash launches.
    AgreeRoomMap("m1", hash);
    // The verified JSON travels with the request, so nothing is downloaded and no reply is
    // scripted.
    Request granted = ById("m1");
    granted.roomGrant = UgcRoomMapGrant(room->LobbyId(), "m1", hash);
    granted.verifiedRoomJson = json;
    EXPECT_EQ(Run(granted), "");
    EXPECT_TRUE(router->IsLoading());
    EXPECT_EQ(MapFlowSession::RequiredContentHash(), hash);
}

TEST_F(MapEditorNavigationPlayTest, HostingNeedsTheCreatorAFreePriceOrOwnership) {
    // Like Run, but for the entitlement check, which needs neither devices nor a scene: up to 100
    // steps of 16 ms. Anything unfinished gives "<not done>".
    const auto verify = [this](const std::string& id) {
        Task<std::string> check = MapEditorNavigation::VerifyCurrentUserMayHostMapAsync(id, nullptr);
        for (int i = 0; i < 100 && !check.IsCompleted(); ++i) {
            scheduler.RunUntilIdle();
            scheduler.Advance(std::chrono::milliseconds(16));
        }
        return check.IsSucceeded() ? check.Result() : std::string("<not done>");
    };
    EXPECT_EQ(verify("  "), "empty mapId");
    // The signed-in user is "buyer" and the owner is "BUYER", so creators are matched without
    // regard to case. The price of 5 gems then no longer matters, and no owned list is scripted.
    Reply(200, R"({"owner_id":"BUYER","priceGems":5})");
    EXPECT_EQ(verify("m1"), "") << "the creator hosts";
    Reply(200, R"({"creatorUserId":"maker","isFree":true,"priceGems":0,"priceCoins":0})");
    EXPECT_EQ(verify("m1"), "") << "a free map";
    // With no price field the map is not taken to be free; ownership has to settle it.
    Reply(200, R"({"creatorUserId":"maker"})");
    Then(200, R"({"owned_ids":["m1"]})");
    EXPECT_EQ(verify("m1"), "") << "an unreadable price asks the owned list";
    Reply(200, R"({"creatorUserId":"maker","priceCoins":9})");
    Then(200, R"({"owned_ids":["m7"]})");
    EXPECT_EQ(verify("m1"), "host does not own this paid map")
        << "only the first page of owned maps is searched";
    Reply(200, R"({"creatorUserId":"maker","priceCoins":9,"owned":true})");
    Then(200, R"({"owned_ids":["m7"]})");
    EXPECT_EQ(verify("m1"), "") << "the detail vouches for a map beyond that page";
    // The owned flag is the string "yes" here, so it proves nothing and the empty owned list
    // decides.
    Reply(200, R"({"creatorUserId":"maker","priceCoins":9,"owned":"yes"})");
    Then(200, R"({"owned_ids":[]})");
    EXPECT_EQ(verify("m1"), "host does not own this paid map") << "only a JSON true counts";
    Reply(400, R"({"message":"down"})");
    EXPECT_EQ(verify("m1"), "cannot verify host map entitlement: down");
    // A failed owned-list call is reported as a failed check and not as "does not own", so the
    // host can tell a busy server from a missing purchase.
    Reply(200, R"({"creatorUserId":"maker","priceCoins":9})");
    Then(400, R"({"message":"busy"})");
    EXPECT_EQ(verify("m1"), "host map entitlement check failed: cannot verify ownership: busy");
}

}  // namespace
}  // namespace HN::UI::Screens
