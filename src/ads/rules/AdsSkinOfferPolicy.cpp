/*
 * Decides whether and how the ad-skin offer is shown, sizes its tiles, and reads a claim reply
 * into coins, gems, a skin and progress rows. A reply first goes through ResolveClaimPayload to
 * find the object that holds the fields; ParseClaimReward then reads the reward and leaves the
 * rows to ParseSnapshot. The two Required helpers report through a shared error string, and a
 * non-empty string is what makes a result not Ok. For the menu, visibility is settled first, and
 * the cleared-level count only chooses between Locked and Ready. Nothing is kept between calls
 * except the constant default list.
 */
#include "ads/rules/AdsSkinOfferPolicy.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Hobnook::Config {

namespace {

using Platform::Engine::Vector2;

// An integer member that must be readable when present: absent gives fallback, an unreadable
// value sets error (naming where, the first one kept) and gives fallback.
std::int32_t RequiredInteger(const Json& object, std::string_view key, std::int32_t fallback,
                             const std::string& where, std::string& error) {
    const Json* value = AdsJsonRead::Member(&object, key);
    if (value == nullptr) {
        return fallback;
    }
    const std::optional<std::int32_t> number = AdsJsonRead::ToInt32(*value);
    if (!number) {
        // Keeping the first error lets a caller read several fields in a row and check once, with
        // the message still naming the field that failed first.
        if (error.empty()) {
            // With where as "ads_skins[1] " and key "progress", this reads: ads_skins[1]
            // "progress" cannot be read as an integer.
            error = where + "\"" + std::string(key) + "\" cannot be read as an integer";
        }
        return fallback;
    }
    return *number;
}

// Works like RequiredInteger. After a failure the fallback looks like a real value, so callers
// must check error before using the result.
bool RequiredBoolean(const Json& object, std::string_view key, bool fallback, const std::string& where,
                     std::string& error) {
    const Json* value = AdsJsonRead::Member(&object, key);
    if (value == nullptr) {
        return fallback;
    }
    const std::optional<bool> flag = AdsJsonRead::ToBool(*value);
    if (!flag) {
        if (error.empty()) {
            error = where + "\"" + std::string(key) + "\" cannot be read as a boolean";
        }
        return fallback;
    }
    return *flag;
}

}  // namespace

const std::vector<std::string>& AdsSkinOfferPolicy::DefaultAdSkinIds() {
    // Built once on the first call, which the language makes thread-safe, so the returned
    // reference stays valid for later callers.
    static const std::vector<std::string> ids = {"duck.chef", "cat.default"};
    return ids;
}

std::optional<Json> AdsSkinOfferPolicy::ResolveClaimPayload(const Json* data) {
    if (data == nullptr || !data->is_object()) {
        return std::nullopt;
    }
    // One of these keys being present is enough, whatever its value: {"limits": {}} keeps the
    // reply itself even if it also has a body.
    if (data->contains("reward") || data->contains("ads_skins") || data->contains("limits")) {
        return *data;
    }
    const auto body = data->find("body");
    if (body != data->end()) {
        if (body->is_object()) {
            return *body;
        }
        if (body->is_string() && !body->get_ref<const std::string&>().empty()) {
            std::optional<Json> parsed = AdsJsonRead::ParseObject(body->get_ref<const std::string&>());
            // Text that does not parse to an object falls through, and the whole reply is returned
            // instead.
            if (parsed) {
                return parsed;
            }
        }
    }
    return *data;
}

std::vector<std::string> AdsSkinOfferPolicy::ResolveCatalog(const std::vector<std::string>& adSkinIds) {
    return adSkinIds.empty() ? DefaultAdSkinIds() : adSkinIds;
}

bool AdsSkinOfferPolicy::IsAdSkin(std::string_view skinId, const std::vector<std::string>& adSkinIds) {
    if (skinId.empty()) {
        return false;
    }
    // Binds to the list in use without copying it, which ResolveCatalog would do.
    const std::vector<std::string>& catalog = adSkinIds.empty() ? DefaultAdSkinIds() : adSkinIds;
    return std::find(catalog.begin(), catalog.end(), skinId) != catalog.end();
}

bool AdsSkinOfferPolicy::IsMainMenuOfferVisible(bool adsEnabled, const std::vector<std::string>& adSkinIds,
                                                const std::vector<AdsSkinRow>& rows) {
    if (!adsEnabled || ResolveCatalog(adSkinIds).empty()) {
        return false;
    }
    // Has to come before any_of, which is false for an empty range and would hide the offer until
    // the first rows arrive.
    if (rows.empty()) {
        return true;
    }
    return std::any_of(rows.begin(), rows.end(), [](const AdsSkinRow& row) { return !row.Owned(); });
}

bool AdsSkinOfferPolicy::IsPlayUnlockMet(std::int32_t clearedDistinctCount) {
    return clearedDistinctCount >= LevelsRequiredToWatch;
}

AdSkinOfferPresentation AdsSkinOfferPolicy::ResolveMainMenuPresentation(bool adsEnabled,
                                                                        const std::vector<std::string>& adSkinIds,
                                                                        const std::vector<AdsSkinRow>& rows,
                                                                        std::int32_t clearedDistinctCount) {
    // Checked before the level count, so a player who owns every ad skin gets Hidden, not Locked,
    // even with no level cleared.
    if (!IsMainMenuOfferVisible(adsEnabled, adSkinIds, rows)) {
        return AdSkinOfferPresentation::Hidden;
    }
    return IsPlayUnlockMet(clearedDistinctCount) ? AdSkinOfferPresentation::Ready : AdSkinOfferPresentation::Locked;
}

