/*
 * Answers the daily login, daily mission and referral calls from the database and the
 * configuration. Register puts one handler per action name into the table, and a handler takes the
 * player and the time from the call and returns the JSON reply. Work tied to a day first turns the
 * time into the player's local day through Today. Missions are rows keyed by player, day and
 * mission id, so a new day starts fresh rows without any reset. Claims throw BackendRefusal before
 * anything is paid, and pay through BackendUsers::Credit.
 */
#include "BackendDailyActions.h"

#include <algorithm>

#include "BackendConfig.h"
#include "BackendDatabase.h"
#include "BackendDayMath.h"
#include "BackendUsers.h"
#include "DailyStreakRules.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

// The day's three missions, the same every day.
struct MissionKind {
    const char* Id;
    const char* Title;
    int Target;
    int Coins;
    int Gems;
};

// The ids are stored in backend_missions and tested by name in Advance, so a mission added or
// renamed here needs a matching branch there or it will not progress. Each mission pays in one
// currency, which MissionReward relies on.
constexpr MissionKind Missions[] = {
    {"play_3", "Play 3 matches", 3, 100, 0},
    {"win_2_story", "Win 2 story levels", 2, 0, 5},
    {"pvp_1", "Play 1 versus match", 1, 150, 0},
};

const MissionKind* FindMission(const std::string& id) {
    for (const MissionKind& mission : Missions) {
        if (id == mission.Id) {
            return &mission;
        }
    }
    return nullptr;
}

// The day number is taken in the timezone stored for the player. A player without a row is treated
// like one with no timezone.
std::int64_t Today(BackendDatabase& db, const std::string& uid, std::int64_t now) {
    BackendDatabase::Statement user = db.Prepare("SELECT timezone FROM backend_users WHERE uid = ?1");
    user.Bind(1, uid);
    return BackendDayMath::LocalDay(now, user.Step() ? user.Text(0) : std::string());
}

struct LoginRow {
    int Streak = 0;
    // Empty until the first claim, which keeps "has not claimed yet" apart from a real day number.
    std::optional<std::int64_t> LastDay;
};

LoginRow ReadLoginRow(BackendDatabase& db, const std::string& uid) {
    BackendDatabase::Statement row = db.Prepare("SELECT streak, last_day FROM backend_daily_login WHERE uid = ?1");
    row.Bind(1, uid);
    LoginRow login;
    if (row.Step()) {
        // Clamped before the cast so that a stored value outside the range of int cannot wrap.
        login.Streak = static_cast<int>(std::clamp<std::int64_t>(row.Int(0), 0, 1000000));
        login.LastDay = row.Int(1);
    }
    return login;
}

std::int64_t InvitedCount(BackendDatabase& db, const std::string& uid) {
    BackendDatabase::Statement user = db.Prepare("SELECT invited_count FROM backend_users WHERE uid = ?1");
    user.Bind(1, uid);
    return user.Step() ? user.Int(0) : 0;
}

json Amounts(std::int64_t coins, std::int64_t gems) {
    return json{{"coin", coins}, {"gem", gems}};
}

// A preview that writes nothing. It uses the same streak, claim and referral rules as
// ClaimDailyReward, so a change to one has to be made in the other or the client will be shown
// something different from what it gets.
json CanReceiveDailyReward(BackendContext& context, BackendCall& call) {
    const std::int64_t today = Today(context.Db, call.Uid, call.Now);
    const LoginRow login = ReadLoginRow(context.Db, call.Uid);
    const int gems = context.Config.ReferralDailyBonusGems(InvitedCount(context.Db, call.Uid));
    return json{{"dailyLoginInfo",
                 {{"loginStreak", DailyStreakRules::CurrentStreak(login.Streak, login.LastDay, today)},
                  {"canClaim", DailyStreakRules::CanClaim(login.LastDay, today)}}},
                {"dailyReferralBonusPreview", Amounts(0, gems)}};
}

