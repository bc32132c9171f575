/*
 * Builds, caches and searches the table of objects that can be placed on a map. Load reads the
 * packaged JSON through the installed loader and adds missing built-in rows, or uses the built-in
 * table alone; the result is shared until the cache is released. Lookups try strict spellings
 * before loose ones and return pointers into the catalog's own entries, so these must not be
 * changed or outlived while a pointer is held. Grid sizes and prefab paths are then worked out
 * from the found row.
 */
#include "gameplay/maps/MapObjectCatalog.h"

#include <nlohmann/json.hpp>

#include <set>

#include "gameplay/maps/CounterPlacementResolver.h"
#include "gameplay/maps/MapText.h"
#include "gameplay/maps/UgcMapValidator.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;

using Platform::Engine::Vector3;
using StationKind = MapObjectCatalog::StationKind;
using Entry = MapObjectCatalog::Entry;

namespace {

// The flag describes the cached catalog and goes back to false when the cache is released. The
// resources are kept apart from that: releasing the cache leaves them installed for the next load.
struct CatalogCache {
    std::shared_ptr<const MapObjectCatalog> cached;
    bool usingRuntimeFallback = false;
    MapObjectCatalog::Resources resources;
};

CatalogCache& Cache() {
    static CatalogCache cache;
    return cache;
}

// Orders names by their lower-case form, so a set treats "Stove" and "stove" as one key, in line
// with the lookups, which ignore case too.
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return AsciiText::ToLower(a) < AsciiText::ToLower(b);
    }
};

std::string ReplaceChar(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        if (c == from) {
            c = to;
        }
    }
    return result;
}

// The key must already be in compact form, since the entry's names are compacted here and compared
// with ==. The item type counts for food spawns alone; on other kinds of row it is ignored.
bool MatchesCompactKey(const Entry& entry, std::string_view key) {
    const auto matches = [key](std::string_view name) {
        return !name.empty() && CounterPlacementResolver::Compact(name) == key;
    };
    if (matches(entry.objectType) || matches(entry.godotType)) {
        return true;
    }
    for (const std::string& alias : entry.aliases) {
        if (matches(alias)) {
            return true;
        }
    }
    return entry.stationKind == StationKind::FoodSpawn && matches(entry.itemType);
}

const Entry* FirstMatchingCompactKey(const std::vector<Entry>& entries, std::string_view key) {
    // An empty key would match a name whose compact form is empty as well, so it is refused.
    // Otherwise the first row in table order wins.
    if (key.empty()) {
        return nullptr;
    }
    for (const Entry& entry : entries) {
        if (MatchesCompactKey(entry, key)) {
            return &entry;
        }
    }
    return nullptr;
}

// Sets what differs between the built-in rows. Display name, grid cells and resources path are
// filled in for the whole table by CreateRuntimeFallback, and the offsets by AddDecorRows.
Entry StationRow(std::string objectType, std::string godotType, StationKind kind, std::string relativePath,
                 std::string itemType, std::int32_t maxCount, MapObjectLayer layer,
                 std::vector<std::string> aliases) {
    Entry entry;
    entry.objectType = std::move(objectType);
    entry.godotType = std::move(godotType);
    entry.stationKind = kind;
    entry.prefabRelativePath = std::move(relativePath);
    entry.itemType = std::move(itemType);
    entry.maxCount = maxCount;
    entry.layer = LayerValue(layer);
    entry.aliases = std::move(aliases);
    return entry;
}

