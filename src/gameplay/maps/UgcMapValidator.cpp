/*
 * Checks whether a map document can be played and returns errors, warnings and the object types
 * still to be placed. Validate condenses the placed objects into the stations, foods and plate
 * facilities they supply, runs the same document through the general level check as a level
 * definition, and compares the supply with what the ordered recipes need. Shortages are errors in
 * Publish mode and mostly warnings otherwise, while structural faults such as an empty map fail in
 * both. Supply and demand meet on the names IngredientSourceKey yields, so both sides have to
 * reduce item names through it.
 */
#include "gameplay/maps/UgcMapValidator.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>

#include "gameplay/kitchen/ItemTypeId.h"
#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RecipeEntry.h"
#include "gameplay/maps/CounterPlacementResolver.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapDocumentAdapter.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/MapText.h"

namespace Hobnook::Gameplay::Maps {

using Kitchen::KitchenActionType;
using Kitchen::LevelDefinition;
using Kitchen::RecipeBook;
using Kitchen::RecipeEntry;
using Mode = UgcMapValidator::ValidateMode;
using Station = UgcMapValidator::RequiredStation;

namespace {

// Tried in this order; the first suffix the name ends with is removed.
constexpr std::array<std::string_view, 10> ProcessingSuffixes = {
    "_chop", "_cooked", "_pan", "_sliced", "_cut", "_fried", "_slide", "_burned", "_uncook", "_raw",
};

constexpr std::string_view TempLevelId = "ugc_temp";
constexpr std::string_view SpawnFlagType = "spawn_flag";
constexpr std::string_view DeliverType = "Deliver";

// Linear search that keeps first-seen order, so messages and missing types come out in the order
// the checks met them.
template <typename T>
void AddOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

void AddMissingType(std::vector<std::string>& missing, std::string_view type) {
    AddOnce(missing, std::string(type));
}

bool Contains(const UgcMapValidator::StationList& stations, Station station) {
    return std::find(stations.begin(), stations.end(), station) != stations.end();
}

// What the placed objects of a map provide.
struct MapSupply {
    // Holds each station kind once, however many counters of it are placed. It answers whether a
    // kind exists, not how many there are.
    UgcMapValidator::StationList stations;
    std::set<std::string> foods;
    bool hasDeliver = false;
    bool hasSink = false;
    bool hasPlateSource = false;

    // Either facility is enough: a map with a sink but no plate dispenser passes the plate checks,
    // and so does the reverse.
    bool CanHandlePlates() const { return hasSink || hasPlateSource; }
};

// Collects the findings whose weight depends on the mode.
class Findings {
public:
    explicit Findings(Mode mode) : _mode(mode) {}

    // A fault in Publish mode, a hint before a test play.
    void AddByMode(std::string text) {
        if (_mode == Mode::Publish) {
            errors.push_back(std::move(text));
        } else {
            warnings.push_back(std::move(text));
        }
    }

