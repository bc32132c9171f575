#pragma once

namespace Platform::Engine {
class IPreferenceStore;
}
namespace Hobnook::Save {
struct SaveKeySettings;
}

namespace Hobnook::App {

// The one-time import of the earlier edition's save and settings, as start-up
// runs it: after UserSetting is installed on the preference store and the
// save is configured (the import looks for the current save and writes the
// imported one), before the first settings read applies the saved language.
// Nothing throws out of it; a platform without the earlier edition's files
// leaves only the import's markers in the store.
class LegacySaveImport {
public:
    static void RunAfterUserSettingInstall(Platform::Engine::IPreferenceStore& preferences,
                                           const Save::SaveKeySettings& keys);
};

}  // namespace Hobnook::App
