/*
 * Serves claimAdReward: one claim for watching an ad, paid as skin progress, a map pass, the match
 * bonus or the plain reward. ClaimAdReward reads the request, answers a known claim id with its
 * earlier reply, refuses what cannot be granted, and asks AdClaimRules about the caps and the
 * cooldown. Then it grants, stores the new counts and files the reply under the claim id. State
 * lives in the database tables, keyed by account, and a check-only request takes a path that
 * writes nothing.
 */
#include "BackendAdActions.h"

#include <algorithm>

#include "AdClaimRules.h"
#include "BackendConfig.h"
#include "BackendDatabase.h"
#include "BackendDayMath.h"
#include "BackendText.h"
#include "BackendUsers.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

constexpr std::size_t ClaimIdLength = 32;
constexpr std::size_t MaxMapIdLength = 128;

// Only A to F are folded, which is all a hexadecimal id needs. Other capitals stay as they are,
// and IsClaimId then turns the id down.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'F') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// TodaysCounts and StoreCounts both take their day from here, so the stored day and the current
// one can be compared.
std::int64_t UtcDay(std::int64_t now) {
    return BackendDayMath::LocalDay(now, "");
}

// What one claim asks for, read before anything is decided.
struct ClaimRequest {
    // A request may set several of these. The skin wins over the map and the map over the match
    // bonus; with none set, the plain reward is paid.
    std::string SkinId;
    std::string MapId;
    bool MatchBonus = false;
    std::string ClaimId;
    std::string Source = BackendAdActions::SourceRewarded;
};

// Missing and blank texts come out the same. Only an over-long map id is refused here; the other
// rules wait for ClaimAdReward, so that a check-only request can share this step.
ClaimRequest ReadRequest(const BackendParams& params) {
    ClaimRequest request;
    request.SkinId = BackendText::Trim(params.OptionalText("skinId").value_or(""));
    request.MapId = BackendText::Trim(params.OptionalText("mapId").value_or(""));
    if (request.MapId.size() > MaxMapIdLength) {
        throw BackendRefusal(BackendRefusal::BadRequest);
    }
    request.MatchBonus = params.Bool("matchBonus", false);
    request.ClaimId = Lower(BackendText::Trim(params.OptionalText("claimId").value_or("")));
    const std::string source = BackendText::Trim(params.OptionalText("source").value_or(""));
    if (!source.empty()) {
        request.Source = source;
    }
    return request;
}

AdClaimRules::Counts TodaysCounts(BackendDatabase& db, const std::string& uid, std::int64_t now) {
    BackendDatabase::Statement row = db.Prepare(
        "SELECT last_claim, day, claims_today, click_recoveries_today FROM backend_ad_state WHERE uid = ?1");
    row.Bind(1, uid);
    // An account without a row has never been granted a claim: its counts are 0, and a last claim
    // of 0 means no cooldown.
    if (!row.Step()) {
        return {};
    }
    // Counts takes its fields in the order last claim, claims, click recoveries, hence columns 0,
    // 2 and 3; column 1 is the day they belong to.
    return AdClaimRules::OnDay({row.Int(0), row.Int(2), row.Int(3)}, row.Int(1), UtcDay(now));
}

// Inserts or replaces the account's single row. It stamps the counts with today, so they must
// already have gone through OnDay; older counts would otherwise be taken for today's.
void StoreCounts(BackendDatabase& db, const std::string& uid, const AdClaimRules::Counts& counts, std::int64_t now) {
    db.Prepare("INSERT INTO backend_ad_state (uid, last_claim, day, claims_today, click_recoveries_today)"
               " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (uid) DO UPDATE SET last_claim = excluded.last_claim,"
               " day = excluded.day, claims_today = excluded.claims_today,"
               " click_recoveries_today = excluded.click_recoveries_today")
        .Bind(1, uid)
        .Bind(2, counts.LastClaim)
        .Bind(3, UtcDay(now))
        .Bind(4, counts.ClaimsToday)
        .Bind(5, counts.ClickRecoveriesToday)
        .Run();
}

// The order must match the fields of Limits: cooldown, daily limit, click-recovery limit. All
// three are plain numbers there, so a swapped pair would still compile.
AdClaimRules::Limits LimitsOf(const BackendConfig& config) {
    return {config.AdsCooldownSeconds(), config.AdsDailyLimit(), config.AdsClickRecoveryDailyLimit()};
}

