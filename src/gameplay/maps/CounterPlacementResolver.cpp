/*
 * Maps free-text object names to a station kind, a template path, an item and an instance name.
 * The rules are ordered text tests in which the first match wins, so moving one can change the
 * result for names that contain several known words. ResolvePrefabRelativePath picks out names
 * with a template of their own, then relies on CorrectStationKind for the kind and on
 * InferItemTypeFromGodotType for a food item that was not given. No state is kept here; the only
 * thing carried between calls is the use count in the map the caller passes to UniqueInstanceName.
 */
#include "gameplay/maps/CounterPlacementResolver.h"

#include <array>
#include <initializer_list>

#include "gameplay/maps/MapText.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;

namespace {

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) {
        if (MapText::Contains(text, part)) {
            return true;
        }
    }
    return false;
}

// Words in an earlier-edition name that mark a food dispenser.
constexpr std::array<std::string_view, 28> FoodSpawnWords = {
    "bread", "cabbage", "lettuce", "meat",        "steak", "cheese",     "tomato",
    "dough", "onion",   "carrot",  "potato",      "ham",   "mus",        "pep",
    "rice",  "pickle",  "cone",    "ic_a",        "ic_b",  "ic_c",       "suon",
    "waf",   "cherry",  "cookie",  "bow_counter", "bowl",  "food_spawn", "foodspawn",
};

// Expects lower-case text with its separators still in place, since words such as "ic_a" and
// "bow_counter" contain an underscore. The match is on parts of words, so "mus" also finds
// "mushroom_box".
bool HasFoodSpawnWord(std::string_view lower) {
    for (const std::string_view word : FoodSpawnWords) {
        if (MapText::Contains(lower, word)) {
            return true;
        }
    }
    return false;
}

// Pairs a word to look for with the item it yields. Words are written without separators to match
// the stripped name, so "ica" gives "ic_a", and several words may share an item, as "meat" and
// "steak" do.
struct ItemRule {
    std::string_view word;
    std::string_view item;
};

// Tested in order on the name without spaces, underscores and hyphens.
constexpr std::array<ItemRule, 23> ItemRules = {{
    {"bread", "bread"},       {"cabbage", "cabbage"}, {"lettuce", "cabbage"}, {"meat", "meat_uncook"},
    {"steak", "meat_uncook"}, {"cheese", "cheese"},   {"tomato", "tomato"},   {"dough", "dough"},
    {"onion", "onion"},       {"carrot", "carrot"},   {"potato", "potato"},   {"ham", "ham"},
    {"mus", "mus"},           {"pep", "pep"},         {"rice", "rice_raw"},   {"pickle", "pickle"},
    {"cone", "cone"},         {"ica", "ic_a"},        {"icb", "ic_b"},        {"icc", "ic_c"},
    {"suon", "suon_raw"},     {"waf", "waf"},         {"cherry", "cherry"},
}};

}  // namespace

// Dropping separators also joins what they split, so "flo or" reads as "floor" in the recognisers
// built on this.
std::string CounterPlacementResolver::Compact(std::string_view s) {
    std::string compact;
    compact.reserve(s.size());
    for (const char c : s) {
        if (c == ' ' || c == '-' || c == '.' || c == '_') {
            continue;
        }
        compact.push_back(AsciiText::ToLower(c));
    }
    return compact;
}

bool CounterPlacementResolver::IsSpawnFlag(std::string_view objectTypeOrGodotType) {
    if (objectTypeOrGodotType.empty()) {
        return false;
    }
    const std::string compact = Compact(objectTypeOrGodotType);
    // Three spellings must match in full, but "spawnflag" may stand anywhere: "my_spawn_flag_2" is
    // accepted, while "spawn_point_2" is not.
    return compact == "spawnflag" || compact == "playerspawn" || compact == "spawnpoint" ||
           MapText::Contains(compact, "spawnflag");
}

