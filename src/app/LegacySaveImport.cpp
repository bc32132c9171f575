/*
 * Passes the preference store, by address, and the save keys to GodotSaveMigration::RunOnce, so
 * start-up needs to know nothing of how the migration is set up.
 */
#include "app/LegacySaveImport.h"

#include "save/SaveKeySettings.h"
#include "save/migration/GodotSaveMigration.h"

namespace Hobnook::App {

void LegacySaveImport::RunAfterUserSettingInstall(Platform::Engine::IPreferenceStore& preferences,
                                                  const Save::SaveKeySettings& keys) {
    Save::GodotSaveMigration::Services migration;
    migration.Store = &preferences;
    migration.Keys = keys;
    Save::GodotSaveMigration::RunOnce(migration);
}

}  // namespace Hobnook::App
