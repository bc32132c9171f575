// The daily missions popup's reply readers: plain JSON in, records out.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "backend/LambdaJson.h"
#include "backend/LambdaReplyBody.h"
#include "ui/screens/progression/DailyMissionPopup.h"

namespace HN::UI::Screens {

using Hobnook::Save::DailyMissionParser;
using Hobnook::Save::DailyMissionSnapshot;
using Hobnook::Save::DailyMissionsListSnapshot;
using Json = DailyMissionPopup::Json;

namespace {

// Returns null both for a missing key and for a value that is not an object, so the readers below
// need no type check of their own. The pointer refers into the given JSON and is valid only as
// long as that lives.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A whole JSON number (also a whole real) clamped to int; fallback otherwise.
int IntOr(const Json& object, const char* key, int fallback) {
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        // Clamped while still 64 bits wide, since narrowing first would wrap: 3000000000 becomes
        // 2147483647 instead of a negative number.
        return static_cast<int>(std::clamp<std::int64_t>(number, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::numeric_limits<int>::max()
                   : static_cast<int>(number);
    }
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // Accepts 2.0 as 2 but sends 2.5 to the fallback rather than rounding it. The finite check
        // keeps out infinity, which equals its own floor.
        if (std::isfinite(number) && std::floor(number) == number) {
            // The clamp must precede the cast, because converting a double outside the int range
            // is undefined behaviour.
            return static_cast<int>(std::clamp<double>(number, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
        }
    }
    return fallback;
}

// No conversion takes place: a number under the key gives the fallback, not its digits as text.
std::string TextOr(const Json& object, const char* key, const std::string& fallback) {
    const Json* value = Member(object, key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : fallback;
}

// Only a JSON true or false counts; 1 or "true" gives the fallback, so a mission is not taken as
// completed or claimed by a loose value.
bool BoolOr(const Json& object, const char* key, bool fallback) {
    const Json* value = Member(object, key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

// The snake-case key first, then the camel-case one.
std::string MissionIdOf(const Json& row, const std::string& fallback) {
    // A snake-case value that is not a string is passed over: with "mission_id": 7 and
    // "missionId": "a" the result is "a". An empty string does count as found and is returned.
    if (const Json* snake = Member(row, "mission_id"); snake != nullptr && snake->is_string()) {
        return snake->get<std::string>();
    }
    return TextOr(row, "missionId", fallback);
}

}  // namespace

std::optional<Json> DailyMissionPopup::ExtractBody(const Json* reply) {
    if (reply == nullptr) {
        return std::nullopt;
    }
    // The result is a copy, so callers may keep it without the reply, but must hold it while they
    // point into it.
    return Hobnook::Backend::LambdaReplyBody::FindStrictPayload(*reply);
}

std::optional<DailyMissionSnapshot> DailyMissionPopup::ParseMissionRow(const Json& row, std::string* reason) {
    if (!row.is_object()) {
        if (reason != nullptr) {
            *reason = "row is not an object";
        }
        return std::nullopt;
    }
    const std::string missionId = MissionIdOf(row, "");
    // These defaults stand when the row has no "reward" object: the mission is still listed, with
    // a reward of 0 gems.
    std::string currency = "gem";
    int amount = 0;
    if (const Json* reward = Member(row, "reward"); reward != nullptr && reward->is_object()) {
        const std::string named = TextOr(*reward, "currency", "gem");
        const int namedAmount = IntOr(*reward, "amount", 0);
        const int coin = IntOr(*reward, "coin", 0);
        const int gem = IntOr(*reward, "gem", 0);
        // A row carries one reward, picked in this order: a positive "coin", then a positive
        // "gem", then the named pair. So "coin": 5 with "gem": 2 gives 5 coins, while "currency":
        // "coin" with "amount": 10 and no direct fields gives 10 coins.
        if (coin >= 1) {
            currency = "coin";
            amount = coin;
        } else if (gem >= 1) {
            currency = "gem";
            amount = gem;
        } else {
            currency = named;
            amount = namedAmount;
        }
    }
    // Fields of the wrong type have become defaults by now, so a bad title or number does not drop
    // the row; the parser has the last word on whether it gives a mission.
    std::optional<DailyMissionSnapshot> mission = DailyMissionParser::FromMissionFields(
        missionId, TextOr(row, "title", ""), IntOr(row, "progress", 0), IntOr(row, "target", 1), currency, amount,
        BoolOr(row, "completed", false), BoolOr(row, "claimed", false), IntOr(row, "order", 0));
    if (!mission.has_value() && reason != nullptr) {
        *reason = "blank mission id";
    }
    return mission;
}

std::optional<bool> DailyMissionPopup::ClaimableAttention(const Json* reply) {
    DailyMissionsListSnapshot snapshot;
    // Skipped rows are not collected here, as the badge needs only the answer.
    if (!TryParseListPayload(reply, snapshot)) {
        return std::nullopt;
    }
    return Hobnook::Save::DailyMissionParser::HasAnyClaimable(snapshot.Missions);
}

bool DailyMissionPopup::TryParseListPayload(const Json* reply, DailyMissionsListSnapshot& snapshot,
                                            std::vector<std::string>* skipped) {
    // Reset first, so a failed parse cannot leave the caller with missions from an earlier reply.
    snapshot = DailyMissionsListSnapshot{};
    if (reply == nullptr) {
        return false;
    }
    const std::optional<Json> extracted = ExtractBody(reply);
    // Refers either into extracted or into the reply, so extracted has to outlive every use of
    // body.
    const Json& body = extracted.has_value() ? *extracted : *reply;

    std::string dailyKey;
    if (const Json* snake = Member(body, "daily_key"); snake != nullptr && snake->is_string()) {
        dailyKey = snake->get<std::string>();
    } else {
        dailyKey = TextOr(body, "dailyKey", "");
    }
    // The snake-case key wins as soon as it holds any number, even one IntOr refuses: 2.5 yields 0
    // and the camel-case key is not consulted. A string under it does move on to that key.
    const int catalogVersion =
        Member(body, "catalog_version") != nullptr && Member(body, "catalog_version")->is_number()
            ? IntOr(body, "catalog_version", 0)
            : IntOr(body, "catalogVersion", 0);

    std::vector<DailyMissionSnapshot> missions;
    // Tells "the day has no missions" apart from "the reply held no mission list"; the parser
    // needs the difference to judge validity.
    bool present = false;
    const auto skip = [skipped](const std::string& where, const std::string& why) {
        if (skipped != nullptr) {
            skipped->push_back(where + ": " + why);
        }
    };
    const Json* list = Member(body, "missions");
    if (list != nullptr && list->is_array()) {
        // An array counts as present even when all its rows are refused, unlike the keyed object
        // below.
        present = true;
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string reason;
            if (std::optional<DailyMissionSnapshot> mission = ParseMissionRow((*list)[i], &reason)) {
                missions.push_back(std::move(*mission));
            } else {
                skip("row " + std::to_string(i), reason);
            }
        }
    } else if (list != nullptr && list->is_object()) {
        // An empty object means no missions today. One with entries has to prove itself: present
        // turns true only when a row parses, so an unrelated or broken object is not taken for an
        // empty list.
        present = list->empty();
        for (const auto& [key, value] : list->items()) {
            if (!value.is_object()) {
                skip("row " + key, "row is not an object");
                continue;
            }
            // Copied because the reply is const and the id may have to be added.
            Json row = value;
            if (Member(row, "mission_id") == nullptr && Member(row, "missionId") == nullptr) {
                // In the keyed form the key serves as the id: "m1": {"title": "A"} is parsed as if
                // it held "mission_id": "m1". A row that has either id key keeps its own.
                row["mission_id"] = key;
            }
            std::string reason;
            if (std::optional<DailyMissionSnapshot> mission = ParseMissionRow(row, &reason)) {
                missions.push_back(std::move(*mission));
                present = true;
            } else {
                skip("row " + key, reason);
            }
        }
    }
    snapshot = DailyMissionParser::FromListFields(dailyKey, catalogVersion, std::move(missions), present);
    return snapshot.HasValidPayload;
}

// Sets both outputs to 0 before anything can fail, so they are defined on every return. True means
// that a "reward" object was found, not that it is worth anything.
bool DailyMissionPopup::TryParseClaimReward(const Json* reply, std::string_view fallbackMissionId, int& coin,
                                            int& gem) {
    coin = 0;
    gem = 0;
    if (reply == nullptr) {
        return false;
    }
    const std::optional<Json> extracted = ExtractBody(reply);
    const Json& body = extracted.has_value() ? *extracted : *reply;
    // A reply that names no mission is credited to the one the caller asked to claim.
    const std::string missionId = MissionIdOf(body, std::string(fallbackMissionId));
    const Json* reward = Member(body, "reward");
    if (reward == nullptr || !reward->is_object()) {
        return false;
    }
    // Direct coin and gem fields and the currency with amount pair are handed over together, and
    // the parser settles them into one pair of deltas. Here a missing currency is passed as empty
    // text, not as the "gem" default used for list rows.
    const DailyMissionParser::RewardDeltas deltas =
        DailyMissionParser::ResolveRewardDeltas(IntOr(*reward, "coin", 0), IntOr(*reward, "gem", 0),
                                                TextOr(*reward, "currency", ""), IntOr(*reward, "amount", 0));
    const Hobnook::Save::DailyMissionClaimResultSnapshot result =
        DailyMissionParser::FromClaimFields(true, missionId, deltas.Coin, deltas.Gem);
    // Taken from the claim record rather than from deltas, so whatever FromClaimFields does to the
    // amounts also reaches the wallet.
    coin = result.RewardCoin;
    gem = result.RewardGem;
    return true;
}

}  // namespace HN::UI::Screens
