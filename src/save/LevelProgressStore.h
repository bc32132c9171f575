#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Hobnook::Save {

// Level number (1-based) to star count, both at least 1.
using LevelStarMap = std::map<int, int>;

// The best stars per story level and the results the backend has not
// accepted yet, both kept in the save as "level:stars" pairs joined by ","
// in ascending level order. Nothing is cached: every call reads the save.
class LevelProgressStore {
public:
    static std::string Encode(const LevelStarMap& levels);
    // Malformed pairs are skipped; a level given twice keeps the larger stars.
    static LevelStarMap Decode(std::string_view text);
    // Raises the target's entries where the incoming stars are better; true
    // when anything changed.
    static bool MergeBest(LevelStarMap& target, const LevelStarMap& incoming);

    static LevelStarMap LoadStars();
    // 0 for a level without stars or below 1.
    static int GetStars(int level);
    static int GetHighestClearedStoryLevel();
    // Stores the stars when they beat the stored best; true when stored.
    static bool RecordStars(int level, int stars);
    // The server can raise a level's stars, never lower them.
    static void MergeFromServer(const LevelStarMap& serverStars);

    static LevelStarMap LoadPending();
    static void EnqueuePending(int level, int stars);
    // Ascending level order.
    static std::vector<std::pair<int, int>> PendingSnapshot();
    static void ResolvePending(int level);
    static bool HasPending();
    static void Clear();
};

}  // namespace Hobnook::Save
