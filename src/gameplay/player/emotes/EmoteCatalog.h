#pragma once

#include <array>
#include <span>
#include <string>

namespace Hobnook::Gameplay::Emotes {

// One emote: its id (its place in the catalog), the name of its sprite sheet
// and a short Vietnamese label and hint of when to use it (catalog data for
// the picker; the game's logic reads neither).
struct EmoteDef {
    int Id = 0;
    std::string Key;
    std::string LabelVi;
    std::string Situation;
};

// The fixed set of nine emotes players can send in a match. Ids travel on the
// wire, so their order never changes; the server accepts exactly the ids this
// catalog knows.
class EmoteCatalog {
public:
    static constexpr int Count = 9;
    static constexpr int Columns = 4;
    static constexpr int Rows = 4;
    static constexpr int FramesPerSheet = 16;
    static constexpr float FramesPerSecond = 12.0f;
    static constexpr float BubbleSeconds = 2.7f;
    // Seconds between two emotes of one player (the player controller applies it).
    static constexpr float SendMinInterval = 0.8f;
    static constexpr const char* ResourceRoot = "UI/Textures/Emotes/";

    static const std::array<EmoteDef, Count>& All();
    static std::span<const EmoteDef> Entries() { return All(); }
    static bool IsValid(int id) { return id >= 0 && id < Count; }
    // Callers pass a valid id.
    static const EmoteDef& Get(int id) { return All()[static_cast<std::size_t>(id)]; }
    // The sheet's resource path; "" for an invalid id.
    static std::string ResourcePath(int id);
    // The id of the first emote whose key is exactly this one, else -1.
    static int IndexOf(const std::string& key);
};

}  // namespace Hobnook::Gameplay::Emotes