bool CounterPlacementResolver::IsFloorType(std::string_view objectTypeOrGodotType) {
    if (objectTypeOrGodotType.empty()) {
        return false;
    }
    const std::string compact = Compact(objectTypeOrGodotType);
    // "floor" counts anywhere in the name, "gach" only at the start, so "big_gach" is not a floor.
    return MapText::Contains(compact, "floor") || MapText::StartsWith(compact, "gach");
}

bool CounterPlacementResolver::IsPlateCounter(std::string_view lowerGodotType) {
    if (lowerGodotType.empty()) {
        return false;
    }
    const std::string compact = Compact(lowerGodotType);
    // Both words are needed, in either order: "table_counter_plate" qualifies and "plate" alone
    // does not.
    return MapText::Contains(compact, "plate") && MapText::Contains(compact, "counter");
}

// Compares the text as given, without Compact, so the caller must lower it first.
bool CounterPlacementResolver::LooksLikeFoodName(std::string_view lowerGodotType) {
    return ContainsAny(lowerGodotType,
                       {"bread", "meat", "cheese", "tomato", "cabbage", "dough", "onion", "carrot", "potato",
                        "ham", "rice", "bowl", "plate", "cookie", "pickle"});
}

// Lists the exclusions, so a kind added to the enum counts as a counter station until it is named
// here.
bool CounterPlacementResolver::IsCounterStation(StationKind kind) {
    return kind != StationKind::SpawnFlag && kind != StationKind::Floor && kind != StationKind::Decor &&
           kind != StationKind::Unknown;
}

StationKind CounterPlacementResolver::CorrectStationKind(std::string_view godotType, StationKind kind,
                                                         std::string_view itemType) {
    const std::string s = AsciiText::ToLower(godotType);
    if (s.empty()) {
        // With no name, an item turns only a Base into a food dispenser. Unknown stays Unknown
        // here, whereas the last rule below promotes it when there is a name.
        return (kind == StationKind::Base && !itemType.empty()) ? StationKind::FoodSpawn : kind;
    }
    // Spawn flags and floors are settled before the station words, so a name that also mentions a
    // station still counts as one of these.
    if (IsSpawnFlag(s)) {
        return StationKind::SpawnFlag;
    }
    if (IsFloorType(s)) {
        return StationKind::Floor;
    }
    if (MapText::Contains(s, "fridge")) {
        return StationKind::Decor;
    }
    // "pin" comes before the food words: "pineapple_counter" is a cutting counter.
    if (MapText::Contains(s, "pin")) {
        return StationKind::Cutting;
    }
    if (ContainsAny(s, {"lo than", "lo_than"})) {
        return StationKind::Stove;
    }
    if (ContainsAny(s, {"noi_com", "noi com", "noicom"})) {
        return StationKind::NoiCom;
    }
    if (MapText::Contains(s, "sink")) {
        return StationKind::Sink;
    }
    if (MapText::Contains(s, "trash")) {
        return StationKind::Trash;
    }
    if (MapText::Contains(s, "deliver")) {
        return StationKind::Deliver;
    }
    // The shortened word covers both the "conveyer" and "conveyor" spellings.
    if (MapText::Contains(s, "convey")) {
        return StationKind::Conveyer;
    }
    if (MapText::Contains(s, "oven")) {
        return StationKind::Oven;
    }
    if (ContainsAny(s, {"cutting", "chop"})) {
        return StationKind::Cutting;
    }
    if (ContainsAny(s, {"stove", "fry"})) {
        return StationKind::Stove;
    }
    // "base" must be the whole name, because as a part it would also claim longer names that
    // merely contain it.
    if (ContainsAny(s, {"corner", "base_counter", "base counter"}) || s == "base") {
        return StationKind::Base;
    }
    // A table counter with "plate" in its name is left for the next rule, which makes it a
    // dispenser: "table_counter_plate" gives FoodSpawn, "table_counter" gives Base.
    if (MapText::Contains(s, "table_counter") && !MapText::Contains(s, "plate")) {
        return StationKind::Base;
    }
    // Runs after the station words, so "rice stove" is a stove and not a rice dispenser.
    if (IsPlateCounter(s) || HasFoodSpawnWord(s) ||
        (MapText::EndsWith(s, " counter") && LooksLikeFoodName(s))) {
        return StationKind::FoodSpawn;
    }
    // No word was recognised, so the item may fill in a vague kind but not replace a definite one:
    // "shelf" with bread turns from Unknown into FoodSpawn but stays Sink if it came in as Sink.
    if (!itemType.empty() && (kind == StationKind::Base || kind == StationKind::Unknown)) {
        return StationKind::FoodSpawn;
    }
    return kind;
}

