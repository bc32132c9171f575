#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Physics {

using LayerMask = std::uint32_t;
constexpr LayerMask AllLayers = 0xFFFFFFFFu;

// The project's 32 named layers and which pairs of them never collide.
// Queries do not consult the pair switches: they take a mask.
class LayerTable {
public:
    static constexpr int LayerCount = 32;

    // Only the built-in layers are named (0 "Default", 1 "TransparentFX",
    // 2 "Ignore Raycast", 4 "Water", 5 "UI"); the project names its own with
    // SetLayerName at start-up. Every pair collides.
    LayerTable();

    // -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    // "" for an unnamed layer or a number out of range.
    std::string LayerToName(int layer) const;
    // False (nothing changes) for a number out of range.
    bool SetLayerName(int layer, std::string name);

    // False (nothing changes) when either number is out of range.
    bool IgnoreLayerCollision(int first, int second, bool ignore = true);
    bool GetIgnoreLayerCollision(int first, int second) const;
    // Layers out of range collide with nothing.
    bool LayersCollide(int first, int second) const;

    // The layers of the names; unknown names add nothing.
    LayerMask GetMask(const std::vector<std::string>& names) const;
    // Every layer except those of the names.
    LayerMask AllExcept(const std::vector<std::string>& names) const;
    static bool MaskContains(LayerMask mask, int layer);

private:
    static bool InRange(int layer) { return layer >= 0 && layer < LayerCount; }

    std::array<std::string, LayerCount> _names;
    std::array<std::uint32_t, LayerCount> _ignored{};  // bit b of row a: pair (a, b) ignored
};

}  // namespace Platform::Physics
