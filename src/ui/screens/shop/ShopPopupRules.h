#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace HN::UI::Screens {

// The store popup's decisions that need no popup: which tab shows what, the
// category key its memory is filed under, card heights, card names, the
// wallet read-out and the click debounce. Plain inputs, plain results.
class ShopPopupRules {
public:
    static constexpr int GoldTab = 0;
    static constexpr int GemsTab = 1;
    static constexpr int SkinsTab = 2;
    static constexpr int OffersTab = 3;
    static constexpr int AccessoriesTab = 4;
    static constexpr int FeaturedTab = 5;
    static constexpr int TabCount = 6;
    static constexpr float MinViewportHeight = 100.0f;
    static constexpr float CardFloor = 190.0f;
    static constexpr float FeaturedCardFloor = 150.0f;
    static constexpr float CardCap = 310.0f;
    static constexpr float ClickDebounceSeconds = 0.04f;
    static constexpr float UserCheckSeconds = 0.25f;
    static constexpr const char* NoBalance = "\xE2\x80\x94";  // an em dash
    static constexpr const char* TripoPrefix = "tripo-";

    struct Tab {
        const char* button;
        const char* label;
        const char* analyticsName;
    };
    // By index; the category title is the label key.
    static constexpr std::array<Tab, TabCount> Tabs = {{
        {"GoldTab", "Gold", "gold"},
        {"GemsTab", "Gem", "gem"},
        {"SkinsTab", "Skins", "skin"},
        {"OtherTab", "Offers", "other"},
        {"ItemsTab", "Accessories", "accessories"},
        {"FeaturedTab", "Featured", "featured"},
    }};
    // The Featured grid, in order; the catalogs decide which of them show.
    static constexpr std::array<const char*, 6> FeaturedIds = {
        "duck.chef",          "cat.tripo-2-bakery", "rabbit.tripo-1-strawberry",
        "hats.01-chef-white", "glasses.12-star",    "penguin.tripo-4-disco",
    };

    static bool IsTab(int index) { return index >= 0 && index < TabCount; }
    // The tabs that sell cosmetics: the preview side shows only with them.
    static bool ShowsPreview(int tab) { return tab == SkinsTab || tab == AccessoriesTab || tab == FeaturedTab; }
    static bool ShowsFilters(int tab) { return tab == SkinsTab || tab == AccessoriesTab; }
    // Wardrobe mode lists owned cosmetics, which only these tabs hold.
    static bool KeepsWardrobe(int tab) { return tab == SkinsTab || tab == AccessoriesTab; }

    // "wardrobe:" in wardrobe mode, the tab, ":", then the character filter on
    // the Skins tab or the accessory filter on the Accessories tab.
    static std::string CategoryKey(bool wardrobe, int tab, std::string_view animalFilter,
                                   std::string_view accessoryFilter);

    // Half the viewport less 10 between the tab's floor and the cap; none for
    // a viewport below 100 pixels or not laid out yet (NaN).
    static std::optional<float> CardHeight(float viewportHeight, int tab);

    // "-" becomes a space and each word starts upper-case: chef-white -> Chef White.
    static std::string Title(std::string_view value);
    // "Cat" + "tripo-2-bakery" -> Cat · Bakery; "default" -> the animal alone.
    static std::string SkinName(std::string_view animal, std::string_view variant);
    // The variant without its three-character number prefix, in title case;
    // with keepShort a variant of fewer than four characters stays whole.
    static std::string AccessoryName(std::string_view variant, bool keepShort);
    // The skin's variant as cards name it: "default" for an empty id or the character's own id.
    static std::string SkinVariant(std::string_view characterId, std::string_view skinId);

    // Thousands separated ("1,234"), or the dash when nobody is signed in.
    static std::string WalletText(std::optional<int> amount);

    // A click counts unless it comes within 0.04 s of the last accepted one (below 0: none yet).
    static bool AcceptsClick(float now, float lastAccepted);

    // Which card a fresh category selects: the saved one when present, else
    // the second on Featured with more than one card, else the first; none
    // for an empty grid.
    static std::optional<int> DefaultSelection(int tab, int cardCount, std::optional<int> savedIndex);

    // 1 - (1 - t)^3 with t clamped to 0..1.
    static float EaseOut(float t);

    // ---- the store's motion (seconds of unscaled time) ----
    static constexpr float CrossFadeSeconds = 0.16f;
    static constexpr float CardEntrySeconds = 0.16f;
    static constexpr float CardEntryStagger = 0.02f;
    static constexpr float FirstEntryEnd = 0.28f;
    static constexpr float GridEntrySeconds = 0.14f;
    static constexpr int MaxEnteringCards = 6;

    // How far an entering element is on its way in.
    struct EntryPose {
        float opacity = 1.0f;
        float shift = 0.0f;  // pixels down
    };
    // Card index of the first category a popup shows, elapsed seconds after it began.
    static EntryPose FirstEntryPose(float elapsed, int index);
    // The whole grid of every later category.
    static EntryPose GridEntryPose(float elapsed);
    static bool EntryEnded(bool firstEntry, float elapsed) {
        return elapsed >= (firstEntry ? FirstEntryEnd : GridEntrySeconds);
    }
};

}  // namespace HN::UI::Screens
