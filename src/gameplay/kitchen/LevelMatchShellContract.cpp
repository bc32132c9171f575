/*
 * Sorts root object names into groups by exact, case-sensitive comparison and decides how a level
 * scene should be migrated. AnalyzeNames reduces a name list to four counts, the ShellPresence
 * predicates interpret those counts, and DecideMigration turns them into one action. Removal
 * follows a separate path, from the name tables through ShouldRemoveRootDuringMigrate to
 * CountRemovableNames. Nothing here changes a scene or keeps state between calls.
 */
#include "gameplay/kitchen/LevelMatchShellContract.h"

#include <algorithm>
#include <array>

namespace Hobnook::Gameplay::Kitchen {
namespace {

// A root named here counts as removable during migration. The array size has to follow the list: a
// surplus entry does not compile, while a shortfall leaves empty names at the end.
constexpr std::array<std::string_view, 11> SystemRootNames = {
    "NetworkManager", "Session",      "ConnectionProbe", "MatchManager", "HUD",          "TouchCanvas",
    "KitchenObjectManager", "AudioService", "EventSystem",     "Main Camera",  "Directional Light",
};
// These are the same three objects that HasCompleteShell requires through its counts, so a change
// here needs a matching change there.
constexpr std::array<std::string_view, 3> CriticalSystemNames = {"NetworkManager", "EventSystem", "MatchManager"};
constexpr std::array<std::string_view, 3> MountNames = {"Counters", "DecorGodot", "SpawnPoints"};
// These roots survive migration, so none of them may also appear in the two removal tables;
// SceneLocalOverlapsShellDefinition tests for that.
constexpr std::array<std::string_view, 3> SceneLocalRootNames = {"Floor", "LevelGeometry", "TutorialTask"};

template <std::size_t N>
bool InTable(const std::array<std::string_view, N>& table, std::string_view name) {
    // The empty check keeps a blank name from matching an unfilled table slot.
    return !name.empty() && std::find(table.begin(), table.end(), name) != table.end();
}

}  // namespace

bool LevelMatchShellContract::ShellPresence::HasAnyShell() const {
    return LevelMatchShellCount > 0 || NetworkManagerCount > 0 || EventSystemCount > 0 || MatchManagerCount > 0;
}

bool LevelMatchShellContract::ShellPresence::HasDuplicateShell() const {
    return LevelMatchShellCount > 1 || NetworkManagerCount > 1 || EventSystemCount > 1 || MatchManagerCount > 1;
}

// The LevelMatchShell root is not part of this test, so an older scene with the three systems but
// no such root is also complete. Extra copies still count as complete, which is why callers test
// for duplicates separately.
bool LevelMatchShellContract::ShellPresence::HasCompleteShell() const {
    return NetworkManagerCount >= 1 && EventSystemCount >= 1 && MatchManagerCount >= 1;
}

// Some parts exist, at least one critical system is missing, and nothing occurs twice. One
// NetworkManager and one MatchManager without an EventSystem is such a case.
bool LevelMatchShellContract::ShellPresence::HasIncompleteShell() const {
    return HasAnyShell() && !HasCompleteShell() && !HasDuplicateShell();
}

bool LevelMatchShellContract::ShellPresence::HasLegacyShell() const {
    return NetworkManagerCount >= 1 && LevelMatchShellCount == 0;
}

bool LevelMatchShellContract::IsShellSystemName(std::string_view name) { return InTable(SystemRootNames, name); }
bool LevelMatchShellContract::IsCriticalSystemName(std::string_view name) {
    return InTable(CriticalSystemNames, name);
}
bool LevelMatchShellContract::IsMountName(std::string_view name) { return InTable(MountNames, name); }
bool LevelMatchShellContract::IsSceneLocalContentName(std::string_view name) {
    return InTable(SceneLocalRootNames, name);
}
bool LevelMatchShellContract::IsLegacyRootNameToRemove(std::string_view name) {
    return IsShellSystemName(name) || IsMountName(name);
}
bool LevelMatchShellContract::IsPreservedSceneLocalRootName(std::string_view name) {
    return IsSceneLocalContentName(name);
}

// Accepts the prefix followed by one or more ASCII digits, so Spawn_12 matches and Spawn_1a does
// not.
bool LevelMatchShellContract::IsOrphanSpawnRootName(std::string_view name) {
    constexpr std::string_view Prefix = "Spawn_";
    // The bare prefix must be rejected here, because all_of returns true for an empty range and
    // would accept Spawn_ without a number.
    if (name.size() <= Prefix.size() || name.substr(0, Prefix.size()) != Prefix) {
        return false;
    }
    const std::string_view digits = name.substr(Prefix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Names in none of the tables are kept, so unknown authored roots are not counted for removal.
bool LevelMatchShellContract::ShouldRemoveRootDuringMigrate(std::string_view name) {
    return IsLegacyRootNameToRemove(name) || IsOrphanSpawnRootName(name);
}

LevelMatchShellContract::ShellPresence LevelMatchShellContract::AnalyzeNames(
    const std::vector<std::string>* objectNames) {
    ShellPresence presence;
    // A null list yields four zeros, the same as a scene with no shell objects.
    if (objectNames == nullptr) {
        return presence;
    }
    for (const std::string& name : *objectNames) {
        presence.LevelMatchShellCount += name == RootName ? 1 : 0;
        presence.NetworkManagerCount += name == LegacyShellMarkerName ? 1 : 0;
        presence.EventSystemCount += name == EventSystemName ? 1 : 0;
        presence.MatchManagerCount += name == MatchManagerName ? 1 : 0;
    }
    return presence;
}

bool LevelMatchShellContract::HasAnyShell(const std::vector<std::string>* objectNames) {
    return AnalyzeNames(objectNames).HasAnyShell();
}

bool LevelMatchShellContract::HasDuplicateShellSystems(const std::vector<std::string>* objectNames) {
    return AnalyzeNames(objectNames).HasDuplicateShell();
}

// A name in both groups would be preserved and removable at once. RootName is compared separately
// because neither removal table contains it.
bool LevelMatchShellContract::SceneLocalOverlapsShellDefinition() {
    for (const std::string_view name : SceneLocalRootNames) {
        if (IsShellSystemName(name) || IsMountName(name) || name == RootName) {
            return true;
        }
    }
    return false;
}

LevelMatchShellContract::ShellMigrationAction LevelMatchShellContract::DecideMigration(
    const ShellPresence& presence, bool hasShellTemplateInstance) {
    // Duplicates come first because the later tests do not catch them: counts of 2, 1, 1, 1 with a
    // template instance are complete and would otherwise be skipped as migrated.
    if (presence.HasDuplicateShell()) {
        return ShellMigrationAction::FailDuplicate;
    }
    if (hasShellTemplateInstance) {
        return presence.HasCompleteShell() ? ShellMigrationAction::SkipAlreadyMigrated
                                           : ShellMigrationAction::FailIncomplete;
    }
    // Without a template instance, a shell root fails even when all three systems are present,
    // since it is neither an older scene nor an empty one.
    if (presence.LevelMatchShellCount >= 1 || presence.HasIncompleteShell()) {
        return ShellMigrationAction::FailIncomplete;
    }
    // By now duplicates, shell roots and partial sets are ruled out, so a NetworkManager here
    // means exactly one of each critical system. Otherwise all four counts are zero and the scene
    // is treated as empty.
    if (presence.NetworkManagerCount >= 1) {
        return ShellMigrationAction::MigrateLegacy;
    }
    return ShellMigrationAction::InstantiateEmpty;
}

LevelMatchShellContract::ShellMigrationAction LevelMatchShellContract::DecideMigration(
    const std::vector<std::string>* objectNames, bool hasShellTemplateInstance) {
    return DecideMigration(AnalyzeNames(objectNames), hasShellTemplateInstance);
}

// Counts occurrences, not distinct names, so a removable name listed twice adds two.
int LevelMatchShellContract::CountRemovableNames(const std::vector<std::string>* objectNames) {
    if (objectNames == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(objectNames->begin(), objectNames->end(),
                                          [](const std::string& name) { return ShouldRemoveRootDuringMigrate(name); }));
}

std::optional<std::string> LevelMatchShellContract::RequiredSceneLocalRootForLevel(std::string_view levelId) {
    if (levelId == "level_1_1_1") {
        return std::string("LevelGeometry");
    }
    if (levelId == "level_tutorial") {
        return std::string("TutorialTask");
    }
    return std::nullopt;
}

bool LevelMatchShellContract::HasRequiredSceneLocal(std::string_view levelId,
                                                   const std::vector<std::string>* objectNames) {
    const std::optional<std::string> required = RequiredSceneLocalRootForLevel(levelId);
    // A level without a requirement passes before the list is looked at, so a null list fails only
    // for levels that need a root.
    if (!required) {
        return true;
    }
    if (objectNames == nullptr) {
        return false;
    }
    return std::find(objectNames->begin(), objectNames->end(), *required) != objectNames->end();
}

}  // namespace Hobnook::Gameplay::Kitchen