json ClaimDailyReward(BackendContext& context, BackendCall& call) {
    BackendDatabase& db = context.Db;
    const std::int64_t today = Today(db, call.Uid, call.Now);
    const LoginRow login = ReadLoginRow(db, call.Uid);
    if (!DailyStreakRules::CanClaim(login.LastDay, today)) {
        throw BackendRefusal("already claimed");
    }
    // The streak before this claim chooses the row to pay; the claim itself is counted when streak
    // + 1 is stored below.
    const int streak = DailyStreakRules::CurrentStreak(login.Streak, login.LastDay, today);
    const std::vector<std::string> rows = context.Config.DailyLoginRows();
    BackendPrice base;
    const int row = DailyStreakRules::RowFor(streak, static_cast<int>(rows.size()));
    if (row >= 0) {
        // A row that pays nothing (a mystery item) pays 0.
        base = BackendPrice::Parse(rows[static_cast<std::size_t>(row)]).value_or(BackendPrice{});
    }
    // The referral bonus is added to the row's gems and paid in one credit. With the packaged
    // values, a "20:g" row and 3 invited players give a base of 20 and a bonus of 10, so 30 gems
    // are credited and the breakdown shows both parts.
    const int referralGems = context.Config.ReferralDailyBonusGems(InvitedCount(db, call.Uid));
    const BackendUsers::Wallet wallet = BackendUsers::Credit(db, call.Uid, base.Coins, base.Gems + referralGems);
    // There is one row per player, so the first claim inserts it and later ones overwrite it.
    // Storing today as last_day is what CanClaim looks at when the player asks again.
    db.Prepare("INSERT INTO backend_daily_login (uid, streak, last_day) VALUES (?1, ?2, ?3)"
               " ON CONFLICT (uid) DO UPDATE SET streak = excluded.streak, last_day = excluded.last_day")
        .Bind(1, call.Uid)
        .Bind(2, static_cast<std::int64_t>(streak + 1))
        .Bind(3, today)
        .Run();
    return json{{"reward", Amounts(base.Coins, base.Gems + referralGems)},
                {"dailyBreakdown", {{"base", Amounts(base.Coins, base.Gems)}, {"referralBonus", Amounts(0, referralGems)}}},
                {"wallet", BackendUsers::WalletJson(wallet)}};
}

// Today's missions exist from the first look of the day on.
std::string DrawMissions(BackendDatabase& db, const std::string& uid, std::int64_t now) {
    const std::string key = BackendDayMath::DayKey(Today(db, uid, now));
    for (const MissionKind& mission : Missions) {
        db.Prepare("INSERT OR IGNORE INTO backend_missions (uid, day_key, mission_id) VALUES (?1, ?2, ?3)")
            .Bind(1, uid)
            .Bind(2, key)
            .Bind(3, std::string(mission.Id))
            .Run();
    }
    return key;
}

// Gives the reward in two forms: a single currency with its amount, and both amounts side by side.
// For win_2_story, with 0 coins, that is "gem" and 5, along with coin 0 and gem 5.
json MissionReward(const MissionKind& mission) {
    const bool coins = mission.Coins > 0;
    return json{{"currency", coins ? "coin" : "gem"},
                {"amount", coins ? mission.Coins : mission.Gems},
                {"coin", mission.Coins},
                {"gem", mission.Gems}};
}

// Reading also creates the day's rows, so a player who looks before playing sees all missions at
// progress 0.
json GetDailyMissions(BackendContext& context, BackendCall& call) {
    const std::string key = DrawMissions(context.Db, call.Uid, call.Now);
    json missions = json::array();
    int order = 0;
    for (const MissionKind& mission : Missions) {
        BackendDatabase::Statement row = context.Db.Prepare(
            "SELECT progress, completed, claimed FROM backend_missions WHERE uid = ?1 AND day_key = ?2 AND mission_id = ?3");
        row.Bind(1, call.Uid).Bind(2, key).Bind(3, std::string(mission.Id));
        if (!row.Step()) {
            continue;
        }
        missions.push_back(json{{"mission_id", mission.Id},
                                {"title", mission.Title},
                                {"progress", row.Int(0)},
                                {"target", mission.Target},
                                {"completed", row.Int(1) != 0},
                                {"claimed", row.Int(2) != 0},
                                {"order", order++},
                                {"reward", MissionReward(mission)}});
    }
    return json{{"daily_key", key}, {"catalog_version", BackendDailyActions::CatalogVersion}, {"missions", std::move(missions)}};
}

// How far one finished match moves a mission.
int Advance(const MissionKind& mission, const std::string& mode, bool won) {
    const std::string id = mission.Id;
    if (id == "play_3") {
        return 1;
    }
    if (id == "win_2_story") {
        return mode == "story" && won ? 1 : 0;
    }
    if (id == "pvp_1") {
        return mode == "pvp" ? 1 : 0;
    }
    return 0;
}

json ReportDailyMissionEvent(BackendContext& context, BackendCall& call) {
    const json& event = call.Params.Object("event");
    const BackendParams fields(event);
    const std::string eventId = fields.Text("event_id");
    if (eventId.empty() || eventId.size() > BackendDailyActions::MaxEventIdLength) {
        throw BackendRefusal(BackendRefusal::BadRequest);
    }
    const std::string type = fields.OptionalText("event_type").value_or("");
    const std::string mode = fields.OptionalText("game_mode").value_or("");
    const bool won = fields.Bool("is_win", false);
    BackendDatabase& db = context.Db;
    BackendDatabase::Statement seen =
        db.Prepare("INSERT OR IGNORE INTO backend_mission_events (uid, event_id) VALUES (?1, ?2)");
    // The id is recorded before the event type is looked at, so an event of another type uses up
    // its id as well.
    seen.Bind(1, call.Uid).Bind(2, eventId).Run();
    // changes() reports on the latest completed insert, update or delete of this connection. It
    // must be read right after the insert above, before DrawMissions writes rows of its own; 0
    // means that the id was already there.
    BackendDatabase::Statement changes = db.Prepare("SELECT changes()");
    changes.Step();
    // A resent report (the client retries with the same ids) counts once.
    if (changes.Int(0) == 0 || type != "MATCH_COMPLETED") {
        return json::object();
    }
    const std::string key = DrawMissions(db, call.Uid, call.Now);
    for (const MissionKind& mission : Missions) {
        const int step = Advance(mission, mode, won);
        if (step == 0) {
            continue;
        }
        // Both expressions see the old progress, so the cap and the completed mark agree. For
        // play_3 at 2 with a step of 1, MIN(3, 3) is 3 and completed becomes 1; a fourth match
        // gives MIN(4, 3), which stays at 3.
        db.Prepare("UPDATE backend_missions SET progress = MIN(progress + ?4, ?5),"
                   " completed = (MIN(progress + ?4, ?5) >= ?5) WHERE uid = ?1 AND day_key = ?2 AND mission_id = ?3")
            .Bind(1, call.Uid)
            .Bind(2, key)
            .Bind(3, std::string(mission.Id))
            .Bind(4, static_cast<std::int64_t>(step))
            .Bind(5, static_cast<std::int64_t>(mission.Target))
            .Run();
    }
    return json::object();
}

