/*
 * Answers the backend's user map actions: publishing, listing, liking, buying and deleting maps,
 * and summing up a creator's earnings. A handler checks its parameters, works on the database rows
 * and returns a JSON reply, or throws BackendRefusal to turn the call down. A map's row starts as
 * pending, becomes published through Publish and ends as deleted, and the public queries filter on
 * published. Uploaded files follow a second path: staged after GetMapUploadUrls, checked by
 * FinalizePublishMap, then swapped in. That swap and the removals wait in call.AfterCommit, so a
 * call rolled back leaves the served files alone.
 */
#include "BackendMapActions.h"

#include <optional>
#include <vector>

#include "BackendDatabase.h"
#include "BackendUsers.h"
#include "MapStorageService.h"
#include "UserMapRules.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/JsonDepthGate.h"
#include "platform/engine/Log.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

// Lifetimes of file URLs, in seconds like call.Now. GetMapDetail uses the default as it is; the
// upload and download actions let the caller choose from 1 to the maximum through ExpiryOf.
constexpr std::int64_t DefaultExpirySeconds = 300;
constexpr std::int64_t MaxExpirySeconds = 3600;
// The version PublishMap falls back on when the call names none. FinalizePublishMap writes it too,
// whatever version the map had before.
constexpr std::int64_t BuildMapVersion = 1;
constexpr std::int64_t Week = 7 * 86400;
constexpr std::size_t MaxTitleLength = 256;
// The base64 text of the largest preview.
constexpr std::size_t MaxPreviewBase64 = (MapStorageRules::MaxPreviewBytes + 2) / 3 * 4;
// The eight bytes a PNG file starts with. None of them is zero, so the text can be compared as a
// plain C string.
constexpr const char* PngSignature = "\x89PNG\r\n\x1a\n";

// One joined row of a map and its creator's name, in the order of MAP_COLUMNS. The status is
// carried along because FindMap returns maps in any state and leaves the check to its callers.
struct MapRow {
    std::string Id;
    std::string Creator;
    std::string CreatorName;
    std::string Title;
    std::int64_t PriceGems = 0;
    std::int64_t PriceCoins = 0;
    std::int64_t Version = BuildMapVersion;
    std::string Status;
    bool HasPreview = false;
    std::int64_t Plays = 0;
    std::int64_t Likes = 0;
    std::int64_t RevenueGems = 0;
    std::int64_t RevenueCoins = 0;

    bool IsFree() const { return UserMapRules::IsFree(PriceGems, PriceCoins); }
};

// Every query that reads map rows selects these columns first, in this order.
#define MAP_COLUMNS                                                                                      \
    "m.id, m.creator, COALESCE(u.username, ''), m.title, m.price_gems, m.price_coins, m.version, m.status," \
    " m.has_preview, m.plays, m.likes, m.revenue_gems, m.revenue_coins"
// The LEFT JOIN keeps a map whose creator has no user row, and the COALESCE in MAP_COLUMNS then
// gives an empty name. Queries add their own joins and conditions after this text and rely on the
// alias m.
#define MAP_FROM " FROM backend_maps m LEFT JOIN backend_users u ON u.uid = m.creator"

// Reads by position, so a column added to or moved in MAP_COLUMNS needs the same change here.
// Queries may select more columns after the thirteen read here.
MapRow ReadRow(const BackendDatabase::Statement& row) {
    MapRow map;
    map.Id = row.Text(0);
    map.Creator = row.Text(1);
    map.CreatorName = row.Text(2);
    map.Title = row.Text(3);
    map.PriceGems = row.Int(4);
    map.PriceCoins = row.Int(5);
    map.Version = row.Int(6);
    map.Status = row.Text(7);
    map.HasPreview = row.Int(8) != 0;
    map.Plays = row.Int(9);
    map.Likes = row.Int(10);
    map.RevenueGems = row.Int(11);
    map.RevenueCoins = row.Int(12);
    return map;
}

// Finds a map in any state, pending and deleted included. Callers must look at the status
// themselves, as RequirePublished, RequireOwnMap and DeleteMap do.
std::optional<MapRow> FindMap(BackendDatabase& db, const std::string& mapId) {
    BackendDatabase::Statement row = db.Prepare("SELECT " MAP_COLUMNS MAP_FROM " WHERE m.id = ?1");
    row.Bind(1, mapId);
    if (!row.Step()) {
        return std::nullopt;
    }
    return ReadRow(row);
}

// A published map, else 404 "map_not_found".
MapRow RequirePublished(BackendDatabase& db, const std::string& mapId) {
    // An unknown, a pending and a deleted map get the same answer, so the reply does not tell
    // which of them it was.
    std::optional<MapRow> map = FindMap(db, mapId);
    if (!map || map->Status != "published") {
        throw BackendRefusal(BackendMapActions::MapNotFound, 404);
    }
    return std::move(*map);
}

