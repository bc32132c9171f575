#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/levels/LevelCatalog.h"

namespace Hobnook::Core {

// Which level the player plays next. The lobby's level picker, the replay entry
// and the autopilot write it; the scene router turns it into a scene name; the
// results read the co-op index. Static, so it survives scene loads; whoever
// selects last wins.
class LevelSession {
public:
    static constexpr int FallbackCoopLevelCount = 15;

    static inline std::string SelectedLevelId{"level_1_1_1"};
    static inline int SelectedCoopIndex1Based = 1;
    static inline int SelectedPvpIndex0Based = 0;

    // Where the packaged "LevelCatalog" comes from. Setting it drops the cache.
    using CatalogLoader = std::function<std::optional<LevelCatalog>()>;
    static void SetCatalogLoader(CatalogLoader loader);

    // Loaded on first use and cached; null while it cannot be loaded.
    static const LevelCatalog* Catalog();
    static int CoopLevelCount();
    static int PvpLevelCount();

    static void SelectCoopIndex(int index1Based);
    static bool SelectPvpIndex(int index0Based);
    static bool ApplyLobbyPickerSelection(bool versusMode, int pickerIndex1Based);
    static void SelectById(std::string_view levelId);

    static std::string ResolveLevelIdForCoopIndex(int index1Based);
    static std::string ResolveSceneName();
    static std::string ResolveSceneNameForLevelId(std::string_view levelId);
    static std::string PeekSceneNameForCoopIndex(int index1Based);

    // Restores the selection defaults; the cached catalog stays.
    static void ResetStatics();
};

}  // namespace Hobnook::Core