// Row order matters, because lookups return the first match. The limit is 50 for these rows except
// Deliver with 1 and spawn_flag with 4.
void AddStationRows(std::vector<Entry>& rows) {
    const MapObjectLayer counter = MapObjectLayer::Counter;
    rows.push_back(StationRow("Base", "base_counter", StationKind::Base, "Base", "", 50, counter,
                              {"base counter", "table_counter", "Base_Counter"}));
    rows.push_back(StationRow("BaseCorner", "base_counter_corner", StationKind::Base, "BaseCorner", "", 50,
                              counter, {"base corner", "corner counter", "base_counter_corner"}));
    rows.push_back(StationRow("Cutting", "cutting_counter", StationKind::Cutting, "Cutting", "", 50, counter,
                              {"cutting counter", "chop_counter", "cutting_counter"}));
    rows.push_back(StationRow("CuttingPan", "pin_counter", StationKind::Cutting, "CuttingPan", "", 50,
                              counter, {"pin counter", "pan_counter", "pin_counter"}));
    rows.push_back(StationRow("Stove", "stove counter", StationKind::Stove, "Stove", "", 50, counter,
                              {"stove_counter", "stove", "fry_counter", "stove counter"}));
    rows.push_back(StationRow("StoveLoThan", "lo than counter", StationKind::Stove, "StoveLoThan", "", 50,
                              counter, {"lo_than counter", "lo_than_counter"}));
    rows.push_back(StationRow("Oven", "oven", StationKind::Oven, "Oven", "", 50, counter,
                              {"oven counter", "oven_counter"}));
    rows.push_back(StationRow("Sink", "sink_counter", StationKind::Sink, "Sink", "", 50, counter,
                              {"sink counter", "sink", "sink_counter"}));
    rows.push_back(StationRow("Trash", "trash_counter", StationKind::Trash, "Trash", "", 50, counter,
                              {"trash counter", "trash", "trash_counter"}));
    rows.push_back(StationRow("Deliver", "deliver_counter", StationKind::Deliver, "Deliver", "", 1, counter,
                              {"deliver counter", "deliver", "deliver_counter"}));
    rows.push_back(StationRow("Conveyer", "conveyer", StationKind::Conveyer, "Conveyer", "", 50, counter,
                              {"conveyor", "conveyor_counter", "conveyer"}));
    rows.push_back(StationRow("NoiCom", "noi_com", StationKind::NoiCom, "NoiCom", "", 50, counter,
                              {"noi com", "noi_com_counter", "noicom"}));
    // The item bread is also a dispenser row further down. An exact search for "bread" finds the
    // dispenser, as item types are not compared there, but a compact-key search would meet this
    // row first.
    rows.push_back(
        StationRow("FoodSpawn", "food_spawn", StationKind::FoodSpawn, "FoodSpawn", "bread", 50, counter, {}));
    // Plate is a food spawn with its own prefab variant. It is listed here and not among the
    // dispenser items, where it would produce a second row of the same type.
    rows.push_back(StationRow("plate", "plate counter", StationKind::FoodSpawn, "FoodSpawnVariants/plate",
                              "plate", 50, counter,
                              {"plate_counter", "table_counter_plate", "plate counter"}));
    rows.push_back(StationRow("spawn_flag", "spawn flag", StationKind::SpawnFlag, "SpawnFlag", "", 4, counter,
                              {"spawn flag", "SpawnFlag", "spawn_point", "player_spawn"}));
    rows.push_back(StationRow("floor_inside", "floor_inside", StationKind::Floor, "floor_inside", "", 50,
                              MapObjectLayer::Floor, {"floor inside", "floor", "floor_in"}));
    rows.push_back(StationRow("floor_outside", "floor_outside", StationKind::Floor, "floor_outside", "", 50,
                              MapObjectLayer::Floor, {"floor outside", "floor_out"}));
}

// Each name serves as object type, godot type and prefab path at once, so the spellings are data,
// odd ones included. Changing one also breaks its link to DecorOffsets and to the renames in
// FormatDisplayLabel.
constexpr std::string_view DecorNames[] = {
    "wall",
    "wall_half",
    "wall_window_close",
    "wall_window_open",
    "wall_window_ope_n",
    "door_in",
    "fridge",
    "order_window",
    "cabinet",
    "cabinet_corner",
    "cabinet_half",
    "cabinet_coner_half",
    "extractorhood",
    "shelf_papaertowel",
    "clock",
    "bike",
    "cot_den",
    "cot_dien",
    "gach",
    "pizza_oven",
    "random_asian_object",
    "saigon_wall",
    "shop",
    "sign",
    "street_plat",
    "table_and_chair",
    "tru_nuoc",
    "vegetable_store",
    "xe",
    "conveyer_art",
};

// Tied to a decor row by its object type. The comparison is case-sensitive, so a name spelled
// differently from DecorNames changes nothing and raises no error.
struct DecorOffset {
    std::string_view objectType;
    Vector3 offsetLocal;
    Vector3 shiftGrid;
};

