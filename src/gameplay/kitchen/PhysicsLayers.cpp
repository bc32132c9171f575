/*
 * Looks layer names up in a table and builds from the numbers one collision rule and the 32-bit
 * masks for physics queries, one bit per layer. Nothing is cached, so the names must be registered
 * before a call.
 */
#include "gameplay/kitchen/PhysicsLayers.h"

#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

constexpr int LayerCount = 32;

// Turns away the -1 of an unknown name and numbers past 31, which LayerBit could not shift by.
bool IsDefinedLayer(int layer) {
    return layer >= 0 && layer < LayerCount;
}

std::uint32_t LayerBit(int layer) {
    return std::uint32_t{1} << static_cast<unsigned>(layer);
}

}  // namespace

bool PhysicsLayers::Setup(IPhysicsLayerTable& layers) {
    const int player = layers.NameToLayer(PlayerLayerName);
    const int kitchenObject = layers.NameToLayer(KitchenObjectLayerName);
    if (!IsDefinedLayer(player) || !IsDefinedLayer(kitchenObject)) {
        Platform::Engine::Log::Warning(MissingLayersWarning);
        return false;
    }
    layers.IgnoreLayerCollision(player, kitchenObject, true);
    return true;
}

std::uint32_t PhysicsLayers::FlightObstacleMask(const IPhysicsLayerTable& layers) {
    return AllLayersExcept(layers, {PlayerLayerName, MapBoundaryLayerName});
}

std::uint32_t PhysicsLayers::SupportProbeMask(const IPhysicsLayerTable& layers) {
    return AllLayersExcept(layers, {KitchenObjectLayerName, PlayerLayerName, MapBoundaryLayerName});
}

std::uint32_t PhysicsLayers::InteractionProbeMask() {
    return LayerBit(CounterLayer) | LayerBit(KitchenObjectLayer);
}

std::uint32_t PhysicsLayers::AllLayersExcept(const IPhysicsLayerTable& layers,
                                             std::initializer_list<std::string_view> leftOut) {
    // Starts with every bit set and clears one per known name: leaving out 9 and 10 gives
    // 0xFFFFF9FF.
    std::uint32_t mask = ~std::uint32_t{0};
    for (std::string_view name : leftOut) {
        const int layer = layers.NameToLayer(name);
        if (IsDefinedLayer(layer)) {
            mask &= ~LayerBit(layer);
        }
    }
    return mask;
}

}  // namespace Hobnook::Gameplay::Kitchen
