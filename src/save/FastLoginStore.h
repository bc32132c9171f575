#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "save/FastLoginEntry.h"

#if !HOBNOOK_DEV_TOOLS
#error "FastLoginStore is a developer tool: it exists only in a build with -DHOBNOOK_DEV_TOOLS=ON"
#endif

namespace Hobnook::Save {

// The developer fast-login list, in a file of its own beside the save and in
// the save's encrypted container. It holds test-account tokens and
// passwords, so it exists in development builds only (HOBNOOK_DEV_TOOLS; a
// release build has no such class), and phone builds of those read and write
// nothing.
class FastLoginStore {
public:
#if defined(__ANDROID__) || defined(HOBNOOK_PHONE_BUILD)
    static constexpr bool IsAvailable = false;
#else
    static constexpr bool IsAvailable = true;
#endif
    static constexpr std::string_view SaveDirName = "saves";
    static constexpr std::string_view FileName = "fastLogin_data.json";

    static std::string SaveDir();
    static std::string SaveFilePath();

    // An empty list when there is no file or it cannot be read. A plain file
    // from an earlier build is rewritten in the encrypted container at once,
    // so its passwords do not stay on disk in the clear.
    static std::vector<FastLoginEntry> Load();
    // Replaces the whole file; a failed write keeps the old file.
    static void Save(const std::vector<FastLoginEntry>& entries);
};

}  // namespace Hobnook::Save