// Called first by the handlers that hand out URLs or need files, so that they refuse before they
// change a row. DeleteMap does without it and works with no storage at all.
MapStorageService& RequireStorage(BackendContext& context) {
    if (context.Storage == nullptr) {
        throw BackendRefusal("map_storage_unavailable", 500);
    }
    return *context.Storage;
}

// Hex writes two characters for each byte, so half the id length in random bytes gives the full
// id: 8 bytes would make 16 characters. The length must be even, or the id comes out one short.
std::string NewMapId() {
    return Platform::Crypto::Hex::Encode(Platform::Crypto::SecureRandom::Generate(MapStorageRules::MapIdLength / 2));
}

bool Owns(BackendDatabase& db, const std::string& uid, const std::string& mapId) {
    BackendDatabase::Statement row = db.Prepare("SELECT 1 FROM backend_map_owners WHERE uid = ?1 AND map = ?2");
    row.Bind(1, uid).Bind(2, mapId);
    return row.Step();
}

bool Likes(BackendDatabase& db, const std::string& uid, const std::string& mapId) {
    BackendDatabase::Statement row = db.Prepare("SELECT 1 FROM backend_map_likes WHERE uid = ?1 AND map = ?2");
    row.Bind(1, uid).Bind(2, mapId);
    return row.Step();
}

// A pass ends at the second it expires: with expires_at 1000 it counts at 999 and no longer at
// 1000.
bool HasActivePass(BackendDatabase& db, const std::string& uid, const std::string& mapId, std::int64_t now) {
    BackendDatabase::Statement row =
        db.Prepare("SELECT 1 FROM backend_map_passes WHERE uid = ?1 AND map = ?2 AND expires_at > ?3");
    row.Bind(1, uid).Bind(2, mapId).Bind(3, now);
    return row.Step();
}

// The values are given by position: creator, lasting owner, holder of a running pass. UserMapRules
// then decides from them on downloads and purchases, so both see the caller in the same way.
UserMapRules::Asker AskerOf(BackendDatabase& db, const std::string& uid, const MapRow& map, std::int64_t now) {
    return {uid == map.Creator, Owns(db, uid, map.Id), HasActivePass(db, uid, map.Id, now)};
}

// The map record of lists and detail. Never a member "json": readers take
// it for an inline document.
json Record(BackendDatabase& db, const MapRow& map, const std::string& askerUid) {
    json record = {{"mapId", map.Id},
                   {"title", map.Title},
                   {"creatorUserId", map.Creator},
                   {"creatorName", map.CreatorName},
                   {"priceGems", map.PriceGems},
                   {"priceCoins", map.PriceCoins},
                   {"isFree", map.IsFree()},
                   {"version", map.Version},
                   {"likesCount", map.Likes},
                   {"playCount", map.Plays}};
    // An empty uid stands for a list without an asker, and the two members are then left out
    // instead of being sent as false. The creator counts as owner without a row in
    // backend_map_owners.
    if (!askerUid.empty()) {
        record["liked"] = Likes(db, askerUid, map.Id);
        record["owned"] = askerUid == map.Creator || Owns(db, askerUid, map.Id);
    }
    // What a map has earned is shown to its creator alone.
    if (askerUid == map.Creator) {
        record["revenueGems"] = map.RevenueGems;
        record["revenueCoins"] = map.RevenueCoins;
    }
    return record;
}

// The page asked for: {"offset": n} in "lastKey", none for the first.
struct Page {
    std::int64_t Limit = UserMapRules::DefaultPageSize;
    std::int64_t Offset = 0;
};

// A missing or null "lastKey" means the first page, while one of another type is refused. The
// object read here has the form that ListReply writes, so a client can send back what it got.
Page PageOf(const BackendParams& params) {
    Page page;
    page.Limit = params.OptionalInt("limit", 1, UserMapRules::MaxPageSize, UserMapRules::DefaultPageSize);
    const json& raw = params.Raw();
    const auto lastKey = raw.is_object() ? raw.find("lastKey") : raw.end();
    if (raw.is_object() && lastKey != raw.end() && !lastKey->is_null()) {
        if (!lastKey->is_object()) {
            throw BackendRefusal(BackendRefusal::BadRequest);
        }
        page.Offset = BackendParams(*lastKey).Int("offset", 0, 1000000000);
    }
    return page;
}