const DecorOffset DecorOffsets[] = {
    {"wall", {0.0f, 0.0f, 0.7f}, {0.0f, 0.0f, 0.0f}},
    {"wall_half", {0.0f, 0.0f, 0.7f}, {0.0f, 0.0f, 0.0f}},
    {"wall_window_open", {0.0f, 0.0f, 0.7f}, {0.0f, 0.0f, 0.0f}},
    {"wall_window_close", {0.0f, 0.0f, 0.7f}, {0.0f, 0.0f, 0.0f}},
    {"wall_window_ope_n", {0.0f, 0.0f, 0.7f}, {0.0f, 0.0f, 0.0f}},
    {"door_in", {0.0f, 0.0f, 0.7f}, {0.0f, 0.0f, 0.0f}},
    {"cabinet", {0.0f, 0.0f, -3.3f}, {0.0f, 0.0f, 6.0f}},
    {"cabinet_half", {0.0f, 0.0f, -3.3f}, {0.0f, 0.0f, 6.0f}},
    {"cabinet_corner", {0.0f, 0.0f, -3.3f}, {0.0f, 0.0f, 6.0f}},
    {"cabinet_coner_half", {0.0f, 0.0f, -3.3f}, {0.0f, 0.0f, 6.0f}},
    {"extractorhood", {0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 6.0f}},
    {"shelf_papaertowel", {0.0f, 3.0f, -3.3f}, {0.0f, 0.0f, 6.0f}},
};

void AddDecorRows(std::vector<Entry>& rows) {
    for (const std::string_view name : DecorNames) {
        rows.push_back(StationRow(std::string(name), std::string(name), StationKind::Decor, std::string(name),
                                  "", 50, MapObjectLayer::Decor, {ReplaceChar(name, '_', ' ')}));
    }
    // Runs after the names are added, because it edits rows already in the table. Decor without an
    // offset keeps the defaults of Entry.
    for (const DecorOffset& offset : DecorOffsets) {
        for (Entry& row : rows) {
            if (row.objectType == offset.objectType) {
                row.offsetLocal = offset.offsetLocal;
                row.shiftGrid = offset.shiftGrid;
            }
        }
    }
}

// Each item becomes one dispenser row. An addition here also has to be counted in the reserve of
// CreateRuntimeFallback if that is to stay exact.
constexpr std::string_view DispenserItems[] = {
    "bread",  "cabbage", "meat_uncook", "cheese", "tomato",   "dough",        "onion", "carrot",
    "potato", "ham",     "mus",         "pep",    "rice_raw", "pickle",       "cone",  "ic_a",
    "ic_b",   "ic_c",    "suon_raw",    "waf",    "cherry",   "cookie_stick", "bowl",
};

void AddDispenserRows(std::vector<Entry>& rows) {
    for (const std::string_view itemView : DispenserItems) {
        const std::string item(itemView);
        // For "rice_raw" this gives "rice_raw counter", "rice raw counter" and "rice_raw_counter".
        std::vector<std::string> aliases = {item + " counter", ReplaceChar(item, '_', ' ') + " counter",
                                            item + "_counter"};
        // These items are also known by the food alone, without the raw or uncooked part, and no
        // replacement of characters leads from one spelling to the other.
        if (item == "meat_uncook") {
            aliases.push_back("meat counter");
            aliases.push_back("meat_counter");
        } else if (item == "suon_raw") {
            aliases.push_back("suon counter");
        } else if (item == "rice_raw") {
            aliases.push_back("rice counter");
        }
        rows.push_back(StationRow(item, item + "_counter", StationKind::FoodSpawn,
                                  "FoodSpawnVariants/" + item, item, 50, MapObjectLayer::Counter,
                                  std::move(aliases)));
    }
}

// Zero, negative sizes and NaN take the fallback, as none of them compares greater than zero.
// Sizes returned through here are therefore positive as long as the fallback is.
float OrDefault(float size, float fallback) {
    return size > 0.0f ? size : fallback;
}

