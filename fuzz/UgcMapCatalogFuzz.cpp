// Map rows, list pages and creator statistics come from the backend, and map names from other
// players. The input is read as JSON (and, whole, as a map name). Whatever it holds, the readers
// must not throw and must keep their promises: a price is either unknown and (0, 0) or known in
// at most one currency, the labels are the browser's own texts, a cursor is a non-empty object,
// a map array is an array whose ids merge once, and a sanitised name is valid UTF-8 made only of
// safe code points, single-spaced, and unchanged by sanitising it again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "gameplay/maps/UgcCreatorPulseParse.h"
#include "gameplay/maps/UgcDisplayText.h"
#include "gameplay/maps/UgcMapCatalogPresentation.h"
#include "gameplay/maps/UgcMapListPaging.h"

namespace {

using Hobnook::Fuzz::Check;
using Hobnook::Gameplay::Maps::UgcCreatorPulseParse;
using Hobnook::Gameplay::Maps::UgcDisplayText;
using Hobnook::Gameplay::Maps::UgcMapCatalogPresentation;
using Hobnook::Gameplay::Maps::UgcMapListPaging;
using Hobnook::Gameplay::Maps::UgcMapOwnership;
using Json = nlohmann::json;

constexpr int MaxDepth = 24;

// Strict UTF-8: each code point in its shortest form, no surrogate, at most U+10FFFF.
bool NextCodePoint(std::string_view text, std::size_t* pos, char32_t* cp) {
    const unsigned char lead = static_cast<unsigned char>(text[*pos]);
    std::size_t count = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (count == 0 || *pos + count > text.size()) {
        return false;
    }
    char32_t value = count == 1 ? lead : lead & (0x7F >> count);
    for (std::size_t i = 1; i < count; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[*pos + i]);
        if ((b & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    constexpr char32_t Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Minimum[count] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    *pos += count;
    *cp = value;
    return true;
}

void CheckLabel(std::string_view raw) {
    const std::string label = UgcDisplayText::ForLabel(raw);
    std::size_t pos = 0;
    char32_t previous = 0;
    while (pos < label.size()) {
        char32_t cp = 0;
        Check(NextCodePoint(label, &pos, &cp), "a label is valid UTF-8");
        Check(cp == U' ' || UgcDisplayText::IsSafeCodepoint(cp), "a label holds only safe code points");
        Check(!(cp == U' ' && previous == U' '), "a label has no run of spaces");
        previous = cp;
    }
    Check(label.empty() || (label.front() != ' ' && label.back() != ' '), "a label is trimmed");
    Check(UgcDisplayText::ForLabel(label) == label, "a label is already sanitised");
}

bool IsKnownPriceLabel(const std::string& label, const UgcMapOwnership::MapPrice& price) {
    return label == UgcMapCatalogPresentation::OwnedLabel || label == UgcMapCatalogPresentation::UnknownPriceLabel ||
           label == UgcMapCatalogPresentation::FreeLabel || label == std::to_string(price.PriceGems) + "g" ||
           label == std::to_string(price.PriceCoins) + "c";
}

void CheckRow(const Json& record) {
    UgcMapOwnership::MapPrice price(7, 7);
    const bool known = UgcMapCatalogPresentation::TryParsePrice(&record, &price);
    Check(price.PriceGems >= 0 && price.PriceCoins >= 0, "a price is never negative");
    Check(known || (price.PriceGems == 0 && price.PriceCoins == 0), "an unknown price is (0, 0)");
    Check(!(price.PriceGems >= 1 && price.PriceCoins >= 1), "a price names one currency");

    const UgcMapCatalogPresentation::Model row = UgcMapCatalogPresentation::Parse(&record, "uid-1", false, false);
    Check(row.PriceKnown == known, "a row's price is the price reader's");
    Check(!row.IsCreator || row.IsOwned, "the creator owns the map");
    Check(row.LikeCount >= 0 && row.PlayCount >= 0 && row.Version >= 0, "counts are never negative");
    Check(IsKnownPriceLabel(row.PriceLabel, row.Price), "the price label is one of the browser's");
    Check(row.PlayLabel == UgcMapCatalogPresentation::PlayLabelText ||
              row.PlayLabel == UgcMapCatalogPresentation::BuyLabelText ||
              row.PlayLabel == UgcMapCatalogPresentation::CheckLabelText,
          "the play label is one of the browser's");
    Check(row.IsOwned || known || row.PlayLabel == UgcMapCatalogPresentation::CheckLabelText,
          "an unowned map of unknown price is only checked");
    Check(UgcMapCatalogPresentation::Parse(&record, "", true, true).PlayLabel == UgcMapCatalogPresentation::PlayLabelText,
          "an owned map plays");
}

void CheckPage(const Json& reply) {
    const std::optional<Json> cursor = UgcMapListPaging::ExtractLastKey(&reply);
    Check(!cursor || (cursor->is_object() && !cursor->empty()), "a cursor is a non-empty object");
    Check(!cursor || UgcMapListPaging::HasMorePages(&*cursor), "a cursor means more pages");

    const Json maps = UgcMapListPaging::ExtractMapsArray(&reply);
    Check(maps.is_array(), "the map array is an array");
    std::unordered_set<std::string> distinct;
    for (const Json& entry : maps) {
        const std::string id = UgcMapListPaging::ParseMapId(&entry);
        Check(id.empty() || (id.front() != ' ' && id.back() != ' '), "a map id is trimmed");
        if (!id.empty()) {
            distinct.insert(id);
        }
    }
    std::unordered_set<std::string> merged;
    Check(UgcMapListPaging::MergeMapIds(&merged, &maps) == static_cast<int>(distinct.size()),
          "each distinct id is merged once");
    Check(UgcMapListPaging::MergeMapIds(&merged, &maps) == 0, "a second merge adds nothing");

    UgcCreatorPulseParse::Metrics metrics;
    const bool parsed = UgcCreatorPulseParse::TryParse(&reply, &metrics);
    Check(metrics.TotalGems >= 0 && metrics.TotalCoins >= 0 && metrics.TotalLikes >= 0 && metrics.TotalPlays >= 0 &&
              metrics.DeltaGems >= 0 && metrics.DeltaCoins >= 0 && metrics.DeltaLikes >= 0 &&
              metrics.DeltaPlays >= 0 && metrics.WeeklyCoins >= 0 && metrics.WeeklyGems >= 0,
          "creator figures are never negative");
    Check(parsed || !metrics.HasAnyDelta(), "an unparsed summary has no news");
}

// Every value is tried as a row and as a page, every text as a map name.
void Walk(const Json& value, int depth) {
    if (depth > MaxDepth) {
        return;
    }
    if (value.is_string()) {
        CheckLabel(value.get_ref<const std::string&>());
        return;
    }
    CheckRow(value);
    CheckPage(value);
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            CheckLabel(key);
            Walk(member, depth + 1);
        }
    } else if (value.is_array()) {
        for (const Json& element : value) {
            Walk(element, depth + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckLabel(text);
    const Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
        Walk(parsed, 0);
    }
    return 0;
}
