/*
 * Looks through a parsed save for a known entry whose kind of value cannot be read.
 * FindMisshapenEntry first settles the usual case, where all values are scalars, and only
 * otherwise looks up the known keys one by one.
 */
#include "save/SaveShapeRules.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "save/SaveData.h"

namespace Hobnook::Save {

namespace {

// The order decides which entry is reported when several are misshapen. The size must match the
// list: a smaller list would leave empty keys at the end.
constexpr std::array<std::string_view, 15> KnownKeys = {
    SaveData::KeyUserId,
    SaveData::KeyUserName,
    SaveData::KeyUserToken,
    SaveData::KeyUserPassword,
    SaveData::KeyAdminKey,
    SaveData::KeyLastRoomId,
    SaveData::KeyPendingAdRewardClaim,
    SaveData::KeyTaughtRecipes,
    SaveData::KeyRateMe,
    SaveData::KeyRateMeClearedLevels,
    SaveData::KeyForceSignUpOnly,
    SaveData::KeyForceTutorialReplay,
    SaveData::KeyPassTutorial,
    SaveData::KeyLevelStars,
    SaveData::KeyPendingLevelResults,
};

bool IsReadable(std::string_view key, const nlohmann::ordered_json& value) {
    if (value.is_object() || value.is_binary()) {
        return false;
    }
    if (value.is_array()) {
        return key == SaveData::KeyRateMeClearedLevels;
    }
    return true;
}

}  // namespace

std::optional<std::string> SaveShapeRules::FindMisshapenEntry(const nlohmann::ordered_json& object) {
    if (!object.is_object()) {
        // The empty text means the whole value is wrong, with no entry to name. Callers must
        // therefore test whether there is a result, not whether it is empty.
        return std::string();
    }
    // Only an object, a list or binary data can be misshapen; a save is all
    // texts, booleans, numbers and nulls.
    const auto& members = object.get_ref<const nlohmann::ordered_json::object_t&>();
    const bool allScalars = std::all_of(members.begin(), members.end(), [](const auto& member) {
        return !member.second.is_structured() && !member.second.is_binary();
    });
    if (allScalars) {
        return std::nullopt;
    }
    // An object under an unknown key gets this far too, but is never looked up.
    for (const std::string_view key : KnownKeys) {
        const auto found = object.find(key);
        if (found != object.end() && !IsReadable(key, *found)) {
            return std::string(key);
        }
    }
    return std::nullopt;
}

}  // namespace Hobnook::Save