std::int64_t SkinProgress(BackendDatabase& db, const std::string& uid, const std::string& skin) {
    BackendDatabase::Statement row =
        db.Prepare("SELECT progress FROM backend_ad_skin_progress WHERE uid = ?1 AND skin = ?2");
    row.Bind(1, uid).Bind(2, skin);
    return row.Step() ? row.Int(0) : 0;
}

json AdSkins(BackendContext& context, const std::string& uid) {
    json skins = json::array();
    const std::int64_t required = context.Config.AdSkinAdsRequired();
    for (const std::string& skin : context.Config.AdSkins()) {
        // An owned skin shows full progress, however it was come by.
        const bool owned = BackendUsers::OwnsItem(context.Db, uid, skin);
        // The stored count is capped for display: with 5 required, a stored 7 shows as 5.
        const std::int64_t progress = owned ? required : std::min(SkinProgress(context.Db, uid, skin), required);
        skins.push_back(json{{"id", skin}, {"progress", progress}, {"required", required}, {"owned", owned}});
    }
    return skins;
}

// The pass's expiry while one is active for the map; none otherwise.
std::optional<std::int64_t> ActivePass(BackendDatabase& db, const std::string& uid, const std::string& map,
                                       std::int64_t now) {
    // The comparison is strict, so a pass that expires at 1000 is no longer active at second 1000.
    BackendDatabase::Statement row =
        db.Prepare("SELECT expires_at FROM backend_map_passes WHERE uid = ?1 AND map = ?2 AND expires_at > ?3");
    row.Bind(1, uid).Bind(2, map).Bind(3, now);
    return row.Step() ? std::optional<std::int64_t>(row.Int(0)) : std::nullopt;
}

std::int64_t MatchBonusLeft(BackendDatabase& db, const std::string& uid) {
    BackendDatabase::Statement row = db.Prepare("SELECT match_bonus_coins FROM backend_users WHERE uid = ?1");
    row.Bind(1, uid);
    return row.Step() ? row.Int(0) : 0;
}

// The 200 answer of a claim the rules hold back; none when granted.
std::optional<json> HeldBack(const AdClaimRules::Decision& decision, const AdClaimRules::Counts& counts,
                             const AdClaimRules::Limits& limits, std::int64_t now) {
    // There is no default case, so a compiler can warn when a new verdict is added without an
    // answer here.
    switch (decision.Outcome) {
        case AdClaimRules::Verdict::Granted:
            return std::nullopt;
        case AdClaimRules::Verdict::CooldownActive:
            return json{{"message", "cooldown_active"}, {"retry_after_seconds", decision.RetryAfterSeconds}};
        case AdClaimRules::Verdict::DailyLimitReached:
            return json{{"message", "daily_limit_reached"}};
        case AdClaimRules::Verdict::ClickRecoveryLimitReached:
            return json{{"message", "click_recovery_daily_limit_reached"},
                        {"today_click_recovery_count", counts.ClickRecoveriesToday},
                        {"click_recovery_daily_limit", limits.ClickRecoveryDailyLimit},
                        {"claim_day_utc", BackendDayMath::DayKey(UtcDay(now))}};
    }
    return std::nullopt;
}

// Tells whether a claim would be held back, without granting or storing anything. The claim id and
// the source are not looked at, and the click-recovery cap is not applied, as the claim is built
// with that flag off.
json CheckOnly(BackendContext& context, BackendCall& call, const ClaimRequest& request) {
    // Asked before the counts, so a player with a running pass hears of the pass and not of a
    // cooldown.
    if (!request.MapId.empty()) {
        if (const std::optional<std::int64_t> expires = ActivePass(context.Db, call.Uid, request.MapId, call.Now)) {
            return json{{"message", "map_pass_active"}, {"map_pass", {{"expires_at", *expires}}}};
        }
    }
    const AdClaimRules::Counts counts = TodaysCounts(context.Db, call.Uid, call.Now);
    const AdClaimRules::Limits limits = LimitsOf(context.Config);
    const AdClaimRules::Claim claim{false, request.MatchBonus && context.Config.MatchBonusCooldownExempt()};
    if (std::optional<json> refusal = HeldBack(AdClaimRules::Decide(counts, limits, claim, call.Now), counts, limits,
                                               call.Now)) {
        return *refusal;
    }
    return json{{"ads_skins", AdSkins(context, call.Uid)}, {"limits", json::object()}};
}