json ClaimDailyMissionReward(BackendContext& context, BackendCall& call) {
    const std::string missionId = call.Params.Text("missionId");
    const MissionKind* mission = FindMission(missionId);
    // Claims look at today's rows alone, so a mission completed yesterday but not claimed can no
    // longer be claimed after the player's local midnight.
    const std::string key = DrawMissions(context.Db, call.Uid, call.Now);
    if (mission == nullptr) {
        throw BackendRefusal("mission_not_claimable");
    }
    BackendDatabase::Statement row = context.Db.Prepare(
        "SELECT completed, claimed FROM backend_missions WHERE uid = ?1 AND day_key = ?2 AND mission_id = ?3");
    row.Bind(1, call.Uid).Bind(2, key).Bind(3, missionId);
    // An incomplete mission and one already claimed get the same refusal, so the client cannot
    // tell them apart from the reply.
    if (!row.Step() || row.Int(0) == 0 || row.Int(1) != 0) {
        throw BackendRefusal("mission_not_claimable");
    }
    context.Db.Prepare("UPDATE backend_missions SET claimed = 1 WHERE uid = ?1 AND day_key = ?2 AND mission_id = ?3")
        .Bind(1, call.Uid)
        .Bind(2, key)
        .Bind(3, missionId)
        .Run();
    // The amounts come from the table above and not from the request, which supplies just the
    // mission id.
    const BackendUsers::Wallet wallet = BackendUsers::Credit(context.Db, call.Uid, mission->Coins, mission->Gems);
    return json{{"mission_id", missionId},
                {"reward", Amounts(mission->Coins, mission->Gems)},
                {"wallet", BackendUsers::WalletJson(wallet)}};
}

// Purely informational: the claim counts are fixed at 0 because the referral bonus is paid as part
// of ClaimDailyReward. The gems shown last are what the next daily claim would add at the present
// invite count.
json GetReferralStatus(BackendContext& context, BackendCall& call) {
    BackendDatabase::Statement user =
        context.Db.Prepare("SELECT referral_code, invited_count FROM backend_users WHERE uid = ?1");
    user.Bind(1, call.Uid);
    user.Step();
    const std::int64_t invited = user.Int(1);
    json milestones = json::array();
    for (const BackendConfig::Milestone& milestone : context.Config.ReferralMilestones()) {
        milestones.push_back(json{{"step", milestone.Step}, {"coin", 0}, {"gem", milestone.Gems}});
    }
    return json{{"myCode", user.Text(0)},
                {"invitedCount", invited},
                {"maxInvites", 10},
                {"claimedCount", 0},
                {"claimableCount", 0},
                {"claimReferralDeprecated", true},
                {"claimReferralMessage", "Referral rewards are now merged into Daily Reward claims."},
                {"claimMode", "daily_reward_bonus"},
                {"milestones", std::move(milestones)},
                {"dailyReferralBonus", {{"gem", context.Config.ReferralDailyBonusGems(invited)}}}};
}

}  // namespace

void BackendDailyActions::Register(BackendActionTable& table, BackendContext& context) {
    // The handlers keep this pointer, so the context has to outlive the table.
    BackendContext* c = &context;
    table["canReceiveDailyReward"] = {true, [c](BackendCall& call) { return CanReceiveDailyReward(*c, call); }};
    table["claimDailyReward"] = {true, [c](BackendCall& call) { return ClaimDailyReward(*c, call); }};
    table["getDailyMissions"] = {true, [c](BackendCall& call) { return GetDailyMissions(*c, call); }};
    table["reportDailyMissionEvent"] = {true, [c](BackendCall& call) { return ReportDailyMissionEvent(*c, call); }};
    table["claimDailyMissionReward"] = {true, [c](BackendCall& call) { return ClaimDailyMissionReward(*c, call); }};
    table["getReferralStatus"] = {true, [c](BackendCall& call) { return GetReferralStatus(*c, call); }};
}

}  // namespace Hobnook::DevServer
