/*
 * Answers the calls that record story progress, sell levels and set the tutorial flag. Levels live
 * in backend_levels, one row per player and level, where the stars earned and the owned flag are
 * kept apart. A handler takes the player from call.Uid, refuses by throwing BackendRefusal, and
 * otherwise writes its rows and returns the JSON reply. Purchases check price and ownership first,
 * then charge, then grant. A clear also pays coins and leaves the amount of its ad bonus in the
 * user's row.
 */
#include "BackendProgressActions.h"

#include <algorithm>
#include <set>

#include "BackendConfig.h"
#include "BackendDatabase.h"
#include "BackendUsers.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

// Limit handed to IntArray for the level list of one bundle request; the handler runs an ownership
// query per listed entry.
constexpr std::size_t MaxBundleLevels = 64;

// A row alone does not prove ownership, so the flag is tested as well.
bool OwnsLevel(BackendDatabase& db, const std::string& uid, std::int64_t level) {
    BackendDatabase::Statement owned =
        db.Prepare("SELECT 1 FROM backend_levels WHERE uid = ?1 AND level = ?2 AND owned = 1");
    owned.Bind(1, uid).Bind(2, level);
    return owned.Step();
}

// Raises the flag on an existing row without touching its stars; a new row starts at 0 stars.
// Repeating the call changes nothing more.
void OwnLevel(BackendDatabase& db, const std::string& uid, std::int64_t level) {
    db.Prepare("INSERT INTO backend_levels (uid, level, stars, owned) VALUES (?1, ?2, 0, 1)"
               " ON CONFLICT (uid, level) DO UPDATE SET owned = 1")
        .Bind(1, uid)
        .Bind(2, level)
        .Run();
}

json GetUserLevels(BackendContext& context, BackendCall& call) {
    json levels = json::array();
    // An owned level that was never cleared is listed with 0 stars, and a level with stars is
    // listed even when its flag is not set.
    BackendDatabase::Statement rows = context.Db.Prepare(
        "SELECT level, stars FROM backend_levels WHERE uid = ?1 AND (owned = 1 OR stars > 0) ORDER BY level");
    rows.Bind(1, call.Uid);
    while (rows.Step()) {
        levels.push_back(json{{"level", rows.Int(0)}, {"stars", rows.Int(1)}});
    }
    return json{{"levels", std::move(levels)}};
}

// The bonus an ad can double after a clear; 0 when the offer is off.
std::int64_t MatchBonusCoins(const json& serverConfig, std::int64_t coinsRewarded) {
    const auto bonus = serverConfig.find("ads_match_bonus");
    if (bonus == serverConfig.end() || !bonus->is_object()) {
        return 0;
    }
    // Read as json with a json default, so a member of the wrong type reaches the type checks
    // below instead of throwing here.
    const json enabled = bonus->value("enabled", json(false));
    if (!enabled.is_boolean() || !enabled.get<bool>()) {
        return 0;
    }
    const json multiplier = bonus->value("multiplier", json(2));
    const json replay = bonus->value("replay_coins", json(20));
    const std::int64_t times = multiplier.is_number_integer() ? std::clamp<std::int64_t>(multiplier.get<std::int64_t>(), 2, 5) : 2;
    const std::int64_t replayCoins =
        replay.is_number_integer() ? std::clamp<std::int64_t>(replay.get<std::int64_t>(), 0, 500) : 20;
    // The clear itself is already paid, so the bonus is the part on top: 60 coins with a
    // multiplier of 3 give 60 * 2 = 120 more. A clear that paid nothing gets the flat replay
    // amount.
    return coinsRewarded > 0 ? coinsRewarded * (times - 1) : replayCoins;
}

