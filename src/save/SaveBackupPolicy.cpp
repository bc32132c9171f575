#include "save/SaveBackupPolicy.h"

namespace Hobnook::Save {

std::string SaveBackupPolicy::BackupPath(std::string_view savePath, int attempt) {
    std::string path(savePath);
    path += ".bad";
    if (attempt > 0) {
        path += std::to_string(attempt);
    }
    return path;
}

}  // namespace Hobnook::Save
