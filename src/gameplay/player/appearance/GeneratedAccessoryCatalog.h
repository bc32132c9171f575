#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Engine {
class FieldReader;
}

namespace Hobnook::Config {

// The hats and glasses, read once from the packaged JSON text
// "GeneratedAccessoryCatalog". Each is named "<category>.<variant>". The
// prices that are shown and charged come only from the server price map.
class GeneratedAccessoryCatalog {
public:
    static constexpr const char* ResourcesPath = "GeneratedAccessoryCatalog";
    static constexpr const char* HatsCategory = "hats";
    static constexpr const char* GlassesCategory = "glasses";
    static constexpr const char* IconFolder = "GeneratedAccessoryIcons/";

    struct Item {
        std::string id;
        std::string label;
        std::string category;
        std::string resource;
        std::string price;

        // The text after the first "." of the id (the whole id without one).
        std::string Variant() const;
        // "GeneratedAccessoryIcons/<category>/<variant>".
        std::string IconPath() const;

        void Read(const Platform::Engine::FieldReader& reader);
    };

    // Loaded on first use; empty when the resource is missing or unreadable.
    static const std::vector<Item>& Items();
    static const Item* Find(const std::string& id);
    // True when the id names an item of that category.
    static bool IsInCategory(const std::string& id, const std::string& category);
    static std::optional<std::string> Price(const std::string& id);
    // Replaces the price map with the entries naming a catalog item whose
    // price is at least 1 gem or above 0 coins; values are kept as given.
    static void ApplyPrices(const std::map<std::string, std::string>& source);
    // Forgets the items (loaded again on next use) and the prices.
    static void Reset();
    // Replaces the items with those of a JSON text (tools and tests); false
    // and no items when it does not read.
    static bool LoadFromText(const std::string& text);
};

}  // namespace Hobnook::Config
