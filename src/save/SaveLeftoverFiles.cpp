/*
 * Clears unfinished temporary files beside the save's files and adds up the counts the file system
 * reports.
 */
#include "save/SaveLeftoverFiles.h"

#include "platform/engine/Log.h"
#if HOBNOOK_DEV_TOOLS
#include "save/FastLoginStore.h"
#endif

namespace Hobnook::Save {

int SaveLeftoverFiles::RemoveBeside(ISaveFileSystem& files, const std::string& saveFilePath) {
    int removed = files.RemoveLeftoverTemporaryFiles(saveFilePath);
#if HOBNOOK_DEV_TOOLS
    if (FastLoginStore::IsAvailable) {
        removed += files.RemoveLeftoverTemporaryFiles(FastLoginStore::SaveFilePath());
    }
#endif
    // A start with nothing to remove writes no log line.
    if (removed > 0) {
        Platform::Engine::Log::Info("[SaveData] Removed " + std::to_string(removed) +
                                    " temporary file(s) left by a write that did not finish");
    }
    return removed;
}

}  // namespace Hobnook::Save