    // One entry here makes the whole result fail, whatever the mode. Checks that push to it
    // directly are those whose weight does not depend on the mode, or that have tested the mode
    // themselves.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    // Object types to place, kept apart from the message texts. An entry here does not by itself
    // make the result fail.
    std::vector<std::string> missing;

private:
    Mode _mode;
};

// The catalog row's path wins when it has one. A missing catalog, an unknown name or an empty path
// falls through to the resolver, and an empty string means that neither knew a template.
std::string CuttingTemplatePath(const CounterPlacement& placement, const MapObjectCatalog* catalog) {
    if (catalog != nullptr) {
        const MapObjectCatalog::Entry* entry = catalog->FindByObjectType(placement.name);
        if (entry != nullptr && !entry->prefabRelativePath.empty()) {
            return entry->prefabRelativePath;
        }
    }
    return CounterPlacementResolver::ResolvePrefabRelativePath(placement.stationKind, placement.godotType,
                                                               placement.itemType)
        .value_or("");
}

MapSupply ScanStations(const MapDocument& doc, const MapObjectCatalog* catalog) {
    MapSupply supply;
    for (const CounterPlacement& placement : MapDocumentAdapter::ToPlacements(&doc, catalog)) {
        switch (placement.stationKind) {
            case StationKind::Cutting: {
                // A pin counter cuts with the pan action; it does not chop.
                const bool pan = CuttingTemplatePath(placement, catalog) == "CuttingPan" ||
                                 placement.name == "CuttingPan";
                // A counter supplies one of the two kinds, never both, so a map with nothing but
                // pan counters still lacks Cutting for a chopped ingredient.
                AddOnce(supply.stations, pan ? Station::CuttingPan : Station::Cutting);
                break;
            }
            case StationKind::Stove:
                AddOnce(supply.stations, Station::Stove);
                break;
            case StationKind::Oven:
                AddOnce(supply.stations, Station::Oven);
                break;
            case StationKind::NoiCom:
                AddOnce(supply.stations, Station::NoiCom);
                break;
            case StationKind::Deliver:
                supply.hasDeliver = true;
                break;
            case StationKind::Sink:
                supply.hasSink = true;
                break;
            case StationKind::FoodSpawn:
                if (!placement.itemType.empty()) {
                    // The exact name and its source key are both stored. A dispenser of "meat_raw"
                    // supplies "meat_raw" and "meat", and it is "meat" that the order check looks
                    // up.
                    supply.foods.insert(placement.itemType);
                    supply.foods.insert(UgcMapValidator::IngredientSourceKey(placement.itemType));
                    // Once a plate dispenser has been seen the flag stays set, whatever dispensers
                    // follow it.
                    supply.hasPlateSource = supply.hasPlateSource || placement.itemType == Kitchen::PlateItemType;
                }
                break;
            default:
                break;
        }
    }
    return supply;
}

void CheckObjects(const MapDocument& doc, Findings& findings) {
    // The limit itself is allowed: exactly MaxObjects objects pass, and one more is an error in
    // either mode.
    if (doc.objects.empty()) {
        findings.errors.emplace_back("no objects placed");
    } else if (doc.objects.size() > static_cast<std::size_t>(MapDocument::MaxObjects)) {
        findings.errors.push_back("too many objects (" + std::to_string(doc.objects.size()) + " > " +
                                  std::to_string(MapDocument::MaxObjects) + ")");
    }
}

void CheckDeliverRules(const MapDocument& doc, Findings& findings) {
    if (doc.deliverRules.empty()) {
        findings.errors.emplace_back("no deliver rules (order pool empty)");
        return;
    }
    // Going over the cap is a warning and shortens nothing; the loop below still checks every
    // rule.
    if (doc.deliverRules.size() > static_cast<std::size_t>(MapDocument::MaxDeliverRules)) {
        findings.warnings.push_back("deliver rules capped conceptually at " +
                                    std::to_string(MapDocument::MaxDeliverRules));
    }
    for (const MapDocument::MapDeliverRule& rule : doc.deliverRules) {
        // An item id is required in both modes. The rate of a rule without one is not looked at,
        // because the message for it would have no item to name.
        if (rule.itemId.empty()) {
            findings.errors.emplace_back("deliver rule missing item_id");
            continue;
        }
        // Written so that a rate that is not a number warns as well.
        if (!(rule.itemRate > 0.0f)) {
            findings.warnings.push_back("deliver rule '" + rule.itemId + "' has non-positive rate");
        }
    }
}

void CheckSpawnFlags(const MapDocument& doc, const MapObjectCatalog* catalog, Mode mode, Findings& findings) {
    // The count comes from the public CountSpawnFlags, so the total reported here agrees with what
    // other callers get from it.
    const int count = UgcMapValidator::CountSpawnFlags(&doc, catalog);
    const std::string preferred = std::to_string(UgcMapValidator::PreferredSpawnFlagCount);
    // Having too few flags even for a test play fails in both modes. Returning here avoids a
    // second message about the preferred number.
    if (count < UgcMapValidator::MinSpawnFlagCountForTest) {
        findings.errors.emplace_back("missing spawn flag (place at least 1 for test/publish)");
        AddMissingType(findings.missing, SpawnFlagType);
        return;
    }
    if (mode == Mode::Publish) {
        // Publishing needs the exact number, so too many flags fail just as too few do.
        if (count != UgcMapValidator::PreferredSpawnFlagCount) {
            findings.errors.push_back("publish requires exactly " + preferred + " spawn flags (have " +
                                      std::to_string(count) + ")");
            AddMissingType(findings.missing, SpawnFlagType);
        }
        return;
    }
    // Before a test play a shortfall is a hint, and flags beyond the preferred number pass without
    // a message.
    if (count < UgcMapValidator::PreferredSpawnFlagCount) {
        findings.warnings.push_back("spawn flags: " + std::to_string(count) + "/" + preferred +
                                    " (publish requires " + preferred + ")");
    }
}

// Works in two passes: first the needs of all orders are gathered into duplicate-free lists, then
// each need is compared with the supply. A station used by five recipes is therefore reported
// once.
void CheckOrderRequirements(const MapDocument& doc, const RecipeBook& book, const MapSupply& supply, Mode mode,
                            Findings& findings) {
    UgcMapValidator::StationList requiredStations;
    UgcMapValidator::FoodList requiredFoods;
    for (const MapDocument::MapDeliverRule& rule : doc.deliverRules) {
        // CheckDeliverRules has already reported rules without an item id, so they are skipped
        // here without a second message.
        if (rule.itemId.empty()) {
            continue;
        }
        // An order without a recipe has unknown needs. It gets its own finding and adds nothing to
        // the lists, while the other orders are still checked.
        const RecipeEntry* recipe = book.FindByOutput(rule.itemId);
        if (recipe == nullptr) {
            findings.AddByMode("no recipe for order item '" + rule.itemId + "'");
            continue;
        }
        UgcMapValidator::AccumulateRecipeRequirements(recipe, &book, requiredStations, requiredFoods);
    }
    for (const Station station : requiredStations) {
        if (Contains(supply.stations, station)) {
            continue;
        }
        const std::string_view name = UgcMapValidator::RequiredStationName(station);
        AddMissingType(findings.missing, name);
        findings.AddByMode("missing station for orders: " + std::string(name));
    }
    for (const std::string& food : requiredFoods) {
        // Plates are kept out of the food lookup below because a sink can stand in for a
        // dispenser. Without this branch, a map with a sink and no plate dispenser would be told
        // that a food dispenser is missing.
        if (food == Kitchen::PlateItemType) {
            if (!supply.CanHandlePlates()) {
                AddMissingType(findings.missing, food);
                // Before a test play the plate hint of the plate check is enough.
                if (mode == Mode::Publish) {
                    findings.errors.emplace_back("missing plate source or sink for orders");
                }
            }
            continue;
        }
        // Required names are already source keys, so an order using "tomato_chop" is met by a
        // dispenser of "tomato" or "tomato_raw".
        if (supply.foods.count(food) == 0) {
            AddMissingType(findings.missing, food);
            findings.AddByMode("missing food dispenser: " + food);
        }
    }
}

void CheckCatalogMembership(const MapDocument& doc, const MapObjectCatalog& catalog, Findings& findings) {
    for (const MapDocument::MapObjectEntry& entry : doc.objects) {
        // Floor and decor are exempt, as are entries without a type. For the rest an unknown type
        // is a warning in both modes.
        if (entry.objectType.empty() || entry.type == LayerValue(MapObjectLayer::Floor) ||
            entry.type == LayerValue(MapObjectLayer::Decor)) {
            continue;
        }
        if (catalog.FindByObjectType(entry.objectType) == nullptr) {
            findings.warnings.push_back("object_type '" + entry.objectType +
                                        "' not in MapObjectCatalog (resolver fallback)");
        }
    }
}

}  // namespace

// The value of ok has to be read from errorTexts before that vector is moved from. Members are
// initialised in the order the class declares them, not the order of this list, so ok must stay
// declared ahead of errors.
UgcMapValidator::Result::Result(std::vector<std::string> errorTexts, std::vector<std::string> warningTexts,
                                std::vector<std::string> missingTypes)
    : ok(errorTexts.empty()),
      errors(std::move(errorTexts)),
      warnings(std::move(warningTexts)),
      missingObjectTypes(std::move(missingTypes)) {}

// The status comes first, then one indented line for each finding, errors before warnings. The
// missing object types are not printed.
std::string UgcMapValidator::Result::ToString() const {
    std::string text = ok ? "OK" : "FAIL";
    for (const std::string& error : errors) {
        text += "\n  ERR: " + error;
    }
    for (const std::string& warning : warnings) {
        text += "\n  WARN: " + warning;
    }
    return text;
}

// Each check appends to the same findings and none stops the others, so one call reports as many
// problems as it can. The catalog and the recipe book may be null, which narrows the checks; a
// null document ends the call at once with a single error.
UgcMapValidator::Result UgcMapValidator::Validate(const MapDocument* doc, const MapObjectCatalog* catalog,
                                                  const Kitchen::KitchenObjectCatalog* kitchenCatalog,
                                                  const RecipeBook* recipeBook, ValidateMode mode) {
    if (doc == nullptr) {
        return Result({"MapDocument is null"}, {}, {});
    }
    Findings findings(mode);
    CheckObjects(*doc, findings);
    CheckDeliverRules(*doc, findings);
    const MapSupply supply = ScanStations(*doc, catalog);

    // Findings of the level check keep the weight it gave them. Its errors fail the map in a test
    // play too.
    const Kitchen::LevelValidator::Result level = ValidateAsLevelDefinition(doc, catalog, kitchenCatalog);
    findings.errors.insert(findings.errors.end(), level.errors.begin(), level.errors.end());
    findings.warnings.insert(findings.warnings.end(), level.warnings.begin(), level.warnings.end());

    if (!supply.hasDeliver) {
        // The level check has already said so.
        AddMissingType(findings.missing, DeliverType);
    }
    CheckSpawnFlags(*doc, catalog, mode, findings);

    // Without deliver rules there are no orders to plate, and CheckDeliverRules has already failed
    // the map, so the plate finding would add nothing.
    if (!supply.CanHandlePlates() && !doc->deliverRules.empty()) {
        findings.AddByMode("no plate source or sink (plates may be required for orders)");
        AddMissingType(findings.missing, Kitchen::PlateItemType);
    }

    // Without a recipe book the order needs cannot be known. That blocks publishing but leaves a
    // test play possible with a warning.
    if (recipeBook != nullptr) {
        CheckOrderRequirements(*doc, *recipeBook, supply, mode, findings);
    } else {
        findings.AddByMode("Recipe book unavailable; cannot validate order requirements");
    }

    if (catalog != nullptr) {
        CheckCatalogMembership(*doc, *catalog, findings);
    }
    return Result(std::move(findings.errors), std::move(findings.warnings), std::move(findings.missing));
}

// Reduces a processed item name to the ingredient it comes from: "tomato_chop" gives "tomato", and
// a name with no listed suffix comes back unchanged. A single suffix is removed, so
// "beef_sliced_cooked" gives "beef_sliced", not "beef".
std::string UgcMapValidator::IngredientSourceKey(std::string_view itemType) {
    // Each suffix has its one underscore at the front, so a name can end with at most one of them.
    // Adding a suffix that is the tail of another would make the order matter.
    for (const std::string_view suffix : ProcessingSuffixes) {
        if (!MapText::EndsWith(itemType, suffix)) {
            continue;
        }
        std::string_view stem = itemType.substr(0, itemType.size() - suffix.size());
        // "meat_un_cooked" reads as "meat_un" + "_cooked".
        if (suffix == "_cooked" && MapText::EndsWith(stem, "_un")) {
            stem.remove_suffix(3);
        }
        return std::string(stem);
    }
    return std::string(itemType);
}

// These names end up both in the messages and in the missing object types, so changing one changes
// what callers of the validator receive.
std::string_view UgcMapValidator::RequiredStationName(RequiredStation station) {
    switch (station) {
        case RequiredStation::Cutting:
            return "Cutting";
        case RequiredStation::CuttingPan:
            return "CuttingPan";
        case RequiredStation::Stove:
            return "Stove";
        case RequiredStation::Oven:
            return "Oven";
        case RequiredStation::NoiCom:
            return "NoiCom";
    }
    return "Unknown";
}

// A flag is recognised by its type name or, failing that, by the station kind of its catalog row.
// The name test works without a catalog, and its continue keeps an entry that meets both tests
// from being counted twice.
int UgcMapValidator::CountSpawnFlags(const MapDocument* doc, const MapObjectCatalog* catalog) {
    if (doc == nullptr) {
        return 0;
    }
    int count = 0;
    for (const MapDocument::MapObjectEntry& entry : doc->objects) {
        if (entry.objectType.empty()) {
            continue;
        }
        if (CounterPlacementResolver::IsSpawnFlag(entry.objectType)) {
            ++count;
            continue;
        }
        const MapObjectCatalog::Entry* row = catalog != nullptr ? catalog->FindByObjectType(entry.objectType) : nullptr;
        if (row != nullptr && row->stationKind == StationKind::SpawnFlag) {
            ++count;
        }
    }
    return count;
}

// Builds a throwaway level from the document so that a player's map goes through the same
// LevelValidator rules as a LevelDefinition.
Kitchen::LevelValidator::Result UgcMapValidator::ValidateAsLevelDefinition(
    const MapDocument* doc, const MapObjectCatalog* catalog, const Kitchen::KitchenObjectCatalog* kitchenCatalog) {
    LevelDefinition definition;
    // A draft without an id, or a null document, gets a placeholder id, so the level's id is never
    // empty.
    definition.levelId = doc != nullptr && !doc->draftId.empty() ? doc->draftId : std::string(TempLevelId);
    for (CounterPlacement& placement : MapDocumentAdapter::ToPlacements(doc, catalog)) {
        // Flags and floor pieces are not counters. Flags reach the definition as spawn positions
        // further down instead.
        if (placement.stationKind == StationKind::SpawnFlag || placement.stationKind == StationKind::Floor) {
            continue;
        }
        definition.counters.push_back(std::move(placement));
    }
    definition.playerSpawns = MapDocumentAdapter::ToSpawnPositions(doc, catalog);
    // With no flags placed, a spawn at the origin stands in, so the level check does not see an
    // empty spawn list. The real shortage is reported by CheckSpawnFlags.
    if (definition.playerSpawns.empty()) {
        definition.playerSpawns.push_back(Platform::Engine::Vector3{0.0f, 0.0f, 0.0f});
    }
    // The config must exist before the next call, which receives a raw pointer to it to apply the
    // deliver rules to.
    definition.levelConfig = std::make_shared<Kitchen::LevelConfig>();
    MapDocumentAdapter::ApplyDeliverRules(doc, definition.levelConfig.get(), MapDocumentAdapter::RecipeFilter());
    return Kitchen::LevelValidator::Validate(&definition, kitchenCatalog);
}

// Adds to the caller's lists without clearing them, which lets several recipes be summed up. A
// null recipe adds nothing.
void UgcMapValidator::AccumulateRecipeRequirements(const RecipeEntry* recipe, const RecipeBook* book,
                                                   StationList& stations, FoodList& foods) {
    if (recipe == nullptr) {
        return;
    }
    // For a first ingredient "stew_cooked" the source key is "stew". If a recipe makes "stew",
    // that recipe's ingredients are required instead; otherwise "stew_cooked" itself is handled as
    // an ordinary ingredient. Ingredients after the first are not considered.
    if (recipe->extractIngredient && !recipe->ingredients.empty()) {
        // The dish is assembled from what its first ingredient is made of.
        const std::string sourceKey = IngredientSourceKey(recipe->ingredients.front());
        const RecipeEntry* source = book != nullptr ? book->FindByOutput(sourceKey) : nullptr;
        if (source != nullptr) {
            for (const std::string& ingredient : source->ingredients) {
                AccumulateIngredient(ingredient, book, stations, foods);
            }
        } else {
            AccumulateIngredient(recipe->ingredients.front(), book, stations, foods);
        }
    } else {
        for (const std::string& ingredient : recipe->ingredients) {
            AccumulateIngredient(ingredient, book, stations, foods);
        }
    }
    // The dish's own action counts in both branches, on top of the stations its ingredients need.
    AccumulateProcessingRequirements(recipe->actionType, stations);
}

// Looks a single step back: the recipe found for an ingredient contributes its action, but its own
// ingredients are not followed. That also means recipes that refer to each other cannot cause
// endless recursion.
void UgcMapValidator::AccumulateIngredient(std::string_view ingredient, const RecipeBook* book,
                                           StationList& stations, FoodList& foods) {
    if (ingredient.empty()) {
        return;
    }
    const std::string sourceKey = IngredientSourceKey(ingredient);
    // The food is recorded before any recipe lookup, so it is required whether or not a recipe for
    // it exists.
    AddOnce(foods, sourceKey);
    if (book != nullptr) {
        // The full name is tried first because the recipe for "tomato_chop" carries the action
        // that makes the chopped form. The recipe for "tomato" is a fallback.
        const RecipeEntry* recipe = book->FindByOutput(ingredient);
        if (recipe == nullptr) {
            recipe = book->FindByOutput(sourceKey);
        }
        if (recipe != nullptr) {
            // A found recipe settles the matter, even when its action is None. The suffix rules
            // below are then skipped, so "fish_fried" made by an Oven recipe asks for an oven and
            // not a stove as well.
            AccumulateProcessingRequirements(recipe->actionType, stations);
            return;
        }
    }
    // No recipe says how the ingredient is made: its name does.
    if (MapText::EndsWith(ingredient, "_chop") || MapText::EndsWith(ingredient, "_sliced") ||
        MapText::EndsWith(ingredient, "_cut") || MapText::EndsWith(ingredient, "_slide")) {
        AddOnce(stations, Station::Cutting);
    }
    // Suffixes without a rule here, such as "_raw" or "_burned", add a food but no station.
    if (MapText::EndsWith(ingredient, "_cooked") || MapText::EndsWith(ingredient, "_fried")) {
        AddOnce(stations, Station::Stove);
    }
    if (MapText::EndsWith(ingredient, "_pan")) {
        AddOnce(stations, Station::CuttingPan);
    }
}

// Maps each action to the station that performs it; Fry, for instance, needs a Stove. An action
// given no case here would add no station, and the order check would then not ask for one.
void UgcMapValidator::AccumulateProcessingRequirements(KitchenActionType action, StationList& stations) {
    switch (action) {
        case KitchenActionType::Chop:
            AddOnce(stations, Station::Cutting);
            break;
        case KitchenActionType::Fry:
            AddOnce(stations, Station::Stove);
            break;
        case KitchenActionType::Pan:
            AddOnce(stations, Station::CuttingPan);
            break;
        case KitchenActionType::Oven:
            AddOnce(stations, Station::Oven);
            break;
        case KitchenActionType::NoiCom:
            AddOnce(stations, Station::NoiCom);
            break;
        case KitchenActionType::None:
            break;
    }
}

}  // namespace Hobnook::Gameplay::Maps
