/*
 * Keeps one process-wide preference store, created on first use and replaceable at run time.
 */
#include "platform/engine/Preferences.h"

#include "platform/engine/FilePreferenceStore.h"

namespace Platform::Engine {

namespace {

std::shared_ptr<IPreferenceStore>& Installed() {
    static std::shared_ptr<IPreferenceStore> store;
    return store;
}

}  // namespace

IPreferenceStore& Preferences::Store() {
    if (!Installed()) {
        Installed() = std::make_shared<FilePreferenceStore>(FilePreferenceStore::DefaultPath());
    }
    return *Installed();
}

void Preferences::SetStore(std::shared_ptr<IPreferenceStore> store) {
    // Dropping the last owner destroys the previous store, so references obtained earlier from
    // Store() must not be kept across this call.
    Installed() = std::move(store);
}

}  // namespace Platform::Engine
