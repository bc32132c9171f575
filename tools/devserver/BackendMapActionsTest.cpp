/*
 * Drives the map catalogue's actions by name, as a client would, and checks the replies together
 * with what they leave behind in lists, wallets and storage. Accounts come from SignUp, and maps
 * from Publish or from the upload addresses followed by finalizePublishMap. Addresses handed out
 * are resolved by passing requests straight to the storage object. The tests move the fixture's
 * clock, now, by hand to order maps, end an ad pass or leave the seven-day windows, so the place
 * of each clock change among the calls matters.
 */
#include "BackendMapActions.h"

#include <gtest/gtest.h>

#include <set>

#include "BackendServiceFixture.h"

namespace Hobnook::DevServer {
namespace {

using nlohmann::json;
using Testing::Account;
using Testing::Day;
using Testing::Noon;
using Testing::Reply;

// The keys are deliberately not in alphabetical order as far as the checks go: nlohmann::json
// sorts object keys, so a server that parsed and wrote the document again would put "spawn" before
// "tiles" and fail the byte comparison.
const std::string Document = R"({"tiles":[[0,1],[1,0]],"spawn":{"x":1,"y":2}})";

// googletest builds a new fixture object for each test, and expectations such as exactly one
// listed map rely on the catalogue being empty when a test begins.
class BackendMapActionsTest : public Testing::BackendServiceFixture {
protected:
    // A map published directly; its id.
    std::string Publish(const Account& creator, const std::string& title, int gems = 0, int coins = 0) {
        // With both prices left at 0 the map is free. A test passes at most one price above 0,
        // since a price in both currencies is refused.
        const Reply reply = CallAs("publishMap", creator,
                                   {{"title", title}, {"mapJson", Document}, {"priceGems", gems},
                                    {"priceCoins", coins}, {"buildVersion", 1}});
        // EXPECT rather than ASSERT, because the ASSERT macros return nothing and cannot be used
        // in a function that returns a value. After a failure the caller goes on with whatever id
        // the reply held, or an empty one.
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body.value("mapId", "");
    }

    // The bytes behind a storage address handed out, fetched as its method allows.
    HttpAnswer Fetch(const std::string& url) {
        const std::string origin = storage.Origin();
        // The address must start with the storage origin, since the next step cuts off that many
        // characters and passes on only the rest as the request target.
        EXPECT_EQ(url.rfind(origin, 0), 0u) << url;
        return storage.Handle({"GET", url.substr(origin.size()), "", "127.0.0.1"});
    }

    // Keeps the order of the reply, so comparing the result with a vector checks the ranking as
    // well as the members. A record without an id becomes an empty string and shows up as a
    // mismatch.
    std::vector<std::string> Ids(const json& maps) {
        std::vector<std::string> ids;
        for (const json& map : maps) {
            ids.push_back(map.value("mapId", ""));
        }
        return ids;
    }