// Runs the page's query (limit ?1, offset ?2 bound here; the caller's own
// values from ?3) and writes {"maps", "lastKey" while more remain}.
template <typename BindRest>
json ListReply(BackendDatabase& db, const char* sql, const Page& page, const std::string& askerUid,
               BindRest bindRest) {
    // The rows are gathered in a block of their own, so the page's query is over before Record
    // runs its own queries for each map.
    std::vector<MapRow> rows;
    {
        BackendDatabase::Statement query = db.Prepare(sql);
        // One row more than the page is asked for, just to learn whether anything follows. With
        // limit 20 and offset 40 the query may return 21 rows: the last is dropped and "lastKey"
        // gets offset 60. With 20 rows or fewer there is no "lastKey", and the client stops.
        query.Bind(1, page.Limit + 1).Bind(2, page.Offset);
        bindRest(query);
        while (query.Step()) {
            rows.push_back(ReadRow(query));
        }
    }
    const bool more = static_cast<std::int64_t>(rows.size()) > page.Limit;
    if (more) {
        rows.pop_back();
    }
    json maps = json::array();
    for (const MapRow& map : rows) {
        maps.push_back(Record(db, map, askerUid));
    }
    json reply = {{"maps", std::move(maps)}};
    if (more) {
        reply["lastKey"] = {{"offset", page.Offset + page.Limit}};
    }
    return reply;
}

// A map document: a JSON object of at most the file cap.
void RequireMapDocument(std::string_view document) {
    // The size is tested first, so an oversized document is never parsed.
    if (document.size() > MapStorageRules::MaxMapBytes ||
        !Platform::Engine::JsonDepthGate::Parse(document).is_object()) {
        throw BackendRefusal("invalid_map_json");
    }
}

struct Prices {
    std::int64_t Gems = 0;
    std::int64_t Coins = 0;
};

// Two steps: each amount must lie within its own range, then UserMapRules judges the pair, since
// two amounts that are fine alone need not be a valid price together.
Prices RequirePrices(const BackendParams& params) {
    const Prices prices{params.Int("priceGems", 0, 1000000), params.Int("priceCoins", 0, 1000000)};
    if (!UserMapRules::IsValidPrice(prices.Gems, prices.Coins)) {
        throw BackendRefusal("invalid_price");
    }
    return prices;
}

std::string RequireTitle(const BackendParams& params) {
    std::string title = params.Text("title");
    // The length is counted in bytes, not characters: 100 characters of three UTF-8 bytes each
    // make 300 and are refused.
    if (title.size() > MaxTitleLength) {
        throw BackendRefusal("invalid_title");
    }
    return title;
}

// The caller's own map (any state but deleted), else the creator refusal.
MapRow RequireOwnMap(BackendDatabase& db, const std::string& uid, const std::string& mapId, const char* refusal) {
    // A missing, a deleted and a foreign map all give the refusal the caller passed in. A pending
    // map is let through, as a first finalize has to find the row that GetMapUploadUrls inserted.
    std::optional<MapRow> map = FindMap(db, mapId);
    if (!map || map->Status == "deleted" || map->Creator != uid) {
        throw BackendRefusal(refusal);
    }
    return std::move(*map);
}

// Writes the details and turns the map published in one update, for first publications and updates
// alike. It sets the status whatever it was before, so callers must first have inserted the row or
// passed RequireOwnMap; otherwise a deleted map would come back. The time of first publication is
// kept: a map published at 1000 and updated at 5000 still has 1000, and an update does not lift it
// to the top of ListNewMaps.
void Publish(BackendDatabase& db, const std::string& mapId, const std::string& title, const Prices& prices,
             std::int64_t version, bool hasPreview, std::int64_t now) {
    db.Prepare("UPDATE backend_maps SET title = ?2, price_gems = ?3, price_coins = ?4, version = ?5,"
               " has_preview = ?6, status = 'published',"
               " published_at = CASE WHEN published_at = 0 THEN ?7 ELSE published_at END WHERE id = ?1")
        .Bind(1, mapId)
        .Bind(2, title)
        .Bind(3, prices.Gems)
        .Bind(4, prices.Coins)
        .Bind(5, version)
        .Bind(6, static_cast<std::int64_t>(hasPreview ? 1 : 0))
        .Bind(7, now)
        .Run();
}

// Reserves the id for its creator. Title, prices and counters are left to the table's defaults
// until Publish fills in the first of them, and until then the row stays out of the lists.
void InsertPending(BackendDatabase& db, const std::string& mapId, const std::string& uid, std::int64_t now) {
    db.Prepare("INSERT INTO backend_maps (id, creator, status, created_at) VALUES (?1, ?2, 'pending', ?3)")
        .Bind(1, mapId)
        .Bind(2, uid)
        .Bind(3, now)
        .Run();
}

// Turns a lifetime into a point in time: at Now 1000 the result is 1300 when "expiresIn" is
// missing, and 1060 when it is 60.
std::int64_t ExpiryOf(const BackendCall& call) {
    return call.Now + call.Params.OptionalInt("expiresIn", 1, MaxExpirySeconds, DefaultExpirySeconds);
}