json AddScoreLevel(BackendContext& context, BackendCall& call) {
    const std::int64_t stars = call.Params.Int("stars", 1, 3);
    const std::int64_t level = call.Params.Int("level", 0, BackendProgressActions::MaxWireLevel);
    BackendDatabase& db = context.Db;
    // Keeps the best result: a 1-star replay of a 3-star level leaves 3 stored. The coins below
    // are counted from the stars of this call.
    db.Prepare("INSERT INTO backend_levels (uid, level, stars, owned) VALUES (?1, ?2, ?3, 1)"
               " ON CONFLICT (uid, level) DO UPDATE SET stars = MAX(stars, excluded.stars), owned = 1")
        .Bind(1, call.Uid)
        .Bind(2, level)
        .Bind(3, stars)
        .Run();
    // The client unlocks the next level on any accepted clear; so does the server.
    if (level < BackendProgressActions::MaxWireLevel) {
        OwnLevel(db, call.Uid, level + 1);
    }
    const std::int64_t coins = stars * context.Config.CoinsPerStar();
    BackendUsers::Credit(db, call.Uid, coins, 0);
    json reply = {{"coinsRewarded", coins}};
    const std::int64_t bonus = MatchBonusCoins(context.Config.ServerConfig(), coins);
    // Written even when it is 0, so that the bonus of an earlier clear does not stay claimable
    // after this one.
    db.Prepare("UPDATE backend_users SET match_bonus_coins = ?2 WHERE uid = ?1").Bind(1, call.Uid).Bind(2, bonus).Run();
    if (bonus > 0) {
        reply["matchBonusCoins"] = bonus;
    }
    return reply;
}

json BuyLevel(BackendContext& context, BackendCall& call) {
    const std::int64_t level = call.Params.Int("level", 0, BackendProgressActions::MaxWireLevel);
    const std::optional<BackendPrice> price = context.Config.LevelPrice(level);
    if (!price) {
        throw BackendRefusal("level_not_purchasable");
    }
    if (OwnsLevel(context.Db, call.Uid, level)) {
        throw BackendRefusal("already_owned");
    }
    // Charged after both refusals and before the grant, so a refused purchase costs nothing.
    const BackendUsers::Wallet wallet = BackendUsers::Charge(context.Db, call.Uid, *price);
    OwnLevel(context.Db, call.Uid, level);
    return json{{"wallet", BackendUsers::WalletJson(wallet)}};
}

json BuyBeginnerBundle(BackendContext& context, BackendCall& call) {
    const std::vector<std::int64_t> listed =
        call.Params.IntArray("levels", 0, BackendProgressActions::MaxWireLevel, MaxBundleLevels);
    const std::int64_t start = context.Config.BundleStartLevel();
    const std::optional<BackendPrice> price = context.Config.BundlePrice();
    // A negative start level switches the bundle off, just as a missing price does.
    if (start < 0 || !price) {
        throw BackendRefusal("level_not_purchasable");
    }
    // A set, so a level listed twice is granted once. With 10 owned, a request for 10, 11, 11
    // grants 11, and the price is the same however many are missing.
    std::set<std::int64_t> missing;
    for (const std::int64_t level : listed) {
        if (level < start) {
            throw BackendRefusal("level_not_in_bundle");
        }
        if (!OwnsLevel(context.Db, call.Uid, level)) {
            missing.insert(level);
        }
    }
    if (missing.empty()) {
        throw BackendRefusal("already_owned");
    }
    const BackendUsers::Wallet wallet = BackendUsers::Charge(context.Db, call.Uid, *price);
    for (const std::int64_t level : missing) {
        OwnLevel(context.Db, call.Uid, level);
    }
    return json{{"wallet", BackendUsers::WalletJson(wallet)}};
}

// Serves both tutorial actions; the table entry fixes the value of passed.
json SetTutorial(BackendContext& context, BackendCall& call, bool passed) {
    context.Db.Prepare("UPDATE backend_users SET is_pass_tutorial = ?2 WHERE uid = ?1")
        .Bind(1, call.Uid)
        .Bind(2, static_cast<std::int64_t>(passed ? 1 : 0))
        .Run();
    return json::object();
}

}  // namespace

// The handlers keep a pointer to the context, so it must outlive the table.
void BackendProgressActions::Register(BackendActionTable& table, BackendContext& context) {
    BackendContext* c = &context;
    table["getUserLevels"] = {true, [c](BackendCall& call) { return GetUserLevels(*c, call); }};
    table["addScoreLevel"] = {true, [c](BackendCall& call) { return AddScoreLevel(*c, call); }};
    table["buyLevel"] = {true, [c](BackendCall& call) { return BuyLevel(*c, call); }};
    table["buyBeginnerBundle"] = {true, [c](BackendCall& call) { return BuyBeginnerBundle(*c, call); }};
    table["setPassTutorial"] = {true, [c](BackendCall& call) { return SetTutorial(*c, call, true); }};
    table["resetPassTutorial"] = {true, [c](BackendCall& call) { return SetTutorial(*c, call, false); }};
}

}  // namespace Hobnook::DevServer