// Names with a template of their own are tested before the kind is corrected, because the kind is
// too coarse for them. "lo than counter" corrects to Stove, for example, but has to give
// "StoveLoThan", and "pin_counter" has to give "CuttingPan" rather than "Cutting".
std::optional<std::string> CounterPlacementResolver::ResolvePrefabRelativePath(StationKind kind,
                                                                               std::string_view godotType,
                                                                               std::string_view itemType) {
    const std::string s = AsciiText::ToLower(godotType);
    // Either the kind or the name is enough, so a SpawnFlag named "stove" still gets no template.
    if (kind == StationKind::SpawnFlag || IsSpawnFlag(s)) {
        return std::nullopt;
    }
    if (kind == StationKind::Floor || IsFloorType(s)) {
        // Inside is the default, also for a floor known only by its kind and having no name.
        return MapText::Contains(s, "outside") ? "floor_outside" : "floor_inside";
    }
    // Must come before the correction, which makes a fridge Decor and would end in no template.
    if (MapText::Contains(s, "fridge")) {
        return "fridge";
    }
    if (MapText::Contains(s, "pin")) {
        return "CuttingPan";
    }
    if (ContainsAny(s, {"noi_com", "noi com", "noicom"})) {
        return "NoiCom";
    }
    if (ContainsAny(s, {"lo than", "lo_than"})) {
        return "StoveLoThan";
    }
    if (MapText::Contains(s, "corner")) {
        return "BaseCorner";
    }
    const StationKind corrected = CorrectStationKind(godotType, kind, itemType);
    // Flags and floors have already returned above, so what stops here is a Decor kind whose name
    // matched no rule.
    if (corrected == StationKind::SpawnFlag || corrected == StationKind::Floor ||
        corrected == StationKind::Decor) {
        return std::nullopt;
    }
    // A given item wins over one read from the name. Without either, the plain dispenser is used:
    // "bread" gives "FoodSpawnVariants/bread", an empty name gives "FoodSpawn".
    if (corrected == StationKind::FoodSpawn) {
        const std::optional<std::string> item =
            itemType.empty() ? InferItemTypeFromGodotType(godotType) : std::optional<std::string>(itemType);
        return item ? "FoodSpawnVariants/" + *item : std::string("FoodSpawn");
    }
    // The kind's name doubles as the template name. An Unknown kind therefore yields the path
    // "Unknown", not an empty result.
    return std::string(StationKindName(corrected));
}

bool CounterPlacementResolver::IsDecorPrefabRelativePath(std::string_view relativePath,
                                                         std::string_view godotType) {
    // The name is consulted only when there is no path; otherwise the path alone decides, so
    // "Stove" is not decor even if the object is named "fridge".
    if (relativePath.empty()) {
        const std::string lowerGodot = AsciiText::ToLower(godotType);
        return MapText::Contains(lowerGodot, "fridge") || IsFloorType(lowerGodot);
    }
    const std::string lowerPath = AsciiText::ToLower(relativePath);
    return MapText::StartsWith(lowerPath, "floor_") || lowerPath == "fridge";
}