// Accepts [x, y, z] or an object with x, y and z. Extra array elements are ignored, and a short or
// non-numeric array gives zeros. In an object a missing component is 0, but one of the wrong type
// throws, which makes FromJson refuse the catalog.
Vector3 ReadVector3(const nlohmann::json& value) {
    if (value.is_array() && value.size() >= 3 && value[0].is_number() && value[1].is_number() &&
        value[2].is_number()) {
        return Vector3{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }
    if (value.is_object()) {
        return Vector3{value.value("x", 0.0f), value.value("y", 0.0f), value.value("z", 0.0f)};
    }
    return Vector3{0.0f, 0.0f, 0.0f};
}

// A missing field takes its default: counter layer, Base kind, a limit of 50, empty strings. A
// field that is present with the wrong type, null included, makes value() throw, and FromJson
// catches that.
Entry ReadEntry(const nlohmann::json& row) {
    Entry entry;
    entry.objectType = row.value("objectType", std::string());
    entry.godotType = row.value("godotType", std::string());
    // More lenient than the plain fields: a value that is not an array is ignored, and so are
    // elements that are not strings.
    if (const auto aliases = row.find("aliases"); aliases != row.end() && aliases->is_array()) {
        for (const nlohmann::json& alias : *aliases) {
            if (alias.is_string()) {
                entry.aliases.push_back(alias.get<std::string>());
            }
        }
    }
    entry.displayName = row.value("displayName", std::string());
    entry.layer = row.value("layer", LayerValue(MapObjectLayer::Counter));
    entry.stationKind =
        static_cast<StationKind>(row.value("stationKind", static_cast<std::int32_t>(StationKind::Base)));
    entry.itemType = row.value("itemType", std::string());
    entry.prefab = row.value("prefab", std::string());
    entry.resourcesPath = row.value("resourcesPath", std::string());
    entry.prefabRelativePath = row.value("prefabRelativePath", std::string());
    entry.maxCount = row.value("maxCount", 50);
    if (const auto cells = row.find("gridCells"); cells != row.end() && cells->is_object()) {
        entry.gridCells.x = cells->value("x", 1);
        entry.gridCells.y = cells->value("y", 1);
    }
    entry.icon = row.value("icon", std::string());
    if (const auto offset = row.find("offsetLocal"); offset != row.end()) {
        entry.offsetLocal = ReadVector3(*offset);
    }
    if (const auto shift = row.find("shiftGrid"); shift != row.end()) {
        entry.shiftGrid = ReadVector3(*shift);
    }
    return entry;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Ends a word: white space and ASCII punctuation and symbols. Digits and
// bytes of non-ASCII characters belong to the word they stand in.
bool IsWordSeparator(char c) {
    // Where char is signed, a byte of a non-ASCII character is negative; the cast makes it 0x80 or
    // more, so it is kept in the word. The apostrophe is left out because TitleCase handles it
    // inside a word.
    const unsigned char b = static_cast<unsigned char>(c);
    return b < 0x80 && !IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '\'';
}

void AppendWordRest(std::string& out, std::string_view rest, bool hasLower) {
    for (const char c : rest) {
        out.push_back(hasLower ? AsciiText::ToLower(c) : c);
    }
}

// Title case as the invariant culture writes it: a word's first letter in
// capitals and the rest in small letters, except that a word without any
// small letter (an acronym such as "BBQ") stays as it is.
std::string TitleCase(std::string_view text) {
    // Works word by word: the first letter goes out at once, and the rest waits until the end of
    // the word shows whether it holds a small letter. "mEAT" gives "Meat", while "MEAT" stays as
    // it is.
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char first = text[i];
        const bool nonAscii = static_cast<unsigned char>(first) >= 0x80;
        // A digit or sign is copied without starting a word, so the letter after it counts as a
        // first letter: "3d" gives "3D".
        if (!IsAsciiLetter(first) && !nonAscii) {
            out.push_back(first);
            ++i;
            continue;
        }
        bool hasLower = false;
        if (nonAscii) {
            // A word may start with a letter outside ASCII; its case is kept.
            do {
                // Copies the lead byte and the UTF-8 continuation bytes after it, which match
                // 10xxxxxx, so the character is not split. The do loop takes at least one byte, so
                // even a stray continuation byte moves the index on.
                out.push_back(text[i]);
                ++i;
            } while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80);
        } else {
            out.push_back(IsAsciiLower(first) ? static_cast<char>(first - 'a' + 'A') : first);
            hasLower = IsAsciiLower(first);
            ++i;
        }
        // Marks the part not yet written. It cannot be written letter by letter, since a small
        // letter further on changes what came before: in "BBq" the q turns the second B into b,
        // giving "Bbq".
        std::size_t restStart = i;
        while (i < text.size() && !IsWordSeparator(text[i])) {
            if (text[i] == '\'') {
                // "O'NEIL" gives "O'neil": what follows an apostrophe is lowered.
                AppendWordRest(out, text.substr(restStart, i + 1 - restStart), hasLower);
                hasLower = true;
                restStart = i + 1;
            } else {
                hasLower = hasLower || IsAsciiLower(text[i]);
            }
            ++i;
        }
        AppendWordRest(out, text.substr(restStart, i - restStart), hasLower);
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Entry

std::string Entry::DisplayLabel() const {
    // Built-in rows have their object type as display name, so both branches may hand over raw
    // identifiers; the formatting turns either into readable text.
    return FormatDisplayLabel(MapText::IsBlank(displayName) ? std::string_view(objectType) : displayName);
}

// Splits and cleans the text, then looks for a fixed rename, and writes title case when there is
// none. "BaseCorner" becomes "Base Corner", and "rice_raw" becomes "rice raw" and then "Raw Rice".
std::string Entry::FormatDisplayLabel(std::string_view text) {
    if (MapText::IsBlank(text)) {
        return "Item";
    }
    const std::string_view trimmed = MapText::Trim(text);
    std::string spaced;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        // A space goes in where a capital follows a small letter or a digit: "StoveLoThan" becomes
        // "Stove Lo Than". Capitals in a row stay together, so "BBQ" is not split.
        if (i > 0 && c >= 'A' && c <= 'Z') {
            const char before = trimmed[i - 1];
            if ((before >= 'a' && before <= 'z') || (before >= '0' && before <= '9')) {
                spaced.push_back(' ');
            }
        }
        spaced.push_back(c == '_' ? ' ' : c);
    }
    // Shortens each run of white space to one plain space, because the renames below are matched
    // with single spaces. The helper gives a length in bytes, and 0 means that no white space
    // starts at this position.
    std::string collapsed;
    for (std::size_t i = 0; i < spaced.size();) {
        const std::size_t space = MapText::WhiteSpaceLengthAt(spaced, i);
        if (space == 0) {
            collapsed.push_back(spaced[i]);
            ++i;
            continue;
        }
        if (collapsed.empty() || collapsed.back() != ' ') {
            collapsed.push_back(' ');
        }
        i += space;
    }
    // Only the input is trimmed: an underscore at either end leaves its space.
    const std::string_view label = collapsed;

    struct Rename {
        std::string_view lower;
        std::string_view label;
    };
    // Keys are compared after splitting, collapsing and lowering, so a new one has to be written
    // in small letters with single spaces. The label is returned as it stands, without passing
    // through TitleCase.
    static constexpr Rename Renames[] = {
        {"meat uncook", "Raw Meat"},
        {"rice raw", "Raw Rice"},
        {"meat couter", "Meat Counter"},
        {"cabinet coner half", "Half Corner Cabinet"},
        {"shelf papaertowel", "Paper Towel Shelf"},
        {"wall window ope n", "Wall Window Open"},
    };
    const std::string lower = AsciiText::ToLower(label);
    for (const Rename& rename : Renames) {
        if (lower == rename.lower) {
            return std::string(rename.label);
        }
    }
    return TitleCase(label);
}

// ---------------------------------------------------------------------------
// Loading and the cache

void MapObjectCatalog::SetResources(Resources resources) {
    // A catalog already cached stays in use, so a new loader takes effect after
    // ReleaseCacheReferences. The template check is read anew on each TryResolvePrefab call and
    // applies at once.
    Cache().resources = std::move(resources);
}

std::shared_ptr<const MapObjectCatalog> MapObjectCatalog::Load() {
    CatalogCache& cache = Cache();
    // Later calls share the first result, the built-in fallback included. A loader that had no
    // text the first time is not asked again until the cache is released.
    if (cache.cached) {
        return cache.cached;
    }
    std::optional<MapObjectCatalog> packaged;
    // No loader, or a loader without text, leads quietly to the built-in table; text that cannot
    // be read is logged first.
    if (cache.resources.loadText) {
        if (const std::optional<std::string> text = cache.resources.loadText(ResourcesPath)) {
            packaged = FromJson(*text);
            if (!packaged) {
                Platform::Engine::Log::Warning(
                    "[MapObjectCatalog] packaged catalog is not readable — using the built-in catalog");
            }
        }
    }
    // A readable catalog without rows is treated like a missing one. The merge has to happen
    // before the catalog is moved into the shared object, which is const from then on.
    if (packaged && !packaged->entries.empty()) {
        MergeMissingFromFallback(&*packaged);
        cache.usingRuntimeFallback = false;
        cache.cached = std::make_shared<const MapObjectCatalog>(std::move(*packaged));
        return cache.cached;
    }
    cache.usingRuntimeFallback = true;
    cache.cached = std::make_shared<const MapObjectCatalog>(CreateRuntimeFallback());
    return cache.cached;
}

// Also false before the first Load and after a release, so it says something about the catalog
// once Load has run.
bool MapObjectCatalog::IsRuntimeFallback() {
    return Cache().usingRuntimeFallback;
}

// Holders of the shared pointer keep their catalog. Entry pointers taken from it stay valid while
// such a holder exists, so keep the shared pointer alongside them.
void MapObjectCatalog::ReleaseCacheReferences() {
    Cache().cached.reset();
    Cache().usingRuntimeFallback = false;
}

void MapObjectCatalog::ResetStatics() {
    ReleaseCacheReferences();
}

std::optional<MapObjectCatalog> MapObjectCatalog::FromJson(std::string_view json) {
    // The last argument turns exceptions off for parsing, so bad syntax arrives as a discarded
    // value. The typed reads below still throw and need the try block.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    try {
        MapObjectCatalog catalog;
        catalog.gridSize = root.value("gridSize", DefaultGridSize);
        catalog.floorGridSize = root.value("floorGridSize", FloorGridSize);
        catalog.counterGridSize = root.value("counterGridSize", CounterGridSize);
        catalog.decorGridSize = root.value("decorGridSize", DecorGridSize);
        // A missing list leaves the catalog without entries, which is still a valid result here.
        // Rows that are not objects are skipped one by one.
        if (const auto rows = root.find("entries"); rows != root.end() && rows->is_array()) {
            for (const nlohmann::json& row : *rows) {
                if (row.is_object()) {
                    catalog.entries.push_back(ReadEntry(row));
                }
            }
        }
        return catalog;
    } catch (const nlohmann::json::exception&) {
        // A field of the wrong type: the asset is refused as a whole.
        return std::nullopt;
    }
}