// Publishes in one call, with the document and preview inside the parameters. The parameters are
// checked before the first row or file is written, and the files are stored before Publish, so a
// map is not marked published without its document.
json PublishMap(BackendContext& context, BackendCall& call) {
    MapStorageService& storage = RequireStorage(context);
    const std::string title = RequireTitle(call.Params);
    const std::string document = call.Params.LongText("mapJson", MapStorageRules::MaxMapBytes);
    RequireMapDocument(document);
    const Prices prices = RequirePrices(call.Params);
    const std::int64_t version = call.Params.OptionalInt("buildVersion", 1, 1000000, BuildMapVersion);
    std::optional<std::string> preview;
    if (const auto base64 = call.Params.OptionalLongText("previewBase64", MaxPreviewBase64)) {
        preview = [&]() -> std::optional<std::string> {
            const auto bytes = Platform::Crypto::Base64::Decode(*base64);
            // The limit on the base64 text alone is too coarse, because its length goes in steps
            // of four. If the cap were 4 bytes, the text could have (4 + 2) / 3 * 4 = 8
            // characters, and 8 characters can hold up to 6 bytes.
            if (!bytes || bytes->size() > MapStorageRules::MaxPreviewBytes) {
                return std::nullopt;
            }
            return std::string(bytes->begin(), bytes->end());
        }();
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for a prefix. Text that did not decode ends in the same refusal.
        if (!preview || preview->rfind(PngSignature, 0) != 0) {
            throw BackendRefusal("invalid_preview");
        }
    }
    std::string mapId = call.Params.OptionalText("mapId").value_or("");
    // An empty "mapId" is treated like a missing one and starts a new map; a given one must belong
    // to the caller.
    if (mapId.empty()) {
        mapId = NewMapId();
        InsertPending(context.Db, mapId, call.Uid, call.Now);
    } else {
        RequireOwnMap(context.Db, call.Uid, mapId, BackendMapActions::OnlyCreatorUpdates);
    }
    std::string error;
    if (!storage.Files().Write(mapId, MapFileKind::Map, document, &error) ||
        (preview && !storage.Files().Write(mapId, MapFileKind::Preview, *preview, &error))) {
        throw std::runtime_error("the map files were not stored: " + error);
    }
    // An update without a new preview keeps the one stored earlier, so the flag has to look at the
    // files as well as at this call.
    const bool hasPreview = preview.has_value() || storage.Files().Has(mapId, MapFileKind::Preview);
    Publish(context.Db, mapId, title, prices, version, hasPreview, call.Now);
    return json{{"mapId", mapId}};
}

// Keeps the creator's newest unfinished maps up to one less than the cap,
// so that a new one fits; older ones, and the files they staged, go.
void DropOldPending(BackendDatabase& db, BackendCall& call, MapStorageService& storage) {
    std::vector<std::string> dropped;
    {
        // In SQLite an OFFSET needs a LIMIT before it, and -1 means no limit. Skipping cap - 1
        // rows, newest first, leaves just the ones to drop: with a cap of 5 and 7 pending maps, 4
        // are kept and 3 go. The rowid settles the order of maps made in the same second.
        BackendDatabase::Statement rows = db.Prepare(
            "SELECT id FROM backend_maps WHERE creator = ?1 AND status = 'pending'"
            " ORDER BY created_at DESC, rowid DESC LIMIT -1 OFFSET ?2");
        rows.Bind(1, call.Uid).Bind(2, UserMapRules::MaxPendingMapsPerCreator - 1);
        while (rows.Step()) {
            dropped.push_back(rows.Text(0));
        }
    }
    for (const std::string& mapId : dropped) {
        db.Prepare("DELETE FROM backend_maps WHERE id = ?1 AND status = 'pending'").Bind(1, mapId).Run();
        // The id is captured by value, since the list is gone by the time the callback runs. The
        // storage is captured by reference and must outlive the call.
        call.AfterCommit.push_back([&storage, mapId] { storage.Files().Remove(mapId); });
    }
}

// First half of publishing by upload. It reserves an id or checks the caller's own map, and
// returns the URLs to put the files to. A published map keeps its row and status until
// FinalizePublishMap succeeds.
json GetMapUploadUrls(BackendContext& context, BackendCall& call) {
    MapStorageService& storage = RequireStorage(context);
    const bool includePreview = call.Params.Bool("includePreview", false);
    const std::int64_t expiresAt = ExpiryOf(call);
    std::string mapId = call.Params.OptionalText("mapId").value_or("");
    if (mapId.empty()) {
        mapId = NewMapId();
        // This has to come before the insert: it makes room for one more map, and the new row must
        // not be counted among the old ones.
        DropOldPending(context.Db, call, storage);
        InsertPending(context.Db, mapId, call.Uid, call.Now);
    } else {
        RequireOwnMap(context.Db, call.Uid, mapId, BackendMapActions::OnlyCreatorUpdates);
    }
    // The uploads are staged beside the map's served files until a finalize takes them.
    const std::int64_t now = call.Now;
    // Opened after the commit, so that no upload stands open for an id whose row was rolled back.
    call.AfterCommit.push_back(
        [&storage, mapId, expiresAt, now] { storage.Files().OpenUpload(mapId, expiresAt, now); });
    json reply = {{"mapId", mapId}, {"mapUploadUrl", storage.Url("PUT", mapId, MapFileKind::Map, expiresAt)}};
    if (includePreview) {
        reply["previewUploadUrl"] = storage.Url("PUT", mapId, MapFileKind::Preview, expiresAt);
    }
    return reply;
}

