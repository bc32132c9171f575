#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "save/migration/GodotMigrationEnv.h"

namespace Hobnook::Save::Migration {

// Decides each boot's import attempt and keeps its markers in the preference
// store ("GodotMigration.completed", ".settingsApplied", ".attempts"), each
// change flushed at once. Once completed nothing runs again; a failed attempt
// counts one, and the fifth gives up. Nothing throws out of it.
class GodotMigrationRunner {
public:
    static constexpr const char* DoneKeySuffix = "completed";
    static constexpr const char* SettingsKeySuffix = "settingsApplied";
    static constexpr const char* AttemptsKeySuffix = "attempts";
    static constexpr int MaxAttempts = 5;

    static void RunOnce(const GodotMigrationEnv& env);

    static void MarkDone(const GodotMigrationEnv& env, std::string_view summary);
    // Counts a failed attempt; at the fifth runs the salvage (when given) and
    // marks the import done.
    static void RetryOrGiveUp(const GodotMigrationEnv& env, std::string_view reason,
                              const std::function<void()>& salvage);
    // Applies the earlier settings once, unless the player already has
    // settings of this edition; the settings marker is set either way.
    static void ApplySettingsOnce(const GodotMigrationEnv& env, const GodotMigrationReport& report);

    static std::string MarkerKey(const GodotMigrationEnv& env, std::string_view suffix);

private:
    static void RunAttempt(const GodotMigrationEnv& env);
    static int ReadMarker(const GodotMigrationEnv& env, std::string_view suffix);
    static void WriteMarker(const GodotMigrationEnv& env, std::string_view suffix, int value);
};

}  // namespace Hobnook::Save::Migration