MapObjectCatalog MapObjectCatalog::CreateRuntimeFallback() {
    MapObjectCatalog catalog;
    catalog.gridSize = DefaultGridSize;
    catalog.floorGridSize = FloorGridSize;
    catalog.counterGridSize = CounterGridSize;
    catalog.decorGridSize = DecorGridSize;
    // The tables give 17 station rows, 30 decor rows and 23 dispenser rows, 70 in all. Another row
    // would merely cost a reallocation.
    catalog.entries.reserve(70);
    AddStationRows(catalog.entries);
    AddDecorRows(catalog.entries);
    AddDispenserRows(catalog.entries);
    // A second pass, since the path depends on the layer and relative path set by the row
    // builders. Stove becomes "Counters/Stove", wall "Decor/wall" and bread
    // "Counters/FoodSpawnVariants/bread".
    for (Entry& entry : catalog.entries) {
        entry.displayName = entry.objectType;
        entry.gridCells = GridCells{};
        const bool decorFolder = entry.layer == LayerValue(MapObjectLayer::Floor) ||
                                 entry.layer == LayerValue(MapObjectLayer::Decor);
        entry.resourcesPath = (decorFolder ? "Decor/" : "Counters/") + entry.prefabRelativePath;
        // The flag lies on the counter layer, so the rule above would give it
        // "Counters/SpawnFlag"; its prefab path is under Decor instead.
        if (entry.objectType == "spawn_flag") {
            entry.resourcesPath = "Decor/SpawnFlag";
        }
    }
    return catalog;
}