// Second half of publishing by upload. Parameters and ownership are checked before the staged
// upload is touched, so a refusal for a bad price or a foreign map leaves it as it was and the
// caller can try again.
json FinalizePublishMap(BackendContext& context, BackendCall& call) {
    MapStorageService& storage = RequireStorage(context);
    const std::string title = RequireTitle(call.Params);
    const std::string mapId = call.Params.Text("mapId");
    const Prices prices = RequirePrices(call.Params);
    const bool hasPreview = call.Params.Bool("hasPreview", false);
    RequireOwnMap(context.Db, call.Uid, mapId, BackendMapActions::OnlyCreatorUpdates);
    MapFileStore& files = storage.Files();
    const std::optional<MapFileStore::Staged> staged = files.FinishUpload(mapId, call.Now);
    if (!staged) {
        // No finished upload was found for this map, so there is nothing to publish.
        throw BackendRefusal("map_json_missing");
    }
    try {
        RequireMapDocument(staged->Document);
    } catch (const BackendRefusal&) {
        // The published map stays as it was; the refused upload is gone.
        files.DropUpload(mapId);
        throw;
    }
    // Tells whether a staged preview is to be swapped in, which takes both the caller's word and a
    // staged file. If the caller says yes but staged none, a preview already stored still counts
    // for the row. If the caller says no, the row is marked as having none, whatever the files
    // hold.
    const bool withPreview = hasPreview && staged->HasPreview;
    Publish(context.Db, mapId, title, prices, BuildMapVersion,
            withPreview || (hasPreview && files.Has(mapId, MapFileKind::Preview)), call.Now);
    // Served only once published: a finalize rolled back leaves the old files served.
    call.AfterCommit.push_back([&files, mapId, withPreview] {
        std::string error;
        // The row is committed by now and the call can no longer be refused, so a failed swap is
        // just logged.
        if (!files.Promote(mapId, withPreview, &error)) {
            Platform::Engine::Log::Error("devserver backend: the upload of a map was not swapped in: " +
                                         error);
        }
    });
    return json{{"mapId", mapId}};
}

// A map the caller may not fetch is no refusal: the reply still succeeds, with a blocked flag and
// a message in place of the document's URL.
json GetMapDownloadUrls(BackendContext& context, BackendCall& call) {
    MapStorageService& storage = RequireStorage(context);
    const MapRow map = RequirePublished(context.Db, call.Params.Text("mapId"));
    const bool includePreview = call.Params.Bool("includePreview", false);
    const std::int64_t expiresAt = ExpiryOf(call);
    json reply = {{"mapId", map.Id}};
    if (UserMapRules::MayFetchDocument(AskerOf(context.Db, call.Uid, map, call.Now), map.IsFree())) {
        reply["mapDownloadUrl"] = storage.Url("GET", map.Id, MapFileKind::Map, expiresAt);
    } else {
        reply["json_url_blocked"] = true;
        reply["message"] = "paid_map_not_owned";
    }
    // The preview does not depend on ownership, so a player can see a paid map before buying it.
    if (includePreview && map.HasPreview) {
        reply["previewDownloadUrl"] = storage.Url("GET", map.Id, MapFileKind::Preview, expiresAt);
    }
    return reply;
}

// The map's record together with a short-lived URL for the document, under the same rule as
// GetMapDownloadUrls. When the document is blocked the record is still returned.
json GetMapDetail(BackendContext& context, BackendCall& call) {
    MapStorageService& storage = RequireStorage(context);
    const MapRow map = RequirePublished(context.Db, call.Params.Text("mapId"));
    json reply = Record(context.Db, map, call.Uid);
    if (UserMapRules::MayFetchDocument(AskerOf(context.Db, call.Uid, map, call.Now), map.IsFree())) {
        reply["json_url"] = storage.Url("GET", map.Id, MapFileKind::Map, call.Now + DefaultExpirySeconds);
    } else {
        reply["json_url_blocked"] = true;
    }
    return reply;
}

// Passes an empty uid, as this list is open to callers without one; its records therefore lack
// "liked" and "owned". The rowid at the end of the order separates maps published in the same
// second, so paging by offset meets them in a fixed order.
json ListNewMaps(BackendContext& context, BackendCall& call) {
    return ListReply(context.Db,
                     "SELECT " MAP_COLUMNS MAP_FROM " WHERE m.status = 'published'"
                     " ORDER BY m.published_at DESC, m.rowid DESC LIMIT ?1 OFFSET ?2",
                     PageOf(call.Params), "", [](BackendDatabase::Statement&) {});
}