// The earlier reply of this claim id, marked as replayed; none for a new id.
std::optional<json> Replay(BackendDatabase& db, const std::string& uid, const std::string& claimId) {
    // Looks the id up without the account, so that an id used by someone else is found and refused
    // instead of passing for new.
    BackendDatabase::Statement row = db.Prepare("SELECT uid, reply FROM backend_ad_claims WHERE claim_id = ?1");
    row.Bind(1, claimId);
    if (!row.Step()) {
        return std::nullopt;
    }
    // Another player's id is no claim of this one.
    if (row.Text(0) != uid) {
        throw BackendRefusal("invalid_ad_reward_claim_id");
    }
    // Parsing with exceptions off gives a discarded value for unreadable text. The reply is then
    // an empty object that carries only the replay mark, and nothing is granted a second time. The
    // wallet in a replayed reply is the one from the time of the claim.
    json reply = json::parse(row.Text(1), nullptr, false);
    if (!reply.is_object()) {
        reply = json::object();
    }
    reply["claim_replayed"] = true;
    return reply;
}

// Grants what the claim asks for and returns its "reward".
json Grant(BackendContext& context, BackendCall& call, const ClaimRequest& request) {
    BackendDatabase& db = context.Db;
    // Both amounts are present in every reward, at 0 when the claim pays something else.
    json reward = {{"coins", 0}, {"gems", 0}};
    if (!request.SkinId.empty()) {
        // Each claim adds one step. With 5 required and 4 stored, this claim makes 5 and hands
        // over the skin; with 3 stored it only saves 4.
        const std::int64_t progress = SkinProgress(db, call.Uid, request.SkinId) + 1;
        db.Prepare("INSERT INTO backend_ad_skin_progress (uid, skin, progress) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (uid, skin) DO UPDATE SET progress = excluded.progress")
            .Bind(1, call.Uid)
            .Bind(2, request.SkinId)
            .Bind(3, progress)
            .Run();
        if (progress >= context.Config.AdSkinAdsRequired()) {
            BackendUsers::AddItem(db, call.Uid, request.SkinId);
            reward["skin"] = request.SkinId;
        }
        return reward;
    }
    if (!request.MapId.empty()) {
        const std::int64_t seconds = context.Config.MapPassSeconds().value_or(0);
        // A new pass never shortens a running one, and the times are not added up. At 1000 with
        // 600 seconds offered, a pass running until 1900 stays at 1900, while one until 1200 moves
        // to 1600.
        const std::int64_t expires = std::max(call.Now + seconds, ActivePass(db, call.Uid, request.MapId, call.Now).value_or(0));
        db.Prepare("INSERT INTO backend_map_passes (uid, map, expires_at) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (uid, map) DO UPDATE SET expires_at = excluded.expires_at")
            .Bind(1, call.Uid)
            .Bind(2, request.MapId)
            .Bind(3, expires)
            .Run();
        reward["map_pass"] = {{"expires_at", expires}};
        return reward;
    }
    if (request.MatchBonus) {
        // Read before the update below sets the column to 0; the amount is needed for the credit
        // and for the reply.
        const std::int64_t coins = MatchBonusLeft(db, call.Uid);
        // Paid once: the bonus is gone with this claim.
        db.Prepare("UPDATE backend_users SET match_bonus_coins = 0 WHERE uid = ?1").Bind(1, call.Uid).Run();
        BackendUsers::Credit(db, call.Uid, coins, 0);
        reward["coins"] = coins;
        reward["match_bonus"] = {{"coins", coins}, {"gems", 0}};
        return reward;
    }
    const BackendPrice amount = context.Config.AdReward();
    BackendUsers::Credit(db, call.Uid, amount.Coins, amount.Gems);
    reward["coins"] = amount.Coins;
    reward["gems"] = amount.Gems;
    return reward;
}