// Hidden also gives 1.0, so the alpha alone does not hide the offer.
float AdsSkinOfferPolicy::ResolveOuterAlpha(AdSkinOfferPresentation presentation) {
    return presentation == AdSkinOfferPresentation::Locked ? LockedOuterAlpha : 1.0f;
}

bool AdsSkinOfferPolicy::ShouldWatchAdsInsteadOfBuy(bool isAdSkin, bool alreadyOwned) {
    return isAdSkin && !alreadyOwned;
}

bool AdsSkinOfferPolicy::ShouldCloseClaimModal(bool offerVisible, bool modalOpen) {
    return !offerVisible && !modalOpen;
}

// Finds the largest uniform scale, at most 1, that fits the tiles in the row. Five 200 x 200 tiles
// in a 900 x 150 row with gap 20 leave 900 - 80 = 820, or 164 each; the scales are 0.82 and 0.75,
// and the smaller gives 150 x 150.
Vector2 AdsSkinOfferPolicy::ResolveTileSize(std::int32_t tileCount, Vector2 rowSize, float gap, Vector2 authoredTile) {
    // Written as "not above 0" so that a NaN size also keeps the authored tile.
    const bool sizesUsable = rowSize.x > 0.0f && rowSize.y > 0.0f && authoredTile.x > 0.0f && authoredTile.y > 0.0f;
    if (tileCount < 1 || !sizesUsable) {
        return authoredTile;
    }
    const double count = static_cast<double>(tileCount);
    const double widthForTiles = static_cast<double>(rowSize.x) - static_cast<double>(gap) * (count - 1.0);
    // Gaps that use up the whole row leave no width to share, and a NaN gap ends here too because
    // its comparison is false.
    if (!(widthForTiles > 0.0)) {
        return authoredTile;
    }
    const double tileWidth = std::min(static_cast<double>(authoredTile.x), widthForTiles / count);
    const double tileHeight = std::min(static_cast<double>(authoredTile.y), static_cast<double>(rowSize.y));
    const double scale = std::min(tileWidth / authoredTile.x, tileHeight / authoredTile.y);
    // An infinite authored side gives a scale of 0 or NaN, which must not become a tile size.
    if (!(scale > 0.0) || !std::isfinite(scale)) {
        return authoredTile;
    }
    return {static_cast<float>(authoredTile.x * scale), static_cast<float>(authoredTile.y * scale)};
}

bool AdsSkinOfferPolicy::IsGenericGemOfferVisible(bool adsEnabled, bool rewardIsGem, std::int32_t rewardAmount) {
    return adsEnabled && rewardIsGem && rewardAmount > 0;
}

AdsSkinOfferPolicy::SnapshotRead AdsSkinOfferPolicy::ParseSnapshot(const Json* adsSkins) {
    SnapshotRead read;
    // Missing rows are not an error: the result is Ok and empty.
    if (adsSkins == nullptr || !adsSkins->is_array()) {
        return read;
    }
    std::size_t index = 0;
    for (const Json& entry : *adsSkins) {
        // The index advances for skipped entries too, so an error names the position in the
        // server's own array.
        const std::string where = "ads_skins[" + std::to_string(index++) + "] ";
        const std::string id = AdsJsonRead::StringMember(&entry, "id");
        // Skipped before its numbers are read, so a bad value in an entry without an id does not
        // fail the snapshot.
        if (id.empty()) {
            continue;
        }
        const std::int32_t progress = RequiredInteger(entry, "progress", 0, where, read.error);
        const std::int32_t required = RequiredInteger(entry, "required", AdsSkinRow::DefaultRequired, where, read.error);
        const bool owned = RequiredBoolean(entry, "owned", false, where, read.error);
        if (!read.Ok()) {
            // Drops the good rows read before the bad one, so a caller gets either the full list
            // or none.
            read.rows.clear();
            return read;
        }
        read.rows.emplace_back(id, progress, required, owned);
    }
    return read;
}

AdsSkinOfferPolicy::ClaimReward AdsSkinOfferPolicy::ParseClaimReward(const Json* data) {
    ClaimReward result;
    // Owns its copy of the fields; the reward and row pointers below lead into it, so it must
    // outlive them.
    const std::optional<Json> payload = ResolveClaimPayload(data);
    if (!payload) {
        return result;
    }
    if (const Json* reward = AdsJsonRead::ObjectMember(&*payload, "reward")) {
        std::string error;
        const std::int32_t coins = RequiredInteger(*reward, "coins", 0, "reward ", error);
        const std::int32_t gems = RequiredInteger(*reward, "gems", 0, "reward ", error);
        // The amounts stay in locals until both are known to be readable; otherwise good coins
        // beside bad gems would remain in the result.
        if (!error.empty()) {
            result.error = error;
            return result;
        }
        result.coins = coins;
        result.gems = gems;
        result.skin = AdsJsonRead::StringMember(reward, "skin");
    }
    SnapshotRead snapshot = ParseSnapshot(AdsJsonRead::Member(&*payload, "ads_skins"));
    if (!snapshot.Ok()) {
        // Starts from a fresh value because result already holds the coins, gems and skin by now.
        return ClaimReward{0, 0, "", {}, snapshot.error};
    }
    result.rows = std::move(snapshot.rows);
    return result;
}

}  // namespace Hobnook::Config
