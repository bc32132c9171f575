/*
 * Turns the catalog resource and the level files it names into shared LevelDefinition objects, and
 * looks them up. Load reads the catalog text and gives it to FromJson, which fetches each named
 * level through the reader and passes its text to DefinitionFromJson. The Read helpers report
 * failure as text, with an empty string for success, and callers put the place in front, so a
 * message grows from field to entry to file. One bad level refuses the entire catalog, and
 * half-filled objects are dropped with the error.
 */
#include "gameplay/kitchen/LevelCatalog.h"

#include <nlohmann/json.hpp>

#include "gameplay/kitchen/JsonFieldReader.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Json = nlohmann::json;

// Handed out by reference so that Load can fill the one cached catalog and ResetStatics can empty
// it.
std::shared_ptr<const LevelCatalog>& CachedCatalog() {
    static std::shared_ptr<const LevelCatalog> catalog;
    return catalog;
}

// The first error of a list of field reads, or empty.
std::string FirstError(std::initializer_list<std::string> errors) {
    // The braced list is evaluated in full, left to right, before this runs: a failed read does
    // not stop the later ones, and the order only decides which message wins. Fields may therefore
    // be filled in even though an error comes back.
    for (const std::string& error : errors) {
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

// Gate for the cast in ReadPlacement: 12 and 99 pass, 13 and -1 do not. A station kind added with
// another number has to be let in here too, or levels using it load as Unknown.
bool IsKnownStationKind(std::int32_t kind) {
    return (kind >= 0 && kind <= 12) || kind == 99;
}

std::string ReadLevelConfig(const Json& object, LevelConfig& config) {
    if (!object.is_object()) {
        return "\"levelConfig\" must be an object";
    }
    std::string error =
        FirstError({JsonFieldReader::ReadInt32(object, "baseTargetScore", config.baseTargetScore),
                    JsonFieldReader::ReadFloat(object, "roundSeconds", config.roundSeconds),
                    JsonFieldReader::ReadBool(object, "freezeMatchTimer", config.freezeMatchTimer),
                    JsonFieldReader::ReadBool(object, "freezeOrderExpiry", config.freezeOrderExpiry),
                    JsonFieldReader::ReadInt32(object, "maxPendingOrdersOverride", config.maxPendingOrdersOverride)});
    if (!error.empty()) {
        return error;
    }
    // A missing pool is fine and leaves orderPool as it was, but a null one is refused, since null
    // is not an array.
    const auto pool = object.find("orderPool");
    if (pool == object.end()) {
        return {};
    }
    if (!pool->is_array()) {
        return "\"orderPool\" must be a list";
    }
    for (std::size_t i = 0; i < pool->size(); ++i) {
        const Json& entry = (*pool)[i];
        if (!entry.is_object()) {
            return "order pool entry " + std::to_string(i) + " must be an object";
        }
        LevelConfig::ItemRate rate;
        error = FirstError({JsonFieldReader::ReadString(entry, "itemId", rate.itemId),
                            JsonFieldReader::ReadFloat(entry, "rate", rate.rate)});
        if (!error.empty()) {
            return "order pool entry " + std::to_string(i) + " " + error;
        }
        config.orderPool.push_back(std::move(rate));
    }
    return {};
}

std::string ReadPlacement(const Json& object, LevelDefinition::CounterPlacement& placement) {
    if (!object.is_object()) {
        return "must be an object";
    }
    // Both enums are read through plain integers seeded with the placement's defaults, so the
    // number can be checked before it is cast.
    std::int32_t kind = static_cast<std::int32_t>(placement.stationKind);
    std::int32_t team = static_cast<std::int32_t>(placement.teamType);
    const std::string error =
        FirstError({JsonFieldReader::ReadString(object, "name", placement.name),
                    JsonFieldReader::ReadString(object, "godotType", placement.godotType),
                    JsonFieldReader::ReadInt32(object, "stationKind", kind),
                    JsonFieldReader::ReadString(object, "itemType", placement.itemType),
                    JsonFieldReader::ReadInt32(object, "counterId", placement.counterId),
                    JsonFieldReader::ReadVector3(object, "position", placement.position),
                    JsonFieldReader::ReadVector3(object, "rotationEuler", placement.rotationEuler),
                    JsonFieldReader::ReadVector3(object, "scale", placement.scale),
                    JsonFieldReader::ReadString(object, "movingPlatformId", placement.movingPlatformId),
                    JsonFieldReader::ReadInt32(object, "teamType", team)});
    if (!error.empty()) {
        return error;
    }
    // An unrecognised kind number is kept as Unknown, which the validator reports.
    placement.stationKind = IsKnownStationKind(kind) ? static_cast<LevelDefinition::StationKind>(kind)
                                                     : LevelDefinition::StationKind::Unknown;
    // Stricter than the station kind: a kind of 50 still loads as Unknown, while a team of 2 fails
    // the level.
    if (team != 0 && team != 1) {
        return "\"teamType\" must be 0 (Red) or 1 (Blue)";
    }
    placement.teamType = static_cast<TeamType>(team);
    return {};
}

std::string ReadPlatform(const Json& object, LevelDefinition::MovingPlatformDefinition& platform) {
    if (!object.is_object()) {
        return "must be an object";
    }
    return FirstError({JsonFieldReader::ReadString(object, "id", platform.id),
                       JsonFieldReader::ReadVector3(object, "authoredRootPosition", platform.authoredRootPosition),
                       JsonFieldReader::ReadVector3(object, "fromPosition", platform.fromPosition),
                       JsonFieldReader::ReadVector3(object, "toPosition", platform.toPosition),
                       JsonFieldReader::ReadFloat(object, "speed", platform.speed),
                       JsonFieldReader::ReadFloat(object, "delayAfterReach", platform.delayAfterReach)});
}

// Appends one T per entry, with readOne filling it and returning an error or an empty string. A
// missing key counts as an empty list; a value that is not an array, null included, is an error.
// Reading stops at the first bad entry, named by its index from 0, as in "counter 2 must be an
// object"; entries before it stay in out.
template <typename T, typename ReadOne>
std::string ReadList(const Json& root, const char* key, const char* what, std::vector<T>& out, ReadOne readOne) {
    const auto list = root.find(key);
    if (list == root.end()) {
        return {};
    }
    if (!list->is_array()) {
        return std::string("\"") + key + "\" must be a list";
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        T value{};
        const std::string error = readOne((*list)[i], value);
        if (!error.empty()) {
            return std::string(what) + " " + std::to_string(i) + " " + error;
        }
        out.push_back(std::move(value));
    }
    return {};
}

std::string ReadSpawn(const Json& point, Platform::Engine::Vector3& out) {
    if (!point.is_object()) {
        return "must be an object";
    }
    // ReadVector3 looks up a named field, while a spawn is a bare object in its list, so the point
    // is wrapped as field p for the call.
    Json holder = Json::object();
    holder["p"] = point;
    return JsonFieldReader::ReadVector3(holder, "p", out);
}

}  // namespace

// Callers can use the entries without a null check, as LevelConfigBinder does, and its first match
// depends on this order. A position here is not a level number, because empty slots close up.
std::vector<LevelCatalog::Definition> LevelCatalog::All() const {
    std::vector<Definition> all;
    if (tutorialLevel != nullptr) {
        all.push_back(tutorialLevel);
    }
    for (const auto* list : {&coopLevels, &pvpLevels}) {
        for (const Definition& definition : *list) {
            if (definition != nullptr) {
                all.push_back(definition);
            }
        }
    }
    return all;
}

// An empty id is turned away first, or it would match a level whose levelId was left empty. With
// duplicate ids the first in All's order wins.
LevelCatalog::Definition LevelCatalog::FindById(std::string_view levelId) const {
    if (levelId.empty()) {
        return nullptr;
    }
    if (tutorialLevel != nullptr && tutorialLevel->levelId == levelId) {
        return tutorialLevel;
    }
    for (const auto* list : {&coopLevels, &pvpLevels}) {
        for (const Definition& definition : *list) {
            if (definition != nullptr && definition->levelId == levelId) {
                return definition;
            }
        }
    }
    return nullptr;
}

DataParseResult<LevelDefinition> LevelCatalog::DefinitionFromJson(std::string_view json) {
    // The last argument switches exceptions off, so bad text gives a discarded value instead of a
    // throw.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        return DataParseResult<LevelDefinition>::Failure("level is not valid JSON");
    }
    if (!root.is_object()) {
        return DataParseResult<LevelDefinition>::Failure("level must be a JSON object");
    }
    LevelDefinition definition;
    std::int32_t mode = 0;
    std::string error = FirstError({JsonFieldReader::ReadString(root, "levelId", definition.levelId),
                                    JsonFieldReader::ReadString(root, "displayName", definition.displayName),
                                    JsonFieldReader::ReadInt32(root, "mode", mode),
                                    JsonFieldReader::ReadInt32(root, "requireLevel", definition.requireLevel),
                                    JsonFieldReader::ReadString(root, "builtScenePath", definition.builtScenePath)});
    // Checked only when the reads went well, so their error is not overwritten. A bad mode is
    // still cast below, but the error leads to a Failure and the definition is dropped.
    if (error.empty() && (mode < 0 || mode > 2)) {
        error = "\"mode\" must be 0 (Coop), 1 (Pvp) or 2 (Tutorial)";
    }
    definition.mode = static_cast<LevelDefinition::LevelMode>(mode);
    const auto config = root.find("levelConfig");
    // A missing or null config is accepted and leaves levelConfig null; such a level loads, but
    // LevelConfigBinder will not bind it.
    if (error.empty() && config != root.end() && !config->is_null()) {
        auto parsed = std::make_shared<LevelConfig>();
        error = ReadLevelConfig(*config, *parsed);
        definition.levelConfig = std::move(parsed);
    }
    if (error.empty()) {
        error = FirstError({ReadList(root, "counters", "counter", definition.counters, ReadPlacement),
                            ReadList(root, "playerSpawns", "player spawn", definition.playerSpawns, ReadSpawn),
                            ReadList(root, "movingPlatforms", "moving platform", definition.movingPlatforms,
                                     ReadPlatform)});
    }
    if (!error.empty()) {
        return DataParseResult<LevelDefinition>::Failure(error);
    }
    return DataParseResult<LevelDefinition>::Success(std::move(definition));
}

