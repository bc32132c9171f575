/*
 * Works out what the store popup shows and when it moves, from plain arguments and without keeping
 * state between calls. The text functions build category keys, card names and wallet amounts, with
 * Title doing the casing for both kinds of cosmetic name. The numeric ones size cards, pick the
 * opening selection and filter clicks. The easing functions turn elapsed seconds into an opacity
 * and a shift, and the caller keeps the clock and applies the pose.
 */
#include "ui/screens/shop/ShopPopupRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace HN::UI::Screens {

std::string ShopPopupRules::CategoryKey(bool wardrobe, int tab, std::string_view animalFilter,
                                        std::string_view accessoryFilter) {
    std::string key = wardrobe ? "wardrobe:" : "";
    key += std::to_string(tab) + ":";
    if (tab == SkinsTab) {
        key += animalFilter;
    } else if (tab == AccessoriesTab) {
        key += accessoryFilter;
    }
    return key;
}

std::optional<float> ShopPopupRules::CardHeight(float viewportHeight, int tab) {
    // NaN needs its own test, because NaN < MinViewportHeight is false and would let it through.
    if (std::isnan(viewportHeight) || viewportHeight < MinViewportHeight) {
        return std::nullopt;
    }
    const float floor = tab == FeaturedTab ? FeaturedCardFloor : CardFloor;
    // On Skins a viewport of 300 gives 140, raised to 190; 500 gives 240; 800 gives 390, cut to
    // 310.
    return std::min(std::max(viewportHeight / 2.0f - 10.0f, floor), CardCap);
}

std::string ShopPopupRules::Title(std::string_view value) {
    std::string text(value);
    std::replace(text.begin(), text.end(), '-', ' ');
    bool wordStart = true;
    for (char& c : text) {
        // Runs of spaces are kept, so "a--b" becomes "A  B". Only a to z are raised, and a leading
        // digit uses up the word start: "3d" stays "3d".
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        if (wordStart && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        wordStart = false;
    }
    return text;
}

std::string ShopPopupRules::SkinName(std::string_view animal, std::string_view variant) {
    if (variant == "default") {
        return std::string(animal);
    }
    std::string_view shown = variant;
    if (shown.substr(0, 6) == TripoPrefix) {
        // "tripo-<n>-<name>": the generated skins carry a number before their name.
        if (const std::size_t dash = shown.find('-', 6); dash != std::string_view::npos) {
            // The search began at 6, past the prefix's own dash. In "tripo-2-bakery" it finds the
            // dash at 7 and leaves "bakery"; "tripo-x" has none there and is titled whole.
            shown = shown.substr(dash + 1);
        }
    }
    return std::string(animal) + " \xC2\xB7 " + Title(shown);
}

std::string ShopPopupRules::AccessoryName(std::string_view variant, bool keepShort) {
    if (variant.size() < 4 && keepShort) {
        return Title(variant);
    }
    // The size test guards substr(3), which throws on a view shorter than three. Without keepShort
    // such a variant gives an empty name.
    return Title(variant.size() > 3 ? variant.substr(3) : std::string_view());
}

std::string ShopPopupRules::SkinVariant(std::string_view characterId, std::string_view skinId) {
    if (skinId.empty() || skinId == characterId) {
        return "default";
    }
    return std::string(skinId);
}

std::string ShopPopupRules::WalletText(std::optional<int> amount) {
    if (!amount.has_value()) {
        return NoBalance;
    }
    // Widened first so that the lowest int has an absolute value that fits.
    const long long value = *amount;
    std::string digits = std::to_string(std::llabs(value));
    // Commas go in from the right, so earlier positions stay valid: 1234567 becomes "1234,567" and
    // then "1,234,567". Stopping at 0 keeps "999" free of a leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return value < 0 ? "-" + digits : digits;
}

bool ShopPopupRules::AcceptsClick(float now, float lastAccepted) {
    return lastAccepted < 0.0f || now - lastAccepted >= ClickDebounceSeconds;
}

std::optional<int> ShopPopupRules::DefaultSelection(int tab, int cardCount, std::optional<int> savedIndex) {
    if (cardCount <= 0) {
        return std::nullopt;
    }
    // The saved index is checked against the present card count, since the category may hold fewer
    // cards than when it was saved.
    if (savedIndex.has_value() && *savedIndex >= 0 && *savedIndex < cardCount) {
        return savedIndex;
    }
    return tab == FeaturedTab && cardCount > 1 ? 1 : 0;
}

float ShopPopupRules::EaseOut(float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    const float rest = 1.0f - clamped;
    return 1.0f - rest * rest * rest;
}

ShopPopupRules::EntryPose ShopPopupRules::FirstEntryPose(float elapsed, int index) {
    // The lower clamp holds a waiting card at its start pose. At 0.08 s card 0 has u 0.5 and rest
    // 0.125, so opacity 0.95 and shift 0.75, while card 5 is still at 0.6 and 6.
    const float u = std::clamp((elapsed - CardEntryStagger * static_cast<float>(index)) / CardEntrySeconds, 0.0f, 1.0f);
    const float rest = (1.0f - u) * (1.0f - u) * (1.0f - u);
    return {0.6f + 0.4f * (1.0f - rest), 6.0f * rest};
}

ShopPopupRules::EntryPose ShopPopupRules::GridEntryPose(float elapsed) {
    const float u = std::clamp(elapsed / GridEntrySeconds, 0.0f, 1.0f);
    const float rest = (1.0f - u) * (1.0f - u) * (1.0f - u);
    return {0.6f + 0.4f * (1.0f - rest), 5.0f * rest};
}

}  // namespace HN::UI::Screens
