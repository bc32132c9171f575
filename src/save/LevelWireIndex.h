#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <vector>

namespace Hobnook::Save {

// Story levels are numbered from 1 on the device and from 0 on the backend.
class LevelWireIndex {
public:
    static int ToWire(int level) { return level - 1; }
    static int FromWire(int wireLevel) { return wireLevel + 1; }
    // Same order, nothing dropped or merged.
    static std::vector<int> ToWireMany(const std::vector<int>& levels);

    // Reads the backend's list of owned levels into the caller's set and star
    // map (1-based), adding only. Elements are objects with "level" (or
    // "Level") and optional "stars" (or "Stars"), or bare integers. An element
    // whose number cannot be read is skipped whole, so one bad element never
    // leaves a half-read entry; false when any element was skipped that way
    // or the value is not an array.
    static bool ParseOwnedLevels(const nlohmann::json& levels, std::set<int>& owned,
                                 std::map<int, int>& stars);
};

}  // namespace Hobnook::Save
