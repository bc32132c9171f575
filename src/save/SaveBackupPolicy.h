#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Save {

// Where an unreadable save is kept before the first write replaces it: the
// save's own name with ".bad", then ".bad1", ".bad2" ... so that an earlier
// backup is never overwritten either.
class SaveBackupPolicy {
public:
    static constexpr int MaxBackups = 100;

    // attempt 0 gives "<path>.bad", attempt n gives "<path>.bad<n>".
    static std::string BackupPath(std::string_view savePath, int attempt);
};

}  // namespace Hobnook::Save