DataParseResult<LevelCatalog> LevelCatalog::FromJson(std::string_view json, const ResourceReader& readResource) {
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return DataParseResult<LevelCatalog>::Failure("level catalog must be a JSON object");
    }
    // Fills one slot from a catalog entry. A null stays in the list as a null pointer, so in
    // [null, "a"] the level a keeps index 1 and remains co-op level 2. If its file is absent, the
    // message counts from 0: co-op level 1 "a" not found.
    const auto readLevel = [&readResource](const Json& entry, Definition& out) -> std::string {
        if (entry.is_null()) {
            out = nullptr;  // an empty slot
            return {};
        }
        if (!entry.is_string()) {
            return "must be a resource path or null";
        }
        const std::string path = entry.get<std::string>();
        // An empty reader is treated like a missing file, because calling an empty std::function
        // would throw.
        const std::optional<std::string> text = readResource ? readResource(path) : std::nullopt;
        if (!text) {
            return "\"" + path + "\" not found";
        }
        DataParseResult<LevelDefinition> parsed = DefinitionFromJson(*text);
        if (!parsed.Ok()) {
            return "\"" + path + "\": " + parsed.error;
        }
        out = std::make_shared<LevelDefinition>(std::move(*parsed.value));
        return {};
    };
    LevelCatalog catalog;
    std::string error = FirstError({ReadList(root, "coopLevels", "co-op level", catalog.coopLevels, readLevel),
                                    ReadList(root, "pvpLevels", "versus level", catalog.pvpLevels, readLevel)});
    // The tutorial is a single value, not a list, so it goes to readLevel directly and gets its
    // prefix here. A missing key leaves it null.
    const auto tutorial = root.find("tutorialLevel");
    if (error.empty() && tutorial != root.end()) {
        const std::string tutorialError = readLevel(*tutorial, catalog.tutorialLevel);
        if (!tutorialError.empty()) {
            error = "tutorial level " + tutorialError;
        }
    }
    if (!error.empty()) {
        return DataParseResult<LevelCatalog>::Failure(error);
    }
    return DataParseResult<LevelCatalog>::Success(std::move(catalog));
}

std::shared_ptr<const LevelCatalog> LevelCatalog::Load(const ResourceReader& readResource) {
    std::shared_ptr<const LevelCatalog>& cached = CachedCatalog();
    // Once a catalog is cached the reader is not used, even if it is a different one. Without a
    // reader the result is whatever is cached, null if nothing is. The failures below are not
    // stored, so a later call reads again.
    if (cached || !readResource) {
        return cached;
    }
    const std::optional<std::string> text = readResource(ResourcesPath);
    if (!text) {
        Platform::Engine::Log::Error("[LevelCatalog] \"LevelCatalog\" not found");
        return nullptr;
    }
    DataParseResult<LevelCatalog> parsed = FromJson(*text, readResource);
    if (!parsed.Ok()) {
        Platform::Engine::Log::Error("[LevelCatalog] \"LevelCatalog\" refused: " + parsed.error);
        return nullptr;
    }
    cached = std::make_shared<const LevelCatalog>(std::move(*parsed.value));
    return cached;
}

// Only the cache lets go: holders of the shared pointer keep their catalog, and the next Load with
// a reader reads the resources afresh.
void LevelCatalog::ResetStatics() {
    CachedCatalog().reset();
}

}  // namespace Hobnook::Gameplay::Kitchen