// Adds the built-in rows whose object type is not there yet and leaves existing rows alone. A
// catalog holding just "stove" keeps its row and gains the other 69. Aliases are not compared, so
// a row known there under another object type is still joined by the built-in one.
void MapObjectCatalog::MergeMissingFromFallback(MapObjectCatalog* target) {
    if (target == nullptr) {
        return;
    }
    std::set<std::string, CaseInsensitiveLess> present;
    bool hasDecor = false;
    for (const Entry& entry : target->entries) {
        // Rows without an object type neither block a built-in row nor count as decor.
        if (entry.objectType.empty()) {
            continue;
        }
        present.insert(entry.objectType);
        hasDecor = hasDecor || entry.layer == LayerValue(MapObjectLayer::Decor);
    }
    // A catalog that has decorations is taken as complete.
    if (hasDecor) {
        return;
    }
    // Binding the loop to a member of the temporary catalog keeps the whole temporary alive until
    // the loop ends. The rows are copied out of it.
    for (const Entry& row : CreateRuntimeFallback().entries) {
        if (row.objectType.empty() || present.count(row.objectType) != 0) {
            continue;
        }
        target->entries.push_back(row);
        present.insert(row.objectType);
    }
    // The base gridSize is left as read, and GridSizeForLayer replaces a size that is not positive
    // when it is asked for. The same holds for catalogs that returned early above.
    target->floorGridSize = OrDefault(target->floorGridSize, FloorGridSize);
    target->counterGridSize = OrDefault(target->counterGridSize, CounterGridSize);
    target->decorGridSize = OrDefault(target->decorGridSize, DecorGridSize);
}

// ---------------------------------------------------------------------------
// Lookups