// Ranks by the likes given since the start of the period, then by plays and age. The "likesCount"
// in the records is still the total: a map with 50 old likes and 1 new one ranks by 1 in a period
// that covers just the new one, yet shows 51.
json ListTopMaps(BackendContext& context, BackendCall& call) {
    const std::string period = call.Params.OptionalText("period").value_or("all");
    const std::int64_t since = UserMapRules::PeriodStart(period, call.Now);
    return ListReply(context.Db,
                     "SELECT " MAP_COLUMNS MAP_FROM " WHERE m.status = 'published'"
                     " ORDER BY (SELECT COUNT(*) FROM backend_map_likes l WHERE l.map = m.id AND l.liked_at >= ?3)"
                     " DESC, m.plays DESC, m.published_at DESC, m.rowid DESC LIMIT ?1 OFFSET ?2",
                     PageOf(call.Params), "", [since](BackendDatabase::Statement& query) { query.Bind(3, since); });
}

// Lists published maps only, so a creator does not see uploads that were never finalized.
json GetMyMaps(BackendContext& context, BackendCall& call) {
    const std::string uid = call.Uid;
    return ListReply(context.Db,
                     "SELECT " MAP_COLUMNS MAP_FROM " WHERE m.status = 'published' AND m.creator = ?3"
                     " ORDER BY m.published_at DESC, m.rowid DESC LIMIT ?1 OFFSET ?2",
                     PageOf(call.Params), uid, [&uid](BackendDatabase::Statement& query) { query.Bind(3, uid); });
}

// The inner join keeps just the maps this caller likes, latest like first. The like of a deleted
// map keeps its row, but the status test hides the map.
json GetLikedMaps(BackendContext& context, BackendCall& call) {
    const std::string uid = call.Uid;
    return ListReply(context.Db,
                     "SELECT " MAP_COLUMNS MAP_FROM " JOIN backend_map_likes l ON l.map = m.id AND l.uid = ?3"
                     " WHERE m.status = 'published' ORDER BY l.liked_at DESC, l.rowid DESC LIMIT ?1 OFFSET ?2",
                     PageOf(call.Params), uid, [&uid](BackendDatabase::Statement& query) { query.Bind(3, uid); });
}

json GetOwnedMaps(BackendContext& context, BackendCall& call) {
    // No cursor is read here: the first page is the whole answer.
    Page page;
    page.Limit = call.Params.OptionalInt("limit", 1, UserMapRules::MaxPageSize, UserMapRules::DefaultPageSize);
    const std::string uid = call.Uid;
    // ListReply is used here for its records alone. Its "lastKey" is left behind, and the maps are
    // moved into the reply below.
    json reply = ListReply(context.Db,
                           "SELECT " MAP_COLUMNS MAP_FROM " JOIN backend_map_owners o ON o.map = m.id AND o.uid = ?3"
                           " WHERE m.status = 'published' ORDER BY o.bought_at DESC, o.rowid DESC LIMIT ?1 OFFSET ?2",
                           page, uid, [&uid](BackendDatabase::Statement& query) { query.Bind(3, uid); });
    // The records stop at the limit; the id list never does, so a player who
    // owns more maps than one reply's records still finds every one owned.
    json ids = json::array();
    BackendDatabase::Statement owned =
        context.Db.Prepare("SELECT m.id FROM backend_maps m JOIN backend_map_owners o ON o.map = m.id AND o.uid = ?1"
                           " WHERE m.status = 'published' ORDER BY o.bought_at DESC, o.rowid DESC");
    // This query has no page, so the uid is ?1 here and not ?3 as in the query above.
    owned.Bind(1, uid);
    while (owned.Step()) {
        ids.push_back(owned.Text(0));
    }
    return json{{"owned_ids", std::move(ids)}, {"maps", std::move(reply["maps"])}};
}

// Sets the caller's like to the wanted state instead of toggling it. Taking back a like that is
// not there deletes nothing and still succeeds.
json LikeMap(BackendContext& context, BackendCall& call) {
    const MapRow map = RequirePublished(context.Db, call.Params.Text("mapId"));
    const bool like = call.Params.Bool("like", true);
    if (like) {
        context.Db.Prepare("INSERT OR IGNORE INTO backend_map_likes (uid, map, liked_at) VALUES (?1, ?2, ?3)")
            .Bind(1, call.Uid)
            .Bind(2, map.Id)
            .Bind(3, call.Now)
            .Run();
    } else {
        context.Db.Prepare("DELETE FROM backend_map_likes WHERE uid = ?1 AND map = ?2")
            .Bind(1, call.Uid)
            .Bind(2, map.Id)
            .Run();
    }
    // Counted afresh from the like rows instead of adding or taking one, so a repeated like or
    // unlike cannot make the stored number drift from them. The map is then read again, because
    // the copy from the start of the call holds the old number.
    context.Db.Prepare("UPDATE backend_maps SET likes = (SELECT COUNT(*) FROM backend_map_likes WHERE map = ?1)"
                       " WHERE id = ?1")
        .Bind(1, map.Id)
        .Run();
    return json{{"likesCount", RequirePublished(context.Db, map.Id).Likes}};
}

