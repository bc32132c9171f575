#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/kitchen/DataParseResult.h"
#include "gameplay/kitchen/LevelDefinition.h"

namespace Hobnook::Gameplay::Kitchen {

// Every built-in level: the co-operative levels (level n is entry n - 1),
// the versus levels (by index from 0) and the tutorial. Entries may be
// empty slots; every lookup skips them.
//
// Stored as the resource "LevelCatalog": {"coopLevels": [...],
// "pvpLevels": [...], "tutorialLevel": ...}, each entry the resource path
// of one level definition (or null for an empty slot).
class LevelCatalog {
public:
    static constexpr std::string_view ResourcesPath = "LevelCatalog";
    using ResourceReader = std::function<std::optional<std::string>(std::string_view path)>;
    using Definition = std::shared_ptr<LevelDefinition>;

    std::vector<Definition> coopLevels;
    std::vector<Definition> pvpLevels;
    Definition tutorialLevel;

    // The tutorial, then the co-op levels, then the versus levels, skipping empty slots.
    std::vector<Definition> All() const;
    Definition FindById(std::string_view levelId) const;

    // Refuses a catalog whose text or any named level is malformed, naming
    // the level; a level the reader cannot find is refused the same way.
    static DataParseResult<LevelCatalog> FromJson(std::string_view json, const ResourceReader& readResource);
    static DataParseResult<LevelDefinition> DefinitionFromJson(std::string_view json);
    // The packaged catalog, read once and cached; none (logged) when refused.
    static std::shared_ptr<const LevelCatalog> Load(const ResourceReader& readResource);
    static void ResetStatics();
};

}  // namespace Hobnook::Gameplay::Kitchen
