#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gameplay/replay/ReplayDocument.h"

namespace Hobnook::Gameplay::Replay {

// The last recorded match, kept as one file under the persistent data folder,
// with the last written or loaded document cached. Main thread only.
class ReplayStore {
public:
    static std::string ReplaysDirectory();
    static std::string LastMatchPath();
    static int EffectiveMaxTimelineEvents();
    // Creates the replays folder when missing; its path (which may still be missing when that failed).
    static std::string EnsureDirectory();

    static bool HasLast();
    // The last replay, or nullptr when there is none that loads.
    static std::shared_ptr<const ReplayDocument> LoadLast();
    // Writes the document as the last replay, replacing the old one in one
    // rename so that a stop at any point keeps the old file or the new one.
    static bool WriteLast(std::shared_ptr<const ReplayDocument> document);
    static bool IsTimelineWithinLimits(const ReplayDocument* document);
    static void InvalidateCache();
    static void DeleteLast();
    static void ResetStatics();

    // Tests stop a write between the temporary file and the rename: a hook
    // that answers false ends the write there, as a crash would.
    static void SetBeforeReplaceHookForTests(std::function<bool()> hook);
};

}  // namespace Hobnook::Gameplay::Replay
