/*
 * Stores layer names in an array indexed by layer number, and ignored pairs as one 32-bit row per
 * layer. Name lookups feed the mask builders, and every numbered access passes a range check
 * first.
 */
#include "platform/physics/LayerTable.h"

#include <utility>

namespace Platform::Physics {

LayerTable::LayerTable() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) {
        return -1;
    }
    // If two layers share a name, the lower number wins.
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (_names[layer] == name) {
            return layer;
        }
    }
    return -1;
}

std::string LayerTable::LayerToName(int layer) const {
    return InRange(layer) ? _names[layer] : std::string();
}

bool LayerTable::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) {
        return false;
    }
    _names[layer] = std::move(name);
    return true;
}

bool LayerTable::IgnoreLayerCollision(int first, int second, bool ignore) {
    if (!InRange(first) || !InRange(second)) {
        return false;
    }
    if (ignore) {
        // Both rows are written so the order of arguments never matters: for 9 and 11, row 9 gets
        // bit 11 and row 11 gets bit 9.
        _ignored[first] |= 1u << second;
        _ignored[second] |= 1u << first;
    } else {
        _ignored[first] &= ~(1u << second);
        _ignored[second] &= ~(1u << first);
    }
    return true;
}

bool LayerTable::GetIgnoreLayerCollision(int first, int second) const {
    return InRange(first) && InRange(second) && (_ignored[first] & (1u << second)) != 0;
}

bool LayerTable::LayersCollide(int first, int second) const {
    // The range is checked again because GetIgnoreLayerCollision answers false for a bad number,
    // which would read as colliding here.
    return InRange(first) && InRange(second) && !GetIgnoreLayerCollision(first, second);
}

LayerMask LayerTable::GetMask(const std::vector<std::string>& names) const {
    LayerMask mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

LayerMask LayerTable::AllExcept(const std::vector<std::string>& names) const {
    // Unnamed layers stay in the mask, and so does everything if no name is known.
    return ~GetMask(names);
}

bool LayerTable::MaskContains(LayerMask mask, int layer) {
    // The range check must come first: shifting a 32-bit value by 32 or more is undefined.
    return InRange(layer) && (mask & (1u << layer)) != 0;
}

}  // namespace Platform::Physics