// Broken rules are thrown as refusals, while a claim held back by a cap or the cooldown gets an
// ordinary reply. In both cases nothing is stored, not even the claim id, so the same id can be
// sent again later.
json ClaimAdReward(BackendContext& context, BackendCall& call) {
    BackendDatabase& db = context.Db;
    const ClaimRequest request = ReadRequest(call.Params);
    if (call.Params.Bool("checkOnly", false)) {
        return CheckOnly(context, call, request);
    }
    if (!request.ClaimId.empty()) {
        if (!BackendAdActions::IsClaimId(request.ClaimId)) {
            throw BackendRefusal("invalid_ad_reward_claim_id");
        }
        // Comes before the other checks because the first grant may itself make them fail: the
        // skin is now owned, the bonus spent or the cooldown running. A client that repeats a
        // claim after losing the reply still gets its answer.
        if (std::optional<json> replayed = Replay(db, call.Uid, request.ClaimId)) {
            return *replayed;
        }
    }
    const bool clickRecovery = request.Source == BackendAdActions::SourceClickRecovery;
    if (!clickRecovery && request.Source != BackendAdActions::SourceRewarded) {
        throw BackendRefusal("invalid_ad_reward_claim_source");
    }
    if (clickRecovery && request.ClaimId.empty()) {
        throw BackendRefusal("click_recovery_requires_claim_id");
    }
    // Tests the targets in the same order as Grant, so the one that is checked is the one that is
    // paid.
    if (!request.SkinId.empty()) {
        if (!context.Config.IsAdSkin(request.SkinId)) {
            throw BackendRefusal("invalid_ad_skin");
        }
        if (BackendUsers::OwnsItem(db, call.Uid, request.SkinId)) {
            throw BackendRefusal("skin_already_owned");
        }
    } else if (!request.MapId.empty()) {
        if (!context.Config.MapPassSeconds()) {
            throw BackendRefusal("map_pass_not_offered");
        }
    } else if (request.MatchBonus && MatchBonusLeft(db, call.Uid) <= 0) {
        throw BackendRefusal("match_bonus_not_available");
    }

    const AdClaimRules::Counts counts = TodaysCounts(db, call.Uid, call.Now);
    const AdClaimRules::Limits limits = LimitsOf(context.Config);
    // Exempt only when the match bonus is what will be paid. A skin or map claim that also sets
    // matchBonus still waits for the cooldown.
    const bool exempt = request.SkinId.empty() && request.MapId.empty() && request.MatchBonus &&
                        context.Config.MatchBonusCooldownExempt();
    const AdClaimRules::Claim claim{clickRecovery, exempt};
    if (std::optional<json> refusal = HeldBack(AdClaimRules::Decide(counts, limits, claim, call.Now), counts, limits,
                                               call.Now)) {
        return *refusal;
    }

    // Grant has to run before the wallet and the skin list are read below, or the reply would show
    // the state before the reward.
    json reply = {{"reward", Grant(context, call, request)}};
    // Builds on the counts that Decide has just judged, so a claim is counted once and only when
    // granted.
    StoreCounts(db, call.Uid, AdClaimRules::AfterGrant(counts, claim, call.Now), call.Now);
    reply["wallet"] = BackendUsers::WalletJson(BackendUsers::ReadWallet(db, call.Uid));
    reply["ads_skins"] = AdSkins(context, call.Uid);
    reply["claim_replayed"] = false;
    // Done last, so the stored text is the complete reply. It is saved with claim_replayed false,
    // and Replay sets it to true when it is sent again. The action runs inside one transaction, so
    // reward and record are committed together.
    if (!request.ClaimId.empty()) {
        db.Prepare("INSERT INTO backend_ad_claims (claim_id, uid, source, skin, map, match_bonus, reply, claimed_at)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
            .Bind(1, request.ClaimId)
            .Bind(2, call.Uid)
            .Bind(3, request.Source)
            .Bind(4, request.SkinId)
            .Bind(5, request.MapId)
            .Bind(6, static_cast<std::int64_t>(request.MatchBonus ? 1 : 0))
            .Bind(7, reply.dump())
            .Bind(8, call.Now)
            .Run();
    }
    return reply;
}

}  // namespace

// Accepts capitals as well, although ClaimAdReward passes ids already folded to lower case.
bool BackendAdActions::IsClaimId(std::string_view text) {
    if (text.size() != ClaimIdLength) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// The session is checked before the handler runs, so call.Uid is the claiming account. The lambda
// keeps a pointer to the context, which must outlive the table.
void BackendAdActions::Register(BackendActionTable& table, BackendContext& context) {
    BackendContext* c = &context;
    table["claimAdReward"] = {true, [c](BackendCall& call) { return ClaimAdReward(*c, call); }};
}

}  // namespace Hobnook::DevServer