json IncrementPlayCount(BackendContext& context, BackendCall& call) {
    const MapRow map = RequirePublished(context.Db, call.Params.Text("mapId"));
    // The database adds the one itself, so the count does not rest on the value read a line
    // earlier. Each call counts as a play.
    context.Db.Prepare("UPDATE backend_maps SET plays = plays + 1 WHERE id = ?1").Bind(1, map.Id).Run();
    return json::object();
}

json BuyMap(BackendContext& context, BackendCall& call) {
    const MapRow map = RequirePublished(context.Db, call.Params.Text("mapId"));
    // When there is nothing to charge, the reply is the same empty object as after a sale, and no
    // row changes.
    if (!UserMapRules::BuyCharges(AskerOf(context.Db, call.Uid, map, call.Now), map.IsFree())) {
        return json::object();
    }
    // The charge, the owner record and the creator's revenue stand or fall together.
    BackendUsers::Charge(context.Db, call.Uid, BackendPrice{map.PriceCoins, map.PriceGems});
    // The charge has come first, with coins before gems, so if it throws, neither the ownership
    // nor the revenue is written.
    context.Db.Prepare("INSERT INTO backend_map_owners (uid, map, bought_at) VALUES (?1, ?2, ?3)")
        .Bind(1, call.Uid)
        .Bind(2, map.Id)
        .Bind(3, call.Now)
        .Run();
    context.Db.Prepare("UPDATE backend_maps SET revenue_gems = revenue_gems + ?2, revenue_coins = revenue_coins + ?3"
                       " WHERE id = ?1")
        .Bind(1, map.Id)
        .Bind(2, map.PriceGems)
        .Bind(3, map.PriceCoins)
        .Run();
    // The same sale is kept twice: as a running sum in the map's row for the totals, and here with
    // its time, because the seven-day window cannot be worked out from a sum. Both must get the
    // same amounts.
    context.Db.Prepare("INSERT INTO backend_map_sales (map, creator, gems, coins, sold_at) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, map.Id)
        .Bind(2, map.Creator)
        .Bind(3, map.PriceGems)
        .Bind(4, map.PriceCoins)
        .Bind(5, call.Now)
        .Run();
    return json::object();
}

// An unknown or already deleted map is not found, so a second delete is refused; a map of someone
// else gets its own refusal. A pending map can be deleted too.
json DeleteMap(BackendContext& context, BackendCall& call) {
    const std::string mapId = call.Params.Text("mapId");
    const std::optional<MapRow> map = FindMap(context.Db, mapId);
    if (!map || map->Status == "deleted") {
        throw BackendRefusal(BackendMapActions::MapNotFound, 404);
    }
    if (map->Creator != call.Uid) {
        throw BackendRefusal(BackendMapActions::OnlyCreatorDeletes);
    }
    // The row stays, as GetCreatorPulseSummary still adds up its revenue. Queries for published
    // maps no longer find it.
    context.Db.Prepare("UPDATE backend_maps SET status = 'deleted' WHERE id = ?1").Bind(1, mapId).Run();
    // The files go once the deletion is committed, never for one rolled back.
    if (MapStorageService* storage = context.Storage) {
        call.AfterCommit.push_back([storage, mapId] { storage->Files().Remove(mapId); });
    }
    return json::object();
}

// Serves for the totals, for the state last acknowledged and for the difference between the two.
// The zero defaults matter: they stand for a creator who has not acknowledged anything yet.
struct PulseTotals {
    std::int64_t RevenueGems = 0;
    std::int64_t RevenueCoins = 0;
    std::int64_t Likes = 0;
    std::int64_t Plays = 0;

    json ToJson() const {
        return json{{"revenue_gems", RevenueGems}, {"revenue_coins", RevenueCoins}, {"likes", Likes}, {"plays", Plays}};
    }
};

// Both queries that feed this must select gems, coins, likes and plays in this order.
PulseTotals ReadTotals(BackendDatabase::Statement& row) {
    return {row.Int(0), row.Int(1), row.Int(2), row.Int(3)};
}

// Tells a creator what the maps have brought in altogether, since the last acknowledgement and
// within the past week. With 120 gems in total and 100 acknowledged, the delta is 20. Likes can be
// taken back, so their delta may be negative: 4 now against 6 acknowledged gives -2.
json GetCreatorPulseSummary(BackendContext& context, BackendCall& call) {
    PulseTotals totals;
    {
        // Revenue earned stays earned: deleted maps still count.
        BackendDatabase::Statement row = context.Db.Prepare(
            "SELECT COALESCE(SUM(revenue_gems), 0), COALESCE(SUM(revenue_coins), 0), COALESCE(SUM(likes), 0),"
            " COALESCE(SUM(plays), 0) FROM backend_maps WHERE creator = ?1 AND status != 'pending'");
        row.Bind(1, call.Uid);
        // A sum without grouping returns one row even when no map matches, and COALESCE turns its
        // nulls into 0, so the result of Step needs no test.
        row.Step();
        totals = ReadTotals(row);
    }
    PulseTotals acknowledged;
    {
        BackendDatabase::Statement row = context.Db.Prepare(
            "SELECT revenue_gems, revenue_coins, likes, plays FROM backend_creator_ack WHERE uid = ?1");
        row.Bind(1, call.Uid);
        if (row.Step()) {
            acknowledged = ReadTotals(row);
        }
    }
    json window = {{"revenue_gems", 0}, {"revenue_coins", 0}};
    {
        BackendDatabase::Statement row = context.Db.Prepare(
            "SELECT COALESCE(SUM(gems), 0), COALESCE(SUM(coins), 0) FROM backend_map_sales"
            " WHERE creator = ?1 AND sold_at > ?2");
        // The week is counted back from this call, not from the start of a day. A sale exactly
        // 604800 seconds old falls outside.
        row.Bind(1, call.Uid).Bind(2, call.Now - Week);
        row.Step();
        window = {{"revenue_gems", row.Int(0)}, {"revenue_coins", row.Int(1)}};
    }
    const PulseTotals deltas{totals.RevenueGems - acknowledged.RevenueGems,
                             totals.RevenueCoins - acknowledged.RevenueCoins, totals.Likes - acknowledged.Likes,
                             totals.Plays - acknowledged.Plays};
    // Stores the totals read above, after the deltas were taken from the old ones: this reply
    // still shows what was new, and with no change the next one shows zeros. The upsert keeps a
    // single row for each creator.
    if (call.Params.Bool("ack", false)) {
        context.Db
            .Prepare(
                "INSERT INTO backend_creator_ack (uid, revenue_gems, revenue_coins, likes, plays)"
                " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (uid) DO UPDATE SET revenue_gems = "
                "excluded.revenue_gems,"
                " revenue_coins = excluded.revenue_coins, likes = excluded.likes, plays = excluded.plays")
            .Bind(1, call.Uid)
            .Bind(2, totals.RevenueGems)
            .Bind(3, totals.RevenueCoins)
            .Bind(4, totals.Likes)
            .Bind(5, totals.Plays)
            .Run();
    }
    return json{{"totals", totals.ToJson()}, {"deltas", deltas.ToJson()}, {"window7d", std::move(window)}};
}

}  // namespace