const Entry* MapObjectCatalog::FindByObjectTypeExact(std::string_view objectType) const {
    // Exact means whole names, with case ignored. All names of one row are tried before the next
    // row, so an alias early in the table wins over an object type further down. "floor" finds
    // floor_inside through its alias.
    if (objectType.empty()) {
        return nullptr;
    }
    for (const Entry& entry : entries) {
        if (!entry.objectType.empty() && AsciiText::EqualsIgnoringCase(objectType, entry.objectType)) {
            return &entry;
        }
        if (!entry.godotType.empty() && AsciiText::EqualsIgnoringCase(objectType, entry.godotType)) {
            return &entry;
        }
        for (const std::string& alias : entry.aliases) {
            if (!alias.empty() && AsciiText::EqualsIgnoringCase(objectType, alias)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// Lists other spellings in the order in which they should be tried, the input first. "meat
// counter" gives "meat counter", "meat", "meat" again, "meat_uncook" and "meat_counter"; repeats
// cost a search but do not change the result.
std::vector<std::string> MapObjectCatalog::ExpandGodotObjectTypeCandidates(std::string_view objectType) {
    std::vector<std::string> candidates;
    if (objectType.empty()) {
        return candidates;
    }
    candidates.emplace_back(objectType);
    const std::string t(MapText::Trim(objectType));
    if (t != objectType) {
        candidates.push_back(t);
    }
    // Both "_counter" and " counter" have eight characters, so one length serves both branches.
    constexpr std::size_t SuffixLength = 8;
    if (MapText::EndsWithIgnoreCase(t, "_counter")) {
        // For "rice_raw_counter" the stem is "rice_raw", followed by "rice raw". A name that is
        // nothing but the suffix leaves an empty stem and adds nothing.
        const std::string stem = t.substr(0, t.size() - SuffixLength);
        if (!stem.empty()) {
            candidates.push_back(stem);
            candidates.push_back(ReplaceChar(stem, '_', ' '));
        }
    }
    if (MapText::EndsWithIgnoreCase(t, " counter")) {
        // Trimmed again because several spaces before the suffix would leave one at the end of the
        // stem, as in "meat  counter".
        const std::string stem(MapText::Trim(std::string_view(t).substr(0, t.size() - SuffixLength)));
        if (!stem.empty()) {
            candidates.push_back(stem);
            candidates.push_back(ReplaceChar(stem, ' ', '_'));
            // Items whose dispenser the earlier edition named after the raw food.
            if (AsciiText::EqualsIgnoringCase(stem, "meat") || AsciiText::EqualsIgnoringCase(stem, "steak")) {
                candidates.emplace_back("meat_uncook");
            }
            if (AsciiText::EqualsIgnoringCase(stem, "suon")) {
                candidates.emplace_back("suon_raw");
            }
            if (AsciiText::EqualsIgnoringCase(stem, "rice")) {
                candidates.emplace_back("rice_raw");
            }
        }
    }
    // A name that mixes both signs gets both uniform spellings: "rice_raw counter" adds
    // "rice_raw_counter" and "rice raw counter".
    const bool hasSpace = MapText::Contains(t, " ");
    const bool hasUnderscore = MapText::Contains(t, "_");
    if (hasSpace) {
        candidates.push_back(ReplaceChar(t, ' ', '_'));
        if (hasUnderscore) {
            candidates.push_back(ReplaceChar(t, '_', ' '));
        }
    } else if (hasUnderscore) {
        candidates.push_back(ReplaceChar(t, '_', ' '));
    }
    return candidates;
}

const Entry* MapObjectCatalog::FindByObjectType(std::string_view objectType) const {
    if (objectType.empty() || entries.empty()) {
        return nullptr;
    }
    // Runs from strict to loose: the name itself, its other spellings, its compact key, then the
    // compact keys of those spellings. Keeping this order stops a loose match from taking a name
    // that another row carries exactly.
    if (const Entry* exact = FindByObjectTypeExact(objectType)) {
        return exact;
    }
    const std::vector<std::string> candidates = ExpandGodotObjectTypeCandidates(objectType);
    for (const std::string& candidate : candidates) {
        // Already tried above, as the exact search ignores case. With the built-in table, "steak
        // counter" goes on to "steak", which has no row, and then finds "meat_uncook".
        if (AsciiText::EqualsIgnoringCase(candidate, objectType)) {
            continue;
        }
        if (const Entry* hit = FindByObjectTypeExact(candidate)) {
            return hit;
        }
    }
    const std::string key = CounterPlacementResolver::Compact(objectType);
    if (const Entry* hit = FirstMatchingCompactKey(entries, key)) {
        return hit;
    }
    for (const std::string& candidate : candidates) {
        const std::string candidateKey = CounterPlacementResolver::Compact(candidate);
        // Spellings that shrink to the same key as the input have had their search, and an empty
        // key cannot match.
        if (candidateKey.empty() || candidateKey == key) {
            continue;
        }
        if (const Entry* hit = FirstMatchingCompactKey(entries, candidateKey)) {
            return hit;
        }
    }
    return nullptr;
}

const Entry* MapObjectCatalog::FindForValidationRequirement(std::string_view requirement) const {
    const Entry* found = FindByObjectType(requirement);
    if (found != nullptr || requirement.empty()) {
        return found;
    }
    // Reached when no name matches. Requirement and item type are reduced by the same function, so
    // they are compared in the same form, and the search is limited to food spawns because the
    // requirement is taken as an ingredient here.
    const std::string key = UgcMapValidator::IngredientSourceKey(requirement);
    for (const Entry& entry : entries) {
        if (entry.stationKind == StationKind::FoodSpawn &&
            AsciiText::EqualsIgnoringCase(UgcMapValidator::IngredientSourceKey(entry.itemType), key)) {
            return &entry;
        }
    }
    return nullptr;
}

// Keeps table order. The pointers refer to rows of this catalog and become invalid when its
// entries are changed or destroyed.
std::vector<const Entry*> MapObjectCatalog::EntriesForLayer(std::int32_t layer) const {
    std::vector<const Entry*> result;
    for (const Entry& entry : entries) {
        if (entry.layer == layer) {
            result.push_back(&entry);
        }
    }
    return result;
}

// Counts rows of the catalog, not objects placed on a map. In the built-in table FoodSpawn gives
// 25: the general row, plate and 23 dispensers.
int MapObjectCatalog::CountOfStation(StationKind kind) const {
    int count = 0;
    for (const Entry& entry : entries) {
        count += entry.stationKind == kind ? 1 : 0;
    }
    return count;
}

// Movable objects share the counter size, and a layer not listed uses the base size. A stored size
// that is not positive gives way to the built-in one, so callers can divide by the result.
float MapObjectCatalog::GridSizeForLayer(std::int32_t layer) const {
    switch (layer) {
        case LayerValue(MapObjectLayer::Counter):
        case LayerValue(MapObjectLayer::Movable):
            return OrDefault(counterGridSize, CounterGridSize);
        case LayerValue(MapObjectLayer::Decor):
            return OrDefault(decorGridSize, DecorGridSize);
        case LayerValue(MapObjectLayer::Floor):
            return OrDefault(floorGridSize, FloorGridSize);
        default:
            return OrDefault(gridSize, DefaultGridSize);
    }
}

// The kind is asked before the layer, so floors and spawn flags keep their size whatever layer
// their row names. A null entry gives the built-in default, not this catalog's gridSize.
float MapObjectCatalog::GridSizeForEntry(const Entry* entry) const {
    if (entry == nullptr) {
        return DefaultGridSize;
    }
    if (entry->stationKind == StationKind::SpawnFlag) {
        return OrDefault(counterGridSize, CounterGridSize);
    }
    if (entry->stationKind == StationKind::Floor) {
        return OrDefault(floorGridSize, FloorGridSize);
    }
    return GridSizeForLayer(entry->layer);
}

std::optional<std::string> MapObjectCatalog::TryResolvePrefab(const Entry* entry) const {
    if (entry == nullptr) {
        return std::nullopt;
    }
    const auto& exists = Cache().resources.templateExists;
    // Without an installed check nothing counts as found, and the result is empty. Blank-length
    // paths are not passed to the check.
    const auto found = [&exists](const std::string& path) { return exists && !path.empty() && exists(path); };
    if (found(entry->prefab)) {
        return entry->prefab;
    }
    if (found(entry->resourcesPath)) {
        return entry->resourcesPath;
    }
    if (entry->prefabRelativePath.empty()) {
        return std::nullopt;
    }
    // Last resort when neither stored path exists. For "Stove" the order is "Counters/Stove",
    // "Stove", "Decor/Stove", so a counter prefab wins over a decoration of the same name.
    for (const std::string& path : {"Counters/" + entry->prefabRelativePath, entry->prefabRelativePath,
                                    "Decor/" + entry->prefabRelativePath}) {
        if (found(path)) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace Hobnook::Gameplay::Maps
