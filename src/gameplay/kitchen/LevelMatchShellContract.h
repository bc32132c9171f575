/*
 * Declares a stateless set of name tests together with the counts and actions that a migration
 * decision is made of. Callers pass either a name list or an already computed ShellPresence; the
 * list overloads run AnalyzeNames first and then apply the same rules. Name lists are passed by
 * pointer and may be null.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Gameplay::Kitchen {

// Naming rules for the root objects of a level scene: which roots make up
// the shared match shell, which hold authored content, which belong to one
// scene, and which are left over from the older scene layout. Used by the
// tools that check and migrate level scenes.
class LevelMatchShellContract {
public:
    static constexpr std::string_view RootName = "LevelMatchShell";
    // This object marks an older scene when it occurs without a LevelMatchShell root, but it is
    // also one of the three systems a complete shell needs.
    static constexpr std::string_view LegacyShellMarkerName = "NetworkManager";
    static constexpr std::string_view EventSystemName = "EventSystem";
    static constexpr std::string_view MatchManagerName = "MatchManager";
    static constexpr std::string_view ShellTemplatePath = "Gameplay/LevelMatchShell";

    // Holds how often each marker name occurs. Tests fill it by position, so the field order is
    // part of its use: shell root, network, events, match.
    struct ShellPresence {
        std::int32_t LevelMatchShellCount = 0;
        std::int32_t NetworkManagerCount = 0;
        std::int32_t EventSystemCount = 0;
        std::int32_t MatchManagerCount = 0;

        bool HasAnyShell() const;
        bool HasDuplicateShell() const;
        bool HasCompleteShell() const;
        // Excludes duplicates, so a partial set with a doubled object is reported by
        // HasDuplicateShell instead.
        bool HasIncompleteShell() const;
        bool HasLegacyShell() const;
        bool HasShellRoot() const { return LevelMatchShellCount > 0; }
        bool HasCriticalFragment() const { return HasAnyShell(); }
        // True for a single leftover system as well, not just for a whole shell.
        bool ShouldSkipInstantiate() const { return HasAnyShell(); }
    };

    // The outcome of DecideMigration. The two Fail values mean the scene's objects fit none of the
    // accepted layouts.
    enum class ShellMigrationAction : std::int32_t {
        SkipAlreadyMigrated = 0,
        MigrateLegacy = 1,
        InstantiateEmpty = 2,
        // Covers missing systems, and also a shell root that is not an instance of the template.
        FailIncomplete = 3,
        FailDuplicate = 4,
    };

    static bool IsShellSystemName(std::string_view name);
    static bool IsCriticalSystemName(std::string_view name);
    static bool IsMountName(std::string_view name);
    static bool IsSceneLocalContentName(std::string_view name);
    static bool IsLegacyRootNameToRemove(std::string_view name);
    static bool IsPreservedSceneLocalRootName(std::string_view name);
    // True for Spawn_ followed by digits alone; these roots are matched by pattern because their
    // numbers vary.
    static bool IsOrphanSpawnRootName(std::string_view name);
    static bool ShouldRemoveRootDuringMigrate(std::string_view name);

    static ShellPresence AnalyzeNames(const std::vector<std::string>* objectNames);
    static bool HasAnyShell(const std::vector<std::string>* objectNames);
    static bool HasDuplicateShellSystems(const std::vector<std::string>* objectNames);
    static bool SceneLocalOverlapsShellDefinition();
    static ShellMigrationAction DecideMigration(const ShellPresence& presence, bool hasShellTemplateInstance);
    static ShellMigrationAction DecideMigration(const std::vector<std::string>* objectNames,
                                                bool hasShellTemplateInstance);
    static int CountRemovableNames(const std::vector<std::string>* objectNames);
    // Empty when the level id has no required root, which HasRequiredSceneLocal treats as
    // satisfied.
    static std::optional<std::string> RequiredSceneLocalRootForLevel(std::string_view levelId);
    static bool HasRequiredSceneLocal(std::string_view levelId, const std::vector<std::string>* objectNames);
};

}  // namespace Hobnook::Gameplay::Kitchen