// Adds the map actions to the table under the names clients call. The flag is true for actions
// that need the caller's uid. The handlers keep a pointer to the context, which must therefore
// outlive the table.
void BackendMapActions::Register(BackendActionTable& table, BackendContext& context) {
    BackendContext* c = &context;
    table["publishMap"] = {true, [c](BackendCall& call) { return PublishMap(*c, call); }};
    table["getMapUploadUrls"] = {true, [c](BackendCall& call) { return GetMapUploadUrls(*c, call); }};
    table["finalizePublishMap"] = {true, [c](BackendCall& call) { return FinalizePublishMap(*c, call); }};
    table["getMapDownloadUrls"] = {true, [c](BackendCall& call) { return GetMapDownloadUrls(*c, call); }};
    table["getMapDetail"] = {true, [c](BackendCall& call) { return GetMapDetail(*c, call); }};
    table["getMyMaps"] = {true, [c](BackendCall& call) { return GetMyMaps(*c, call); }};
    table["getLikedMaps"] = {true, [c](BackendCall& call) { return GetLikedMaps(*c, call); }};
    table["getOwnedMaps"] = {true, [c](BackendCall& call) { return GetOwnedMaps(*c, call); }};
    table["likeMap"] = {true, [c](BackendCall& call) { return LikeMap(*c, call); }};
    table["buyMap"] = {true, [c](BackendCall& call) { return BuyMap(*c, call); }};
    table["deleteMap"] = {true, [c](BackendCall& call) { return DeleteMap(*c, call); }};
    table["getCreatorPulseSummary"] = {true, [c](BackendCall& call) { return GetCreatorPulseSummary(*c, call); }};
    // The catalogue and the play counter send no uid.
    table["listNewMaps"] = {false, [c](BackendCall& call) { return ListNewMaps(*c, call); }};
    table["listTopMaps"] = {false, [c](BackendCall& call) { return ListTopMaps(*c, call); }};
    table["incrementPlayCount"] = {false, [c](BackendCall& call) { return IncrementPlayCount(*c, call); }};
}

}  // namespace Hobnook::DevServer
