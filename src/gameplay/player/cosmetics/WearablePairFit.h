#pragma once

#include <limits>
#include <set>
#include <string>

#include "gameplay/player/cosmetics/WearableFitFile.h"

namespace Platform::Engine {
class GameObject;
}

namespace Hobnook::Gameplay::Player {

// The packaged fit records, loaded once from the text "WearablePairFits" and
// kept for the run. A missing file is an empty file; so is a malformed one,
// whose parse error is logged once, so that every equip still works.
class WearablePairFit {
public:
    static constexpr const char* ResourcePath = "WearablePairFits";

    static const WearableFitFile& Data();
    // Drops the cached file and counts a new revision (tools).
    static void Reload();
    // Replaces the cached file by a text (tools and tests); counts a new revision.
    static void UseText(const std::string& text);
    // The revision that equips store to notice a reload.
    static int Revision();

    // The first record in file order with exactly these keys; no fallback.
    static const WearableFitRecord* Find(const std::string& skin, const std::string& category,
                                         const std::string& item);
    // Adds the record's move, turn and scale to the item's local pose.
    static void Apply(Platform::Engine::GameObject* item, const std::string& skin,
                      const std::string& category, const std::string& id);
    // The mask's triangle numbers: its list, then its ranges text ("0-2,7,9").
    // Numbers from limit on name no triangle and are left out, so that a
    // wide range cannot fill memory.
    static void AddTriangles(std::set<int>& triangles, const WearableTriangleMask& mask,
                             int limit = std::numeric_limits<int>::max());
    // Parses a fit text; an empty file (and the reason in error) when it does not read.
    static WearableFitFile Parse(const std::string& text, std::string* error);
};

}  // namespace Hobnook::Gameplay::Player