std::optional<std::string> CounterPlacementResolver::InferItemTypeFromGodotType(std::string_view godotType) {
    if (godotType.empty()) {
        return std::nullopt;
    }
    const std::string lower = AsciiText::ToLower(godotType);
    std::string t;
    for (const char c : lower) {
        // Unlike Compact, this keeps full stops.
        if (c != ' ' && c != '_' && c != '-') {
            t.push_back(c);
        }
    }
    // Plates go first so that "bread_plate" gives a plate and not bread.
    if (IsPlateCounter(lower) || MapText::Contains(t, "plate")) {
        return "plate";
    }
    for (const ItemRule& rule : ItemRules) {
        if (MapText::Contains(t, rule.word)) {
            return std::string(rule.item);
        }
    }
    if (MapText::Contains(t, "cookie")) {
        return "cookie_stick";
    }
    // The short form catches "bow_counter" as well as "bowl".
    if (MapText::Contains(t, "bow")) {
        return "bowl";
    }
    return std::nullopt;
}

// The count rises on each call, including calls that end in an id. After "Stove" and then
// "Stove#4", the next counter without an id becomes "Stove__2". Names with an id do not use the
// count, so they are distinct only if the ids are.
std::string CounterPlacementResolver::UniqueInstanceName(
    std::string_view baseName, std::int32_t counterId,
    std::map<std::string, std::int32_t, std::less<>>& nameUse, bool ignoreCounterId) {
    auto it = nameUse.find(baseName);
    if (it == nameUse.end()) {
        it = nameUse.emplace(std::string(baseName), 0).first;
    }
    const std::int32_t uses = it->second;
    it->second = uses + 1;
    if (counterId < 0 || ignoreCounterId) {
        return uses == 0 ? std::string(baseName) : std::string(baseName) + "__" + std::to_string(uses);
    }
    return std::string(baseName) + "#" + std::to_string(counterId);
}

std::int32_t CounterPlacementResolver::ResolveContainerId(std::int32_t counterId, std::int32_t placedIndex) {
    // Zero is a valid id; only a negative one means that the counter has none.
    return counterId >= 0 ? counterId : placedIndex;
}

std::optional<std::string> CounterPlacementResolver::ResolveFoodSpawnItemType(const CounterPlacement& p,
                                                                              StationKind effectiveKind) {
    if (!p.itemType.empty()) {
        return p.itemType;
    }
    // A sink hands out plates whatever its name says, unless the placement states an item.
    if (effectiveKind == StationKind::Sink) {
        return "plate";
    }
    return InferItemTypeFromGodotType(p.godotType);
}

bool CounterPlacementResolver::RequiresPanAction(std::string_view godotType,
                                                 std::string_view prefabRelativePath) {
    if (!godotType.empty() && MapText::Contains(AsciiText::ToLower(godotType), "pin")) {
        return true;
    }
    // The path is compared exactly, case included, with the one ResolvePrefabRelativePath returns
    // for pin counters; the two strings have to change together.
    return prefabRelativePath == "CuttingPan";
}

// ResolvePrefabRelativePath returns these names as template paths, so renaming one changes which
// template is asked for. The switch has no default, which lets compilers warn when a new kind is
// not handled; the final return covers values outside the enum.
std::string_view CounterPlacementResolver::StationKindName(StationKind kind) {
    switch (kind) {
        case StationKind::Base:
            return "Base";
        case StationKind::FoodSpawn:
            return "FoodSpawn";
        case StationKind::Cutting:
            return "Cutting";
        case StationKind::Stove:
            return "Stove";
        case StationKind::Oven:
            return "Oven";
        case StationKind::Sink:
            return "Sink";
        case StationKind::Trash:
            return "Trash";
        case StationKind::Deliver:
            return "Deliver";
        case StationKind::Conveyer:
            return "Conveyer";
        case StationKind::NoiCom:
            return "NoiCom";
        case StationKind::SpawnFlag:
            return "SpawnFlag";
        case StationKind::Floor:
            return "Floor";
        case StationKind::Decor:
            return "Decor";
        case StationKind::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

}  // namespace Hobnook::Gameplay::Maps
