/*
 * Holds the decisions behind a map preview as functions without state: the reveal animation, the
 * like button, tolerant reading of map records, and the texts for price and version. The JSON
 * readers accept null or a non-object and fall back to a default, so callers need no checks of
 * their own. FirstInteger does the key search for likes and revenue.
 */
#include "ui/screens/maps/catalog/CatalogPreviewRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>

#include <nlohmann/json.hpp>

#include "gameplay/maps/UgcMapCatalogPresentation.h"

namespace HN::UI::Screens {

using Hobnook::Gameplay::Maps::UgcMapCatalogPresentation;
using Json = nlohmann::json;

namespace {

constexpr std::array<std::string_view, 2> LikesCountKeys = {"likesCount", "likes_count"};
// Replies may also use the plain key "likes", which is not accepted when reading a map record.
constexpr std::array<std::string_view, 3> ReplyLikeKeys = {"likesCount", "likes_count", "likes"};
// One value is read, not a sum: a gem key with an integer hides the coin keys, even when it is 0.
constexpr std::array<std::string_view, 4> RevenueKeys = {"revenue_gems", "revenueGems", "revenue_coins",
                                                         "revenueCoins"};
constexpr std::array<std::string_view, 2> MapJsonKeys = {"mapJson", "json"};

// NaN and both infinities become 0, so even positive infinity maps to the start instead of the
// end.
float Clamp01(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

// The result is a view into the caller's text. The casts matter because isspace is undefined for
// negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

const Json* ObjectOrNull(const Json* value) { return value != nullptr && value->is_object() ? value : nullptr; }

// Chooses the first key that holds a JSON integer and passes just that key on. In
// {"likesCount":"7","likes_count":3} the text is skipped and likes_count is read; a floating-point
// number is skipped as well.
std::optional<std::int32_t> FirstInteger(const Json* object, std::span<const std::string_view> keys) {
    if (ObjectOrNull(object) == nullptr) {
        return std::nullopt;
    }
    for (std::string_view key : keys) {
        const auto found = object->find(key);
        if (found != object->end() && found->is_number_integer()) {
            return UgcMapCatalogPresentation::ReadIntAlias(object, std::span<const std::string_view>(&key, 1));
        }
    }
    return std::nullopt;
}

}  // namespace

CatalogPreviewRules::RevealSample CatalogPreviewRules::PreviewRevealSample(float normalizedTime) {
    const float t = Clamp01(normalizedTime);
    const float seconds = RevealSeconds * t;
    RevealSample sample;
    const float remaining = 1.0f - t;
    // Cubic ease-out: half way through, the opacity is already 1 - 0.125 = 0.875.
    sample.opacity = 1.0f - remaining * remaining * remaining;
    if (seconds <= RevealOvershootSeconds) {
        const float u = Clamp01(seconds / RevealOvershootSeconds);
        const float v = u - 1.0f;
        // Back ease-out (overshoot 1.70158) from the start scale to the peak.
        const float eased = 1.0f + 2.70158f * v * v * v + 1.70158f * v * v;
        sample.scale = RevealStartScale + (RevealPeakScale - RevealStartScale) * eased;
    } else {
        const float w = Clamp01((seconds - RevealOvershootSeconds) / RevealSettleSeconds);
        // At w = 0 this equals the peak, so it joins the first phase without a jump, and at w = 1
        // it is exactly 1. Squaring makes the settling start slowly.
        sample.scale = RevealPeakScale - (RevealPeakScale - 1.0f) * w * w;
    }
    return sample;
}

bool CatalogPreviewRules::LikeEnabled(bool hasMapId, bool isDraft, bool liked, bool onLikedTab, bool likeInFlight) {
    // A map that is already liked can be unliked on the liked tab only; elsewhere its button is
    // disabled. A pending request blocks a second press.
    return hasMapId && !isDraft && !(liked && !onLikedTab) && !likeInFlight;
}

std::int32_t CatalogPreviewRules::OptimisticLikeCount(std::int32_t count, bool like, bool wasLiked) {
    // Widened to 64 bits so that adding one to INT32_MAX cannot overflow before the clamp.
    // Removing a like from 0 gives -1, shown as 0, and repeating the current state leaves a
    // non-negative count unchanged.
    const std::int64_t base = count;
    std::int64_t shown = base;
    if (like && !wasLiked) {
        shown = base + 1;
    } else if (!like && wasLiked) {
        shown = base - 1;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(shown, 0, INT32_MAX));
}

bool CatalogPreviewRules::ReadLiked(const Json* raw) {
    if (ObjectOrNull(raw) == nullptr) {
        return false;
    }
    for (std::string_view key : {std::string_view("liked"), std::string_view("isLiked")}) {
        const auto found = raw->find(key);
        // A non-boolean is skipped, so "liked":1 falls through to isLiked, but "liked":false
        // settles the answer.
        if (found != raw->end() && found->is_boolean()) {
            return found->get<bool>();
        }
    }
    return false;
}

std::int32_t CatalogPreviewRules::ReadLikesCount(const Json* raw) {
    return FirstInteger(raw, LikesCountKeys).value_or(0);
}

// An empty result means that the reply had no count, which is different from a count of 0. A
// nested body wins: {"likes":9,"body":{"likesCount":5}} gives 5, and the outer keys are used when
// the body has no integer.
std::optional<std::int32_t> CatalogPreviewRules::ReadReplyLikeCount(const Json* data) {
    if (ObjectOrNull(data) == nullptr) {
        return std::nullopt;
    }
    if (const auto body = data->find("body"); body != data->end() && body->is_object()) {
        if (std::optional<std::int32_t> inner = FirstInteger(&*body, ReplyLikeKeys)) {
            return inner;
        }
    }
    return FirstInteger(data, ReplyLikeKeys);
}

std::int32_t CatalogPreviewRules::ReadRevenue(const Json* raw) { return FirstInteger(raw, RevenueKeys).value_or(0); }

std::string CatalogPreviewRules::InlineMapJson(const Json* raw) {
    if (ObjectOrNull(raw) == nullptr) {
        return {};
    }
    for (std::string_view key : MapJsonKeys) {
        const auto found = raw->find(key);
        // The map must be embedded as non-empty text; an object under the key is passed over. The
        // text is returned without being parsed.
        if (found != raw->end() && found->is_string() && !found->get_ref<const std::string&>().empty()) {
            return found->get<std::string>();
        }
    }
    return {};
}

std::string CatalogPreviewRules::TitleOr(const Json* raw, const std::string& mapId) {
    if (ObjectOrNull(raw) != nullptr) {
        const auto found = raw->find("title");
        // The title is not trimmed, so one made of spaces is kept and does not fall back to the
        // id.
        if (found != raw->end() && found->is_string() && !found->get_ref<const std::string&>().empty()) {
            return found->get<std::string>();
        }
    }
    return mapId;
}

std::string CatalogPreviewRules::PriceWithRevenue(std::string_view priceLabel, std::int32_t revenue) {
    // The two escaped bytes are the UTF-8 middle dot. The space after them ends the hex escape; a
    // hex digit there would be read as part of it.
    return std::string(priceLabel) + "  \xC2\xB7  Revenue: " + std::to_string(revenue);
}

bool CatalogPreviewRules::AsksVersionQuestion(std::int32_t mapBuildVersion, std::int32_t appBuildVersion) {
    // A version of zero or less on either side suppresses the question: (3, 5) asks, (0, 5) and
    // (5, 5) do not.
    return mapBuildVersion > 0 && appBuildVersion > 0 && mapBuildVersion != appBuildVersion;
}

std::string CatalogPreviewRules::VersionQuestion(std::int32_t mapBuildVersion, std::int32_t appBuildVersion) {
    // Expects differing versions, as AsksVersionQuestion ensures; equal ones would be worded as
    // "older".
    return std::string("This map was built with a ") + (mapBuildVersion > appBuildVersion ? "newer" : "older") +
           " editor version " + "(map=" + std::to_string(mapBuildVersion) +
           ", app=" + std::to_string(appBuildVersion) + "). Continue?";
}

bool CatalogPreviewRules::SameMapId(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    // Ignores case and outer whitespace, so " Map-A " matches "map-a", and two blank ids match
    // too. The size check must come first, because this form of std::equal reads as many
    // characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace HN::UI::Screens
