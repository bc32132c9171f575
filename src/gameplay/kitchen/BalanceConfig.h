#pragma once

#include <cstdint>
#include <string_view>

#include "gameplay/kitchen/DataParseResult.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {

// The one record of gameplay tuning, shared by every component that reads
// tuning. The values below are the code's defaults; the stored asset may
// override any of them. Distances in metres, times in seconds.
struct BalanceConfig {
    using Vector3 = Platform::Engine::Vector3;

    static constexpr std::string_view ResourcesPath = "BalanceConfig";

    float gravity = 9.8f;
    std::int32_t physicsTicksPerSecond = 60;
    float moveSpeed = 8.0f;
    float acceleration = 15.0f;
    float rotationSpeed = 10.0f;
    float stopDampening = 0.85f;
    float dashSpeedMultiplier = 2.0f;
    float dashDuration = 0.2f;
    float dashCooldown = 2.5f;
    float throwSpeed = 1.0f;
    float throwArcHeight = 0.1f;
    // How far from the body a requested throw origin may lie (never less than 4).
    float throwMaxDistance = 5.0f;
    float interactRayReach = 1.95f;
    float interactRayHeightOffset = 0.0297f;
    float interactServerMaxDistance = 3.0f;
    float chopServerMaxDistance = 4.0f;
    float capsuleRadius = 0.641663f;
    float capsuleHeight = 2.43908f;
    Vector3 capsuleOffset{0.0552f, 0.7294f, 0.3422f};
    float objectMass = 0.1f;
    // Full size (not half-extents) of a kitchen item's box collider.
    Vector3 hitDetectorBox{1.0f, 0.23f, 1.0f};
    float visualLiftY = 0.05f;
    float freeLifeSeconds = 15.0f;
    std::int32_t freeObjectLimit = 7;
    float selfRecatchGrace = 0.2f;
    float attachAnimDuration = 0.2f;
    float attachJumpPeak = 0.7f;
    float attachFlipTurns = 1.0f;
    float plateTweenDuration = 0.15f;
    float destroyShrinkDuration = 0.25f;
    float pickupMaxDistance = 6.0f;
    float throwMaxAirborneSeconds = 5.0f;
    float catchRadius = 0.7f;
    float bumpPickRadius = 0.5f;
    float bumpPickCooldown = 0.2f;
    float interactCastRadius = 0.15f;
    float burnTimeMultiplier = 1.4f;
    float sinkWashTime = 3.0f;
    std::int32_t sinkMaxPlate = 4;
    float conveyerSpeed = 1.3f;
    float conveyerHandoffCooldown = 0.5f;
    float conveyerAutoLinkMaxDistance = 3.0f;
    float conveyerFacingDot = 0.5f;
    float orderGenInterval = 10.0f;
    std::int32_t maxPendingOrders = 5;
    float orderInitialDelay = 1.0f;
    float orderTimeoutPenaltyFactor = 0.5f;
    float coopOrderWaitMultiplier = 1.0f;
    // Send interval of replicated motion; carried, nothing reads it.
    float networkSendInterval = 0.05f;
    float fallRespawnTime = 3.0f;
    float fallThresholdY = -3.0f;

    // The code defaults overridden by the fields the stored text names
    // (vectors as {"x", "y", "z"}). A field of the wrong type refuses the
    // whole asset; unknown fields are ignored.
    static DataParseResult<BalanceConfig> FromJson(std::string_view json);

    // The tuning a component uses: its config, or the defaults when it has
    // none, so a missing asset never leaves a server rule without values.
    static const BalanceConfig& OrDefaults(const BalanceConfig* config);
    static const BalanceConfig& Defaults();

    bool operator==(const BalanceConfig&) const = default;
};

}  // namespace Hobnook::Gameplay::Kitchen
