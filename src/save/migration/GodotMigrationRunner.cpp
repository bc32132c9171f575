/*
 * Makes at most one import attempt per call and records the outcome in stored integer markers.
 * RunOnce checks the completed marker and hands over to RunAttempt, which finds the folder, reads
 * it into a report, applies the settings and then the session. From there control ends in
 * MarkDone, which closes the import, or in RetryOrGiveUp, which counts towards a limit. A save
 * file of the current edition also ends the import, so a partial session must not be written while
 * retries remain.
 */
#include "save/migration/GodotMigrationRunner.h"

#include <exception>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "save/SaveData.h"
#include "save/migration/ExceptionText.h"
#include "save/migration/GodotSaveImporter.h"

namespace Hobnook::Save::Migration {

namespace {

using Log = Platform::Engine::Log;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string SettingsAndNotes(const GodotMigrationReport& report) {
    return std::string("settings=") + TrueFalse(report.Settings.has_value()) + " notes=" + report.Notes;
}

}  // namespace

std::string GodotMigrationRunner::MarkerKey(const GodotMigrationEnv& env, std::string_view suffix) {
    return env.MarkerPrefix + std::string(suffix);
}

int GodotMigrationRunner::ReadMarker(const GodotMigrationEnv& env, std::string_view suffix) {
    return env.Store->GetInt(MarkerKey(env, suffix), 0);
}

void GodotMigrationRunner::WriteMarker(const GodotMigrationEnv& env, std::string_view suffix, int value) {
    const std::string key = MarkerKey(env, suffix);
    env.Store->SetInt(key, value);
    // A failed flush is logged and the import goes on; if the value is lost, a later boot may
    // repeat the step.
    if (!env.Store->Save()) {
        Log::Warning("[GodotMigration] Could not write the preference store after setting " + key);
    }
}

void GodotMigrationRunner::MarkDone(const GodotMigrationEnv& env, std::string_view summary) {
    WriteMarker(env, DoneKeySuffix, 1);
    Log::Info("[GodotMigration] Completed: " + std::string(summary));
}

void GodotMigrationRunner::RetryOrGiveUp(const GodotMigrationEnv& env, std::string_view reason,
                                         const std::function<void()>& salvage) {
    // The count is stored before the decision: the fifth failure writes 5, fails the test 5 < 5
    // and goes on to the salvage.
    const int attempts = ReadMarker(env, AttemptsKeySuffix) + 1;
    WriteMarker(env, AttemptsKeySuffix, attempts);
    if (attempts < MaxAttempts) {
        Log::Info("[GodotMigration] Will retry next boot (" + std::to_string(attempts) + "/" +
                  std::to_string(MaxAttempts) + "): " + std::string(reason));
        return;
    }
    if (salvage) {
        // A salvage that throws must not keep MarkDone below from running, or attempts would go on
        // past the limit.
        try {
            salvage();
        } catch (const std::exception& error) {
            Log::Warning(std::string("[GodotMigration] Salvage failed: ") + error.what());
        } catch (...) {
            Log::Warning("[GodotMigration] Salvage failed: unknown error");
        }
    }
    MarkDone(env, "gave up after " + std::to_string(attempts) + " attempts: " + std::string(reason));
}

void GodotMigrationRunner::ApplySettingsOnce(const GodotMigrationEnv& env,
                                             const GodotMigrationReport& report) {
    // The marker stays unset here, so a later attempt that does read settings can still apply
    // them.
    if (!report.Settings) {
        return;
    }
    if (ReadMarker(env, SettingsKeySuffix) != 0) {
        return;
    }
    try {
        if (env.HasExistingSettings && env.HasExistingSettings()) {
            Log::Info(
                "[GodotMigration] Current settings already exist; the earlier settings were not applied");
        } else if (env.ApplySettings) {
            env.ApplySettings(*report.Settings);
        }
    } catch (const std::exception& error) {
        Log::Warning("[GodotMigration] Settings apply failed: " + ExceptionText::Describe(error));
    } catch (...) {
        Log::Warning("[GodotMigration] Settings apply failed: unknown error");
    }
    // Also reached after an apply that threw, so settings that fail once are not tried again on a
    // retry.
    WriteMarker(env, SettingsKeySuffix, 1);
}

void GodotMigrationRunner::RunAttempt(const GodotMigrationEnv& env) {
    if (SaveData::SaveFileExists()) {
        MarkDone(env, "a save of the current edition is already present");
        return;
    }
    // With no function set, the default lookup is Ok without a folder, which completes the import.
    // The default ids further down are not Complete, so a missing function there can lead to a
    // retry instead.
    const GodotLegacyLookup lookup = env.FindLegacyDir ? env.FindLegacyDir() : GodotLegacyLookup{};
    if (!lookup.Ok) {
        RetryOrGiveUp(env, "legacy dir lookup unavailable", nullptr);
        return;
    }
    if (!lookup.Dir) {
        MarkDone(env, "no godot data found");
        return;
    }
    const std::string& folder = *lookup.Dir;

    const GodotDeviceIds ids = env.BuildDeviceIds ? env.BuildDeviceIds(folder) : GodotDeviceIds{};
    const GodotMigrationReport report = env.MigrateOverride
                                            ? env.MigrateOverride(folder, ids)
                                            : GodotSaveImporter::Migrate(folder, ids, env.Keys);

    // Settings go first and have their own marker, so they take effect even when the session has
    // to be retried.
    ApplySettingsOnce(env, report);

    const bool hasSession = report.Session && report.Session->HasSession;
    const bool complete = ids.Complete && !report.HadErrors;

    if (hasSession) {
        GodotSaveImporter::ApplySessionToSaveData(*report.Session);
        // No save file existed at the top of this method, so finding one now shows that the
        // session was written.
        if (SaveData::SaveFileExists()) {
            MarkDone(env, "dir=" + folder + " session=true " + SettingsAndNotes(report));
        } else {
            RetryOrGiveUp(env, "session write did not reach disk", nullptr);
        }
        return;
    }
    // With no save file, or with complete ids and no errors, another boot has nothing more to
    // find, so whatever flags were read are applied and the import ends.
    if (!report.FoundSaveFile || complete) {
        if (report.Session) {
            GodotSaveImporter::ApplySessionToSaveData(*report.Session);
        }
        MarkDone(env, "dir=" + folder + " session=false " + SettingsAndNotes(report));
        return;
    }
    const std::string reason = std::string("incomplete attempt (idsComplete=") + TrueFalse(ids.Complete) +
                               ", hadErrors=" + TrueFalse(report.HadErrors) + ") notes=" + report.Notes;
    const std::optional<GodotSessionImport> session = report.Session;
    // Applying the flags now would create a save file, which the next boot would take for a
    // current save and stop. They are held back for the last attempt.
    RetryOrGiveUp(env, reason, [session] {
        if (session) {
            GodotSaveImporter::ApplySessionToSaveData(*session);
        }
    });
}

void GodotMigrationRunner::RunOnce(const GodotMigrationEnv& env) {
    if (env.Store == nullptr) {
        Log::Warning("[GodotMigration] No preference store; the import did not run");
        return;
    }
    // The outer try covers the marker reads and writes, including those RetryOrGiveUp makes inside
    // the inner handlers, which the inner try cannot catch.
    try {
        if (ReadMarker(env, DoneKeySuffix) != 0) {
            return;
        }
        try {
            RunAttempt(env);
        } catch (const std::exception& error) {
            Log::Warning("[GodotMigration] Attempt threw: " + ExceptionText::Describe(error));
            RetryOrGiveUp(env, ExceptionText::TypeName(error), nullptr);
        } catch (...) {
            Log::Warning("[GodotMigration] Attempt threw: unknown error");
            RetryOrGiveUp(env, "unknown error", nullptr);
        }
    } catch (const std::exception& error) {
        // Start-up goes on whatever happened here.
        Log::Warning("[GodotMigration] Import failed: " + ExceptionText::Describe(error));
    } catch (...) {
        Log::Warning("[GodotMigration] Import failed: unknown error");
    }
}

}  // namespace Hobnook::Save::Migration
