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

    // A clear the backend has not accepted, with the account it was made
    // by; an empty uid for one queued before clears carried their account
    // (or while nobody was signed in), which any account may send.
    struct PendingResult {
        std::string uid;
        int level = 0;
        int stars = 0;
        bool operator==(const PendingResult&) const = default;
    };

    // Every account's queued clears; a level queued by several keeps the larger stars.
    static LevelStarMap LoadPending();
    // The stars of the account's queued clear of the level, 0 for none.
    static int PendingStars(int level, std::string_view uid);
    static void EnqueuePending(int level, int stars, std::string_view uid = {});
    // Every account's, ascending level order (as LoadPending).
    static std::vector<std::pair<int, int>> PendingSnapshot();
    // What the account may send: its own clears and those without an
    // account, ascending level order.
    static std::vector<PendingResult> PendingFor(std::string_view uid);
    static void ResolvePending(int level, std::string_view uid = {});
    static bool HasPending();
    static void Clear();
};

}  // namespace Hobnook::Save