    // Every page of a list, following its cursor to the end.
    std::vector<std::string> AllPages(const std::string& function, const Account* account, int limit,
                                      json extra = json::object()) {
        std::vector<std::string> ids;
        // A null cursor marks the first page, for which no lastKey is sent. Later pages send back
        // the value of the previous reply untouched, so this helper does not depend on what a
        // cursor contains.
        json lastKey;
        // The bound turns a cursor that never ends into a test failure instead of an endless loop.
        // Twenty pages at limit 2 leave room for 40 maps, far more than the five that the paging
        // test publishes.
        for (int page = 0; page < 20; ++page) {
            json params = extra;
            params["limit"] = limit;
            if (!lastKey.is_null()) {
                params["lastKey"] = lastKey;
            }
            const Reply reply = account != nullptr ? CallAs(function, *account, params) : Call(function, params);
            EXPECT_EQ(reply.status, 200) << reply.body.dump();
            EXPECT_LE(reply.body["maps"].size(), static_cast<std::size_t>(limit));
            for (const std::string& id : Ids(reply.body["maps"])) {
                ids.push_back(id);
            }
            // A missing lastKey is the sign that the list has ended; a short or empty page alone
            // does not stop the loop.
            if (!reply.body.contains("lastKey")) {
                return ids;
            }
            lastKey = reply.body["lastKey"];
        }
        ADD_FAILURE() << "the cursor never ended";
        return ids;
    }
};

TEST_F(BackendMapActionsTest, APublishedMapIsListedWithItsRecordAndDownloadsUnchanged) {
    const Account creator = SignUp("Maker");
    const Account player = SignUp("Player");
    const std::string id = Publish(creator, "Windmill");
    ASSERT_EQ(id.size(), 32u);

    const Reply list = Call("listNewMaps", {{"limit", 8}});
    ASSERT_EQ(list.body["maps"].size(), 1u);
    const json& record = list.body["maps"][0];
    // Comparing the whole object means that an extra member fails as surely as a missing one, so
    // adding a field to the public record requires a change here too.
    EXPECT_EQ(record, (json{{"mapId", id}, {"title", "Windmill"}, {"creatorUserId", creator.uid},
                            {"creatorName", "Maker"}, {"priceGems", 0}, {"priceCoins", 0}, {"isFree", true},
                            {"version", 1}, {"likesCount", 0}, {"playCount", 0}}));
    // One map under a limit of 8 leaves nothing to page to, so no cursor may be offered.
    EXPECT_FALSE(list.body.contains("lastKey"));

    const Reply urls = CallAs("getMapDownloadUrls", player, {{"mapId", id}, {"includePreview", true}, {"expiresIn", 300}});
    ASSERT_EQ(urls.status, 200) << urls.body.dump();
    EXPECT_FALSE(urls.body.contains("previewDownloadUrl")) << "no preview was published";
    const HttpAnswer file = Fetch(urls.body.value("mapDownloadUrl", ""));
    EXPECT_EQ(file.Status, 200);
    EXPECT_EQ(file.Body, Document);
}

TEST_F(BackendMapActionsTest, APaidMapStaysClosedUntilBoughtAndABuyChargesOnce) {
    const Account creator = SignUp("Maker");
    const Account buyer = SignUp("Buyer");
    const std::string id = Publish(creator, "Tower", 10, 0);
    // Taken before any purchase. It serves as the buyer's starting balance, and further down as
    // the creator's as well, which works because both new accounts begin with equal wallets.
    const json before = Wallet(buyer);

    const Reply closed = CallAs("getMapDownloadUrls", buyer, {{"mapId", id}, {"includePreview", false}});
    // A closed map is an ordinary 200 answer with a flag, not a refusal, so a client has to look
    // at json_url_blocked rather than at the status.
    EXPECT_EQ(closed.status, 200);
    EXPECT_EQ(closed.body, (json{{"mapId", id}, {"json_url_blocked", true}, {"message", "paid_map_not_owned"}}));
    const Reply detail = CallAs("getMapDetail", buyer, {{"mapId", id}});
    EXPECT_EQ(detail.body.value("json_url_blocked", false), true);
    EXPECT_FALSE(detail.body.contains("json_url"));
    // The default is the opposite of the expected value, so a reply without the member fails too.
    // The -1 defaults for revenue below work the same way.
    EXPECT_EQ(detail.body.value("owned", true), false);
    EXPECT_FALSE(detail.body.contains("revenueGems")) << "revenue is the creator's to see";
    EXPECT_TRUE(CallAs("getMapDetail", creator, {{"mapId", id}}).body.contains("json_url"));

    ASSERT_EQ(CallAs("buyMap", buyer, {{"mapId", id}}).status, 200);
    EXPECT_EQ(Wallet(buyer)["gem"], before["gem"].get<int>() - 10);
    ASSERT_EQ(CallAs("buyMap", buyer, {{"mapId", id}}).status, 200) << "buying again succeeds";
    EXPECT_EQ(Wallet(buyer)["gem"], before["gem"].get<int>() - 10) << "and charges nothing";
    EXPECT_EQ(CallAs("buyMap", creator, {{"mapId", id}}).status, 200);
    // This also shows that a sale does not reach the creator's wallet: the buyer has paid 10 gems
    // by now, yet the creator's balance is still the starting one. The sale appears only as
    // revenueGems in the creator's own records.
    EXPECT_EQ(Wallet(creator), before) << "the creator never pays for a map of their own";

    EXPECT_TRUE(CallAs("getMapDownloadUrls", buyer, {{"mapId", id}}).body.contains("mapDownloadUrl"));
    EXPECT_TRUE(CallAs("getMapDetail", buyer, {{"mapId", id}}).body.value("owned", false));
    const Reply owned = CallAs("getOwnedMaps", buyer, {{"limit", 50}});
    EXPECT_EQ(owned.body["owned_ids"], json::array({id}));
    const Reply mine = CallAs("getMyMaps", creator, {{"limit", 8}});
    EXPECT_EQ(mine.body["maps"][0].value("revenueGems", -1), 10);
    EXPECT_EQ(mine.body["maps"][0].value("revenueCoins", -1), 0);
}

// The records of one reply stop at its limit, the id list never does: a
// player who owns 60 maps is told about all 60 whatever limit is asked.
TEST_F(BackendMapActionsTest, TheOwnedIdListNamesEveryOwnedMapBeyondTheRecordLimit) {
    const Account creator = SignUp("Maker");
    const Account collector = SignUp("Collector");
    std::set<std::string> bought;
    for (int i = 0; i < 60; ++i) {
        const std::string id = Publish(creator, "Map " + std::to_string(i), 0, 10);
        // Ownership is written straight to the table, so the collector's wallet does not have to
        // cover 60 maps at 10 coins, or 600 coins. Adding i gives each purchase its own time.
        db.Prepare("INSERT INTO backend_map_owners (uid, map, bought_at) VALUES (?1, ?2, ?3)")
            .Bind(1, collector.uid)
            .Bind(2, id)
            .Bind(3, now + i)
            .Run();
        bought.insert(id);
    }
    // The set is ordered by id, so this is simply the map with the smallest id. Deleting it leaves
    // 59 owned maps, and the owned list must drop it although the collector had it.
    const std::string deleted = *bought.begin();
    ASSERT_EQ(CallAs("deleteMap", creator, {{"mapId", deleted}}).status, 200);
    bought.erase(deleted);

    // Both limits lie below the 59 maps left, so the records are cut off each time while the id
    // list must still be complete.
    for (const int limit : {8, 50}) {
        const Reply owned = CallAs("getOwnedMaps", collector, {{"limit", limit}});
        ASSERT_EQ(owned.status, 200) << owned.body.dump();
        EXPECT_EQ(owned.body["maps"].size(), static_cast<std::size_t>(limit));
        std::set<std::string> ids;
        for (const json& id : owned.body["owned_ids"]) {
            ids.insert(id.get<std::string>());
        }
        EXPECT_EQ(ids, bought) << "every owned map still published, at limit " << limit;
        // The set above swallows duplicates, so only the length of the raw list can show that an
        // id was sent twice.
        EXPECT_EQ(owned.body["owned_ids"].size(), bought.size()) << "each once";
        EXPECT_FALSE(owned.body.contains("lastKey"));
    }
}

TEST_F(BackendMapActionsTest, AShortWalletBuysNothingAndLeavesNoTrace) {
    const Account creator = SignUp("Maker");
    const Account buyer = SignUp("Buyer");
    const std::string first = Publish(creator, "First", 50, 0);
    const std::string second = Publish(creator, "Second", 50, 0);
    // The starting wallet has to hold from 50 to 99 gems for this test: enough for the first map,
    // too little for both.
    ASSERT_EQ(CallAs("buyMap", buyer, {{"mapId", first}}).status, 200);
    const json left = Wallet(buyer);
    const Reply refused = CallAs("buyMap", buyer, {{"mapId", second}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.Message(), "insufficient_funds");
    // The refused purchase must undo or avoid all of its steps, so the wallet, the ownership list
    // and the creator's revenue are each checked afterwards.
    EXPECT_EQ(Wallet(buyer), left);
    EXPECT_EQ(CallAs("getOwnedMaps", buyer, {{"limit", 50}}).body["owned_ids"], json::array({first}));
    EXPECT_EQ(CallAs("getMapDetail", creator, {{"mapId", second}}).body.value("revenueGems", -1), 0);
}

TEST_F(BackendMapActionsTest, LikesCountOnceAndRankTheTopList) {
    const Account creator = SignUp("Maker");
    const Account fan = SignUp("Fan");
    const Account other = SignUp("Other");
    const std::string quiet = Publish(creator, "Quiet");
    const std::string loved = Publish(creator, "Loved");
    const std::string liked = Publish(creator, "Liked");

    // Each reply carries the count after the change. The calls end with two likes for Loved, one
    // for Liked and none for Quiet, whose single like is taken back.
    EXPECT_EQ(CallAs("likeMap", fan, {{"mapId", loved}, {"like", true}}).body["likesCount"], 1);
    EXPECT_EQ(CallAs("likeMap", fan, {{"mapId", loved}, {"like", true}}).body["likesCount"], 1) << "twice counts once";
    EXPECT_EQ(CallAs("likeMap", other, {{"mapId", loved}, {"like", true}}).body["likesCount"], 2);
    EXPECT_EQ(CallAs("likeMap", fan, {{"mapId", liked}, {"like", true}}).body["likesCount"], 1);
    EXPECT_EQ(CallAs("likeMap", other, {{"mapId", quiet}, {"like", true}}).body["likesCount"], 1);
    EXPECT_EQ(CallAs("likeMap", other, {{"mapId", quiet}, {"like", false}}).body["likesCount"], 0);
    // Sent without an account: counting a play needs no sign-in.
    EXPECT_EQ(Call("incrementPlayCount", {{"mapId", liked}}).status, 200);

    const Reply top = Call("listTopMaps", {{"limit", 8}, {"period", "all"}});
    // All-time order by likes is 2, 1, 0. Quiet stays in the list with no likes, so the top list
    // ranks maps rather than filtering them.
    EXPECT_EQ(Ids(top.body["maps"]), (std::vector<std::string>{loved, liked, quiet}));
    EXPECT_EQ(top.body["maps"][1].value("playCount", 0), 1);
    // The map the fan liked last comes first, and Quiet is absent because at this point only the
    // other player has ever liked it.
    EXPECT_EQ(Ids(CallAs("getLikedMaps", fan, {{"limit", 8}}).body["maps"]),
              (std::vector<std::string>{liked, loved}));
    EXPECT_TRUE(CallAs("getMapDetail", fan, {{"mapId", loved}}).body.value("liked", false));

    // A week later the likes of the week before no longer rank.
    now += 8 * Day;
    // Quiet now has one like in all against two for Loved, so it can lead only if the week's
    // ranking ignores likes that are eight days old.
    CallAs("likeMap", fan, {{"mapId", quiet}, {"like", true}});
    const Reply week = Call("listTopMaps", {{"limit", 8}, {"period", "week"}});
    EXPECT_EQ(Ids(week.body["maps"]).front(), quiet);
}

TEST_F(BackendMapActionsTest, TheCursorPagesToTheEndNewestFirst) {
    const Account creator = SignUp("Maker");
    std::vector<std::string> published;
    for (int n = 0; n < 5; ++n) {
        // Inserting at the front builds the expected order, newest first, while the clock moves
        // one step after each map so that no two share a publishing time.
        published.insert(published.begin(), Publish(creator, "Map " + std::to_string(n)));
        now += 1;
    }
    // Five maps at limit 2 come as pages of 2, 2 and 1. A map repeated or skipped at a page border
    // would break the comparison.
    EXPECT_EQ(AllPages("listNewMaps", nullptr, 2), published);
    // None of these maps has a like, so the top list has nothing but ties and must fall back to
    // newest first.
    EXPECT_EQ(AllPages("listTopMaps", nullptr, 2, {{"period", "all"}}), published);
    EXPECT_EQ(AllPages("getMyMaps", &creator, 3), published);
    EXPECT_EQ(AllPages("listNewMaps", nullptr, 5), published) << "an exact page ends the list";
    // A cursor is client input like any other: a negative offset is refused, not taken as the
    // start of the list.
    EXPECT_EQ(Call("listNewMaps", {{"limit", 2}, {"lastKey", {{"offset", -1}}}}).status, 400);
}

TEST_F(BackendMapActionsTest, OnlyTheCreatorDeletesAndADeletedMapLeavesEveryList) {
    const Account creator = SignUp("Maker");
    const Account fan = SignUp("Fan");
    const std::string id = Publish(creator, "Doomed", 0, 20);
    // The fan buys and likes the map first, so that the owned and liked lists have something to
    // lose when it is deleted.
    ASSERT_EQ(CallAs("buyMap", fan, {{"mapId", id}}).status, 200);
    CallAs("likeMap", fan, {{"mapId", id}, {"like", true}});
    // Fetched while the map still exists, to show later that deletion closes addresses already
    // handed out and not only the action that makes them.
    const std::string url = CallAs("getMapDownloadUrls", fan, {{"mapId", id}}).body.value("mapDownloadUrl", "");

    const Reply refused = CallAs("deleteMap", fan, {{"mapId", id}});
    EXPECT_EQ(refused.status, 400);
    // The refusal is sent before anything is removed: the creator's own deletion just after still
    // finds the map.
    EXPECT_EQ(refused.Message(), BackendMapActions::OnlyCreatorDeletes);
    ASSERT_EQ(CallAs("deleteMap", creator, {{"mapId", id}}).status, 200);

    EXPECT_TRUE(Call("listNewMaps", {{"limit", 8}}).body["maps"].empty());
    EXPECT_TRUE(Call("listTopMaps", {{"limit", 8}, {"period", "all"}}).body["maps"].empty());
    EXPECT_TRUE(CallAs("getMyMaps", creator, {{"limit", 8}}).body["maps"].empty());
    EXPECT_TRUE(CallAs("getLikedMaps", fan, {{"limit", 8}}).body["maps"].empty());
    EXPECT_TRUE(CallAs("getOwnedMaps", fan, {{"limit", 50}}).body["owned_ids"].empty());
    const Reply gone = CallAs("getMapDownloadUrls", fan, {{"mapId", id}});
    EXPECT_EQ(gone.status, 404);
    EXPECT_EQ(gone.Message(), BackendMapActions::MapNotFound);
    EXPECT_EQ(Fetch(url).Status, 404) << "an address handed out before finds nothing";
    // Deleting twice answers 404 even to the creator, the same as for a map that is not there.
    EXPECT_EQ(CallAs("deleteMap", creator, {{"mapId", id}}).status, 404);
}

TEST_F(BackendMapActionsTest, TheCreatorSummaryCountsSinceTheLastAcknowledgement) {
    const Account creator = SignUp("Maker");
    const Account fan = SignUp("Fan");
    const std::string id = Publish(creator, "Popular", 5, 0);
    CallAs("buyMap", fan, {{"mapId", id}});
    CallAs("likeMap", fan, {{"mapId", id}, {"like", true}});
    Call("incrementPlayCount", {{"mapId", id}});
    Call("incrementPlayCount", {{"mapId", id}});

    // One sale at 5 gems, one like and two plays. Nothing has been acknowledged yet, so the totals
    // and the deltas are equal.
    const json counted = {{"revenue_gems", 5}, {"revenue_coins", 0}, {"likes", 1}, {"plays", 2}};
    const json none = {{"revenue_gems", 0}, {"revenue_coins", 0}, {"likes", 0}, {"plays", 0}};
    const Reply first = CallAs("getCreatorPulseSummary", creator, {{"ack", false}});
    EXPECT_EQ(first.body["totals"], counted);
    EXPECT_EQ(first.body["deltas"], counted);
    EXPECT_EQ(first.body["window7d"], (json{{"revenue_gems", 5}, {"revenue_coins", 0}}));
    // The acknowledging call still reports the old deltas and moves the mark only for later calls,
    // so a client sees the numbers it is acknowledging. The call before it, with ack false, left
    // the mark alone.
    EXPECT_EQ(CallAs("getCreatorPulseSummary", creator, {{"ack", true}}).body["deltas"], counted);
    const Reply after = CallAs("getCreatorPulseSummary", creator, {{"ack", false}});
    EXPECT_EQ(after.body["totals"], counted);
    EXPECT_EQ(after.body["deltas"], none);

    // This play happens before the clock moves eight days on. It still counts as a delta, because
    // deltas run from the acknowledgement and not from a span of days, while window7d drops the
    // sale.
    Call("incrementPlayCount", {{"mapId", id}});
    now += 8 * Day;
    const Reply later = CallAs("getCreatorPulseSummary", creator, {{"ack", false}});
    EXPECT_EQ(later.body["deltas"]["plays"], 1);
    EXPECT_EQ(later.body["window7d"]["revenue_gems"], 0) << "the sale is older than a week";
}

TEST_F(BackendMapActionsTest, AnAdPassOpensAPaidMapUntilItExpires) {
    const Account creator = SignUp("Maker");
    const Account watcher = SignUp("Watcher");
    const std::string id = Publish(creator, "Pass", 20, 0);
    const Reply pass = CallAs("claimAdReward", watcher, {{"mapId", id}});
    ASSERT_EQ(pass.status, 200) << pass.body.dump();
    // The typed zero makes value() return a 64-bit integer; with a plain 0 the time would be read
    // as an int.
    const std::int64_t expires = pass.body["reward"]["map_pass"].value("expires_at", std::int64_t{0});
    EXPECT_TRUE(CallAs("getMapDownloadUrls", watcher, {{"mapId", id}}).body.contains("mapDownloadUrl"));
    EXPECT_TRUE(CallAs("getMapDetail", watcher, {{"mapId", id}}).body.contains("json_url"));
    // The clock is set to the expiry itself, not past it, which pins the border: the pass holds
    // while now is below expires_at and is already closed when they are equal.
    now = expires;
    EXPECT_TRUE(CallAs("getMapDownloadUrls", watcher, {{"mapId", id}}).body.value("json_url_blocked", false));
}

TEST_F(BackendMapActionsTest, ThePresignedRoadPublishesOnlyOnceTheDocumentArrived) {
    const Account creator = SignUp("Maker");
    const Account other = SignUp("Other");
    const Reply urls = CallAs("getMapUploadUrls", creator, {{"includePreview", true}, {"expiresIn", 300}});
    ASSERT_EQ(urls.status, 200) << urls.body.dump();
    const std::string id = urls.body.value("mapId", "");
    // The same finalize request is sent three times, too early, by the wrong account and then
    // properly, so only the circumstances differ between the answers.
    const json finalize = {{"title", "Road"}, {"mapId", id}, {"priceGems", 0}, {"priceCoins", 0}, {"hasPreview", true}};
    EXPECT_EQ(CallAs("finalizePublishMap", creator, finalize).Message(), "map_json_missing");
    EXPECT_TRUE(Call("listNewMaps", {{"limit", 8}}).body["maps"].empty()) << "a pending map is not listed";

    const std::string origin = storage.Origin();
    // The PNG signature followed by plain text. No real image is needed for the upload and the
    // finalize to pass.
    const std::string png = std::string("\x89PNG\r\n\x1a\n") + "pixels";
    ASSERT_EQ(storage.Handle({"PUT", urls.body.value("mapUploadUrl", "").substr(origin.size()), Document, ""}).Status, 200);
    ASSERT_EQ(storage.Handle({"PUT", urls.body.value("previewUploadUrl", "").substr(origin.size()), png, ""}).Status, 200);
    // Tried only after both files have arrived, so the refusal is about who asks and cannot come
    // from a missing document.
    EXPECT_EQ(CallAs("finalizePublishMap", other, finalize).Message(), BackendMapActions::OnlyCreatorUpdates);
    ASSERT_EQ(CallAs("finalizePublishMap", creator, finalize).status, 200);

    const Reply download = CallAs("getMapDownloadUrls", other, {{"mapId", id}, {"includePreview", true}});
    EXPECT_EQ(Fetch(download.body.value("mapDownloadUrl", "")).Body, Document);
    EXPECT_EQ(Fetch(download.body.value("previewDownloadUrl", "")).Body, png);
    EXPECT_EQ(Ids(Call("listNewMaps", {{"limit", 8}}).body["maps"]), std::vector<std::string>{id});
    // Upload addresses for a map of someone else are refused as well; otherwise another account
    // could replace the files of a published map.
    const Reply foreign = CallAs("getMapUploadUrls", other, {{"mapId", id}, {"includePreview", false}});
    EXPECT_EQ(foreign.Message(), BackendMapActions::OnlyCreatorUpdates);
}

TEST_F(BackendMapActionsTest, PublishRefusesWhatTheCatalogueCannotCarry) {
    const Account creator = SignUp("Maker");
    const Account other = SignUp("Other");
    const std::string id = Publish(creator, "Mine");
    struct Case {
        const char* name;
        json params;
        std::string message;
    };
    // A request that would succeed as it stands. Each case changes it in one respect, so a refusal
    // can be traced to that change.
    const json base = {{"title", "T"}, {"mapJson", Document}, {"priceGems", 0}, {"priceCoins", 0}, {"buildVersion", 1}};
    auto with = [&base](json patch) {
        json params = base;
        params.merge_patch(patch);
        return params;
    };
    // A gem price of 51 is just over the border, as 50 is accepted in the short wallet test. An id
    // that was never issued gets the same message as a map of another creator, even when it looks
    // like a path.
    const Case cases[] = {
        {"a document that is no object", with({{"mapJson", "[1,2]"}}), "invalid_map_json"},
        {"a document that is no JSON", with({{"mapJson", "{tiles"}}), "invalid_map_json"},
        {"a price in both currencies", with({{"priceGems", 5}, {"priceCoins", 50}}), "invalid_price"},
        {"a price out of range", with({{"priceGems", 51}}), "invalid_price"},
        {"a preview that is no PNG", with({{"previewBase64", "aGVsbG8="}}), "invalid_preview"},
        {"a preview that is no base64", with({{"previewBase64", "***"}}), "invalid_preview"},
        {"someone else's map", with({{"mapId", id}}), BackendMapActions::OnlyCreatorUpdates},
        {"an id never issued", with({{"mapId", "../../etc"}}), BackendMapActions::OnlyCreatorUpdates},
    };
    for (const Case& c : cases) {
        const Reply reply = CallAs("publishMap", other, c.params);
        EXPECT_EQ(reply.status, 400) << c.name;
        EXPECT_EQ(reply.Message(), c.message) << c.name;
    }
    // None of the refused requests may leave a record behind, so the list still holds only the
    // creator's first map.
    EXPECT_EQ(Ids(Call("listNewMaps", {{"limit", 8}}).body["maps"]), std::vector<std::string>{id});

    // The largest document goes through; one byte more does not.
    std::string large = "{\"pad\":\"" + std::string(MapStorageRules::MaxMapBytes - 10, 'x') + "\"}";
    // The opening {"pad":" takes 8 bytes and the closing "} takes 2, so MaxMapBytes - 10 filler
    // characters make a document of exactly MaxMapBytes.
    EXPECT_EQ(CallAs("publishMap", creator, with({{"mapJson", large}})).status, 200);
    // The extra byte goes inside the key, turning "pad" into "xpad". The document stays valid
    // JSON, so its size is the only reason left to refuse it.
    large.insert(2, "x");
    EXPECT_EQ(CallAs("publishMap", creator, with({{"mapJson", large}})).status, 400);
}

}  // namespace
}  // namespace Hobnook::DevServer
